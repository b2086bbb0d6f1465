// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/CPunct.h"

#include "layout/CHome.h"
#include "layout/CLift.h"
#include "layout/CRoot.h"
#include "layout/CStreet.h"
#include "layout/FitTiles.h"
#include "layout/OrderSort.h"
#include "log/LogFile.h"
#include "model/NodeKind.h"

#include <algorithm>

CPunct::CPunct(CNodeTreeB *parent)
    : CPunctB(parent)
{
}

CPunct::~CPunct() = default;

// The base builds this point's streets through this override, so they carry the label and
// rectangles that the placement and hit tests here read and write.
std::unique_ptr<CStreetB> CPunct::CreateStreet()
{
    return std::make_unique<CStreet>(this);
}

// Climbs to the tree's root; the cast yields null when the root is not a CRoot, and callers then
// skip logging.
LogFile *CPunct::LayoutLog()
{
    auto *root = dynamic_cast<CRoot *>(GetRoot());
    return root ? root->m_pLog : nullptr;
}

bool CPunct::RePlaseTab(std::int32_t width, std::int32_t height)
{
    // By controller the AllProvider does the layout and its tile size is copied here, so whoever
    // reads this point's TileGrid sees the size of the mode in use.
    if (m_ByProvider) {
        m_Valid = m_AllProvider.RePlaseTab(width, height);
        m_SizeLiftTab = m_AllProvider.m_SizeLiftTab;
        return m_Valid;
    }
    // PlaceInTwoColumns calls back into this method with m_TwoColPass set, so that inner call
    // falls through to the one-column fit below instead of recursing again.
    if (m_TwoCol && !m_TwoColPass)
        return PlaceInTwoColumns(width, height);

    LogFile *log = LayoutLog();
    if (log) {
        log->Write(QString());
        log->Write(QStringLiteral("RePlaseTab 1 aSizeWin (%1,%2) ").arg(width).arg(height) + m_Name);
    }
    m_Valid = false;
    // Demand is the band width all streets would need side by side: each street's tile width plus
    // its gap column. A street whose houses hold 2 and 3 lifts adds (2+1)+(3+1)=7, plus 1 for the
    // gap, so 8.
    std::int32_t demand = 0;
    for (CStreet *street : ChildrenAs<CStreet>(*this)) {
        bool gap = false;
        demand += street->GetTileWidth(gap);
        if (gap)
            ++demand;
    }
    // FitTiles searches the tile size by calling PlaceStreets in its counting pass, then places
    // the tiles once with the grid it last counted.
    return FitTiles(*this, width, height, demand, [this](PlacementPass pass) { return PlaceStreets(pass); }, u"RePlaseTab", log);
}

bool CPunct::PlaceInTwoColumns(std::int32_t width, std::int32_t height)
{
    m_TwoColPass = true;
    // The inner layout gets half the width and 1.95 times the height, so its lower part can be
    // moved beside the upper part; the 64-bit product keeps large heights from overflowing. A
    // height of 600 gives 1170.
    const auto innerHeight = static_cast<std::int32_t>(static_cast<std::int64_t>(height) * 1950 / 1000);
    const bool ok = RePlaseTab(width / 2, innerHeight);
    if (ok) {
        // A measuring arrangement tells where the right column would end; when that is below the
        // pane the tiles are shrunk until both columns fit.
        if (ArrangeColumns(0, height) > height)
            FitArrangedColumns(width / 2, innerHeight, height);
        // FitArrangedColumns clears m_Valid when no tile fits, and the streets then stay where
        // they are.
        if (m_Valid)
            ArrangeColumns(width / 2, height);
    }
    // Cleared on the way out so the next call starts a fresh two-column layout.
    m_TwoColPass = false;
    return m_Valid;
}

std::int32_t CPunct::ArrangeColumns(std::int32_t dx, std::int32_t height)
{
    // Streets reaching below the bottom edge move, as a second column, to
    // the top of the right half (by dx; with dx 0 nothing moves and only the
    // bottom of the arrangement is measured).
    std::int32_t limit = height;
    std::int32_t bottom = 0;
    bool first = true;
    for (CStreet *street : ChildrenAs<CStreet>(*this)) {
        if (street->m_RectFrame.bottom <= limit) {
            bottom = std::max(bottom, street->m_RectFrame.bottom);
            continue;
        }
        // The first street past the edge fixes one shift for itself and every later street, so the
        // moved bands keep their spacing. The 4 undoes the caption offset PlaceStreets adds: with
        // tile height 40 a frame top of 604 begins caption row 15, limit becomes 600, and the
        // moved frame's top lands at 4.
        if (first) {
            limit = street->m_RectFrame.top - 4;
            first = false;
        }
        // Streets past the edge are measured as they will stand after the shift.
        bottom = std::max(bottom, street->m_RectFrame.bottom - limit);
        if (dx == 0)
            continue;
        // Caption, frame, house cells and lift tiles all move by the same offset, since HitTest
        // and HitTestStreet read every one of them.
        street->m_RectFrame.Offset(dx, -limit);
        street->m_RectName.Offset(dx, -limit);
        for (CHome *home : ChildrenAs<CHome>(*street)) {
            home->m_Rect.Offset(dx, -limit);
            for (CLift *lift : ChildrenAs<CLift>(*home))
                lift->m_Rect.Offset(dx, -limit);
        }
    }
    return bottom;
}

void CPunct::FitArrangedColumns(std::int32_t innerWidth, std::int32_t innerHeight, std::int32_t height)
{
    // The arranged right column would end below the pane: look for the
    // largest tile, of the found tile's proportions, with which both columns
    // fit, by bisection on the tile height. Every try is logged.
    LogFile *log = LayoutLog();
    // The one-column search result gives the proportions every try keeps.
    const Size found = m_SizeLiftTab;
    if (found.cx <= 0 || found.cy <= 0)
        return;
    // A grid for one tile height: the width keeps the found ratio in 64-bit arithmetic, so found
    // 60x40 and height 30 give 45x30; columns come from the half width and rows from the tall
    // inner height.
    const auto gridFor = [&](std::int32_t tileH) {
        TileGrid g;
        g.m_Valid = true;
        g.m_SizeLiftTab = {static_cast<std::int32_t>(static_cast<std::int64_t>(found.cx) * tileH / found.cy), tileH};
        g.m_TotalCol = g.m_SizeLiftTab.cx > 0 ? innerWidth / g.m_SizeLiftTab.cx : 0;
        g.m_TotalRow = innerHeight / tileH;
        return g;
    };
    // Each try overwrites this point's own grid, because PlaceStreets reads its tile size and
    // columns from there; the counting pass still writes street frames and house cells, which the
    // measuring arrangement then reads.
    const auto fits = [&](std::int32_t tileH) {
        static_cast<TileGrid &>(*this) = gridFor(tileH);
        if (m_SizeLiftTab.cx < kSmallestTile || m_TotalCol <= 0)
            return false;
        const int used = PlaceStreets(PlacementPass::CountRows) + 1;
        const std::int32_t bottom = ArrangeColumns(0, height);
        if (log)
            log->Write(QStringLiteral("RePlaseTab11 m_SizeLiftTab(%1,%2) m_TotalCol=%3 TotRow=%4 Bottom=%5")
                           .arg(m_SizeLiftTab.cx)
                           .arg(m_SizeLiftTab.cy)
                           .arg(m_TotalCol)
                           .arg(used)
                           .arg(bottom));
        return bottom <= height;
    };
    // fits(low) holds (or low is below the smallest tile); fits(high) does not.
    std::int32_t low = kSmallestTile - 1;
    std::int32_t high = found.cy;
    // Each try halves the range between a fitting and a failing height, so about log2 of the found
    // height tries are made, and low ends as the largest fitting height.
    while (high - low > 1) {
        const std::int32_t middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    // Nothing from the smallest tile up fits: the grid goes back to the found proportions, at
    // least 1 high so gridFor does not divide by zero, and the layout is marked invalid.
    if (low < kSmallestTile) {
        static_cast<TileGrid &>(*this) = gridFor(std::max(found.cy, 1));
        m_Valid = false;
    } else {
        // The tries only counted rows, so the lift tiles are placed once more with the chosen
        // height.
        static_cast<TileGrid &>(*this) = gridFor(low);
        PlaceStreets(PlacementPass::PlaceTiles);
    }
    if (log)
        log->Write(QStringLiteral("RePlaseTab12 m_SizeLiftTab(%1,%2) m_TotalCol=%3 m_TotalRow=%4 m_Valid=%5")
                       .arg(m_SizeLiftTab.cx)
                       .arg(m_SizeLiftTab.cy)
                       .arg(m_TotalCol)
                       .arg(m_TotalRow)
                       .arg(m_Valid ? 1 : 0));
}

int CPunct::PlaceStreets(PlacementPass pass)
{
    // The counting pass still writes street captions, frames and house cells; only the lift tiles
    // are left as they are.
    const bool placeTiles = pass == PlacementPass::PlaceTiles;
    const std::int32_t tileW = m_SizeLiftTab.cx;
    const std::int32_t tileH = m_SizeLiftTab.cy;
    // Set on each pass, so the view refits house labels after any new placement.
    m_FitLabels = true;
    // Row 0 is the first band's caption row; each band puts its caption on the row above its first
    // tile row.
    std::int32_t row = 1;
    std::int32_t next = 0; // first free column of the current band
    std::int32_t col = 0;  // column of the next cell
    bool prevWrapped = false;
    bool prevGap = false;
    CStreet *prev = nullptr;

    // A band's last frame drops its gap column and reaches 2 pixels further.
    auto closeBand = [&] {
        if (!prev)
            return;
        if (!prevWrapped && prevGap)
            prev->m_RectFrame.right -= tileW;
        prev->m_RectFrame.right += 2;
    };

    for (CStreet *s : ChildrenAs<CStreet>(*this)) {
        bool gap = false;
        const std::int32_t w = s->GetTileWidth(gap);
        if (w == 0)
            continue;
        s->m_RectFrame = {};
        // A new band starts when the street does not fit in the columns left in this one, or when
        // the previous street wrapped; skipping two rows leaves one for the new caption. The next
        // > 0 test lets a street wider than the grid still start a band, and its tiles then wrap.
        if ((next > 0 && next + w > m_TotalCol) || prevWrapped) {
            next = 0;
            row += 2;
            col = 0;
            closeBand();
        } else if (prev && prevGap) {
            prev->m_RectName.right += tileW; // the caption reaches over the gap column
        }
        const std::int32_t captionRow = row - 1;
        const std::int32_t start = next;
        // With tiles 50x40, start 0, width 8 and row 1, the caption is {1, 4, 398, 40}.
        s->m_RectName = {start * tileW + 1, captionRow * tileH + 4, (start + w) * tileW - 2, row * tileH};

        for (CHome *h : ChildrenAs<CHome>(*s)) {
            if (h->m_Children.empty())
                continue;
            // A house cell never takes the last column of a row.
            std::int32_t c = col;
            if (col + 1 >= m_TotalCol) {
                c = 0;
                ++row;
            }
            h->m_Rect = {c * tileW + 1, row * tileH, (c + 1) * tileW, (row + 1) * tileH};
            col = c + 1;
            // Touches every lift rectangle of the house before the writing loop; the counting pass
            // writes none, so it skips this.
            if (placeTiles) {
                for (const CLift *l : ChildrenAs<CLift>(*h))
                    PrefetchRect(*l);
            }
            for (CLift *l : ChildrenAs<CLift>(*h)) {
                c = col;
                // A full row sends the next lift tile to column 0 of the next row, which makes the
                // street take more than one row.
                if (col >= m_TotalCol) {
                    c = 0;
                    ++row;
                }
                if (placeTiles)
                    l->m_Rect = {c * tileW, row * tileH, (c + 1) * tileW, (row + 1) * tileH};
                col = c + 1;
            }
        }

        std::int32_t right;
        // The street stayed on one tile row, so the next one may join the band after it and its
        // gap column. A wrapped street's frame spans the grid's width and forces a new band.
        if (row == captionRow + 1) {
            next = start + w + (gap ? 1 : 0);
            col = next;
            prevWrapped = false;
            right = next;
        } else {
            prevWrapped = true;
            right = m_TotalCol;
        }
        prevGap = gap;
        // From the caption top to 2 pixels under the last tile row; for the caption above, with a
        // gap, right is 9 tiles, giving {0, 4, 450, 82}, and closeBand takes the gap back if the
        // street ends its band.
        s->m_RectFrame = {start * tileW, captionRow * tileH + 4, right * tileW, (row + 1) * tileH + 2};
        prev = s;
    }
    closeBand();
    // The last row's index; callers add 1 for the row count.
    return row;
}

void CPunct::ApplyTreeOrder(const TreeOrderSource &tree)
{
    // Streets follow the tree first, then each street orders its own houses and lifts.
    FollowTreeOrder<CStreet>(tree, m_TreeItem, *this, NodeKind::Street,
                             [&](CStreet &street, TreeItemHandle) { street.ApplyTreeOrder(tree); });
}

CNodeTreeB *CPunct::HitTest(std::int32_t x, std::int32_t y, Rect *rect) const
{
    // Without a valid layout nothing answers, whatever the rectangles hold.
    if (!m_Valid)
        return nullptr;
    auto found = [&](CNodeTreeB *node, const Rect &r) {
        if (rect)
            *rect = r;
        return node;
    };
    if (m_ByProvider) {
        // A group's frame is tested first, so only the lifts of a group under the point are tried;
        // groups are visited in key order and the first match wins.
        for (const auto &[key, provider] : m_AllProvider.m_Providers) {
            if (!provider->m_RectFrame.Contains(x, y))
                continue;
            for (CLift *lift : provider->m_Lifts) {
                if (lift->m_Rect.Contains(x, y))
                    return found(lift, lift->m_Rect);
            }
        }
        return nullptr;
    }
    // Within each street the caption is tried, then each house cell followed by its lift tiles;
    // the first containing rectangle is returned.
    for (CStreet *street : ChildrenAs<CStreet>(*this)) {
        if (street->m_RectName.Contains(x, y))
            return found(street, street->m_RectName);
        for (CHome *home : ChildrenAs<CHome>(*street)) {
            if (home->m_Rect.Contains(x, y))
                return found(home, home->m_Rect);
            for (CLift *lift : ChildrenAs<CLift>(*home)) {
                if (lift->m_Rect.Contains(x, y))
                    return found(lift, lift->m_Rect);
            }
        }
    }
    return nullptr;
}

CStreet *CPunct::HitTestStreet(std::int32_t x, std::int32_t y) const
{
    // The frame covers the caption and all tile rows, so empty cells within it still count as the
    // street.
    if (!m_Valid || m_ByProvider)
        return nullptr;
    for (CStreet *street : ChildrenAs<CStreet>(*this)) {
        if (street->m_RectFrame.Contains(x, y))
            return street;
    }
    return nullptr;
}

const Provider *CPunct::HitTestProvider(std::int32_t x, std::int32_t y) const
{
    if (!m_Valid || !m_ByProvider)
        return nullptr;
    for (const auto &[key, provider] : m_AllProvider.m_Providers) {
        if (provider->m_RectFrame.Contains(x, y))
            return provider.get();
    }
    return nullptr;
}
