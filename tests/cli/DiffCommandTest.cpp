// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/cli/CliTestSupport.h"
#include "tests/support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>

namespace {

const QByteArray kOld = R"(<?xml version="1.0" encoding="UTF-8"?>
<PULT Name="Север">
  <DISP Name="ОДС-1">
    <STREET Name="Бескудниковский бульвар">
      <HOME Name="д. 14">
        <LIFT Name="3" GUID="0123456789ABCDEF0123456789ABCDEF" Addr="1"/>
        <LIFT Name="4" GUID="0123456789ABCDEF0123456789ABCDE4"/>
      </HOME>
    </STREET>
  </DISP>
</PULT>
)";

// Lift 3's address changed, lift 4 removed, lift 5 added.
const QByteArray kNew = R"(<?xml version="1.0" encoding="UTF-8"?>
<PULT Name="Север">
  <DISP Name="ОДС-1">
    <STREET Name="Бескудниковский бульвар">
      <HOME Name="д. 14">
        <LIFT Addr="77" Name="3" GUID="0123456789ABCDEF0123456789ABCDEF"/>
        <LIFT Name="5" GUID="0123456789ABCDEF0123456789ABCDE5"/>
      </HOME>
    </STREET>
  </DISP>
</PULT>
)";

// One change of each kind, all of them lifts, three in all.
const char *const kSummary =
    "Изменений 3: добавлено 1 (лифт: 1), удалено 1 (лифт: 1), изменено 1 (лифт: 1).";

// Members are initialised in declaration order, so dir must stay first: before and after write
// into it while the object is built. Each Versions has its own temporary directory.
struct Versions
{
    TempDir dir;
    QString before = dir.Write(QStringLiteral("old.xml"), kOld);
    QString after = dir.Write(QStringLiteral("new.xml"), kNew);
};

TEST(DiffCommand, SameStructureExitsZero)
{
    Versions v;
    // Turning each pair of spaces into a tab changes only indentation, which must not count as a
    // difference.
    const QString copy = v.dir.Write(QStringLiteral("copy.xml"), QByteArray(kOld).replace("  ", "\t"));
    const KorvixRun run = RunKorvix({QStringLiteral("--diff"), v.before, copy});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // With no differences standard output stays empty and the verdict goes to standard error.
    EXPECT_EQ(run.ErrLines(), QStringList{QStringLiteral("Различий нет.")});
}

TEST(DiffCommand, TextLinesAndSummary)
{
    Versions v;
    // Differences give status 1: one line per change on standard output, the summary on standard
    // error.
    const KorvixRun run = RunKorvix({QStringLiteral("--diff"), v.before, v.after});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.OutLines(),
              (QStringList{
                  QStringLiteral("ОДС-1 / Бескудниковский бульвар / д. 14 / лифт 3 (GUID 0123456789ABCDEF0123456789ABCDEF): Addr 1 → 77"),
                  QStringLiteral("ОДС-1 / Бескудниковский бульвар / д. 14 / лифт 4 (GUID 0123456789ABCDEF0123456789ABCDE4): удалён"),
                  QStringLiteral("ОДС-1 / Бескудниковский бульвар / д. 14 / лифт 5 (GUID 0123456789ABCDEF0123456789ABCDE5): добавлен"),
              }));
    EXPECT_EQ(run.ErrLines(), QStringList{QString::fromUtf8(kSummary)});
}

TEST(DiffCommand, IgnoredAttributeIsNoChange)
{
    Versions v;
    // Only Addr's value differs, so with Addr ignored nothing changes. IdDB appears in neither
    // file; passing it as well shows that --ignore may be repeated.
    const QString moved = v.dir.Write(QStringLiteral("addr.xml"), QByteArray(kOld).replace(R"(Addr="1")", R"(Addr="2")"));
    const KorvixRun run = RunKorvix({QStringLiteral("--diff"), QStringLiteral("--ignore"), QStringLiteral("Addr"),
                                     QStringLiteral("--ignore"), QStringLiteral("IdDB"), v.before, moved});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// The editor format places each change in the new file, a removal in the old one.
TEST(DiffCommand, GnuLinesPointIntoTheRightFile)
{
    Versions v;
    const KorvixRun run =
        RunKorvix({QStringLiteral("--diff"), QStringLiteral("--format"), QStringLiteral("gnu"), v.before, v.after});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = run.OutLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], v.after + QStringLiteral(":6:9: note: ОДС-1 / Бескудниковский бульвар / д. 14 / лифт 3 "
                                                 "(GUID 0123456789ABCDEF0123456789ABCDEF): Addr 1 → 77"));
    EXPECT_TRUE(lines[1].startsWith(v.before + QStringLiteral(":7:9: note: "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(v.after + QStringLiteral(":7:9: note: "))) << lines[2].toStdString();
    EXPECT_EQ(run.ErrLines(), QStringList{QString::fromUtf8(kSummary)});
}

TEST(DiffCommand, JsonDocument)
{
    Versions v;
    const KorvixRun run =
        RunKorvix({QStringLiteral("--diff"), QStringLiteral("--format"), QStringLiteral("json"), v.before, v.after});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(document.value(QLatin1String("old")).toString(), v.before);
    EXPECT_EQ(document.value(QLatin1String("new")).toString(), v.after);
    const QJsonArray changes = document.value(QLatin1String("changes")).toArray();
    ASSERT_EQ(changes.size(), 3);

    const QJsonObject changed = changes[0].toObject();
    EXPECT_EQ(changed.value(QLatin1String("change")).toString(), QStringLiteral("changed"));
    EXPECT_EQ(changed.value(QLatin1String("kind")).toString(), QStringLiteral("lift"));
    EXPECT_EQ(changed.value(QLatin1String("guid")).toString(), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    // The path ends with the lift's Name, 3, not with its GUID.
    const QJsonArray path{QStringLiteral("ОДС-1"), QStringLiteral("Бескудниковский бульвар"), QStringLiteral("д. 14"), QStringLiteral("3")};
    EXPECT_EQ(changed.value(QLatin1String("path")).toArray(), path);
    EXPECT_EQ(changed.value(QLatin1String("old")).toObject(),
              (QJsonObject{{QStringLiteral("path"), path}, {QStringLiteral("line"), 6}, {QStringLiteral("column"), 9}}));
    // Both sides are given even when the place is the same in the two files.
    EXPECT_EQ(changed.value(QLatin1String("new")).toObject(), (QJsonObject{{QStringLiteral("path"), path}, {QStringLiteral("line"), 6}, {QStringLiteral("column"), 9}}));
    EXPECT_EQ(changed.value(QLatin1String("attributes")).toArray(),
              (QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Addr")}, {QStringLiteral("old"), QStringLiteral("1")}, {QStringLiteral("new"), QStringLiteral("77")}}}));

    const QJsonObject removed = changes[1].toObject();
    EXPECT_EQ(removed.value(QLatin1String("change")).toString(), QStringLiteral("removed"));
    // A removal has no new side, so new is null; an addition has no old side and an empty
    // attribute list.
    EXPECT_TRUE(removed.value(QLatin1String("new")).isNull());
    EXPECT_EQ(removed.value(QLatin1String("old")).toObject().value(QLatin1String("line")).toInt(), 7);
    const QJsonObject added = changes[2].toObject();
    EXPECT_EQ(added.value(QLatin1String("change")).toString(), QStringLiteral("added"));
    EXPECT_TRUE(added.value(QLatin1String("old")).isNull());
    EXPECT_EQ(added.value(QLatin1String("attributes")).toArray(), QJsonArray());
}

// A version that cannot be read: status 2, said as --check says it.
struct UnreadCase
{
    const char *name;
    const char *format;
    bool brokenIsNew;    // otherwise the old one is missing
    const char *stream;  // "out" or "err": where it is said
    const char *expected; // %1: the missing or broken file
};

// Lets the test framework print a case by its name rather than by its bytes.
void PrintTo(const UnreadCase &c, std::ostream *os)
{
    *os << c.name;
}

const UnreadCase kUnreadCases[] = {
    {"MissingOldText", "text", false, "err", "Не удается открыть файл «%1»: файл не найден."},
    {"BrokenNewText", "text", true, "err",
     "%1: Ошибка m_XMLDOM->load: 1 (0x1) - строка 1, столбец 12: открывающий тег <DISP> не завершён знаком «>»"},
    {"BrokenNewGnu", "gnu", true, "out",
     "%1:1:12: error: Ошибка m_XMLDOM->load: 1 (0x1) - строка 1, столбец 12: открывающий тег <DISP> не завершён "
     "знаком «>»"},
};

class DiffUnread : public ::testing::TestWithParam<UnreadCase>
{
};

TEST_P(DiffUnread, ExitTwo)
{
    const UnreadCase &c = GetParam();
    Versions v;
    // Either a broken new version is written, or the old version names a file that is never
    // created.
    const QString broken = c.brokenIsNew ? v.dir.Write(QStringLiteral("broken.xml"), "<PULT><DISP")
                                         : v.dir.FilePath(QStringLiteral("missing.xml"));
    // The old file always comes first, the new one second.
    const KorvixRun run = RunKorvix({QStringLiteral("--diff"), QStringLiteral("--format"), QString::fromLatin1(c.format),
                                     c.brokenIsNew ? v.before : broken, c.brokenIsNew ? broken : v.after});
    ASSERT_TRUE(run.finished);
    // Status 2 marks a version that could not be read, as against 1 for differences.
    EXPECT_EQ(run.exitCode, 2);
    // Every "%1" is replaced by the path as it stands.
    const QString expected = QString::fromUtf8(c.expected).replace(QStringLiteral("%1"), broken);
    if (std::string(c.stream) == "err") {
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(run.ErrLines(), QStringList{expected});
    } else {
        EXPECT_EQ(run.OutLines(), QStringList{expected});
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DiffUnread, ::testing::ValuesIn(kUnreadCases),
                         [](const ::testing::TestParamInfo<UnreadCase> &p) { return std::string(p.param.name); });

// `git show HEAD~1:f.xml | korvix --diff --stdin-name f.xml - f.xml`: the old
// version from standard input, named as told.
TEST(DiffCommand, OldVersionFromStandardInput)
{
    Versions v;
    // "-" as the old file reads it from standard input, and --stdin-name gives the name used in
    // places; this name contains a colon itself.
    const KorvixRun run = RunKorvixWithInput({QStringLiteral("--diff"), QStringLiteral("--format"), QStringLiteral("gnu"),
                                              QStringLiteral("--stdin-name"), QStringLiteral("HEAD~1:f.xml"),
                                              QStringLiteral("-"), v.after},
                                             kOld);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = run.OutLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("HEAD~1:f.xml:7:9: note: "))) << lines[1].toStdString();
}

TEST(DiffCommand, JsonSaysTheReadError)
{
    Versions v;
    const QString missing = v.dir.FilePath(QStringLiteral("missing.xml"));
    const KorvixRun run =
        RunKorvix({QStringLiteral("--diff"), QStringLiteral("--format"), QStringLiteral("json"), v.before, missing});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    // Even when a file cannot be read, the JSON holds an empty changes array and an error object
    // naming that file.
    const QJsonObject document = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(document.value(QLatin1String("changes")).toArray(), QJsonArray());
    const QJsonObject error = document.value(QLatin1String("error")).toObject();
    EXPECT_EQ(error.value(QLatin1String("file")).toString(), missing);
    EXPECT_EQ(error.value(QLatin1String("text")).toString(), QStringLiteral("Не удается открыть файл «%1»: файл не найден.").arg(missing));
}

} // namespace
