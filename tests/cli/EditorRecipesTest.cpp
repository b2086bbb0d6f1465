// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor recipes under editors/ read what korvix --check --format gnu
// writes: vim's compiler file, run in Ex mode, turns every line into a
// quickfix entry with the file, line, column, kind and text korvix gave.

#include "tests/cli/CliTestSupport.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Two DISP elements share one name and the first holds two STREET elements that share another, so
// the check has repeats to report, each with a line and a column.
const QByteArray kRepeated = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PULT>\n  <DISP Name=\"A\">\n"
                             "    <STREET Name=\"s\"/>\n    <STREET Name=\"s\"/>\n  </DISP>\n  <DISP Name=\"A\"/>\n</PULT>\n";
const QByteArray kBadNumber = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PULT>\n  <DISP Name=\"A\"\n"
                              "        SpeakGDP=\"x\"/>\n</PULT>\n";
// A root element other than PULT.
const QByteArray kNoPult = "<PLUT/>\n";

// One diagnostic, reduced to what every reader here yields (the gnu parser, vim's quickfix list
// and the VS Code matchers), so results from different readers compare with ==; line and column
// are 0 when the diagnostic has no place.
struct Entry
{
    QString file;
    int line = 0;
    int column = 0;
    // Only the first letter of the kind is kept, because vim's quickfix stores just that one
    // character.
    QString type; // "e" or "w"
    QString text;
    // The defaulted comparison checks all five fields in order, so a single wrong column fails the
    // match.
    bool operator==(const Entry &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print an Entry in failure
// messages as file:line:column type text.
void PrintTo(const Entry &e, std::ostream *os)
{
    *os << e.file.toStdString() << ':' << e.line << ':' << e.column << ' ' << e.type.toStdString() << ' '
        << e.text.toStdString();
}

// Korvix's gnu lines, read the way its format is defined.
std::vector<Entry> GnuEntries(const QByteArray &out)
{
    // The greedy file group backtracks to the last ":line:column: " before the kind, so
    // "a.xml:4:9: error: bad" becomes {a.xml, 4, 9, "e", "bad"}.
    static const QRegularExpression placed(QStringLiteral("^(.*):(\\d+):(\\d+): (error|warning): (.*)$"));
    // A placed line also fits this pattern, with "a.xml:4:9" as its file, so it is tried only
    // after the placed pattern fails.
    static const QRegularExpression unplaced(QStringLiteral("^(.*): (error|warning): (.*)$"));
    std::vector<Entry> entries;
    // SkipEmptyParts drops the empty piece after the final newline, so it is neither matched nor
    // reported.
    for (const QString &line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts)) {
        if (const auto m = placed.match(line); m.hasMatch())
            entries.push_back({m.captured(1), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).left(1),
                               m.captured(5)});
        else if (const auto u = unplaced.match(line); u.hasMatch())
            entries.push_back({u.captured(1), 0, 0, u.captured(2).left(1), u.captured(3)});
        else
            ADD_FAILURE() << "not a gnu line: " << line.toStdString();
    }
    // A line that fits neither pattern is reported as a non-fatal failure and left out, so the
    // caller still compares the remaining entries.
    return entries;
}

QString Vim()
{
    // Empty when no vim is on PATH; the VimCompiler fixture skips its tests on that.
    return QStandardPaths::findExecutable(QStringLiteral("vim"));
}

// Runs vim in Ex mode with the compiler file, `commands` after it, and
// returns the quickfix list it ends with.
std::vector<Entry> QuickfixAfter(const TempDir &dir, const QStringList &commands, const QStringList &files = {},
                                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    // Vim writes its final quickfix list here, because Ex mode with -s shows nothing on the
    // terminal that could be read back.
    const QString result = dir.FilePath(QStringLiteral("quickfix.txt"));
    // -u NONE and -i NONE skip any vimrc, plugins and viminfo, -N sets nocompatible, -n avoids a
    // swap file and -es runs silent Ex mode. --cmd runs before any file is loaded, so
    // fileencodings can fall back to cp1251 when UTF-8 fails, and editors/vim comes first on
    // runtimepath so ":compiler korvix" finds the recipe.
    QStringList arguments{QStringLiteral("-u"), QStringLiteral("NONE"), QStringLiteral("-i"), QStringLiteral("NONE"),
                          QStringLiteral("-N"), QStringLiteral("-n"), QStringLiteral("-es"), QStringLiteral("--cmd"),
                          QStringLiteral("set encoding=utf-8 fileencodings=ucs-bom,utf-8,cp1251 rtp^=") + QStringLiteral(KORVIX_EDITORS_DIR "/vim")};
    // The files are loaded as buffers before any -c command runs, so :make and :KorvixCheck act on
    // the first of them.
    arguments += files;
    // The compiler file comes before the caller's commands so that errorformat and makeprg are
    // already set when they run.
    arguments << QStringLiteral("-c") << QStringLiteral("compiler korvix");
    for (const QString &command : commands)
        arguments << QStringLiteral("-c") << command;
    // The dump writes five tab-separated fields per entry; an entry errorformat marked invalid
    // gets "?" as its file, so a line the recipe failed to parse cannot pass as a real file.
    // ":qa!" then quits without saving, which matters after a command such as 3delete has changed
    // the buffer.
    arguments << QStringLiteral("-c")
              << QStringLiteral("call writefile(map(getqflist(), {_, e -> (e.valid ? bufname(e.bufnr) : '?') "
                                ". \"\\t\" . e.lnum . \"\\t\" . e.col . \"\\t\" . e.type . \"\\t\" . e.text}), '%1')")
                     .arg(result)
              << QStringLiteral("-c") << QStringLiteral("qa!");
    QProcess vim;
    vim.setProcessEnvironment(environment);
    vim.setWorkingDirectory(dir.Path());
    vim.start(Vim(), arguments);
    // Closing stdin gives Ex mode an end of input, so vim cannot sit waiting for typed commands.
    vim.closeWriteChannel();
    // EXPECT rather than ASSERT, so whatever the result file already holds is still read and
    // compared.
    EXPECT_TRUE(vim.waitForFinished(60000));
    std::vector<Entry> entries;
    for (const QString &line : QString::fromUtf8(ReadAll(result)).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        // A message containing a tab would split into more than five fields; such a line is
        // reported and skipped instead of being misread.
        if (f.size() != 5) {
            ADD_FAILURE() << "quickfix line: " << line.toStdString();
            continue;
        }
        // The kind is lowered so that it compares with the lower-case first letter GnuEntries
        // keeps.
        entries.push_back({f[0], f[1].toInt(), f[2].toInt(), f[3].toLower(), f[4]});
    }
    return entries;
}

// What korvix --check --format gnu writes for files with placed warnings, a
// placed error, a warning without a place and an error without one.
QByteArray GnuOutputOfEveryKind(const TempDir &dir)
{
    // missing.xml is deliberately never written, so the run below also reports a file it cannot
    // read.
    dir.Write(QStringLiteral("repeated.xml"), kRepeated);
    dir.Write(QStringLiteral("bad-number.xml"), kBadNumber);
    dir.Write(QStringLiteral("no-pult.xml"), kNoPult);
    // Korvix runs inside the temporary directory, so its output names the files by the relative
    // paths given here, the same names the editors show.
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("gnu"),
                                     QStringLiteral("repeated.xml"), QStringLiteral("bad-number.xml"),
                                     QStringLiteral("no-pult.xml"), QStringLiteral("missing.xml")},
                                    dir.Path());
    EXPECT_TRUE(run.finished);
    const std::vector<Entry> entries = GnuEntries(run.out);
    // Both kinds, with and without a place, so that every pattern is tried.
    EXPECT_EQ(entries.size(), 5u) << run.out.toStdString();
    for (const char *type : {"w", "e"}) {
        for (const bool placed : {true, false}) {
            EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const Entry &e) {
                // An entry counts as placed when its line is not 0, which is how GnuEntries marks
                // a line that matched only the unplaced pattern.
                return e.type == QLatin1String(type) && (e.line != 0) == placed;
            })) << type << (placed ? " placed" : " without a place");
        }
    }
    // The raw bytes are returned so that every reader under test parses exactly the same text.
    return run.out;
}

// The problem matchers of the VS Code task, applied to the same lines (their
// patterns are written so that JavaScript and PCRE read them alike).
TEST(VsCodeTask, ProblemMatchersReadEveryGnuLine)
{
    TempDir dir;
    const QByteArray out = GnuOutputOfEveryKind(dir);
    const QJsonDocument tasks = QJsonDocument::fromJson(ReadAll(QStringLiteral(KORVIX_EDITORS_DIR "/vscode/tasks.json")));
    // The first task in editors/vscode/tasks.json is expected to carry two matchers in its
    // problemMatcher array.
    const QJsonArray matchers = tasks[QStringLiteral("tasks")][0][QStringLiteral("problemMatcher")].toArray();
    ASSERT_EQ(matchers.size(), 2);
    std::vector<Entry> matched;
    // Each line goes to the matchers in order and stops at the first one whose regexp matches, so
    // a line is counted once even if two patterns could fit it.
    for (const QString &line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts)) {
        bool found = false;
        for (const QJsonValue &matcher : matchers) {
            const QJsonObject p = matcher[QStringLiteral("pattern")].toObject();
            const QRegularExpression regexp(p[QStringLiteral("regexp")].toString());
            ASSERT_TRUE(regexp.isValid());
            const QRegularExpressionMatch m = regexp.match(line);
            if (!m.hasMatch())
                continue;
            // The pattern maps a field name to a capture group number; a field the pattern leaves
            // out yields an empty string, so a missing line or column becomes 0 through toInt,
            // just as GnuEntries gives an unplaced line.
            const auto group = [&](const char *name) {
                return p.contains(QLatin1String(name)) ? m.captured(p[QLatin1String(name)].toInt()) : QString();
            };
            matched.push_back({group("file"), group("line").toInt(), group("column").toInt(), group("severity").left(1),
                               group("message")});
            found = true;
            break;
        }
        // A line no matcher reads is a failure on its own, so the comparison below is not the only
        // sign of it.
        EXPECT_TRUE(found) << line.toStdString();
    }
    EXPECT_EQ(matched, GnuEntries(out));
}

class VimCompiler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp skips the test body as well, so no test of this suite runs without
        // vim.
        if (Vim().isEmpty())
            GTEST_SKIP() << "vim (Debian package vim or vim-nox) is not installed";
    }
    // Each test gets its own directory, where vim's working files and the quickfix dump are
    // written.
    TempDir dir;
};

// :cgetfile on what korvix wrote for several files.
TEST_F(VimCompiler, ErrorformatReadsEveryGnuLine)
{
    const QByteArray out = GnuOutputOfEveryKind(dir);
    dir.Write(QStringLiteral("korvix.out"), out);
    // :cgetfile fills the quickfix list from the saved output without running korvix, so only
    // errorformat is tested here.
    EXPECT_EQ(QuickfixAfter(dir, {QStringLiteral("cgetfile korvix.out")}), GnuEntries(out));
}

// :make on the file being edited runs korvix by makeprg and lands on the
// error's line.
TEST_F(VimCompiler, MakeChecksTheEditedFile)
{
    dir.Write(QStringLiteral("bad-number.xml"), kBadNumber);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The built executable's directory goes first on PATH, so the korvix that makeprg calls is the
    // one under test.
    environment.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(KORVIX_EXECUTABLE)).absolutePath() + u':'
                                                   + environment.value(QStringLiteral("PATH")));
    // Without DISPLAY, vim makes no attempt to reach an X display, so the run does not depend on
    // one being present.
    environment.remove(QStringLiteral("DISPLAY"));
    const std::vector<Entry> entries =
        QuickfixAfter(dir, {QStringLiteral("silent make!")}, {QStringLiteral("bad-number.xml")}, environment);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].file, QStringLiteral("bad-number.xml"));
    EXPECT_EQ(entries[0].line, 4);
    EXPECT_EQ(entries[0].type, QStringLiteral("e"));
    EXPECT_TRUE(entries[0].text.contains(QStringLiteral("SpeakGDP"))) << entries[0].text.toStdString();
}

// :KorvixCheck sends the buffer as it stands, in the file's own encoding:
// the line deleted in the editor is gone from the check, and the
// windows-1251 name comes back readable.
TEST_F(VimCompiler, KorvixCheckReadsTheUnsavedBuffer)
{
    dir.Write(QStringLiteral("edited.xml"), "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<PULT>\n"
                                            "  <DISP Name=\"\xc1\"/>\n  <DISP Name=\"\xc0\"/>\n  <DISP Name=\"\xc0\"/>\n"
                                            "  <DISP Name=\"B\"\n     SpeakGDP=\"x\"/>\n</PULT>\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(KORVIX_EXECUTABLE)).absolutePath() + u':'
                                                   + environment.value(QStringLiteral("PATH")));
    const std::vector<Entry> entries =
        QuickfixAfter(dir, {QStringLiteral("runtime plugin/korvix.vim"), QStringLiteral("3delete"),
                            QStringLiteral("KorvixCheck")},
                      {QStringLiteral("edited.xml")}, environment);
    ASSERT_EQ(entries.size(), 2u);
    // The name was stored as windows-1251 bytes; finding it in UTF-8 text shows that the buffer
    // was sent in its own encoding and read back correctly.
    EXPECT_EQ(entries[0], (Entry{QStringLiteral("edited.xml"), 4, 3, QStringLiteral("w"),
                                 QStringLiteral("А - Повторное указание диспетчерской")}));
    EXPECT_EQ(entries[1].line, 6);
    EXPECT_EQ(entries[1].type, QStringLiteral("e"));
    EXPECT_TRUE(entries[1].text.startsWith(QStringLiteral("Ошибка при чтении параметра SpeakGDP элемента DISP")))
        << entries[1].text.toStdString();
}

// Emacs in batch: the flymake backend of editors/emacs/korvix.el on a
// visited windows-1251 file with a line deleted, the diagnostics written
// out as LINE, COLUMN, TYPE and TEXT.
const char kFlymakeDriver[] =
    "(let ((out (car command-line-args-left)) lines done)\n"
    "  (find-file \"edited.xml\")\n"
    "  (goto-char (point-min)) (forward-line 2) (delete-region (point) (line-beginning-position 2))\n"
    "  (korvix-flymake (lambda (diags &rest _)\n"
    "                    (dolist (d diags)\n"
    "                      (push (format \"%d\\t%d\\t%s\\t%s\"\n"
    "                                    (line-number-at-pos (flymake-diagnostic-beg d))\n"
    "                                    (save-excursion (goto-char (flymake-diagnostic-beg d)) (1+ (current-column)))\n"
    "                                    (flymake-diagnostic-type d) (flymake-diagnostic-text d))\n"
    "                            lines))\n"
    "                    (setq done t)))\n"
    "  (with-timeout (30 (error \"korvix did not answer\"))\n"
    "    (while (not done) (accept-process-output nil 0.05)))\n"
    "  (with-temp-file out\n"
    "    (set-buffer-file-coding-system 'utf-8)\n"
    "    (insert (mapconcat #'identity (nreverse lines) \"\\n\") \"\\n\")))\n";

TEST(EmacsRecipe, FlymakeChecksTheUnsavedBuffer)
{
    // Empty when no emacs is on PATH, and the test is skipped.
    const QString emacs = QStandardPaths::findExecutable(QStringLiteral("emacs"));
    if (emacs.isEmpty())
        GTEST_SKIP() << "emacs (Debian package emacs-nox) is not installed";
    TempDir dir;
    // The same file as the vim test; the driver deletes its third line the way 3delete does.
    dir.Write(QStringLiteral("edited.xml"), "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<PULT>\n"
                                            "  <DISP Name=\"\xc1\"/>\n  <DISP Name=\"\xc0\"/>\n  <DISP Name=\"\xc0\"/>\n"
                                            "  <DISP Name=\"B\"\n     SpeakGDP=\"x\"/>\n</PULT>\n");
    const QString driver = dir.Write(QStringLiteral("driver.el"), kFlymakeDriver);
    // The result path is passed to Emacs after both -l files, and the driver takes it from
    // command-line-args-left.
    const QString result = dir.FilePath(QStringLiteral("diagnostics.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(KORVIX_EXECUTABLE)).absolutePath() + u':'
                                                   + environment.value(QStringLiteral("PATH")));
    // HOME points into the temporary directory, so anything Emacs writes under HOME stays inside
    // the test.
    environment.insert(QStringLiteral("HOME"), dir.Path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.Path());
    // korvix.el is loaded before the driver, so korvix-flymake is defined by the time the driver
    // calls it.
    process.start(emacs, {QStringLiteral("--batch"), QStringLiteral("-Q"), QStringLiteral("-l"),
                          QStringLiteral(KORVIX_EDITORS_DIR "/emacs/korvix.el"), QStringLiteral("-l"), driver, result});
    // Sixty seconds leaves room for the driver's own thirty-second timeout to fire first and
    // report through the exit code.
    ASSERT_TRUE(process.waitForFinished(60000));
    // An error in the driver, such as its timeout, makes batch Emacs exit with a non-zero code,
    // and standard error then says why.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(ReadAll(result)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    // The driver prints Flymake's type symbol, so the kind appears as ":warning" rather than a
    // single letter.
    EXPECT_EQ(lines[0], QStringLiteral("4\t3\t:warning\tА - Повторное указание диспетчерской"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("6\t6\t:error\tОшибка при чтении параметра SpeakGDP элемента DISP")))
        << lines[1].toStdString();
}

} // namespace
