// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/DrawCommand.h"
#include "layout/PageSplit.h"
#include "tests/layout/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A point of `streets` streets, each of `homes` houses with `lifts` lifts;
// each street's lifts on a controller of their own.
QByteArray ManyStreets(int streets, int homes, int lifts)
{
    QByteArray inner;
    int id = 1;
    for (int s = 0; s < streets; ++s) {
        inner += "<STREET Name=\"ул. Улица " + QByteArray::number(s) + "\">";
        for (int h = 0; h < homes; ++h) {
            inner += "<HOME Name=\"д." + QByteArray::number(h + 1) + "\">";
            for (int l = 0; l < lifts; ++l, ++id)
                inner += "<LIFT Name=\"П" + QByteArray::number(l + 1) + "\" ID=\"" + QByteArray::number(id)
                         + "\" SubNet=\"1\" UM=\"2\" Slot=\"" + QByteArray::number(s) + "\"/>";
            inner += "</HOME>";
        }
        inner += "</STREET>";
    }
    return inner;
}

// How many pages hold the whole of the rectangle's height; how many it
// reaches into.
struct Placement
{
    int holding = 0;
    int reaching = 0;
};

Placement PlacementOf(const Rect &frame, const std::vector<TableStrip> &pages)
{
    Placement placement;
    for (const TableStrip &page : pages) {
        if (page.top <= frame.top && frame.bottom <= page.bottom)
            ++placement.holding;
        if (frame.top < page.bottom && page.top < frame.bottom)
            ++placement.reaching;
    }
    return placement;
}

} // namespace

struct SplitCase
{
    const char *name;
    std::vector<TableStrip> bands;
    std::int32_t pageHeight;
    std::vector<TableStrip> pages;
};

void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageSplit : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(PageSplit, PutsWholeBandsOnPages)
{
    EXPECT_EQ(SplitIntoPages(GetParam().bands, GetParam().pageHeight), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, PageSplit,
    ::testing::Values(SplitCase{"AllOnOnePage", {{0, 40}, {42, 90}}, 100, {{0, 90}}},
                      SplitCase{"ExactlyAPage", {{0, 40}, {42, 100}}, 100, {{0, 100}}},
                      SplitCase{"NextBandStartsAPage", {{0, 40}, {42, 101}, {103, 150}}, 100, {{0, 40}, {42, 101}, {103, 150}}},
                      SplitCase{"PagesFillUp", {{0, 30}, {32, 60}, {62, 99}, {101, 130}, {132, 170}}, 100, {{0, 99}, {101, 170}}},
                      SplitCase{"ABandTallerThanAPage", {{0, 40}, {42, 150}}, 100, {}},
                      SplitCase{"NoBands", {}, 100, {}}),
    [](const ::testing::TestParamInfo<SplitCase> &p) { return std::string(p.param.name); });

TEST(PagedLayout, ASmallPointTakesOnePage)
{
    LoggedStructure s;
    s.Load(PointDocument("Центр", ManyStreets(3, 2, 2)));
    CPunct &point = s.Point(QStringLiteral("Центр"));
    SetLayoutMode(point, LayoutMode::Streets);
    const PagedLayout paged = LayOutForPages(point, 1100, 1600, 35);
    ASSERT_TRUE(paged.valid);
    EXPECT_TRUE(paged.readable);
    ASSERT_EQ(paged.pages.size(), 1u);
    EXPECT_EQ(paged.pages[0], (TableStrip{0, 1600}));
    EXPECT_GE(point.m_SizeLiftTab.cy, 35);
}

// In every mode a large point goes over several pages with tiles of at
// least the smallest size, and every frame (a street's band, or a
// controller group) lies whole on exactly one page.
class PagedModes : public ::testing::TestWithParam<LayoutMode>
{
};

TEST_P(PagedModes, EveryFrameLiesOnExactlyOnePage)
{
    LoggedStructure s;
    s.Load(PointDocument("Большой", ManyStreets(120, 6, 4)));
    CPunct &point = s.Point(QStringLiteral("Большой"));
    SetLayoutMode(point, GetParam());
    constexpr std::int32_t kSmallest = 35;
    s.ClearLog();
    const PagedLayout paged = LayOutForPages(point, 1100, 1600, kSmallest);
    ASSERT_TRUE(paged.valid);
    EXPECT_TRUE(paged.readable);
    EXPECT_GT(paged.pages.size(), 1u);
    // The log has the layout tried on one page and the one chosen, not
    // every step of the search between them.
    const QStringList laidOut = s.LogTexts().filter(QStringLiteral("aSizeWin"));
    EXPECT_EQ(laidOut.size(), 2) << laidOut.join(u'\n').toStdString();
    EXPECT_TRUE(laidOut.value(1).contains(QStringLiteral("(1100,%1)").arg(paged.height))) << laidOut.join(u'\n').toStdString();
    EXPECT_GE(std::min(point.m_SizeLiftTab.cx, point.m_SizeLiftTab.cy), kSmallest);
    // The mode is kept for the window.
    EXPECT_EQ(CurrentLayoutMode(point), GetParam());
    for (const TableStrip &page : paged.pages)
        EXPECT_LE(page.Height(), 1600);
    std::vector<Rect> frames;
    if (point.m_ByProvider) {
        for (const auto &[key, provider] : point.m_AllProvider.m_Providers)
            frames.push_back(provider->m_RectFrame);
    } else {
        for (CStreet *street : ChildrenAs<CStreet>(point))
            frames.push_back(street->m_RectFrame);
    }
    ASSERT_FALSE(frames.empty());
    for (const Rect &frame : frames) {
        const Placement placement = PlacementOf(frame, paged.pages);
        EXPECT_EQ(placement.holding, 1) << frame.top << ".." << frame.bottom;
        EXPECT_EQ(placement.reaching, 1) << frame.top << ".." << frame.bottom;
        // Every lift's tile lies within the table's width.
        EXPECT_LE(frame.right, 1100 + 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PagedModes,
                         ::testing::Values(LayoutMode::Streets, LayoutMode::TwoColumns, LayoutMode::Controller),
                         [](const ::testing::TestParamInfo<LayoutMode> &p) {
                             return p.param == LayoutMode::Streets      ? std::string("Streets")
                                    : p.param == LayoutMode::TwoColumns ? std::string("TwoColumns")
                                                                        : std::string("Controller");
                         });

// A street too long for one page at readable tiles: its tiles shrink until
// its band fits a page, rather than tearing it.
TEST(PagedLayout, ABandTooLongForAPageShrinksItsTiles)
{
    LoggedStructure s;
    s.Load(PointDocument("Длинная", ManyStreets(1, 400, 8)));
    CPunct &point = s.Point(QStringLiteral("Длинная"));
    SetLayoutMode(point, LayoutMode::Streets);
    const PagedLayout paged = LayOutForPages(point, 1100, 1600, 35);
    ASSERT_TRUE(paged.valid);
    EXPECT_FALSE(paged.readable);
    ASSERT_EQ(paged.pages.size(), 1u);
    const CStreet &street = **ChildrenAs<CStreet>(point).begin();
    EXPECT_EQ(PlacementOf(street.m_RectFrame, paged.pages).holding, 1);
    EXPECT_LT(point.m_SizeLiftTab.cy, 35);
}
