// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLineModes.h"

#include "app/CheckReport.h"
#include "app/CommandLineOptions.h"
#include "app/ConsolePresenter.h"
#include "app/HeadlessSession.h"
#include "app/RenderCommand.h"
#include "layout/CPunct.h"
#include "layout/HeadlessTree.h"
#include "layout/LayoutJson.h"
#include "layout/StructureFileLoad.h"
#include "layout/TableZoom.h"
#include "model/CGroupB.h"
#include "model/ResString.h"
#include "model/xml/FileReading.h"
#include "views/TableImage.h"
#include "views/TablePainter.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Counts every group below `group` at any depth, but not `group` itself. For example, a group with
// two subgroups, one of which holds one more, gives 3.
int CountGroups(const CGroupB &group)
{
    int count = 0;
    for (const auto &sub : group.m_SubGroups)
        count += 1 + CountGroups(*sub);
    return count;
}

// Walks each point under the root. It adds the groups below the point's root group, its children
// and their children; the lift count comes from the root alone. The five numbers fill the text's
// placeholders in this order.
QString StructureSummary(CRoot &root)
{
    int points = 0, streets = 0, houses = 0, groups = 0;
    for (CPunct *punct : ChildrenAs<CPunct>(root)) {
        ++points;
        groups += CountGroups(punct->m_RootGroup);
        for (const auto &street : punct->m_Children) {
            ++streets;
            houses += static_cast<int>(street->m_Children.size());
        }
    }
    return LoadResString(TextId::StructureReadSummary)
        .arg(points)
        .arg(streets)
        .arg(houses)
        .arg(root.m_Lifts.size())
        .arg(groups);
}

// The bytes of a file argument: standard input for "-", otherwise the file.
FileReadResult ReadInput(const QString &argument)
{
    // Standard input is read under the same size cap as the XML document; a named file goes
    // through the structure reader.
    if (IsStandardInput(argument))
        return ReadStandardInput(XmlDocument::kMaxFileSize);
    return ReadStructureInput(argument);
}

// Opens what was read for a file argument.
StructureFileOpen OpenInput(CRoot &root, const CommandLineRequest &request, const QString &argument, FileReadResult data)
{
    // Standard input has no path, so its data is opened under the shown name; a file opens under
    // its own path.
    if (IsStandardInput(argument))
        return OpenStructureData(root, std::move(data), ShownInputName(request, argument));
    return OpenStructureFile(root, argument, std::move(data));
}

StructureFileOpen OpenInput(CRoot &root, const CommandLineRequest &request, const QString &argument)
{
    // Reads and opens in one step, for callers that do not need the raw bytes.
    return OpenInput(root, request, argument, ReadInput(argument));
}

// Reads the file; false (with the reason on standard error) when it was not read.
bool OpenForCommandLine(CRoot &root, const CommandLineRequest &request, const QString &argument)
{
    const StructureFileOpen opened = OpenInput(root, request, argument);
    switch (opened.outcome) {
    case StructureFileOpen::Outcome::Loaded:
        return true;
    case StructureFileOpen::Outcome::Rejected:
        return false; // the error line is already on standard error
    case StructureFileOpen::Outcome::EmptyFile:
        // An empty file is reported here, named as it is shown.
        WriteConsoleLine(stderr, LoadResString(TextId::StructureFileEmpty)
                                     .arg(ShownInputName(request, argument)));
        return false;
    case StructureFileOpen::Outcome::CannotOpen:
        WriteConsoleLine(stderr, opened.message);
        return false;
    }
    // Reached only if the outcome holds none of the listed values.
    return false;
}

// The default format: each message on standard output as the read raises
// it, the error line and the summary on standard error. With several files
// each file's output is headed by its name and its error line names it.
// The number of messages (the missing PULT one included); -1 when not read.
qint64 CheckAsLines(HeadlessSession &session, const CommandLineRequest &request, const QString &argument)
{
    CRoot &root = session.Root();
    const bool several = request.files.size() > 1;
    const QString shown = ShownInputName(request, argument);
    // With several files, each file's output on standard output is headed by its name followed by
    // ':'.
    if (several)
        WriteConsoleLine(stdout, shown + u':');
    // The prefix is set only around the read, so error lines raised while reading name the file.
    // It is cleared right after so later output carries no prefix.
    session.Presenter().SetErrorPrefix(several ? shown + QStringLiteral(": ") : QString());
    const bool read = OpenForCommandLine(root, request, argument);
    session.Presenter().SetErrorPrefix({});
    if (!read)
        return -1;
    // The count from the load report, plus one when the root has no PULT, matching the warning
    // line written just below.
    qint64 messages = static_cast<qint64>(root.m_LoadReport.messageCount);
    if (!root.HasPult()) {
        WriteConsoleLine(stdout, LoadResString(TextId::NoPultWarning));
        ++messages;
    }
    const QString summary = StructureSummary(root);
    // The summary goes to standard error, so standard output holds only messages and headings.
    WriteConsoleLine(stderr, several ? shown + QStringLiteral(": ") + summary : summary);
    return messages;
}

// The outcome of a quiet read. The error fields stay empty, with a default position, unless the
// read failed.
struct QuietCheck
{
    bool read = false;
    bool failed = false;
    QString errorText;
    XmlPosition errorPosition;
    QStringList errorPath;
};

// A read for the editor and pipeline formats: nothing is written on the
// way but the messages, each handed to `message` as it is raised; the
// missing PULT is one more.
QuietCheck CheckQuietly(CRoot &root, const CommandLineRequest &request, const QString &argument, FileReadResult data,
                        const std::function<void(const StructureMessage &)> &message)
{
    // The sink is set only for this open and cleared straight after, so messages raised by later
    // use of the root never reach `message`.
    root.m_MessageSink = message;
    const StructureFileOpen opened = OpenInput(root, request, argument, std::move(data));
    root.m_MessageSink = nullptr;
    QuietCheck checked;
    // `read` is true only for Loaded. Rejected takes its failure, place and path from the load
    // report, while an empty or unopenable file fails with no place.
    checked.read = opened.outcome == StructureFileOpen::Outcome::Loaded;
    switch (opened.outcome) {
    case StructureFileOpen::Outcome::Loaded:
        if (!root.HasPult()) {
            StructureMessage noPult;
            noPult.text = LoadResString(TextId::NoPultWarning);
            // The no-PULT warning goes through the same callback, with no position, so callers
            // count and print it like any other message.
            message(noPult);
        }
        break;
    case StructureFileOpen::Outcome::Rejected:
        checked.failed = root.m_LoadReport.failed;
        checked.errorText = root.m_LoadReport.errorText;
        checked.errorPosition = root.m_LoadReport.errorPosition;
        checked.errorPath = root.m_LoadReport.errorPath;
        break;
    case StructureFileOpen::Outcome::EmptyFile:
        checked.failed = true;
        checked.errorText = LoadResString(TextId::CheckedFileEmpty);
        break;
    case StructureFileOpen::Outcome::CannotOpen:
        checked.failed = true;
        checked.errorText = opened.message;
        break;
    }
    return checked;
}

} // namespace

int RunCheck(const CommandLineRequest &request, const QStringList &arguments)
{
    using Format = CommandLineRequest::CheckFormat;
    const bool lines = request.checkFormat == Format::Text;
    // The text format takes the per-file path below. The gnu and json formats share the quiet
    // read, and json keeps its writer in the optional.
    HeadlessSession session(arguments, stdout, !lines);
    bool allRead = true;
    qint64 messages = 0;
    if (lines) {
        for (const QString &argument : request.files) {
            // -1 for an unread file clears allRead but adds nothing to the count.
            const qint64 found = CheckAsLines(session, request, argument);
            allRead = allRead && found >= 0;
            messages += std::max<qint64>(found, 0);
        }
    } else {
        std::optional<JsonCheckWriter> json;
        if (request.checkFormat == Format::Json)
            json.emplace(stdout);
        for (const QString &argument : request.files) {
            const QString shown = ShownInputName(request, argument);
            if (json)
                json->BeginFile(shown);
            // The bytes are read before the open so the offsets can be built from them.
            // ByteOffsets must be made before `data` is moved into CheckQuietly.
            FileReadResult data = ReadInput(argument);
            // Shared with the read, not copied.
            const std::optional<ByteOffsets> offsets =
                json ? std::optional<ByteOffsets>(std::in_place, data.bytes) : std::nullopt;
            // Without the json writer no offsets are built and every offset is -1; gnu lines carry
            // no offset anyway.
            const auto offsetOf = [&](const XmlPosition &position) { return offsets ? offsets->Of(position) : -1; };
            const QuietCheck checked =
                CheckQuietly(session.Root(), request, argument, std::move(data), [&](const StructureMessage &m) {
                    // Counts every message across all files, the no-PULT one included, for
                    // --strict.
                    ++messages;
                    if (json)
                        json->Message(m.text, CheckPlace{m.position, offsetOf(m.position), m.path});
                    else
                        WriteConsoleLine(stdout, GnuLine(shown, m.position, "warning", m.text));
                });
            allRead = allRead && checked.read;
            // The json format closes every file, read or not. The gnu format writes an error line
            // only on failure, with the error's place when it has one.
            if (json)
                json->EndFile(checked.read, checked.failed, checked.errorText,
                              CheckPlace{checked.errorPosition, offsetOf(checked.errorPosition), checked.errorPath});
            else if (checked.failed)
                WriteConsoleLine(stdout, GnuLine(shown, checked.errorPosition, "error", checked.errorText));
        }
        // Finish runs once, after the last file, closing the files array and the document.
        if (json)
            json->Finish();
    }
    // Exit code 1 if any file went unread. Otherwise it is 1 only under --strict with at least one
    // message, else 0. For example, two read files with three warnings between them give 0, or 1
    // with --strict.
    if (!allRead)
        return 1;
    return request.strict && messages > 0 ? 1 : 0;
}

CPunct *LayOutRequestedPoint(HeadlessSession &session, const CommandLineRequest &request, int &exitCode,
                             ZoomedLayout *zoomed)
{
    CRoot &root = session.Root();
    if (!OpenForCommandLine(root, request, request.file)) {
        exitCode = 1;
        return nullptr;
    }
    HeadlessTree tree;
    // The tree is filled before the point is looked up, so the points are ordered as the header
    // describes.
    tree.Fill(root);

    CPunct *point = nullptr;
    // The first point whose name equals the request exactly is chosen; a later point of the same
    // name is never laid out.
    for (CPunct *candidate : ChildrenAs<CPunct>(root)) {
        if (candidate->m_Name == request.point) {
            point = candidate;
            break;
        }
    }
    if (!point) {
        WriteConsoleLine(stderr, LoadResString(TextId::LayoutPointNotFound).arg(request.point));
        exitCode = 2;
        return nullptr;
    }
    // The point is made current and its layout mode applied before LayOutZoomed runs on it.
    root.m_CurPunct = point;
    SetLayoutMode(*point, request.layoutMode);
    const ZoomedLayout laidOut = LayOutZoomed(*point, request.width, request.height, request.zoom);
    // As the window fits them after a layout, in the fonts of such a screen.
    FitLabelsAtDpi(*point, request.dpi);
    // `zoomed` is optional, and it receives the zoom and canvas only when a point was laid out.
    if (zoomed)
        *zoomed = laidOut;
    exitCode = 0;
    return point;
}

int RunDumpLayout(const CommandLineRequest &request, const QStringList &arguments)
{
    // Standard output carries the JSON alone; messages go to standard error.
    HeadlessSession session(arguments, stderr);
    int exitCode = 0;
    ZoomedLayout zoomed;
    // Exit code 1 or 2 from the shared layout step comes back unchanged.
    CPunct *point = LayOutRequestedPoint(session, request, exitCode, &zoomed);
    if (!point)
        return exitCode;
    // The base layout is built for the requested pane size; zoom, canvas, dpi and fonts are added
    // beside it.
    QJsonObject layout = LayoutToJson(*point, request.width, request.height);
    // What the pane scrolls over: the pane's size times the zoom.
    layout.insert(QStringLiteral("zoom"), zoomed.zoom);
    layout.insert(QStringLiteral("canvas"), QJsonObject{{QStringLiteral("width"), zoomed.canvas.cx},
                                                        {QStringLiteral("height"), zoomed.canvas.cy}});
    // The fonts the window would choose on such a screen.
    layout.insert(QStringLiteral("dpi"), request.dpi);
    // Both font heights come from the point's lift table height at the requested dpi.
    layout.insert(QStringLiteral("fonts"),
                  QJsonObject{{QStringLiteral("large"),
                               TablePainter::LargeFont(point->m_SizeLiftTab.cy, request.dpi).cellHeight},
                              {QStringLiteral("small"),
                               TablePainter::SmallFont(point->m_SizeLiftTab.cy, request.dpi).cellHeight}});
    // Indented JSON, written as raw bytes and flushed so it is complete before the process
    // returns.
    const QByteArray json = QJsonDocument(layout).toJson();
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    std::fflush(stdout);
    return 0;
}

int RunListPoints(const CommandLineRequest &request, const QStringList &arguments)
{
    // Error lines go to standard error, so standard output holds only the names.
    HeadlessSession session(arguments, stderr);
    if (!OpenForCommandLine(session.Root(), request, request.file))
        return 1;
    // Names are printed in the root's child order, one per line, duplicates included.
    for (CPunct *point : ChildrenAs<CPunct>(session.Root()))
        WriteConsoleLine(stdout, point->m_Name);
    return 0;
}
