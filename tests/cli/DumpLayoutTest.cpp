// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/cli/CliTestSupport.h"
#include "tests/support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Left, top, right, bottom, the order of the layout's JSON boxes.
QJsonArray Box(int left, int top, int right, int bottom)
{
    return QJsonArray{left, top, right, bottom};
}

// A missing key gives an empty string, so the list always has one entry per object.
QStringList Strings(const QJsonArray &objects, const QString &key)
{
    QStringList values;
    for (const QJsonValue &value : objects)
        values.append(value.toObject().value(key).toString());
    return values;
}

// Runs --dump-layout on the layouts fixture and parses standard output.
struct Dump
{
    KorvixRun run;
    QJsonObject json;
};

// The options come before the file, and `more` is appended after it.
Dump DumpLayout(const QString &point, const QString &mode, const QString &size, const QString &file = LayoutsFixture(),
               const QStringList &more = {})
{
    Dump dump;
    dump.run = RunKorvix(QStringList{QStringLiteral("--dump-layout"), QStringLiteral("--point"), point,
                                     QStringLiteral("--mode"), mode, QStringLiteral("--size"), size, file}
                         + more);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(dump.run.out, &error);
    // json stays empty when standard output is not a JSON object, which the tests check with
    // isEmpty.
    if (error.error == QJsonParseError::NoError && document.isObject())
        dump.json = document.object();
    return dump;
}

// Streets «Ленина», «Тихий» and «Кронштадтский бульвар» in 300 x 240: tiles
// 50 x 40 in six columns, one band each; the street without lifts and the
// house without lifts are left out.
TEST(DumpLayout, ByStreets)
{
    const Dump d = DumpLayout(QStringLiteral("Центр"), QStringLiteral("streets"), QStringLiteral("300x240"));
    ASSERT_TRUE(d.run.finished);
    ASSERT_EQ(d.run.exitCode, 0) << d.run.err.toStdString();
    ASSERT_FALSE(d.json.isEmpty()) << d.run.out.toStdString();
    EXPECT_EQ(d.json.value(QStringLiteral("point")).toString(), QStringLiteral("Центр"));
    EXPECT_EQ(d.json.value(QStringLiteral("mode")).toString(), QStringLiteral("streets"));
    EXPECT_EQ(d.json.value(QStringLiteral("width")).toInt(), 300);
    EXPECT_EQ(d.json.value(QStringLiteral("height")).toInt(), 240);
    EXPECT_TRUE(d.json.value(QStringLiteral("valid")).toBool());
    // Six columns across 300 pixels give tiles 50 wide; 240 / 40 gives the six rows.
    EXPECT_EQ(d.json.value(QStringLiteral("tile")).toArray(), (QJsonArray{50, 40}));
    EXPECT_EQ(d.json.value(QStringLiteral("cols")).toInt(), 6);
    EXPECT_EQ(d.json.value(QStringLiteral("rows")).toInt(), 6);
    EXPECT_TRUE(d.json.value(QStringLiteral("providers")).toArray().isEmpty());

    const QJsonArray streets = d.json.value(QStringLiteral("streets")).toArray();
    ASSERT_EQ(Strings(streets, QStringLiteral("name")),
              (QStringList{QStringLiteral("пер. Ленина"), QStringLiteral("пер. Тихий"),
                           QStringLiteral("ул. Кронштадтский бульвар")}));
    EXPECT_EQ(Strings(streets, QStringLiteral("label")),
              (QStringList{QStringLiteral("Ленина"), QStringLiteral("Тихий"), QStringLiteral("Кронштадтский бульвар")}));
    const QJsonObject lenina = streets[0].toObject();
    EXPECT_EQ(lenina.value(QStringLiteral("width")).toInt(), 5);
    EXPECT_TRUE(lenina.value(QStringLiteral("gap")).toBool());
    // Each street's band is two tile rows, 80 pixels: a caption from 4 to 40 over tiles from 40 to
    // 80, so the next captions start at 84 and 164. Frames run 2 pixels past the tiles: 5 columns
    // of 50 end at 250, the frame at 252, and the bottom at 82.
    EXPECT_EQ(lenina.value(QStringLiteral("caption")).toArray(), Box(1, 4, 248, 40));
    EXPECT_EQ(lenina.value(QStringLiteral("frame")).toArray(), Box(0, 4, 252, 82));
    const QJsonArray houses = lenina.value(QStringLiteral("houses")).toArray();
    ASSERT_EQ(Strings(houses, QStringLiteral("name")), (QStringList{QStringLiteral("д.1"), QStringLiteral("д.2")}));
    EXPECT_EQ(houses[1].toObject().value(QStringLiteral("label")).toString(), QStringLiteral("2"));
    // The fourth column spans 150 to 200; the house's cell starts one pixel inside it.
    EXPECT_EQ(houses[1].toObject().value(QStringLiteral("cell")).toArray(), Box(151, 40, 200, 80));
    const QJsonArray lifts = houses[0].toObject().value(QStringLiteral("lifts")).toArray();
    ASSERT_EQ(Strings(lifts, QStringLiteral("id")), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    // Lift 102 takes the third column, 100 to 150, in the band's tile row.
    EXPECT_EQ(lifts[1].toObject().value(QStringLiteral("tile")).toArray(), Box(100, 40, 150, 80));

    const QJsonObject tikhiy = streets[1].toObject();
    EXPECT_EQ(tikhiy.value(QStringLiteral("caption")).toArray(), Box(1, 84, 98, 120));
    EXPECT_EQ(tikhiy.value(QStringLiteral("frame")).toArray(), Box(0, 84, 102, 162));
    const QJsonObject kronshtadt = streets[2].toObject();
    EXPECT_EQ(kronshtadt.value(QStringLiteral("width")).toInt(), 6);
    EXPECT_FALSE(kronshtadt.value(QStringLiteral("gap")).toBool());
    EXPECT_EQ(kronshtadt.value(QStringLiteral("caption")).toArray(), Box(1, 164, 298, 200));
    EXPECT_EQ(kronshtadt.value(QStringLiteral("frame")).toArray(), Box(0, 164, 302, 242));
    const QJsonObject lastLift =
        kronshtadt.value(QStringLiteral("houses")).toArray()[0].toObject().value(QStringLiteral("lifts")).toArray()[0].toObject();
    // The third band's tiles fill the sixth row, 200 to 240, down to the pane's bottom.
    EXPECT_EQ(lastLift.value(QStringLiteral("tile")).toArray(), Box(50, 200, 100, 240));
}

// Ten one-lift streets in 1000 x 400: laid out in 500 x 780 (tiles 83 x 78,
// two streets to a band); from the third band on they move by (500, -312).
// In 1000 x 400 the first arrangement would end the right column at 470:
// the tiles shrink until every street lies inside the pane.
TEST(DumpLayout, TwoColumns)
{
    const Dump d = DumpLayout(QStringLiteral("Север"), QStringLiteral("two-columns"), QStringLiteral("1000x400"));
    ASSERT_TRUE(d.run.finished);
    ASSERT_EQ(d.run.exitCode, 0) << d.run.err.toStdString();
    EXPECT_EQ(d.json.value(QStringLiteral("mode")).toString(), QStringLiteral("two-columns"));
    EXPECT_TRUE(d.json.value(QStringLiteral("valid")).toBool());
    // Index 1 is the tile height; below 78 shows the tiles were shrunk.
    EXPECT_LT(d.json.value(QStringLiteral("tile")).toArray()[1].toInt(), 78);
    const QJsonArray streets = d.json.value(QStringLiteral("streets")).toArray();
    ASSERT_EQ(streets.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const QJsonObject street = streets[i].toObject();
        // Street names are "ул. 01" to "ул. 10", the number padded to two digits.
        EXPECT_EQ(street.value(QStringLiteral("name")).toString(), QStringLiteral("ул. %1").arg(i + 1, 2, 10, QLatin1Char('0')));
        EXPECT_LE(street.value(QStringLiteral("frame")).toArray()[3].toInt(), 400) << "street " << i + 1;
    }
    // The tenth street has moved into the right-hand column.
    EXPECT_GE(streets[9].toObject().value(QStringLiteral("frame")).toArray()[0].toInt(), 500);
}

// Controller 1:2:3 (three lifts by Addr), 1:2:14 (one lift, two columns for
// its caption) and Pro (eight lifts by IDPro) in 300 x 204: tiles 50 x 34,
// then grown to 50 x 40.
TEST(DumpLayout, ByController)
{
    const Dump d = DumpLayout(QStringLiteral("Юг"), QStringLiteral("controller"), QStringLiteral("300x204"));
    ASSERT_TRUE(d.run.finished);
    ASSERT_EQ(d.run.exitCode, 0) << d.run.err.toStdString();
    EXPECT_EQ(d.json.value(QStringLiteral("mode")).toString(), QStringLiteral("controller"));
    EXPECT_TRUE(d.json.value(QStringLiteral("valid")).toBool());
    // 204 / 6 gives tiles 34 high. Five rows of the grown height 40 take 200 of the 204 pixels,
    // hence five rows.
    EXPECT_EQ(d.json.value(QStringLiteral("tile")).toArray(), (QJsonArray{50, 40}));
    EXPECT_EQ(d.json.value(QStringLiteral("cols")).toInt(), 6);
    EXPECT_EQ(d.json.value(QStringLiteral("rows")).toInt(), 5);
    EXPECT_TRUE(d.json.value(QStringLiteral("streets")).toArray().isEmpty());

    const QJsonArray providers = d.json.value(QStringLiteral("providers")).toArray();
    ASSERT_EQ(Strings(providers, QStringLiteral("caption_text")),
              (QStringList{QStringLiteral("1:2:3"), QStringLiteral("1:2:14"), QStringLiteral("Pro")}));
    EXPECT_EQ(Strings(providers, QStringLiteral("kind")),
              (QStringList{QStringLiteral("controller"), QStringLiteral("controller"), QStringLiteral("pro")}));
    const QJsonArray captions[] = {Box(1, 4, 148, 40), Box(151, 4, 248, 40), Box(1, 84, 398, 120)};
    const QJsonArray frames[] = {Box(0, 4, 150, 82), Box(150, 4, 252, 82), Box(0, 84, 302, 202)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(providers[i].toObject().value(QStringLiteral("caption")).toArray(), captions[i]) << i;
        EXPECT_EQ(providers[i].toObject().value(QStringLiteral("frame")).toArray(), frames[i]) << i;
    }
    const QJsonArray first = providers[0].toObject().value(QStringLiteral("lifts")).toArray();
    // The lifts are not in id order: 503, 504, then 501, whose tile is the third column.
    EXPECT_EQ(Strings(first, QStringLiteral("id")),
              (QStringList{QStringLiteral("503"), QStringLiteral("504"), QStringLiteral("501")}));
    EXPECT_EQ(first[2].toObject().value(QStringLiteral("tile")).toArray(), Box(100, 40, 150, 80));
    const QJsonArray pro = providers[2].toObject().value(QStringLiteral("lifts")).toArray();
    QStringList proIds;
    for (int i = 1; i <= 8; ++i)
        proIds.append(QString::number(600 + i));
    EXPECT_EQ(Strings(pro, QStringLiteral("id")), proIds);
    // Pro's tiles fill rows left to right, six to a row: index 5 takes the sixth column, 250 to
    // 300, in the row at 120, and index 7 the second column, 50 to 100, in the next row at 160.
    EXPECT_EQ(pro[5].toObject().value(QStringLiteral("tile")).toArray(), Box(250, 120, 300, 160));
    EXPECT_EQ(pro[7].toObject().value(QStringLiteral("tile")).toArray(), Box(50, 160, 100, 200));
}

// Streets come in the tree's order, which ignores case: «абв» before «Бвг»,
// although the read sorts capitals first.
TEST(DumpLayout, StreetsInTreeOrder)
{
    const Dump d = DumpLayout(QStringLiteral("Порядок"), QStringLiteral("streets"), QStringLiteral("400x300"));
    ASSERT_TRUE(d.run.finished);
    ASSERT_EQ(d.run.exitCode, 0) << d.run.err.toStdString();
    const QJsonArray streets = d.json.value(QStringLiteral("streets")).toArray();
    EXPECT_EQ(Strings(streets, QStringLiteral("name")), (QStringList{QStringLiteral("абв"), QStringLiteral("Бвг")}));
    ASSERT_FALSE(streets.isEmpty());
    // The first street's frame top is 4, so the lower-case street really came first.
    EXPECT_EQ(streets[0].toObject().value(QStringLiteral("frame")).toArray()[1].toInt(), 4);
}

// A table too small for tiles of 8 pixels: printed, valid false, exit 0.
TEST(DumpLayout, InvalidLayoutIsStillPrinted)
{
    // With --zoom 100 no larger zoom is chosen, so the 10 x 10 pane stays too small.
    const Dump d = DumpLayout(QStringLiteral("Юг"), QStringLiteral("streets"), QStringLiteral("10x10"), LayoutsFixture(),
                              {QStringLiteral("--zoom"), QStringLiteral("100")});
    ASSERT_TRUE(d.run.finished);
    EXPECT_EQ(d.run.exitCode, 0);
    ASSERT_FALSE(d.json.isEmpty()) << d.run.out.toStdString();
    EXPECT_FALSE(d.json.value(QStringLiteral("valid")).toBool());
    EXPECT_EQ(d.json.value(QStringLiteral("width")).toInt(), 10);
    EXPECT_EQ(d.json.value(QStringLiteral("zoom")).toInt(), 100);
    EXPECT_EQ(d.json.value(QStringLiteral("canvas")).toObject(),
              (QJsonObject{{QStringLiteral("width"), 10}, {QStringLiteral("height"), 10}}));
}

// Without --zoom a point that does not fit is laid out, as the window does,
// at the smallest zoom that shows it; with it, at that zoom exactly.
TEST(DumpLayout, ZoomAndCanvas)
{
    struct Case
    {
        const char *size;
        QStringList more;
        bool automatic; // the zoom is above 100 and chosen
        int zoom;       // when not chosen
    };
    const Case cases[] = {
        {"300x240", {}, false, 100},
        {"300x240", {QStringLiteral("--zoom"), QStringLiteral("200")}, false, 200},
        {"300x240", {QStringLiteral("--zoom"), QStringLiteral("125")}, false, 125},
        {"10x10", {}, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size + c.more.join(u' ').toStdString());
        const Dump d = DumpLayout(QStringLiteral("Центр"), QStringLiteral("streets"), QString::fromLatin1(c.size),
                                  LayoutsFixture(), c.more);
        ASSERT_EQ(d.run.exitCode, 0) << d.run.err.toStdString();
        const int width = d.json.value(QStringLiteral("width")).toInt();
        const int height = d.json.value(QStringLiteral("height")).toInt();
        const int zoom = d.json.value(QStringLiteral("zoom")).toInt();
        EXPECT_TRUE(d.json.value(QStringLiteral("valid")).toBool());
        if (c.automatic)
            EXPECT_GT(zoom, 100);
        else
            EXPECT_EQ(zoom, c.zoom);
        const QJsonObject canvas = d.json.value(QStringLiteral("canvas")).toObject();
        // The canvas is the pane scaled by the zoom with integer division: 300 x 240 at 125 gives
        // 375 x 300.
        EXPECT_EQ(canvas.value(QStringLiteral("width")).toInt(), width * zoom / 100);
        EXPECT_EQ(canvas.value(QStringLiteral("height")).toInt(), height * zoom / 100);
        // Every tile lies on the canvas.
        for (const QJsonValue &street : d.json.value(QStringLiteral("streets")).toArray())
            for (const QJsonValue &house : street.toObject().value(QStringLiteral("houses")).toArray())
                for (const QJsonValue &lift : house.toObject().value(QStringLiteral("lifts")).toArray()) {
                    const QJsonArray tile = lift.toObject().value(QStringLiteral("tile")).toArray();
                    EXPECT_LE(tile[2].toInt(), canvas.value(QStringLiteral("width")).toInt());
                    EXPECT_LE(tile[3].toInt(), canvas.value(QStringLiteral("height")).toInt());
                }
    }
    // At 200 % the tiles are those of a pane twice as large.
    const Dump doubled = DumpLayout(QStringLiteral("Центр"), QStringLiteral("streets"), QStringLiteral("600x480"));
    const Dump zoomed = DumpLayout(QStringLiteral("Центр"), QStringLiteral("streets"), QStringLiteral("300x240"),
                                   LayoutsFixture(), {QStringLiteral("--zoom"), QStringLiteral("200")});
    // Comparing whole street arrays checks every caption, frame and tile at once.
    EXPECT_EQ(zoomed.json.value(QStringLiteral("streets")), doubled.json.value(QStringLiteral("streets")));
}

TEST(DumpLayout, ZoomOutOfRangeIsAUsageError)
{
    // Below 100, above 1600, not a number, and a number with a sign after it are each rejected
    // before any output.
    for (const char *zoom : {"99", "1601", "abc", "150%"}) {
        const Dump d = DumpLayout(QStringLiteral("Центр"), QStringLiteral("streets"), QStringLiteral("300x240"),
                                  LayoutsFixture(), {QStringLiteral("--zoom"), QString::fromLatin1(zoom)});
        ASSERT_TRUE(d.run.finished);
        EXPECT_NE(d.run.exitCode, 0) << zoom;
        EXPECT_TRUE(d.run.out.isEmpty());
        // The message quotes the rejected value as given.
        EXPECT_TRUE(d.run.err.contains(QStringLiteral("Масштаб «%1»").arg(QString::fromLatin1(zoom)).toUtf8())) << d.run.err.toStdString();
    }
}

TEST(DumpLayout, UnknownPoint)
{
    const Dump d = DumpLayout(QStringLiteral("Нет такого"), QStringLiteral("streets"), QStringLiteral("300x240"));
    ASSERT_TRUE(d.run.finished);
    // An unknown dispatch point gives status 2, unlike the status 1 of a file that cannot be read.
    EXPECT_EQ(d.run.exitCode, 2);
    EXPECT_TRUE(d.run.out.isEmpty()) << d.run.out.toStdString();
    EXPECT_EQ(d.run.ErrLines(), QStringList{QStringLiteral("Диспетчерский пункт «Нет такого» не найден.")});
}

TEST(DumpLayout, RejectedFile)
{
    TempDir dir;
    const QString path = dir.Write(QStringLiteral("bad.xml"), "<PULT><DISP");
    const Dump d = DumpLayout(QStringLiteral("Центр"), QStringLiteral("streets"), QStringLiteral("300x240"), path);
    ASSERT_TRUE(d.run.finished);
    EXPECT_EQ(d.run.exitCode, 1);
    EXPECT_TRUE(d.run.out.isEmpty()) << d.run.out.toStdString();
    // Unlike --diff, this message carries no file path.
    EXPECT_EQ(d.run.ErrLines(),
              QStringList{QStringLiteral("Ошибка m_XMLDOM->load: 1 (0x1) - строка 1, столбец 12: открывающий тег <DISP> не завершён знаком «>»")});
}

// Standard output carries the JSON alone: the read's messages go to standard error.
TEST(DumpLayout, MessagesGoToStandardError)
{
    const Dump d = DumpLayout(QStringLiteral("ОДС-4 Лианозово"), QStringLiteral("controller"), QStringLiteral("800x600"),
                              ExampleFile());
    ASSERT_TRUE(d.run.finished);
    ASSERT_EQ(d.run.exitCode, 0) << d.run.err.toStdString();
    ASSERT_FALSE(d.json.isEmpty()) << d.run.out.toStdString();
    EXPECT_FALSE(d.json.value(QStringLiteral("providers")).toArray().isEmpty());
    // The example file yields three messages on standard error, among them a repeated house, while
    // standard output still parses as JSON.
    EXPECT_EQ(d.run.ErrLines().size(), 3);
    EXPECT_TRUE(d.run.err.contains("Повторное указание дома для улицы"));
}

} // namespace
