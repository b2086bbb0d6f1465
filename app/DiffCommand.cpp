// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/DiffCommand.h"

#include "app/CheckReport.h"
#include "app/CommandLineOptions.h"
#include "app/ConsolePresenter.h"
#include "layout/CRoot.h"
#include "layout/StructureFileLoad.h"
#include "log/LogFile.h"
#include "log/RunLines.h"
#include "model/ResString.h"
#include "model/compare/ChangeText.h"
#include "model/compare/StructureComparison.h"
#include "model/xml/FileReading.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <new>

namespace {

using Format = CommandLineRequest::CheckFormat;

// A run with two roots: the log with its start and stop lines, and messages
// of the reads kept back (the changes are the output, not the checks).
class DiffSession
{
public:
    // The presenter is quiet, so load messages end up only in each root's load report. Members are
    // built in declaration order: the presenter and the log exist before the two roots that take
    // pointers to them.
    explicit DiffSession(const QStringList &arguments)
        : m_Presenter(stderr, true)
        , m_Log(LogFile::DefaultDirectory(), LogFile::DefaultFallbackDirectory(), &m_Presenter)
        , m_Before(&m_Log, &m_Presenter)
        , m_After(&m_Log, &m_Presenter)
    {
        m_Log.Write(StartLine(BuildVersion(), arguments));
    }
    // Both structures are released before the stop line is written. A failed allocation for that
    // line is swallowed, because a destructor must not throw.
    ~DiffSession()
    {
        m_Before.ResetStructure();
        m_After.ResetStructure();
        try {
            m_Log.Write(StopLine());
        } catch (const std::bad_alloc &) {
        }
    }
    // Not copyable: the roots and the log hold pointers to this object's own members.
    DiffSession(const DiffSession &) = delete;
    DiffSession &operator=(const DiffSession &) = delete;

    CRoot &Before() { return m_Before; }
    CRoot &After() { return m_After; }

private:
    ConsolePresenter m_Presenter;
    LogFile m_Log;
    CRoot m_Before;
    CRoot m_After;
};

struct ReadFailure
{
    QString file;
    QString text;
    XmlPosition position;
    QStringList path;
};

// Reads one version. On failure, says it as --check does in this format
// (the json format leaves that to the caller) and returns it.
std::optional<ReadFailure> ReadVersion(CRoot &root, const CommandLineRequest &request, const QString &argument)
{
    const QString shown = ShownInputName(request, argument);
    const bool standardInput = IsStandardInput(argument);
    // Standard input is read up to XmlDocument::kMaxFileSize, and a file through
    // ReadStructureInput. Both then open the structure the same way.
    FileReadResult data =
        standardInput ? ReadStandardInput(XmlDocument::kMaxFileSize) : ReadStructureInput(argument);
    const StructureFileOpen opened = standardInput ? OpenStructureData(root, std::move(data), shown)
                                                   : OpenStructureFile(root, argument, std::move(data));
    // The failure starts with the shown name. Each outcome below fills in its text, and a Rejected
    // file also fills in the position and element path.
    ReadFailure failure{shown, {}, {}, {}};
    QString line; // the text format's line
    switch (opened.outcome) {
    case StructureFileOpen::Outcome::Loaded:
        return std::nullopt;
    // Rejected: the text format prefixes the load report's error with "NAME: ". The JSON text is
    // the error alone.
    case StructureFileOpen::Outcome::Rejected:
        failure.text = root.m_LoadReport.errorText;
        failure.position = root.m_LoadReport.errorPosition;
        failure.path = root.m_LoadReport.errorPath;
        line = shown + QStringLiteral(": ") + failure.text;
        break;
    // An empty file uses two different texts: one for the JSON and Gnu text, another, carrying the
    // name, for the text format's line.
    case StructureFileOpen::Outcome::EmptyFile:
        failure.text = LoadResString(TextId::CheckedFileEmpty);
        line = LoadResString(TextId::StructureFileEmpty).arg(shown);
        break;
    case StructureFileOpen::Outcome::CannotOpen:
        failure.text = opened.message;
        line = opened.message;
        break;
    }
    // Text goes to stderr. Gnu goes to stdout as an "error" line with the position. Json writes
    // nothing here; RunDiff builds the whole document.
    if (request.checkFormat == Format::Text)
        WriteConsoleLine(stderr, line);
    else if (request.checkFormat == Format::Gnu)
        WriteConsoleLine(stdout, GnuLine(shown, failure.position, "error", failure.text));
    return failure;
}

QJsonValue SideJson(const std::optional<ChangeSide> &side)
{
    if (!side)
        return QJsonValue();
    const bool placed = side->position.line != 0;
    return QJsonObject{
        {QStringLiteral("path"), QJsonArray::fromStringList(side->Names())},
        {QStringLiteral("line"), placed ? QJsonValue(static_cast<qint64>(side->position.line)) : QJsonValue()},
        {QStringLiteral("column"), placed ? QJsonValue(static_cast<qint64>(side->position.column)) : QJsonValue()},
    };
}

// Each attribute change becomes a name/old/new object. "guid" is null when the change has none,
// and "path" follows Current() whichever side that is.
QJsonObject ChangeJson(const StructureChange &change)
{
    QJsonArray attributes;
    for (const AttributeChange &a : change.attributes)
        attributes.append(QJsonObject{{QStringLiteral("name"), a.name},
                                      {QStringLiteral("old"), a.oldValue},
                                      {QStringLiteral("new"), a.newValue}});
    return QJsonObject{
        {QStringLiteral("change"), QLatin1String(ChangeTypeName(change.change))},
        {QStringLiteral("kind"), QLatin1String(ChangedElementName(change.element))},
        {QStringLiteral("guid"), change.guid ? QJsonValue(GuidToText(*change.guid)) : QJsonValue()},
        {QStringLiteral("path"), QJsonArray::fromStringList(change.Current().Names())},
        {QStringLiteral("old"), SideJson(change.before)},
        {QStringLiteral("new"), SideJson(change.after)},
        {QStringLiteral("attributes"), attributes},
    };
}

void WriteJson(const QJsonObject &document)
{
    // This goes through WriteConsoleBytes so that a failed write to stdout is recorded for main's
    // final check.
    WriteConsoleBytes(stdout, QJsonDocument(document).toJson(QJsonDocument::Indented));
}

} // namespace

int RunDiff(const CommandLineRequest &request, const QStringList &arguments)
{
    DiffSession session(arguments);
    // The shown names are worked out up front because both the Gnu lines and the JSON documents
    // name the two files.
    const QString oldName = ShownInputName(request, request.files.value(0));
    const QString newName = ShownInputName(request, request.files.value(1));
    // The new version is read only if the old one loaded. At most one failure is reported, and it
    // is always the first. value() gives an empty string for a missing argument.
    std::optional<ReadFailure> failure = ReadVersion(session.Before(), request, request.files.value(0));
    if (!failure)
        failure = ReadVersion(session.After(), request, request.files.value(1));
    if (failure) {
        // Json still writes a complete document on failure: an empty "changes" array plus an
        // "error" object, with line and column null when unplaced.
        if (request.checkFormat == Format::Json) {
            const bool placed = failure->position.line != 0;
            WriteJson(QJsonObject{
                {QStringLiteral("old"), oldName},
                {QStringLiteral("new"), newName},
                {QStringLiteral("changes"), QJsonArray()},
                {QStringLiteral("error"),
                 QJsonObject{
                     {QStringLiteral("file"), failure->file},
                     {QStringLiteral("severity"), QStringLiteral("error")},
                     {QStringLiteral("text"), failure->text},
                     {QStringLiteral("line"), placed ? QJsonValue(static_cast<qint64>(failure->position.line)) : QJsonValue()},
                     {QStringLiteral("column"),
                      placed ? QJsonValue(static_cast<qint64>(failure->position.column)) : QJsonValue()},
                     {QStringLiteral("path"), QJsonArray::fromStringList(failure->path)},
                 }},
            });
        }
        return 2;
    }

    // Attributes named in --ignore are left out of the comparison.
    const std::vector<StructureChange> changes = CompareStructures(session.Before(), session.After(), request.ignored);
    switch (request.checkFormat) {
    case Format::Text: {
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(changes.size()));
        for (const StructureChange &change : changes)
            lines.append(OneLine(DescribeChange(change)));
        // With no changes nothing is written to stdout. Otherwise all lines go out in a single
        // write.
        if (!lines.isEmpty())
            WriteConsoleLine(stdout, lines.join(u'\n'));
        break;
    }
    case Format::Gnu: {
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(changes.size()));
        for (const StructureChange &change : changes) {
            // A removal lies in the old file, everything else in the new one.
            const bool removed = !change.after;
            lines.append(GnuLine(removed ? oldName : newName, change.Current().position, "note",
                                 DescribeChange(change)));
        }
        if (!lines.isEmpty())
            WriteConsoleLine(stdout, lines.join(u'\n'));
        break;
    }
    case Format::Json: {
        QJsonArray list;
        for (const StructureChange &change : changes)
            list.append(ChangeJson(change));
        WriteJson(QJsonObject{{QStringLiteral("old"), oldName},
                              {QStringLiteral("new"), newName},
                              {QStringLiteral("changes"), list}});
        break;
    }
    }
    // The summary always goes to stderr, so stdout holds only the changes in the chosen format.
    WriteConsoleLine(stderr, ChangeSummary(changes));
    // 0 means no changes and 1 means any change. The value 2 was returned earlier, when a read
    // failed.
    return changes.empty() ? 0 : 1;
}
