// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/DrawCommand.h"
#include "tests/layout/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <vector>

namespace {

// Every rectangle a layout by streets gives, in child-list order.
std::vector<Rect> PlacedRects(CPunct &point)
{
    std::vector<Rect> rects;
    for (CStreet *street : ChildrenAs<CStreet>(point)) {
        bool gap = false;
        if (street->GetTileWidth(gap) == 0)
            continue;
        rects.push_back(street->m_RectName);
        rects.push_back(street->m_RectFrame);
        for (CHome *home : ChildrenAs<CHome>(*street)) {
            if (home->m_Children.empty())
                continue;
            rects.push_back(home->m_Rect);
            for (CLift *lift : ChildrenAs<CLift>(*home))
                rects.push_back(lift->m_Rect);
        }
    }
    return rects;
}

// The two columns as they were first arranged, written out independently:
// the half-width pass, then every street from the first one reaching below
// the bottom edge moved to the top of the right half. Tells whether every
// frame then ends inside the pane.
bool FirstArrangement(CPunct &point, std::int32_t width, std::int32_t height, std::vector<Rect> &rects)
{
    SetLayoutMode(point, LayoutMode::Streets);
    if (!point.RePlaseTab(width / 2, static_cast<std::int32_t>(std::int64_t{height} * 1950 / 1000)))
        return false;
    std::int32_t limit = height;
    bool first = true;
    bool fits = true;
    for (CStreet *street : ChildrenAs<CStreet>(point)) {
        if (street->m_RectFrame.bottom <= limit)
            continue;
        if (first) {
            limit = street->m_RectFrame.top - 4;
            first = false;
        }
        street->m_RectFrame.Offset(width / 2, -limit);
        street->m_RectName.Offset(width / 2, -limit);
        fits = fits && street->m_RectFrame.bottom <= height;
        for (CHome *home : ChildrenAs<CHome>(*street)) {
            home->m_Rect.Offset(width / 2, -limit);
            for (CLift *lift : ChildrenAs<CLift>(*home))
                lift->m_Rect.Offset(width / 2, -limit);
        }
    }
    rects = PlacedRects(point);
    return fits;
}

struct Outcome
{
    bool firstFits = false;
    bool valid = false;
};

// Lays the point out in two columns and checks that every frame, house cell
// and tile lies inside the pane, and that an arrangement that already fitted
// is kept to the pixel, with no extra log line.
Outcome CheckTwoColumns(LoggedStructure &s, CPunct &point, std::int32_t width, std::int32_t height)
{
    std::vector<Rect> before;
    Outcome outcome;
    outcome.firstFits = FirstArrangement(point, width, height, before);
    const Size firstTile = point.m_SizeLiftTab;

    s.ClearLog();
    SetLayoutMode(point, LayoutMode::TwoColumns);
    outcome.valid = point.RePlaseTab(width, height);
    const bool searched = s.LogTexts().join(QLatin1Char('\n')).contains(QStringLiteral("RePlaseTab11"));
    if (outcome.firstFits) {
        EXPECT_TRUE(outcome.valid);
        EXPECT_FALSE(searched);
        EXPECT_EQ(point.m_SizeLiftTab, firstTile);
        EXPECT_EQ(PlacedRects(point), before);
        return outcome;
    }
    if (!outcome.valid)
        return outcome;
    EXPECT_TRUE(searched);
    EXPECT_LT(point.m_SizeLiftTab.cy, firstTile.cy);
    EXPECT_GE(point.m_SizeLiftTab.cy, 8);
    EXPECT_GE(point.m_SizeLiftTab.cx, 8);
    for (CStreet *street : ChildrenAs<CStreet>(point)) {
        bool gap = false;
        if (street->GetTileWidth(gap) == 0)
            continue;
        EXPECT_GE(street->m_RectFrame.top, 0) << street->m_Name.toStdString();
        EXPECT_LE(street->m_RectFrame.bottom, height) << street->m_Name.toStdString();
        for (CHome *home : ChildrenAs<CHome>(*street)) {
            if (home->m_Children.empty())
                continue;
            EXPECT_TRUE(home->m_Rect.left >= 0 && home->m_Rect.right <= width && home->m_Rect.top >= 0
                        && home->m_Rect.bottom <= height)
                << home->m_Name.toStdString();
            for (CLift *lift : ChildrenAs<CLift>(*home)) {
                const Rect &r = lift->m_Rect;
                EXPECT_TRUE(r.left >= 0 && r.right <= width && r.top >= 0 && r.bottom <= height)
                    << lift->ID.toStdString() << " at " << r.left << "," << r.top << "," << r.right << ","
                    << r.bottom << " in " << width << "x" << height;
            }
        }
    }
    return outcome;
}

// A point of random streets: labels of 1 to 24 characters, up to four houses
// of up to nine lifts each (houses and streets without lifts included).
QByteArray RandomPoint(QRandomGenerator &random)
{
    QByteArray streets;
    int id = 1;
    const int streetCount = random.bounded(1, 16);
    for (int s = 0; s < streetCount; ++s) {
        QByteArray name = "ул. " + QByteArray::number(s).rightJustified(2, '0');
        name += QByteArray(random.bounded(0, 22), 'x');
        streets += "<STREET Name=\"" + name + "\">";
        const int homes = random.bounded(0, 5);
        for (int h = 0; h < homes; ++h) {
            streets += "<HOME Name=\"д." + QByteArray::number(h + 1) + "\">";
            const int lifts = random.bounded(0, 10);
            for (int l = 0; l < lifts; ++l, ++id)
                streets += "<LIFT Name=\"П" + QByteArray::number(l) + "\" ID=\"" + QByteArray::number(id) + "\"/>";
            streets += "</HOME>";
        }
        streets += "</STREET>";
    }
    return streets;
}

TEST(TwoColumnFit, SeededRandomPointsStayInsideThePane)
{
    int kept = 0;
    int mended = 0;
    for (quint32 seed = 1; seed <= 180; ++seed) {
        SCOPED_TRACE(seed);
        QRandomGenerator random(seed);
        LoggedStructure s;
        s.Load(PointDocument("Случайный", RandomPoint(random)));
        CPunct &point = s.Point(QStringLiteral("Случайный"));
        const std::int32_t width = random.bounded(200, 1700);
        const std::int32_t height = random.bounded(120, 1000);
        const Outcome outcome = CheckTwoColumns(s, point, width, height);
        (outcome.firstFits ? kept : mended) += 1;
    }
    // The seeds cover both kinds of point: the table shows the mend, and
    // the cases it leaves alone.
    EXPECT_GT(kept, 0);
    EXPECT_GT(mended, 0);
}

TEST(TwoColumnFit, BundledExampleAtTheFirstWindowSize)
{
    LoggedStructure s;
    s.LoadFile(QStringLiteral(KORVIX_EXAMPLES_DIR "/moskva-sever.xml"));
    int mended = 0;
    for (CPunct *point : ChildrenAs<CPunct>(*s.root)) {
        SCOPED_TRACE(point->m_Name.toStdString());
        for (const Size pane : {Size{720, 506}, Size{1516, 774}}) {
            const Outcome outcome = CheckTwoColumns(s, *point, pane.cx, pane.cy);
            EXPECT_TRUE(outcome.valid);
            mended += outcome.firstFits ? 0 : 1;
        }
    }
    // At 720 x 506 the first arrangement left lifts of every point below the pane.
    EXPECT_GE(mended, 3);
}

} // namespace
