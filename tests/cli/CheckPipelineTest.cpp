// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// --check in pipelines and editors: standard input, several files, every
// message, the missing PULT, --strict, one line per diagnostic, failed writes.

#include "tests/cli/CliTestSupport.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>

namespace {

const QByteArray kRepeated = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PULT>\n  <DISP Name=\"A\">\n"
                             "    <STREET Name=\"s\"/>\n    <STREET Name=\"s\"/>\n  </DISP>\n</PULT>\n";
// A single street and nothing repeated, so reading it raises no messages.
const QByteArray kClean = "<PULT><DISP Name=\"A\"><STREET Name=\"s\"/></DISP></PULT>";
// The root element is not PULT, and the read still succeeds. The table below shows a warning, exit
// status 0 unless --strict is given, and no line or column in the gnu form.
const QByteArray kNoPult = "<PLUT><DISP Name=\"A\"/></PLUT>";
const QString kRepeatedText = QStringLiteral("s - Повторное указание улицы");
const QString kNoPultText = QStringLiteral("В файле нет элемента PULT");

// Uses EXPECT rather than ASSERT because googletest allows fatal assertions only in functions
// returning void. On a parse error the returned object is empty, so the caller's lookups fail
// their own expectations.
QJsonObject ParseJson(const QByteArray &out)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(out, &parse);
    EXPECT_EQ(parse.error, QJsonParseError::NoError) << out.toStdString();
    return document.object();
}

// --- standard input ---------------------------------------------------------------------------

struct StdinCase
{
    const char *name;
    QStringList options;   // before the "-"
    // Text output never names the input, so that case sets shownName to an empty string.
    QStringList out;       // standard output; <N> stands for the name standard input goes by
    const char *shownName; // what <N> is
};

void PrintTo(const StdinCase &c, std::ostream *os)
{
    *os << c.name;
}

class CheckStandardInput : public ::testing::TestWithParam<StdinCase>
{
};

TEST_P(CheckStandardInput, ReadsWhatIsPipedIn)
{
    const StdinCase &c = GetParam();
    // The "-" comes last, after the options of the case, and makes standard input the file to
    // check.
    const KorvixRun run = RunKorvixWithInput(QStringList{QStringLiteral("--check")} + c.options + QStringList{QStringLiteral("-")},
                                             kRepeated);
    ASSERT_TRUE(run.finished);
    // Messages alone do not fail without --strict, so the exit status is 0. Standard error is
    // streamed to explain any other status.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList expected = c.out;
    // Standard input has a default display name in gnu output; --stdin-name replaces it, path
    // separators included.
    expected.replaceInStrings(QStringLiteral("<N>"), QString::fromUtf8(c.shownName));
    EXPECT_EQ(run.OutLines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CheckStandardInput,
    ::testing::Values(
        StdinCase{"Text", {}, {QStringLiteral("s - Повторное указание улицы")}, ""},
        StdinCase{"GnuDefaultName",
                  {QStringLiteral("--format"), QStringLiteral("gnu")},
                  {QStringLiteral("<N>:5:5: warning: s - Повторное указание улицы")},
                  "<стандартный ввод>"},
        StdinCase{"GnuNamed",
                  {QStringLiteral("--format"), QStringLiteral("gnu"), QStringLiteral("--stdin-name"),
                   QStringLiteral("доп/s.xml")},
                  {QStringLiteral("<N>:5:5: warning: s - Повторное указание улицы")},
                  "доп/s.xml"}),
    [](const ::testing::TestParamInfo<StdinCase> &p) { return std::string(p.param.name); });

TEST(CheckStandardInput, JsonNamesItByStdinName)
{
    const KorvixRun run = RunKorvixWithInput({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("json"),
                                              QStringLiteral("--stdin-name"), QStringLiteral("buffer.xml"), QStringLiteral("-")},
                                             kRepeated);
    ASSERT_TRUE(run.finished);
    // at(0) is taken without checking the size. A missing entry turns into an empty object, and
    // the comparisons below then fail.
    const QJsonObject file = ParseJson(run.out).value(QStringLiteral("files")).toArray().at(0).toObject();
    EXPECT_EQ(file.value(QStringLiteral("file")).toString(), QStringLiteral("buffer.xml"));
    // messageCount agrees with the one repeated-street message in kRepeated.
    EXPECT_EQ(file.value(QStringLiteral("messageCount")).toInt(), 1);
}

TEST(CheckStandardInput, BrokenInputIsAnErrorNamedAsGiven)
{
    const KorvixRun run = RunKorvixWithInput({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("gnu"),
                                              QStringLiteral("--stdin-name"), QStringLiteral("b.xml"), QStringLiteral("-")},
                                             "<PULT><DISP");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.OutLines().size(), 1);
    EXPECT_TRUE(run.OutLines()[0].startsWith(QStringLiteral("b.xml:1:12: error: "))) << run.out.toStdString();
}

TEST(CheckStandardInput, EmptyInputIsNotRead)
{
    // Zero bytes on standard input are treated like an empty file: exit status 1 and a single
    // error naming the default stdin name.
    const KorvixRun run = RunKorvixWithInput({QStringLiteral("--check"), QStringLiteral("-")}, QByteArray());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.ErrLines(), QStringList{QStringLiteral("Файл «<стандартный ввод>» пуст: структура не прочитана.")});
}

TEST(CheckStandardInput, OnlyOnce)
{
    // Standard input cannot be read twice. This is a usage error with status 2, caught before
    // anything is read.
    const KorvixRun run = RunKorvixWithInput({QStringLiteral("--check"), QStringLiteral("-"), QStringLiteral("-")}, kClean);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.ErrLines().value(0), QStringLiteral("Стандартный ввод («-») можно указать только один раз."));
}

// --- several files in the text format ---------------------------------------------------------------

TEST(CheckSeveralFiles, EachFileHeadedAndItsErrorNamed)
{
    TempDir dir;
    const QString repeated = dir.Write(QStringLiteral("repeated.xml"), kRepeated);
    const QString broken = dir.Write(QStringLiteral("broken.xml"), "<PULT><DISP");
    const QString clean = dir.Write(QStringLiteral("clean.xml"), kClean);
    // In text format, several files each get a "path:" heading on standard output. Standard error
    // then carries one line per file, prefixed by that path: a read summary, or the load error for
    // the broken file.
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), repeated, broken, clean});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    // broken.xml keeps its heading with nothing under it, and clean.xml's heading has no messages
    // because it raises none.
    EXPECT_EQ(run.OutLines(), (QStringList{repeated + u':', kRepeatedText, broken + u':', clean + u':'}));
    const QStringList err = run.ErrLines();
    ASSERT_EQ(err.size(), 3) << run.err.toStdString();
    EXPECT_TRUE(err[0].startsWith(repeated + QStringLiteral(": Прочитано: ")));
    EXPECT_TRUE(err[1].startsWith(broken + QStringLiteral(": Ошибка m_XMLDOM->load: "))) << err[1].toStdString();
    EXPECT_TRUE(err[2].startsWith(clean + QStringLiteral(": Прочитано: ")));
}

TEST(CheckSeveralFiles, OneFileKeepsTheOutputWithoutHeadings)
{
    TempDir dir;
    const QString broken = dir.Write(QStringLiteral("broken.xml"), "<PULT><DISP");
    // With a single file there is neither a heading on standard output nor a path prefix on the
    // error line.
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), broken});
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.ErrLines().value(0).startsWith(QStringLiteral("Ошибка m_XMLDOM->load: ")));
}

// --- every message, the missing PULT and --strict, in every format ------------------------------------

TEST(CheckFormats, EditorFormatsCarryEveryMessage)
{
    QByteArray many = "<PULT><DISP Name=\"a\">";
    for (int i = 0; i < 12001; ++i)
        many += "<STREET Name=\"s\"/>\n";
    many += "</DISP></PULT>";
    TempDir dir;
    const QString path = dir.Write(QStringLiteral("many.xml"), many);

    const KorvixRun gnu = RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("gnu"), path});
    ASSERT_TRUE(gnu.finished);
    const QStringList lines = gnu.OutLines();
    // Every message must come through, with none dropped however many there are.
    ASSERT_EQ(lines.size(), 12000);
    EXPECT_EQ(lines.last(), path + QStringLiteral(":12001:1: warning: ") + kRepeatedText);

    const KorvixRun json = RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("json"), path});
    ASSERT_TRUE(json.finished);
    const QJsonObject file = ParseJson(json.out).value(QStringLiteral("files")).toArray().at(0).toObject();
    // Both the messages array and messageCount must reach the full 12000.
    EXPECT_EQ(file.value(QStringLiteral("messages")).toArray().size(), 12000);
    EXPECT_EQ(file.value(QStringLiteral("messageCount")).toInt(), 12000);
}

struct ExitCase
{
    const char *name;
    const char *format; // nullptr: text
    bool strict;
    QByteArray content;
    // Expected status: 1 only when --strict is set and the file raises a message.
    int exitCode;
    // Each file is checked on its own, so text output has no heading and the lines compare
    // directly.
    QStringList out; // <F> stands for the file's path; json is checked apart
};

void PrintTo(const ExitCase &c, std::ostream *os)
{
    *os << c.name;
}

class CheckExitStatus : public ::testing::TestWithParam<ExitCase>
{
};

TEST_P(CheckExitStatus, MessagesFailOnlyWhenStrict)
{
    const ExitCase &c = GetParam();
    TempDir dir;
    const QString path = dir.Write(QStringLiteral("f.xml"), c.content);
    QStringList arguments{QStringLiteral("--check")};
    if (c.format)
        arguments << QStringLiteral("--format") << QString::fromLatin1(c.format);
    if (c.strict)
        arguments << QStringLiteral("--strict");
    arguments << path;
    const KorvixRun run = RunKorvix(arguments);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    // JSON keeps the file name in its own field, so only the message texts and their count are
    // compared, and the <F> placeholder is never used.
    if (c.format && QByteArray(c.format) == "json") {
        const QJsonObject file = ParseJson(run.out).value(QStringLiteral("files")).toArray().at(0).toObject();
        QStringList texts;
        for (const QJsonValue &m : file.value(QStringLiteral("messages")).toArray())
            texts << m.toObject().value(QStringLiteral("text")).toString();
        EXPECT_EQ(texts, c.out);
        EXPECT_EQ(file.value(QStringLiteral("messageCount")).toInt(), c.out.size());
        // Returning here keeps the line comparison below from running on JSON.
        return;
    }
    QStringList expected = c.out;
    expected.replaceInStrings(QStringLiteral("<F>"), path);
    EXPECT_EQ(run.OutLines(), expected);
}

// Each format is tried with the no-PULT warning, with and without --strict, and with the repeated
// street under --strict. A clean file under --strict still exits 0, so --strict fails a run only
// on messages.
INSTANTIATE_TEST_SUITE_P(
    Files, CheckExitStatus,
    ::testing::Values(
        ExitCase{"TextNoPult", nullptr, false, kNoPult, 0, {kNoPultText}},
        ExitCase{"GnuNoPult", "gnu", false, kNoPult, 0, {QStringLiteral("<F>: warning: ") + kNoPultText}},
        ExitCase{"JsonNoPult", "json", false, kNoPult, 0, {kNoPultText}},
        ExitCase{"TextNoPultStrict", nullptr, true, kNoPult, 1, {kNoPultText}},
        ExitCase{"GnuNoPultStrict", "gnu", true, kNoPult, 1, {QStringLiteral("<F>: warning: ") + kNoPultText}},
        ExitCase{"JsonNoPultStrict", "json", true, kNoPult, 1, {kNoPultText}},
        ExitCase{"TextMessagesStrict", nullptr, true, kRepeated, 1, {kRepeatedText}},
        ExitCase{"GnuMessagesStrict", "gnu", true, kRepeated, 1, {QStringLiteral("<F>:5:5: warning: ") + kRepeatedText}},
        ExitCase{"JsonMessagesStrict", "json", true, kRepeated, 1, {kRepeatedText}},
        ExitCase{"TextMessages", nullptr, false, kRepeated, 0, {kRepeatedText}},
        ExitCase{"TextCleanStrict", nullptr, true, kClean, 0, {}},
        ExitCase{"GnuCleanStrict", "gnu", true, kClean, 0, {}},
        ExitCase{"JsonCleanStrict", "json", true, kClean, 0, {}}),
    [](const ::testing::TestParamInfo<ExitCase> &p) { return std::string(p.param.name); });

TEST(CheckFormats, StrictBelongsToCheck)
{
    // --strict with any mode other than --check is a usage error, so the status is 2.
    const KorvixRun run = RunKorvix({QStringLiteral("--list-points"), QStringLiteral("--strict"), ExampleFile()});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.ErrLines().value(0), QStringLiteral("Параметр --strict относится к --check."));
}

// --- one line per diagnostic --------------------------------------------------------------------------

TEST(CheckFormats, GnuDiagnosticIsAlwaysOneLine)
{
    TempDir dir;
    // A name holding a line break, a carriage return, a tab and other
    // control characters; repeated, so that it is named in a message.
    const QByteArray name = "a&#10;x.xml:1:1: error: fake&#13;&#9;&#x7F;&#x85;b";
    const QString path = dir.Write(QStringLiteral("names.xml"),
                                   "<PULT><DISP Name=\"" + name + "\"/><DISP Name=\"" + name + "\"/></PULT>");
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("gnu"), path});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.OutLines(),
              QStringList{path + QStringLiteral(":1:72: warning: a\\nx.xml:1:1: error: fake\\r\\t\\x7f\\x85b - "
                                                "Повторное указание диспетчерской")});
}

// --- failed writes ----------------------------------------------------------------------------------

TEST(CommandLineOutput, AFullStandardOutputFails)
{
    // Each format is run with standard output sent to /dev/full, where every write fails.
    for (const char *format : {"text", "gnu", "json"}) {
        const KorvixRun run = RunKorvixWithInput(
            {QStringLiteral("--check"), QStringLiteral("--format"), QString::fromLatin1(format), ExampleFile()}, {},
            QStringLiteral("/dev/full"));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1) << format;
        // The write failure must be the last line on standard error, and the status must be 1
        // rather than 0. value() keeps an empty standard error from indexing out of range.
        EXPECT_TRUE(run.ErrLines().value(run.ErrLines().size() - 1).startsWith(QStringLiteral("Не удалось записать в стандартный вывод: ")))
            << format << ": " << run.err.toStdString();
    }
}

TEST(CommandLineOutput, AnImageThatCannotBeWrittenFails)
{
    // A device refuses the bytes only when they are flushed; it is written
    // directly, never replaced by a file renamed over it.
    TempDir dir;
    const QString full = dir.FilePath(QStringLiteral("full.png"));
    // The image path is a symbolic link to /dev/full. If the link cannot be made, the test stops
    // here.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
    const KorvixRun run = RunKorvix({QStringLiteral("--render"), full, QStringLiteral("--point"),
                                     QStringLiteral("Центр"), QStringLiteral("--mode"), QStringLiteral("streets"),
                                     QStringLiteral("--size"), QStringLiteral("300x200"), LayoutsFixture()});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    // The error quotes the image path as given, not the device the link points to.
    EXPECT_TRUE(run.ErrLines().value(0).startsWith(QStringLiteral("Не удалось записать изображение «%1»: ").arg(full)))
        << run.err.toStdString();
    // Still the link to the device: no file was renamed over it.
    EXPECT_EQ(QFileInfo(full).symLinkTarget(), QStringLiteral("/dev/full"));
}

// --- usage errors in Russian ------------------------------------------------------------------------

struct ParserErrorCase
{
    // Passed as they are: no placeholder is replaced in these arguments.
    const char *name;
    QStringList arguments;
    const char *error;
};

void PrintTo(const ParserErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

class ParserErrors : public ::testing::TestWithParam<ParserErrorCase>
{
};

TEST_P(ParserErrors, AreRussian)
{
    const KorvixRun run = RunKorvix(GetParam().arguments);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    // Standard error holds exactly two lines: the parser's message, then the pointer to the help.
    EXPECT_EQ(run.ErrLines(), (QStringList{QString::fromUtf8(GetParam().error), QStringLiteral("Справка: korvix --help")}));
}

// The cases are an unknown long option, an unknown short option, --format given last with no value
// after it, and --check with an attached value it never takes.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParserErrors,
    ::testing::Values(
        ParserErrorCase{"Unknown", {QStringLiteral("--frobnicate"), QStringLiteral("x.xml")}, "Неизвестный параметр: --frobnicate."},
        ParserErrorCase{"UnknownShort", {QStringLiteral("-q"), QStringLiteral("x.xml")}, "Неизвестный параметр: -q."},
        ParserErrorCase{"MissingValue", {QStringLiteral("--check"), QStringLiteral("x.xml"), QStringLiteral("--format")},
                        "После параметра --format нужно значение."},
        ParserErrorCase{"UnexpectedValue", {QStringLiteral("--check=yes"), QStringLiteral("x.xml")},
                        "У параметра --check не бывает значения."}),
    [](const ::testing::TestParamInfo<ParserErrorCase> &p) { return std::string(p.param.name); });

} // namespace
