// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/cli/CliTestSupport.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>

namespace {

// Standard output carries the read's information messages, one per line, in
// the order raised, and nothing else.
TEST(CheckCommand, ReportsTheExamplesMessages)
{
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), ExampleFile()});
    ASSERT_TRUE(run.finished);
    // No `--format` is given, so this also pins what the default output looks like for a single
    // file: bare message lines with no heading and no file name.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.OutLines(),
              (QStringList{
                  QStringLiteral("Бескудниковский бульвар,д. 7 корп. 2 - Повторное указание дома для улицы"),
                  QStringLiteral("Лифт CAE5D43590A38EC10A879B782B99C8ED уже включен в группу Высотки Дмитровского шоссе"),
                  QStringLiteral("Лифт AE5BDD1D786B6B293EC2098067A2C44E указаный в группе ул. Базовская, д. 14-16, "
                                 "не заведен в структуре"),
              }));
    // The last message must end with its own line break as well, so that output piped into other
    // tools ends on a whole line.
    EXPECT_TRUE(run.out.endsWith('\n'));
}

TEST(CheckCommand, CleanFilePrintsNothing)
{
    // The layouts fixture is expected to raise no information messages, so a successful read
    // prints nothing at all and still exits 0.
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), LayoutsFixture()});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    // Streaming the output into the failure text shows which unexpected message appeared.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// Files that are not read: exit status 1, the reason on standard error and
// nothing on standard output.
struct UnreadCase
{
    // Used only by PrintTo and by the name generator of the instantiation, so it must be unique
    // and hold only letters, digits or underscores, as googletest requires of parameter names.
    const char *name;
    const char *fileName;           // created in a temporary directory, unless null
    QByteArray content;             // of that file
    const char *pathInDir;          // what is passed, relative to the temporary directory
    const char *expectedError;      // the whole line on standard error; %1 is the path passed
};

// Overloading PrintTo lets googletest print just the case name in failure reports, instead of
// dumping the struct's bytes.
void PrintTo(const UnreadCase &c, std::ostream *os)
{
    *os << c.name;
}

// Malformed stops inside an open tag. "<PULT><DISP" is 6 + 5 = 11 characters, so the reported
// column 12 is the first position past the end. Missing and Directory create no file. Directory
// passes "." and so names the temporary directory itself, which exists but is not a regular file.
const UnreadCase kUnreadCases[] = {
    {"Malformed", "bad.xml", "<PULT><DISP", "bad.xml",
     "Ошибка m_XMLDOM->load: 1 (0x1) - строка 1, столбец 12: открывающий тег <DISP> не завершён знаком «>»"},
    {"BadAttribute", "bad.xml",
     R"(<PULT><DISP Name="a"><STREET Name="s"><HOME Name="h"><LIFT Name="l" SubNet="abc"/></HOME></STREET></DISP></PULT>)",
     "bad.xml",
     "Ошибка при чтении параметра SubNet элемента LIFT: -2147352571 (0x80020005) - значение не является целым числом"},
    {"Empty", "empty.xml", "", "empty.xml", "Файл «%1» пуст: структура не прочитана."},
    {"Missing", nullptr, "", "missing.xml", "Не удается открыть файл «%1»: файл не найден."},
    {"Directory", nullptr, "", ".", "Не удается открыть файл «%1»: это не обычный файл."},
};

class UnreadFile : public ::testing::TestWithParam<UnreadCase>
{
};

TEST_P(UnreadFile, ExitOneErrorOnStandardError)
{
    const UnreadCase &c = GetParam();
    // Each case gets a fresh directory, so a file written by one case can never satisfy another.
    TempDir dir;
    // When fileName is null nothing is written, which is how Missing gets a path that names no
    // file.
    if (c.fileName)
        dir.Write(QString::fromUtf8(c.fileName), c.content);
    // The path is built even when no file was created, so Missing and Directory still pass a full
    // path, and the expected error can quote it.
    const QString path = dir.FilePath(QString::fromUtf8(c.pathInDir));
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), path});
    ASSERT_TRUE(run.finished);
    // Exit status 1 means the file was not read, as opposed to 2 for a usage error.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // Standard error must hold exactly one line. Cases whose message has no %1, such as Malformed
    // and BadAttribute, are compared unchanged; the others get the path that was actually passed.
    EXPECT_EQ(run.ErrLines(), QStringList{QString::fromUtf8(c.expectedError).replace(QStringLiteral("%1"), path)});
}

// The generator turns each case's name into the test name, for example
// Files/UnreadFile.ExitOneErrorOnStandardError/Empty.
INSTANTIATE_TEST_SUITE_P(Files, UnreadFile, ::testing::ValuesIn(kUnreadCases),
                         [](const ::testing::TestParamInfo<UnreadCase> &p) { return std::string(p.param.name); });

// Messages raised before a read fails were shown as it went; the error follows.
TEST(CheckCommand, MessagesBeforeTheFailureStay)
{
    TempDir dir;
    // The file names street "s" twice, which raises the repeated-street message. A later lift
    // carries UM="x", which makes the read fail. The message therefore has to reach standard
    // output before the failure ends the read.
    const QString path = dir.Write(QStringLiteral("late.xml"), R"(<PULT><DISP Name="a">
        <STREET Name="s"/><STREET Name="s"/>
        <STREET Name="t"><HOME Name="h"><LIFT Name="l" UM="x"/></HOME></STREET></DISP></PULT>)");
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), path});
    ASSERT_TRUE(run.finished);
    // The earlier message does not turn the failure into success: the exit status is still 1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.OutLines(), QStringList{QStringLiteral("s - Повторное указание улицы")});
    ASSERT_EQ(run.ErrLines().size(), 1);
    // Only the prefix is fixed here. The code and description after it are covered by the
    // BadAttribute case.
    EXPECT_TRUE(run.ErrLines()[0].startsWith(QStringLiteral("Ошибка при чтении параметра UM элемента LIFT: ")));
}

struct UsageCase
{
    const char *name;
    // replaceInStrings substitutes inside every element. No other argument in the table contains
    // the letters FILE, so only the placeholders change.
    QStringList arguments; // "FILE" stands for a readable structure file
};

void PrintTo(const UsageCase &c, std::ostream *os)
{
    *os << c.name;
}

// Every case must be rejected while the arguments are parsed. They cover conflicting modes,
// options given to a mode they do not belong to, and unknown formats, modes, pages or image
// suffixes. They also cover sizes and dpi values that must be refused: a size with no height, a
// negative width, a width of 100001, and a dpi of 0, 2401 or a word.
const UsageCase kUsageCases[] = {
    {"CheckWithoutFile", {QStringLiteral("--check")}},
    {"DiffWithOneFile", {QStringLiteral("--diff"), QStringLiteral("FILE")}},
    {"DiffWithThreeFiles", {QStringLiteral("--diff"), QStringLiteral("FILE"), QStringLiteral("FILE"), QStringLiteral("FILE")}},
    {"DiffAndCheck", {QStringLiteral("--diff"), QStringLiteral("--check"), QStringLiteral("FILE"), QStringLiteral("FILE")}},
    {"IgnoreWithoutDiff", {QStringLiteral("--check"), QStringLiteral("--ignore"), QStringLiteral("CRC"), QStringLiteral("FILE")}},
    {"IgnoreWithoutName", {QStringLiteral("--diff"), QStringLiteral("FILE"), QStringLiteral("FILE"), QStringLiteral("--ignore")}},
    {"DiffUnknownFormat", {QStringLiteral("--diff"), QStringLiteral("--format"), QStringLiteral("xml"), QStringLiteral("FILE"), QStringLiteral("FILE")}},
    {"DiffWithLayoutOption", {QStringLiteral("--diff"), QStringLiteral("--point"), QStringLiteral("Центр"), QStringLiteral("FILE"), QStringLiteral("FILE")}},
    {"TwoFilesToList", {QStringLiteral("--list-points"), QStringLiteral("FILE"), QStringLiteral("FILE")}},
    {"FormatWithoutCheck", {QStringLiteral("--list-points"), QStringLiteral("--format"), QStringLiteral("gnu"), QStringLiteral("FILE")}},
    {"UnknownFormat", {QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("xml"), QStringLiteral("FILE")}},
    {"TwoModes", {QStringLiteral("--check"), QStringLiteral("--dump-layout"), QStringLiteral("FILE")}},
    {"LayoutOptionWithCheck", {QStringLiteral("--check"), QStringLiteral("--point"), QStringLiteral("Центр"), QStringLiteral("FILE")}},
    {"LayoutOptionAlone", {QStringLiteral("--size"), QStringLiteral("10x10"), QStringLiteral("FILE")}},
    {"UnknownOption", {QStringLiteral("--frobnicate"), QStringLiteral("FILE")}},
    {"DumpWithoutSize",
     {QStringLiteral("--dump-layout"), QStringLiteral("--point"), QStringLiteral("Центр"), QStringLiteral("--mode"),
      QStringLiteral("streets"), QStringLiteral("FILE")}},
    {"DumpWithoutFile",
     {QStringLiteral("--dump-layout"), QStringLiteral("--point"), QStringLiteral("Центр"), QStringLiteral("--mode"),
      QStringLiteral("streets"), QStringLiteral("--size"), QStringLiteral("10x10")}},
    {"UnknownMode",
     {QStringLiteral("--dump-layout"), QStringLiteral("--point"), QStringLiteral("Центр"), QStringLiteral("--mode"),
      QStringLiteral("diagonal"), QStringLiteral("--size"), QStringLiteral("10x10"), QStringLiteral("FILE")}},
    {"SizeWithoutHeight",
     {QStringLiteral("--dump-layout"), QStringLiteral("--point"), QStringLiteral("Центр"), QStringLiteral("--mode"),
      QStringLiteral("streets"), QStringLiteral("--size"), QStringLiteral("800"), QStringLiteral("FILE")}},
    {"NegativeSize",
     {QStringLiteral("--dump-layout"), QStringLiteral("--point"), QStringLiteral("Центр"), QStringLiteral("--mode"),
      QStringLiteral("streets"), QStringLiteral("--size"), QStringLiteral("-5x3"), QStringLiteral("FILE")}},
    {"SizeTooLarge",
     {QStringLiteral("--dump-layout"), QStringLiteral("--point"), QStringLiteral("Центр"), QStringLiteral("--mode"),
      QStringLiteral("streets"), QStringLiteral("--size"), QStringLiteral("100001x5"), QStringLiteral("FILE")}},
    {"DpiWithCheck", {QStringLiteral("--check"), QStringLiteral("--dpi"), QStringLiteral("120"), QStringLiteral("FILE")}},
    {"DpiNotANumber",
     {QStringLiteral("--dump-layout"), QStringLiteral("--point"), QStringLiteral("Центр"), QStringLiteral("--mode"),
      QStringLiteral("streets"), QStringLiteral("--size"), QStringLiteral("10x10"), QStringLiteral("--dpi"),
      QStringLiteral("высокое"), QStringLiteral("FILE")}},
    {"DpiTooHigh",
     {QStringLiteral("--dump-layout"), QStringLiteral("--point"), QStringLiteral("Центр"), QStringLiteral("--mode"),
      QStringLiteral("streets"), QStringLiteral("--size"), QStringLiteral("10x10"), QStringLiteral("--dpi"),
      QStringLiteral("2401"), QStringLiteral("FILE")}},
    {"DpiTooLow",
     {QStringLiteral("--render"), QStringLiteral("out.png"), QStringLiteral("--point"), QStringLiteral("Центр"),
      QStringLiteral("--mode"), QStringLiteral("streets"), QStringLiteral("--size"), QStringLiteral("10x10"),
      QStringLiteral("--dpi"), QStringLiteral("0"), QStringLiteral("FILE")}},
    {"RenderUnknownSuffix",
     {QStringLiteral("--render"), QStringLiteral("out.jpg"), QStringLiteral("--point"), QStringLiteral("Центр"),
      QStringLiteral("--mode"), QStringLiteral("streets"), QStringLiteral("--size"), QStringLiteral("10x10"),
      QStringLiteral("FILE")}},
    {"RenderWithoutSuffix",
     {QStringLiteral("--render"), QStringLiteral("out"), QStringLiteral("--point"), QStringLiteral("Центр"),
      QStringLiteral("--mode"), QStringLiteral("streets"), QStringLiteral("--size"), QStringLiteral("10x10"),
      QStringLiteral("FILE")}},
    {"RenderSuffixOfTheDirectory",
     {QStringLiteral("--render"), QStringLiteral("out.png/table"), QStringLiteral("--point"), QStringLiteral("Центр"),
      QStringLiteral("--mode"), QStringLiteral("streets"), QStringLiteral("--size"), QStringLiteral("10x10"),
      QStringLiteral("FILE")}},
    {"PageAndSize",
     {QStringLiteral("--render"), QStringLiteral("out.pdf"), QStringLiteral("--point"), QStringLiteral("Центр"),
      QStringLiteral("--mode"), QStringLiteral("streets"), QStringLiteral("--size"), QStringLiteral("10x10"),
      QStringLiteral("--page"), QStringLiteral("A4"), QStringLiteral("FILE")}},
    {"PageUnknown",
     {QStringLiteral("--render"), QStringLiteral("out.pdf"), QStringLiteral("--point"), QStringLiteral("Центр"),
      QStringLiteral("--mode"), QStringLiteral("streets"), QStringLiteral("--page"), QStringLiteral("B5"),
      QStringLiteral("FILE")}},
    {"PageTurnedSideways",
     {QStringLiteral("--render"), QStringLiteral("out.pdf"), QStringLiteral("--point"), QStringLiteral("Центр"),
      QStringLiteral("--mode"), QStringLiteral("streets"), QStringLiteral("--page"), QStringLiteral("A4,sideways"),
      QStringLiteral("FILE")}},
    {"PageWithZoom",
     {QStringLiteral("--render"), QStringLiteral("out.pdf"), QStringLiteral("--point"), QStringLiteral("Центр"),
      QStringLiteral("--mode"), QStringLiteral("streets"), QStringLiteral("--page"), QStringLiteral("A4"),
      QStringLiteral("--zoom"), QStringLiteral("200"), QStringLiteral("FILE")}},
    {"PageWithDumpLayout",
     {QStringLiteral("--dump-layout"), QStringLiteral("--point"), QStringLiteral("Центр"), QStringLiteral("--mode"),
      QStringLiteral("streets"), QStringLiteral("--page"), QStringLiteral("A4"), QStringLiteral("FILE")}},
    {"PageWithCheck", {QStringLiteral("--check"), QStringLiteral("--page"), QStringLiteral("A4"), QStringLiteral("FILE")}},
};

// Empty fixture: the parameter type alone is what TEST_P and INSTANTIATE_TEST_SUITE_P need.
class UsageError : public ::testing::TestWithParam<UsageCase>
{
};

// Exit status 2 and a word on standard error; the file is not read.
TEST_P(UsageError, ExitTwo)
{
    // The arguments are copied because GetParam returns a const reference and the placeholders
    // must be replaced.
    QStringList arguments = GetParam().arguments;
    // The example file is readable, so any failure that follows comes from the arguments and not
    // from the file.
    arguments.replaceInStrings(QStringLiteral("FILE"), ExampleFile());
    const KorvixRun run = RunKorvix(arguments);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    // A usage error must print nothing on standard output, not even part of a report.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // This is a fatal assertion so that last() is never called on an empty list.
    ASSERT_FALSE(run.ErrLines().isEmpty());
    // Whatever the first lines say, the final line always points to the help.
    EXPECT_EQ(run.ErrLines().last(), QStringLiteral("Справка: korvix --help"));
    // The example's information messages would show that it was read.
    EXPECT_FALSE(run.err.contains("Повторное указание")) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Arguments, UsageError, ::testing::ValuesIn(kUsageCases),
                         [](const ::testing::TestParamInfo<UsageCase> &p) { return std::string(p.param.name); });

// The option is misplaced: that is what is said, not that a file is missing.
TEST(CheckCommand, LayoutOptionsSayWhereTheyBelong)
{
    // No file is given at all. The expected error names the misplaced options, so that check has
    // to come before the check for a missing file.
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), QStringLiteral("--point"), QStringLiteral("Центр")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    // value(0) yields an empty string when standard error is empty, so the comparison fails
    // instead of indexing out of range.
    EXPECT_EQ(run.ErrLines().value(0),
              QStringLiteral("Параметры --point, --mode, --size и --dpi относятся к --dump-layout и --render."));
}

// --- the formats for editors and pipelines ----------------------------------------------------

const QByteArray kRepeated = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PULT>\n  <DISP Name=\"A\">\n"
                             "    <STREET Name=\"s\"/>\n    <STREET Name=\"s\"/>\n  </DISP>\n</PULT>\n";
const QByteArray kRejected = "<PULT>\n<DISP Name=\"A\">\n  <STREET Name=\"t\"><HOME Name=\"h\">\n"
                             "     <LIFT Name=\"l\" UM=\"x\"/></HOME></STREET></DISP></PULT>";

struct FormatCase
{
    // Becomes the test name through the generator, like the names in the other tables.
    const char *name;
    // With a null format no --format option is passed, which tests the default output rather than
    // an explicit "text".
    const char *format; // nullptr: the default
    // Standard output for the two files, "<R>" and "<X>" standing for their paths.
    QStringList out;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class CheckFormats : public ::testing::TestWithParam<FormatCase>
{
};

// Each file on its own, in the order given; exit 1 when one was not read.
TEST_P(CheckFormats, ReportEveryFileWithItsPlaces)
{
    // Both files share one temporary directory, and their absolute paths go into the expected
    // lines.
    TempDir dir;
    const QString repeated = dir.Write(QStringLiteral("repeated.xml"), kRepeated);
    const QString rejected = dir.Write(QStringLiteral("rejected.xml"), kRejected);
    QStringList arguments{QStringLiteral("--check")};
    // The option goes before the files, since everything after it in the list is read as a file.
    if (GetParam().format)
        arguments << QStringLiteral("--format") << QString::fromLatin1(GetParam().format);
    // The order matters: each file's report must appear in the order given, repeated first.
    arguments << repeated << rejected;
    const KorvixRun run = RunKorvix(arguments);
    ASSERT_TRUE(run.finished);
    // The exit status is 1 because the second file is rejected, even though the first was read.
    EXPECT_EQ(run.exitCode, 1);
    QStringList expected = GetParam().out;
    // Marks no temporary path can hold.
    expected.replaceInStrings(QStringLiteral("<R>"), repeated).replaceInStrings(QStringLiteral("<X>"), rejected);
    // In text format only standard output is compared. The rejected file's error goes elsewhere,
    // which is why "<X>:" has nothing under it.
    EXPECT_EQ(run.OutLines(), expected);
}

// Shared prefix of the UM failure, so the gnu line and the JSON test can compare the fixed part
// and the rest apart.
const QString kUmError = QStringLiteral("Ошибка при чтении параметра UM элемента LIFT: ");

INSTANTIATE_TEST_SUITE_P(
    Formats, CheckFormats,
    ::testing::Values(
        FormatCase{"Text",
                   nullptr,
                   {QStringLiteral("<R>:"), QStringLiteral("s - Повторное указание улицы"), QStringLiteral("<X>:")}},
        FormatCase{"Gnu",
                   "gnu",
                   {QStringLiteral("<R>:5:5: warning: s - Повторное указание улицы"),
                    QStringLiteral("<X>:4:21: error: ") + kUmError +
                        QStringLiteral("-2147352571 (0x80020005) - значение не является целым числом")}}),
    [](const ::testing::TestParamInfo<FormatCase> &p) { return std::string(p.param.name); });

TEST(CheckFormats, JsonIsOneDocumentWithEveryFile)
{
    TempDir dir;
    const QString repeated = dir.Write(QStringLiteral("repeated.xml"), kRepeated);
    const QString rejected = dir.Write(QStringLiteral("rejected.xml"), kRejected);
    const KorvixRun run =
        RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("json"), repeated, rejected});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError parse;
    // The whole of standard output must be one JSON document. Text printed before or after it
    // would make the parse fail.
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &parse);
    ASSERT_EQ(parse.error, QJsonParseError::NoError) << run.out.toStdString();
    const QJsonArray files = document.object().value(QStringLiteral("files")).toArray();
    // One entry per file, in the order passed, including the file that was not read.
    ASSERT_EQ(files.size(), 2);

    const QJsonObject first = files[0].toObject();
    EXPECT_EQ(first.value(QStringLiteral("file")).toString(), repeated);
    EXPECT_TRUE(first.value(QStringLiteral("read")).toBool());
    // A file that was read carries a null error rather than leaving the key out.
    EXPECT_TRUE(first.value(QStringLiteral("error")).isNull());
    const QJsonArray messages = first.value(QStringLiteral("messages")).toArray();
    ASSERT_EQ(messages.size(), 1);
    const QJsonObject message = messages[0].toObject();
    EXPECT_EQ(message.value(QStringLiteral("severity")).toString(), QStringLiteral("warning"));
    EXPECT_EQ(message.value(QStringLiteral("line")).toInt(), 5);
    EXPECT_EQ(message.value(QStringLiteral("column")).toInt(), 5);
    EXPECT_EQ(message.value(QStringLiteral("text")).toString(), QStringLiteral("s - Повторное указание улицы"));
    // The path holds the names from the DISP down to the element the message is about: here DISP
    // "A", then the repeated street "s".
    EXPECT_EQ(message.value(QStringLiteral("path")).toArray(), (QJsonArray{QStringLiteral("A"), QStringLiteral("s")}));

    const QJsonObject second = files[1].toObject();
    // The unread file is reported as an error object, not as a message in its messages list.
    EXPECT_FALSE(second.value(QStringLiteral("read")).toBool());
    const QJsonObject error = second.value(QStringLiteral("error")).toObject();
    EXPECT_EQ(error.value(QStringLiteral("severity")).toString(), QStringLiteral("error"));
    EXPECT_EQ(error.value(QStringLiteral("line")).toInt(), 4);
    EXPECT_EQ(error.value(QStringLiteral("column")).toInt(), 21); // at the attribute UM
    // Only the prefix is compared, as in the gnu case, where the full text is spelled out.
    EXPECT_TRUE(error.value(QStringLiteral("text")).toString().startsWith(kUmError));
}

// A file that cannot be opened is one more entry, not the end of the run.
TEST(CheckFormats, AMissingFileIsReportedAndTheRestChecked)
{
    TempDir dir;
    const QString repeated = dir.Write(QStringLiteral("repeated.xml"), kRepeated);
    // No file is written at this path, so opening it must fail.
    const QString missing = dir.FilePath(QStringLiteral("missing.xml"));
    const KorvixRun run =
        RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("gnu"), missing, repeated});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    // Two lines mean the missing file produced its error and the run went on to check the next
    // file.
    ASSERT_EQ(run.OutLines().size(), 2);
    // The gnu error for an unopenable file has no line or column, only the path.
    EXPECT_TRUE(run.OutLines()[0].startsWith(missing + QStringLiteral(": error: "))) << run.out.toStdString();
    // The file after the missing one is reported exactly as it would be on its own.
    EXPECT_EQ(run.OutLines()[1], repeated + QStringLiteral(":5:5: warning: s - Повторное указание улицы"));
}

TEST(Command, Version)
{
    const KorvixRun run = RunKorvix({QStringLiteral("--version")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    // The version macro is pasted between string literals, so it must expand to a string literal.
    // The output must be exactly one line.
    EXPECT_EQ(run.out, QByteArray("Korvix " KORVIX_PROJECT_VERSION "\n"));
}

TEST(Command, Help)
{
    const KorvixRun run = RunKorvix({QStringLiteral("--help")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    // Each listed option must be mentioned somewhere in the help text; their order and wording are
    // not checked.
    for (const char *option : {"--check", "--dump-layout", "--point", "--mode", "--size", "--version"})
        EXPECT_TRUE(run.out.contains(option)) << option;
    // Help is normal output: nothing on standard error and exit status 0.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

} // namespace
