// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// --render's formats by suffix, paper pages, and writes that fail.

#include "tests/cli/CliTestSupport.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Passed to --point; the PDF test also expects it in the page header.
const QString kExamplePoint = QStringLiteral("ОДС-1 Бескудниково");

// Produces --render OUT --point P --mode streets, then the layout (by default a 640x480 canvas),
// and the input file last.
QStringList RenderArguments(const QString &output, const QString &point, const QString &file,
                            const QStringList &layout = {QStringLiteral("--size"), QStringLiteral("640x480")})
{
    return QStringList{QStringLiteral("--render"), output, QStringLiteral("--point"), point, QStringLiteral("--mode"),
                       QStringLiteral("streets")}
        + layout + QStringList{file};
}

// The text of a PDF (or of one of its pages, from 1) as pdftotext reads
// it; null when the tool is missing or fails.
QString PdfText(const QString &pdf, int page = 0)
{
    // Returns a null string when the tool is missing, times out or exits with an error; the tests
    // check HavePopplerTools first, and the text test asserts the result is not empty.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // With page 1 or higher, -f and -l limit the extraction to that single page; 0 extracts the
    // whole document.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // "-" makes pdftotext write to standard output, which is read below as UTF-8 because of -enc.
    arguments << pdf << QStringLiteral("-");
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString &pdf)
{
    QProcess process;
    // If pdfinfo is missing, the process never runs, waitForFinished returns false and the result
    // is -1.
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf});
    if (!process.waitForFinished(60000))
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(process.readAllStandardOutput()));
    // pdfinfo reports a line such as "Pages: 3", which gives 3; no such line gives -1.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool HavePopplerTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

} // namespace

// One output format: the name becomes the test's name, the file's suffix selects the format, and
// start holds the first bytes a file of that format must have.
struct FormatCase
{
    const char *name;
    const char *file;
    QByteArray start; // what the file begins with
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class RenderFormats : public ::testing::TestWithParam<FormatCase>
{
};

// The suffix, in any case, names the format; on a screen's canvas or on paper.
TEST_P(RenderFormats, SuffixChoosesTheFormat)
{
    TempDir dir;
    for (const QStringList &layout : {QStringList{QStringLiteral("--size"), QStringLiteral("640x480")},
                                      QStringList{QStringLiteral("--page"), QStringLiteral("a4,Landscape")}}) {
        const QString output = dir.FilePath(QString::fromLatin1(GetParam().file));
        // The previous layout's output is removed first, so a file left from that pass cannot
        // satisfy this one.
        QFile::remove(output);
        const KorvixRun run = RunKorvix(RenderArguments(output, kExamplePoint, ExampleFile(), layout));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QByteArray bytes = ReadAll(output);
        EXPECT_TRUE(bytes.startsWith(GetParam().start)) << bytes.left(16).toStdString();
        // Only SVG is XML; reading it to the end with QXmlStreamReader checks that the whole
        // document is well-formed, not just its first bytes.
        if (GetParam().start.startsWith("<?xml")) {
            QXmlStreamReader svg(bytes);
            while (!svg.atEnd())
                svg.readNext();
            EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
        }
    }
}

// Lower, upper and mixed case suffixes show that the format is matched regardless of case; the
// lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Suffixes, RenderFormats,
                         ::testing::Values(FormatCase{"Png", "table.png", "\x89PNG\r\n"},
                                           FormatCase{"PdfCapitals", "table.PDF", "%PDF-"},
                                           FormatCase{"SvgMixedCase", "table.Svg", "<?xml"}),
                         [](const ::testing::TestParamInfo<FormatCase> &p) { return std::string(p.param.name); });

// One output path that cannot be written, with the wording the error message must start with.
struct WriteErrorCase
{
    const char *name;
    // Under the test's directory, where "file" is a regular file.
    const char *output;
    // Selects the wording for an image that could not be written over that for a file.
    bool png; // the image's words, else the file's
};

void PrintTo(const WriteErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

class RenderWriteErrors : public ::testing::TestWithParam<WriteErrorCase>
{
};

// Exit 1 with the reason on standard error, and nothing left behind. A path
// under a regular file cannot be written even by root.
TEST_P(RenderWriteErrors, ExitOneAndLeaveNoFile)
{
    TempDir dir;
    dir.Write(QStringLiteral("file"), "not a directory");
    // A directory named like an SVG output, which a write must neither replace nor enter.
    QDir(dir.Path()).mkdir(QStringLiteral("directory.svg"));
    const QString output = dir.FilePath(QString::fromUtf8(GetParam().output));
    // The listing includes hidden entries, so a leftover temporary or partial file is also caught.
    const QStringList before = QDir(dir.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const KorvixRun run = RunKorvix(RenderArguments(output, kExamplePoint, ExampleFile()));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    const QString words = GetParam().png ? QStringLiteral("Не удалось записать изображение «%1»: ")
                                         : QStringLiteral("Не удалось записать файл «%1»: ");
    // After what reading the example says.
    EXPECT_TRUE(run.ErrLines().value(run.ErrLines().size() - 1).startsWith(words.arg(QDir::toNativeSeparators(output))))
        << run.err.toStdString();
    // An unchanged listing means no partial output and no new directory such as "missing" was left
    // behind.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RenderWriteErrors,
    ::testing::Values(WriteErrorCase{"PngUnderAFile", "file/table.png", true},
                      WriteErrorCase{"PdfUnderAFile", "file/table.pdf", false},
                      WriteErrorCase{"SvgInAMissingDirectory", "missing/table.svg", false},
                      WriteErrorCase{"SvgOverADirectory", "directory.svg", false}),
    [](const ::testing::TestParamInfo<WriteErrorCase> &p) { return std::string(p.param.name); });

// The PDF's text is text: the header, the street names and the house labels
// are found in it.
TEST(RenderPdf, TextHoldsTheHeaderStreetsAndHouses)
{
    if (!HavePopplerTools())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    TempDir dir;
    const QString pdf = dir.FilePath(QStringLiteral("odc1.pdf"));
    const KorvixRun run =
        RunKorvix(RenderArguments(pdf, kExamplePoint, ExampleFile(), {QStringLiteral("--page"), QStringLiteral("A4")}));
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = PdfText(pdf);
    ASSERT_FALSE(text.isEmpty());
    // The header joins the point name with the input file's name, and "1/1" is the page number of
    // a one-page result; "21А" and "80" are house labels.
    for (const QString &expected :
         {kExamplePoint + QStringLiteral(" — по улицам — moskva-sever.xml"), QStringLiteral("1/1"),
          QStringLiteral("Бескудниковский бульвар"), QStringLiteral("Дмитровское шоссе"),
          QStringLiteral("Софьи Ковалевской"), QStringLiteral("Шокальского"), QStringLiteral("Дубнинская"),
          QStringLiteral("21А"), QStringLiteral("80")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// A point too large for a page goes over several, each street's band whole
// on exactly one of them, every page numbered.
TEST(RenderPdf, EveryStreetOnExactlyOnePage)
{
    if (!HavePopplerTools())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    // Ninety streets of eight houses with four lifts each (2880 lifts, IDs 1 to 2880) are more
    // than one A4 page can hold.
    constexpr int kStreets = 90;
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PULT><DISP Name=\"Большой\">";
    int id = 1;
    for (int s = 0; s < kStreets; ++s) {
        // Numbers 1000 to 1089 all have four digits, so no street's name is a prefix of another's
        // and each search below finds only its own street.
        xml += "<STREET Name=\"ул. Улица" + QByteArray::number(1000 + s) + "\">";
        for (int h = 1; h <= 8; ++h) {
            xml += "<HOME Name=\"д." + QByteArray::number(h) + "\">";
            for (int l = 1; l <= 4; ++l, ++id)
                xml += "<LIFT Name=\"П" + QByteArray::number(l) + "\" ID=\"" + QByteArray::number(id) + "\"/>";
            xml += "</HOME>";
        }
        xml += "</STREET>";
    }
    xml += "</DISP></PULT>\n";
    TempDir dir;
    const QString file = dir.Write(QStringLiteral("big.xml"), xml);
    const QString pdf = dir.FilePath(QStringLiteral("big.pdf"));
    const KorvixRun run =
        RunKorvix(RenderArguments(pdf, QStringLiteral("Большой"), file, {QStringLiteral("--page"), QStringLiteral("A4")}));
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const int pages = PdfPages(pdf);
    // More than one page is required; otherwise the check below could not show that every street
    // is kept whole on a single page.
    ASSERT_GT(pages, 1);
    std::vector<int> seen(kStreets, 0);
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfText(pdf, page);
        // Each page carries its number over the total, for example "2/3" on the second of three.
        EXPECT_TRUE(text.contains(QStringLiteral("%1/%2").arg(page).arg(pages))) << page;
        for (int s = 0; s < kStreets; ++s)
            seen[std::size_t(s)] += int(text.contains(QStringLiteral("Улица%1").arg(1000 + s)));
    }
    // A band split over two pages or repeated on another gives a count of 2, and a street that was
    // dropped gives 0.
    for (int s = 0; s < kStreets; ++s)
        EXPECT_EQ(seen[std::size_t(s)], 1) << "Улица" << 1000 + s;
}
