// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where --check places what it reports, whatever the file's encoding, and
// files whose names are not valid UTF-8.

#include "tests/cli/CliTestSupport.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Cyrillic and ASCII only, as the documents below hold.
QByteArray ToWindows1251(const QString &text)
{
    // Builds one byte per character. ASCII passes through unchanged, and U+0410 to U+044F map by a
    // fixed offset onto 0xC0 to 0xFF, so U+0416 gives 0xC0 + 0x16 = 0xD6. Any other character, Ё
    // and ё among them since they lie outside that range, fails the test and adds no byte, so the
    // result is then shorter than the text.
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            bytes += static_cast<char>(u);
        else if (u >= 0x0410 && u <= 0x044F)
            bytes += static_cast<char>(0xC0 + (u - 0x0410));
        else
            ADD_FAILURE() << "not in the test's windows-1251 table: " << int(u);
    }
    return bytes;
}

// Turns the text into the bytes of the named encoding. The name must be spelled exactly as the
// parameters give it, and any name other than "windows-1251" and "UTF-16" falls through to UTF-8.
// The callers put the same name into the XML declaration, so declaration and bytes agree.
QByteArray Encode(const QString &text, const char *encoding)
{
    const QByteArray name(encoding);
    if (name == "windows-1251")
        return ToWindows1251(text);
    if (name == "UTF-16") {
        QByteArray bytes("\xFF\xFE", 2); // little-endian, with its mark
        // Each QChar is one UTF-16 code unit, written low byte first: U+0414 becomes 0x14 then
        // 0x04, and "<" becomes 0x3C then 0x00.
        for (const QChar c : text) {
            bytes += static_cast<char>(c.unicode() & 0xFF);
            bytes += static_cast<char>(c.unicode() >> 8);
        }
        return bytes;
    }
    // Any other name, "UTF-8" included, gives UTF-8 with no byte order mark.
    return text.toUtf8();
}

// 180 dispatch points of one name, each start tag spread over three lines
// after a comment of up to 400 characters (a tab among them) on its first
// line: every later one is reported as a repetition at its "<".
QString ManyLinesDocument(const char *encoding)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<PULT>\n").arg(QLatin1String(encoding));
    for (int i = 0; i < 180; ++i) {
        // The filler length (i * 37) % 400 takes 180 different values between 0 and 399, since 37
        // and 400 share no factor, so each tag has its own column: i = 11 gives 407 % 400 = 7,
        // column 23. U+0448 takes one byte in windows-1251 but two in UTF-8 and UTF-16, so byte
        // offsets and character columns drift apart differently in each encoding.
        text += QStringLiteral("  <!-- Ж\t%1 -->  <DISP\n      Name=\"Д\"\n   />\n")
                    .arg(QString((i * 37) % 400, QChar(0x0448)));
    }
    return text + QStringLiteral("</PULT>\n");
}

// "LINE:COLUMN" of every "<DISP" but the first, counted in characters.
QStringList StartTagPlaces(const QString &text)
{
    QStringList places;
    for (qsizetype at = text.indexOf(QLatin1String("<DISP")); at >= 0; at = text.indexOf(QLatin1String("<DISP"), at + 1)) {
        const qsizetype line = text.left(at).count(u'\n') + 1;
        // Columns are 1-based and counted in UTF-16 code units, a tab being one. With the
        // preceding newline at index 99 and "<DISP" at 112, the column is 112 - (99 + 1) + 1 = 13.
        // On the first line lastIndexOf gives -1 and the column is at + 1.
        const qsizetype column = at - (text.lastIndexOf(u'\n', at) + 1) + 1;
        places << QStringLiteral("%1:%2").arg(line).arg(column);
    }
    // The first dispatch point is no repetition, so it is not expected. The list must hold at
    // least one place, as the 180 tags of ManyLinesDocument ensure.
    places.removeFirst();
    return places;
}

class StartTagOverSeveralLines : public ::testing::TestWithParam<const char *>
{
};

TEST_P(StartTagOverSeveralLines, IsPlacedAtItsOpeningBracket)
{
    const QString text = ManyLinesDocument(GetParam());
    TempDir dir;
    const QString path = dir.Write(QStringLiteral("lines.xml"), Encode(text, GetParam()));
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("gnu"), path});
    ASSERT_TRUE(run.finished);
    QStringList places;
    for (const QString &line : run.OutLines()) {
        // Cutting the path and its colon off by length, rather than splitting the whole line,
        // keeps a colon inside the temporary path from shifting the fields. value() yields empty
        // strings on a short line, so such a line fails the comparison instead of crashing.
        const QStringList parts = line.mid(path.size() + 1).split(u':');
        places << parts.value(0) + u':' + parts.value(1);
    }
    // The expected places are counted in characters of the decoded text, so the program must give
    // columns in characters, not bytes, in every encoding.
    EXPECT_EQ(places, StartTagPlaces(text));

    // json gives each one's byte offset in the file as well.
    const KorvixRun json = RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("json"), path});
    ASSERT_TRUE(json.finished);
    QList<qint64> offsets;
    // Reads files[0].messages[].offset. A message without an offset gives -1, which no expected
    // offset equals.
    for (const QJsonValue &m : QJsonDocument::fromJson(json.out)
                                   .object()
                                   .value(QStringLiteral("files"))
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value(QStringLiteral("messages"))
                                   .toArray())
        offsets << m.toObject().value(QStringLiteral("offset")).toInteger(-1);
    const QByteArray bytes = Encode(text, GetParam());
    // The expected offsets are searched in the very bytes that were written, so they count from
    // the file's first byte, the UTF-16 mark included. The tag itself must not carry that mark,
    // hence the two bytes dropped for UTF-16.
    const QByteArray tag = Encode(QStringLiteral("<DISP"), GetParam()).mid(QByteArray(GetParam()) == "UTF-16" ? 2 : 0);
    QList<qint64> expected;
    for (qsizetype at = bytes.indexOf(tag); at >= 0; at = bytes.indexOf(tag, at + 1))
        expected << at;
    expected.removeFirst();
    EXPECT_EQ(offsets, expected);
}

// Test names may hold only letters, digits and underscores, so the hyphens go: "windows-1251"
// becomes "windows1251" and "UTF-8" becomes "UTF8".
INSTANTIATE_TEST_SUITE_P(Encodings, StartTagOverSeveralLines, ::testing::Values("windows-1251", "UTF-8", "UTF-16"),
                         [](const ::testing::TestParamInfo<const char *> &p) {
                             return QString::fromLatin1(p.param).remove(u'-').toStdString();
                         });

// An attribute whose value does not read is placed at its name, on
// whichever line of its start tag it stands, after Cyrillic values.
class AttributeError : public ::testing::TestWithParam<const char *>
{
};

TEST_P(AttributeError, IsPlacedAtTheAttributesName)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                                        "<PULT Name=\"Пульт\"><DISP Name=\"Север\"><STREET Name=\"Улица\">"
                                        "<HOME Name=\"Дом\">\n\t<LIFT Name=\"Лифт\" IdDB=\"1\"\n"
                                        "\t\t\tUM=\"5\" SubNet=\"сеть\"/></HOME></STREET></DISP></PULT>\n")
                             .arg(QLatin1String(GetParam()));
    TempDir dir;
    const QString path = dir.Write(QStringLiteral("attribute.xml"), Encode(text, GetParam()));
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("gnu"), path});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.OutLines().size(), 1);
    EXPECT_TRUE(run.OutLines()[0].startsWith(path + QStringLiteral(":4:11: error: Ошибка при чтении параметра SubNet элемента LIFT")))
        << run.out.toStdString();

    // json: the same place, its byte offset in the file and the element's path.
    const KorvixRun json = RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("json"), path});
    ASSERT_TRUE(json.finished);
    const QJsonObject error = QJsonDocument::fromJson(json.out)
                                  .object()
                                  .value(QStringLiteral("files"))
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(QStringLiteral("error"))
                                  .toObject();
    EXPECT_EQ(error.value(QStringLiteral("line")).toInt(), 4);
    EXPECT_EQ(error.value(QStringLiteral("column")).toInt(), 11);
    const QByteArray bytes = Encode(text, GetParam());
    // SubNet occurs once in the document, so the first match of its encoded bytes, mark dropped
    // for UTF-16, is the offset the program must give.
    const QByteArray attribute = Encode(QStringLiteral("SubNet"), GetParam()).mid(QByteArray(GetParam()) == "UTF-16" ? 2 : 0);
    EXPECT_EQ(error.value(QStringLiteral("offset")).toInteger(), bytes.indexOf(attribute));
    // The path holds the Name values from DISP down to LIFT; the console's own name is not in it.
    EXPECT_EQ(error.value(QStringLiteral("path")).toArray(),
              (QJsonArray{QStringLiteral("Север"), QStringLiteral("Улица"), QStringLiteral("Дом"), QStringLiteral("Лифт")}));
}

TEST(AttributeError, OfTheConsoleItselfIsPlacedToo)
{
    TempDir dir;
    const QString path = dir.Write(QStringLiteral("pult.xml"), "<PULT Name=\"x\"\n      TimeDriv=\"soon\"/>");
    const KorvixRun run = RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("gnu"), path});
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.OutLines().value(0).startsWith(path + QStringLiteral(":2:7: error: "))) << run.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Encodings, AttributeError, ::testing::Values("windows-1251", "UTF-8", "UTF-16"),
                         [](const ::testing::TestParamInfo<const char *> &p) {
                             return QString::fromLatin1(p.param).remove(u'-').toStdString();
                         });

#ifdef Q_OS_UNIX

// A windows-1251 name ("Структура.xml") as a Windows share hands it over:
// not valid UTF-8.
const QByteArray kForeignName = "\xD1\xF2\xF0\xF3\xEA\xF2\xF3\xF0\xE0.xml";

// Writes a file under the name's own bytes; its path for the arguments.
QByteArray WriteUnderBytes(const TempDir &dir, const QByteArray &name, const QByteArray &content)
{
    // The directory path becomes local 8-bit bytes, and the name's own bytes are appended
    // untouched, so no QString ever holds the foreign name.
    const QByteArray path = QFile::encodeName(dir.Path()) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    if (fd >= 0) {
        EXPECT_EQ(::write(fd, content.constData(), static_cast<size_t>(content.size())), content.size());
        ::close(fd);
    }
    return path;
}

// The name reaches the program as raw bytes: run it through the shell.
KorvixRun RunOnRawName(const QByteArray &options, const QByteArray &path)
{
    // The raw path travels base64-encoded in NAME, so only ASCII passes through QString and the
    // environment. The shell decodes it into one quoted argument with its bytes intact. exec
    // replaces the shell, so status and output are the program's own. The options are pasted
    // unquoted and split into words.
    const QString script = QStringLiteral("exec \"$KORVIX\" %1 \"$(printf '%s' \"$NAME\" | base64 -d)\"")
                               .arg(QString::fromLatin1(options));
    QProcessEnvironment environment = KorvixEnvironment();
    environment.insert(QStringLiteral("KORVIX"), QStringLiteral(KORVIX_EXECUTABLE));
    environment.insert(QStringLiteral("NAME"), QString::fromLatin1(path.toBase64()));
    return RunKorvix({QStringLiteral("-c"), script}, QString(), environment, QStringLiteral("/bin/sh"));
}

const QByteArray kRepeatedPoints = "<PULT><DISP Name=\"A\"/><DISP Name=\"A\"/></PULT>";

TEST(ForeignFileName, OpensAndIsShownAsTheLocaleDecodesIt)
{
    TempDir dir;
    const QByteArray path = WriteUnderBytes(dir, kForeignName, kRepeatedPoints);
    const QString shown = QString::fromUtf8(path); // each undecodable byte a U+FFFD

    // The text format prints the message without a place, and a repetition is only a warning, so
    // the status stays 0.
    const KorvixRun text = RunOnRawName("--check", path);
    ASSERT_TRUE(text.finished);
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_EQ(text.OutLines(), QStringList{QStringLiteral("A - Повторное указание диспетчерской")});

    const KorvixRun gnu = RunOnRawName("--check --format gnu", path);
    ASSERT_TRUE(gnu.finished);
    EXPECT_EQ(gnu.OutLines(), QStringList{shown + QStringLiteral(":1:23: warning: A - Повторное указание диспетчерской")});

    const KorvixRun json = RunOnRawName("--check --format json", path);
    ASSERT_TRUE(json.finished);
    // A UTF-8 round trip alters any invalid sequence, so equality shows the JSON is valid UTF-8
    // although the file name is not.
    EXPECT_TRUE(QString::fromUtf8(json.out).toUtf8() == json.out) << "not valid UTF-8";
    const QJsonObject file =
        QJsonDocument::fromJson(json.out).object().value(QStringLiteral("files")).toArray().at(0).toObject();
    EXPECT_EQ(file.value(QStringLiteral("file")).toString(), shown);
    EXPECT_TRUE(file.value(QStringLiteral("read")).toBool());

    const KorvixRun list = RunOnRawName("--list-points", path);
    ASSERT_TRUE(list.finished);
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    ::unlink(path.constData()); // the temporary directory cannot name it to remove it
}

// The file is never written. The program must name the missing file as the locale decodes it, on
// standard error, with status 1.
TEST(ForeignFileName, AMissingOneIsNamedAsTheLocaleDecodesIt)
{
    TempDir dir;
    const QByteArray path = QFile::encodeName(dir.Path()) + '/' + kForeignName;
    const KorvixRun run = RunOnRawName("--check", path);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.ErrLines(),
              QStringList{QStringLiteral("Не удается открыть файл «%1»: файл не найден.").arg(QString::fromUtf8(path))});
}

#endif

} // namespace
