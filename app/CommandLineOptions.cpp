// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLineOptions.h"

#include "layout/LayoutJson.h"
#include "layout/TableZoom.h"
#include "model/ResString.h"
#include "model/xml/FileReading.h"

#include <QDir>

#include <QCommandLineParser>

#include <algorithm>
#include <iterator>
#include <utility>
#include <QRegularExpression>

// Accepts WIDTHxHEIGHT with 'x' or 'X' and one to six digits on each side, so toInt cannot
// overflow. For example, "800x600" sets 800 and 600, while "200000x10" matches the pattern but
// exceeds the cap. On any failure, width and height keep their values.
bool ParseSize(const QString &text, std::int32_t &width, std::int32_t &height)
{
    // Anchored at both ends, so "800x600px", a sign or spaces fail; "0x0" passes.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,6})[xX](\\d{1,6})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int w = match.captured(1).toInt();
    const int h = match.captured(2).toInt();
    if (w > 100000 || h > 100000)
        return false;
    width = w;
    height = h;
    return true;
}

// Takes SIZE or SIZE,landscape, trimmed and case-blind. For example, "a3, Landscape" gives A3 in
// landscape, while "A4,portrait" and "A4,landscape,x" give nullopt.
std::optional<PaperChoice> ParsePaper(const QString &text)
{
    // An empty text splits into one empty part, which matches no size.
    const QStringList parts = text.split(u',');
    if (parts.size() > 2)
        return std::nullopt;
    PaperChoice paper;
    const QString size = parts[0].trimmed();
    if (size.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        paper.size = PaperChoice::Size::A4;
    else if (size.compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0)
        paper.size = PaperChoice::Size::A3;
    else if (size.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        paper.size = PaperChoice::Size::Letter;
    else
        return std::nullopt;
    // Only "landscape" may follow the size. Without a second part, the paper keeps PaperChoice's
    // default orientation.
    if (parts.size() == 2) {
        if (parts[1].trimmed().compare(QLatin1String("landscape"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        paper.landscape = true;
    }
    return paper;
}

// Chooses by the extension after the last dot of the last '/'-separated part, case-blind. For
// example, "out.d/plan.PNG" gives Png, while "plan", ".png" and "plan.jpg" give nullopt.
std::optional<RenderFormat> RenderFormatOf(const QString &file)
{
    const QString name = file.section(u'/', -1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name with no dot, or whose only dot is its first character, has no extension.
    if (dot <= 0)
        return std::nullopt;
    const QStringView suffix = QStringView(name).mid(dot + 1);
    if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return RenderFormat::Png;
    if (suffix.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return RenderFormat::Pdf;
    if (suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
        return RenderFormat::Svg;
    return std::nullopt;
}

namespace {

// "-x" or "--name", as the option would be written.
QString Dashed(const QString &name)
{
    // One-letter names take one dash and longer ones two, so "h" gives "-h" and "size" gives
    // "--size".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The parser's own messages are English: ours say the same in Russian.
QString UsageErrorText(const QCommandLineParser &parser, const QList<QCommandLineOption> &options,
                       const QStringList &arguments)
{
    // Unknown options come first, all of them in one message, written as they would be typed.
    QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        for (QString &name : unknown)
            name = Dashed(name);
        return LoadResString(TextId::UnknownOptions).arg(unknown.join(QStringLiteral(", ")));
    }
    const auto find = [&](const QString &name) -> const QCommandLineOption * {
        for (const QCommandLineOption &option : options) {
            if (option.names().contains(name))
                return &option;
        }
        return nullptr;
    };
    // Rescans the raw arguments from index 1, past the program name, to find a known option that
    // lacks a value or wrongly has one.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Everything after "--" is positional, so the scan stops there.
        if (argument == QLatin1String("--"))
            break;
        // A lone "-" and plain words are positional and are not checked.
        if (!argument.startsWith(u'-') || argument.size() < 2)
            continue;
        const bool isLong = argument.startsWith(QLatin1String("--"));
        // Both -x=1 and --size=1 split at '=' into a name and a value.
        const QString body = argument.mid(isLong ? 2 : 1);
        const qsizetype equals = body.indexOf(u'=');
        const QString name = equals < 0 ? body : body.left(equals);
        const QCommandLineOption *option = find(name);
        if (!option)
            continue;
        const bool takesValue = !option->valueName().isEmpty();
        // A flag given a value, as in --check=1, gets an error of its own.
        if (!takesValue && equals >= 0)
            return LoadResString(TextId::UnexpectedOptionValue).arg(Dashed(name));
        // A value option with neither '=' nor a following argument, such as a final --size, misses
        // its value. Otherwise the next argument is its value and is skipped, so it is never read
        // as an option.
        if (takesValue && equals < 0) {
            if (i + 1 >= arguments.size())
                return LoadResString(TextId::MissingOptionValue).arg(Dashed(name));
            ++i; // the value
        }
    }
    // When the scan finds nothing, the parser's own error text is returned.
    return parser.errorText();
}

} // namespace

QString ShownInputName(const CommandLineRequest &request, const QString &argument)
{
    // Files are shown with the platform's separators through ShownFileName. "-" shows as the
    // --stdin-name value when one is given, else as the default name.
    if (!IsStandardInput(argument))
        return ShownFileName(QDir::toNativeSeparators(argument));
    return request.stdinName.isEmpty() ? LoadResString(TextId::StandardInputName) : request.stdinName;
}

CommandLineRequest ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(LoadResString(TextId::CommandLineDescription));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  LoadResString(TextId::HelpOptionText));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     LoadResString(TextId::VersionOptionText));
    const QCommandLineOption check(QStringLiteral("check"),
                                   LoadResString(TextId::CheckOptionText));
    const QCommandLineOption diff(QStringLiteral("diff"), LoadResString(TextId::DiffOptionText));
    const QCommandLineOption ignore(QStringLiteral("ignore"), LoadResString(TextId::IgnoreOptionText),
                                    LoadResString(TextId::IgnoreValueName));
    const QCommandLineOption dumpLayout(QStringLiteral("dump-layout"),
                                        LoadResString(TextId::DumpLayoutOptionText));
    const QCommandLineOption render(QStringLiteral("render"),
                                    LoadResString(TextId::RenderOptionText),
                                    LoadResString(TextId::RenderValueName));
    const QCommandLineOption listPoints(QStringLiteral("list-points"),
                                        LoadResString(TextId::ListPointsOptionText));
    const QCommandLineOption schema(QStringLiteral("schema"), LoadResString(TextId::SchemaOptionText));
    const QCommandLineOption point(QStringLiteral("point"), LoadResString(TextId::PointOptionText),
                                   LoadResString(TextId::PointValueName));
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  LoadResString(TextId::ModeOptionText),
                                  LoadResString(TextId::ModeValueName));
    const QCommandLineOption size(QStringLiteral("size"), LoadResString(TextId::SizeOptionText),
                                  LoadResString(TextId::SizeValueName));
    const QCommandLineOption page(QStringLiteral("page"), LoadResString(TextId::PageOptionText),
                                  LoadResString(TextId::PageValueName));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 LoadResString(TextId::DpiOptionText),
                                 QStringLiteral("N"));
    const QCommandLineOption format(QStringLiteral("format"),
                                    LoadResString(TextId::FormatOptionText),
                                    LoadResString(TextId::FormatValueName));
    const QCommandLineOption zoom(QStringLiteral("zoom"), LoadResString(TextId::ZoomOptionText),
                                  LoadResString(TextId::ZoomValueName));
    const QCommandLineOption strict(QStringLiteral("strict"), LoadResString(TextId::StrictOptionText));
    const QCommandLineOption stdinName(QStringLiteral("stdin-name"), LoadResString(TextId::StdinNameOptionText),
                                       LoadResString(TextId::StdinNameValueName));
    // The list is kept so that UsageErrorText can look options up by name after a failed parse.
    const QList<QCommandLineOption> options{help,   version, check,  diff, dumpLayout, render, listPoints, schema,
                                            point,  mode,    size,   dpi,  zoom,       format, strict,     stdinName,
                                            ignore, page};
    parser.addOptions(options);
    parser.addPositionalArgument(LoadResString(TextId::FileArgumentName), LoadResString(TextId::FileArgumentText),
                                 LoadResString(TextId::FileArgumentSyntax));

    // The help text is filled before parsing, so it is present even when parsing fails.
    CommandLineRequest request;
    // The parser's own headings are English and name the executable only
    // once an application object exists; the help is printed before that.
    request.helpText = parser.helpText()
                           .replace(QStringLiteral("<executable_name>"), QStringLiteral("korvix"))
                           .replace(QStringLiteral("Usage:"), LoadResString(TextId::HelpUsageHeading))
                           .replace(QStringLiteral("[options]"), LoadResString(TextId::HelpOptionsSyntax))
                           .replace(QStringLiteral("Options:"), LoadResString(TextId::HelpOptionsHeading))
                           .replace(QStringLiteral("Arguments:"), LoadResString(TextId::HelpArgumentsHeading));
    // On a parse failure only the error and the help text are set; the mode stays at its default.
    if (!parser.parse(arguments)) {
        request.error = UsageErrorText(parser, options, arguments);
        return request;
    }
    // Help wins over version, and both return before any other check, so --help prints even beside
    // conflicting options.
    if (parser.isSet(help)) {
        request.mode = CommandLineRequest::Mode::Help;
        return request;
    }
    if (parser.isSet(version)) {
        request.mode = CommandLineRequest::Mode::Version;
        return request;
    }

    request.files = parser.positionalArguments();
    // Only check and diff take several files; any other mode takes at most one.
    if (request.files.size() > 1 && !parser.isSet(check) && !parser.isSet(diff)) {
        request.error = LoadResString(TextId::MoreThanOneFile);
        return request;
    }
    // Standard input can be read only once.
    if (request.files.count(QStringLiteral("-")) > 1) {
        request.error = LoadResString(TextId::StandardInputTwice);
        return request;
    }
    // Each rule below returns at its first failure, so exactly one error is reported.
    if (parser.isSet(strict) && !parser.isSet(check)) {
        request.error = LoadResString(TextId::CheckOptionsNeedCheck);
        return request;
    }
    request.strict = parser.isSet(strict);
    request.stdinName = parser.value(stdinName);
    // The first file also becomes request.file for the modes that take one.
    if (!request.files.isEmpty())
        request.file = request.files.first();
    if (parser.isSet(ignore) && !parser.isSet(diff)) {
        request.error = LoadResString(TextId::IgnoreNeedsDiff);
        return request;
    }
    request.ignored = parser.values(ignore);
    if (parser.isSet(format)) {
        if (!parser.isSet(check) && !parser.isSet(diff)) {
            request.error = LoadResString(TextId::FormatNeedsCheck);
            return request;
        }
        // Format names match exactly and case-sensitively, so "JSON" is unknown.
        static const std::pair<const char16_t *, CommandLineRequest::CheckFormat> kFormats[] = {
            {u"text", CommandLineRequest::CheckFormat::Text},
            {u"gnu", CommandLineRequest::CheckFormat::Gnu},
            {u"json", CommandLineRequest::CheckFormat::Json},
        };
        const QString chosen = parser.value(format);
        const auto known = std::find_if(std::begin(kFormats), std::end(kFormats),
                                        [&](const auto &f) { return chosen == QStringView(f.first); });
        if (known == std::end(kFormats)) {
            request.error = LoadResString(TextId::UnknownCheckFormat).arg(chosen);
            return request;
        }
        request.checkFormat = known->second;
    }

    // At most one mode flag may be set; with none, the request keeps its default mode.
    const int modes = int(parser.isSet(check)) + int(parser.isSet(diff)) + int(parser.isSet(dumpLayout))
        + int(parser.isSet(render)) + int(parser.isSet(listPoints)) + int(parser.isSet(schema));
    if (modes > 1) {
        request.error = LoadResString(TextId::ModesDoNotCombine);
        return request;
    }
    // These options belong only to --dump-layout and --render.
    const bool layoutOptions = parser.isSet(point) || parser.isSet(mode) || parser.isSet(size) || parser.isSet(dpi)
        || parser.isSet(zoom) || parser.isSet(page);
    const bool layoutMode = parser.isSet(dumpLayout) || parser.isSet(render);
    if (parser.isSet(check) || parser.isSet(listPoints) || parser.isSet(diff)) {
        // Check is chosen before listPoints, and listPoints before diff, although the mode count
        // above already rejects any pair.
        request.mode = parser.isSet(check)        ? CommandLineRequest::Mode::Check
                       : parser.isSet(listPoints) ? CommandLineRequest::Mode::ListPoints
                                                  : CommandLineRequest::Mode::Diff;
        if (layoutOptions) {
            request.error = LoadResString(TextId::LayoutOptionsNeedLayoutMode);
            return request;
        }
    } else if (layoutMode) {
        request.mode = parser.isSet(render) ? CommandLineRequest::Mode::Render : CommandLineRequest::Mode::DumpLayout;
        // The output is the value of --render, and stays empty for --dump-layout.
        request.output = parser.value(render);
        request.point = parser.value(point);
        if (parser.isSet(page) && !parser.isSet(render)) {
            request.error = LoadResString(TextId::PageOnlyForRender);
            return request;
        }
        // Both layout modes need --point and --mode, plus a size from either --size or --page.
        if (!parser.isSet(point) || !parser.isSet(mode) || (!parser.isSet(size) && !parser.isSet(page))) {
            request.error = LoadResString(TextId::LayoutModeNeedsOptions);
            return request;
        }
        if (parser.isSet(size) && parser.isSet(page)) {
            request.error = LoadResString(TextId::SizeAndPageDoNotCombine);
            return request;
        }
        if (parser.isSet(zoom) && parser.isSet(page)) {
            request.error = LoadResString(TextId::ZoomAndPageDoNotCombine);
            return request;
        }
        // "--render=" passes the parser but leaves the image file name empty.
        if (parser.isSet(render) && request.output.isEmpty()) {
            request.error = LoadResString(TextId::RenderNeedsImageFile);
            return request;
        }
        if (parser.isSet(render)) {
            // The image format comes from the output's extension, so "plan.svg" renders SVG.
            const auto written = RenderFormatOf(request.output);
            if (!written) {
                request.error = LoadResString(TextId::RenderFormatUnknown).arg(request.output);
                return request;
            }
            request.renderFormat = *written;
        }
        if (parser.isSet(page)) {
            request.page = ParsePaper(parser.value(page));
            if (!request.page) {
                request.error = LoadResString(TextId::PageNotParsed).arg(parser.value(page));
                return request;
            }
        }
        // An unknown mode name fails here, before the size is parsed.
        const auto chosenMode = LayoutModeFromName(parser.value(mode));
        if (!chosenMode) {
            request.error = LoadResString(TextId::UnknownLayoutMode).arg(parser.value(mode));
            return request;
        }
        request.layoutMode = *chosenMode;
        if (parser.isSet(size) && !ParseSize(parser.value(size), request.width, request.height)) {
            request.error = LoadResString(TextId::SizeNotParsed).arg(parser.value(size));
            return request;
        }
        if (parser.isSet(dpi)) {
            bool number = false;
            // toInt fails on anything that is not a plain integer, so "96dpi" fails like an
            // out-of-range number. The range includes both ends.
            request.dpi = parser.value(dpi).toInt(&number);
            if (!number || request.dpi < kMinDpi || request.dpi > kMaxDpi) {
                request.error = LoadResString(TextId::DpiOutOfRange)
                                    .arg(parser.value(dpi))
                                    .arg(kMinDpi)
                                    .arg(kMaxDpi);
                return request;
            }
        }
        if (parser.isSet(zoom)) {
            bool number = false;
            // Checked like dpi, from kFitZoom to kLargestZoom inclusive.
            request.zoom = parser.value(zoom).toInt(&number);
            if (!number || *request.zoom < kFitZoom || *request.zoom > kLargestZoom) {
                request.error =
                    LoadResString(TextId::ZoomOutOfRange).arg(parser.value(zoom)).arg(kFitZoom).arg(kLargestZoom);
                return request;
            }
        }
    } else if (layoutOptions) {
        // Layout options with no layout mode at all are an error.
        request.error = LoadResString(TextId::LayoutOptionsNeedLayoutMode);
        return request;
    } else if (parser.isSet(schema)) {
        // Schema returns at once, before the file checks below, and fails if any file is given.
        request.mode = CommandLineRequest::Mode::Schema;
        if (!request.files.isEmpty())
            request.error = LoadResString(TextId::SchemaTakesNoFile);
        return request;
    }
    // Diff needs exactly two files. Every other mode except Window needs one, so a bare --check
    // fails with NoStructureFile.
    if (request.mode == CommandLineRequest::Mode::Diff && request.files.size() != 2)
        request.error = LoadResString(TextId::DiffNeedsTwoFiles);
    else if (request.mode != CommandLineRequest::Mode::Window && request.file.isEmpty())
        request.error = LoadResString(TextId::NoStructureFile);
    return request;
}
