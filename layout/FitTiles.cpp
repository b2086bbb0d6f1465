// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/FitTiles.h"

#include "log/LogFile.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The upper bound for a tile's side, in the units of width and height.
constexpr std::int32_t kMaxTile = 128;
constexpr std::int32_t kMinTile = kSmallestTile;

std::int32_t CeilDiv(std::int32_t a, std::int32_t b)
{
    // For a non-negative a this rounds up: 7 by 3 gives 3.
    return a / b + (a % b > 0 ? 1 : 0);
}

std::int32_t EvenRows(std::int32_t cells, std::int32_t cols)
{
    std::int32_t rows = CeilDiv(cells, cols);
    // Rows come in pairs, a caption row and a tile row: 10 cells in 4 columns need 3 rows, made 4.
    return rows % 2 ? rows + 1 : rows;
}

// trunc(a / b) in real arithmetic; 0 when the divisor has become 0 (the
// search fails right after such a step).
std::int32_t TruncDiv(std::int32_t a, std::int32_t b)
{
    return b == 0 ? 0 : static_cast<std::int32_t>(std::trunc(static_cast<double>(a) / b));
}

std::int32_t Scale(std::int32_t value, double factor)
{
    // Truncates toward zero, like TruncDiv.
    return static_cast<std::int32_t>(std::trunc(value * factor));
}

class SearchTrace
{
public:
    // Writes nothing without a log; each line starts with the caller's prefix and the step number.
    SearchTrace(QStringView prefix, LogFile *log) : m_Prefix(prefix), m_pLog(log) {}

    // Lines 2, 4, 6, 8: the grid chosen by a step.
    void Grid(int step, const TileGrid &g) const
    {
        if (m_pLog)
            m_pLog->Write(QStringLiteral("%1 %2 m_SizeLiftTab(%3,%4) m_TotalCol=%5 m_TotalRow=%6")
                              .arg(m_Prefix)
                              .arg(step)
                              .arg(g.m_SizeLiftTab.cx)
                              .arg(g.m_SizeLiftTab.cy)
                              .arg(g.m_TotalCol)
                              .arg(g.m_TotalRow));
    }
    // Lines 3, 5, 7, 9: what the placement pass used.
    void Rows(int step, const TileGrid &g, std::int32_t used) const
    {
        if (m_pLog)
            m_pLog->Write(QStringLiteral("%1 %2 m_SizeLiftTab(%3,%4) m_TotalRow=%5 TotRow=%6")
                              .arg(m_Prefix)
                              .arg(step)
                              .arg(g.m_SizeLiftTab.cx)
                              .arg(g.m_SizeLiftTab.cy)
                              .arg(g.m_TotalRow)
                              .arg(used));
    }
    // Line 10 reads the same for every layout.
    void Grown(const TileGrid &g, std::int32_t used) const
    {
        if (m_pLog)
            m_pLog->Write(QStringLiteral("RePlaseTab10 m_SizeLiftTab(%1,%2) m_TotalRow=%3 TotRow=%4")
                              .arg(g.m_SizeLiftTab.cx)
                              .arg(g.m_SizeLiftTab.cy)
                              .arg(g.m_TotalRow)
                              .arg(used));
    }

private:
    QStringView m_Prefix;
    LogFile *m_pLog;
};

// Shrinks the tiles by rows/used so that `used` rows fit; steps 13 and 17.
void Shrink(TileGrid &g, std::int32_t width, std::int32_t height, std::int32_t used)
{
    // With 10 rows and 12 used the factor is 0.833, so tiles of 60x48 become 50x40.
    const double s = static_cast<double>(g.m_TotalRow) / used;
    g.m_SizeLiftTab.cx = Scale(g.m_SizeLiftTab.cx, s);
    g.m_SizeLiftTab.cy = Scale(g.m_SizeLiftTab.cy, s);
    // Truncation may still leave the used rows taller than the pane, so one pixel is taken off the
    // height.
    if (g.m_SizeLiftTab.cy * used > height)
        --g.m_SizeLiftTab.cy;
    g.m_TotalCol = TruncDiv(width, g.m_SizeLiftTab.cx);
    g.m_TotalRow = TruncDiv(height, g.m_SizeLiftTab.cy);
}

bool TooSmall(const TileGrid &g)
{
    return g.m_SizeLiftTab.cx < kMinTile || g.m_SizeLiftTab.cy < kMinTile;
}

// Rows are left over: only the height grows, up to the largest tile.
bool Grow(TileGrid &g, std::int32_t used, const std::function<int()> &pass, const SearchTrace &trace)
{
    // Tiles already at the largest height stay as they are, and the layout counts as valid.
    if (g.m_SizeLiftTab.cy >= kMaxTile)
        return true;
    // The leftover rows' height is shared among the used rows: 12 rows, 10 used and height 40 give
    // 8 more, so 48. Width and columns stay.
    const std::int32_t extra = (g.m_TotalRow - used) * g.m_SizeLiftTab.cy / used;
    if (extra <= 0)
        return true;
    g.m_TotalRow = used;
    g.m_SizeLiftTab.cy = std::min(g.m_SizeLiftTab.cy + extra, kMaxTile);
    // Recounted so that the final placement uses the grown grid.
    const int last = pass();
    trace.Grown(g, last + 1);
    return true;
}

bool Search(TileGrid &g, std::int32_t width, std::int32_t height, std::int32_t demand,
            const std::function<int()> &pass, const SearchTrace &trace)
{
    // Nothing to place is a valid layout with an empty tile.
    if (demand <= 0)
        return true;
    if (height <= 1 || width < 0)
        return false;

    // Each column of demand needs a caption cell and a tile cell.
    const std::int32_t cells = 2 * demand;
    // Columns are chosen so that columns over rows follow the pane's ratio: 800x600 and demand 30
    // give 60 cells, trunc(sqrt(80)) = 8 columns, 8 rows and tiles of 100x75.
    g.m_TotalCol = static_cast<std::int32_t>(std::trunc(std::sqrt(static_cast<double>(width) / height * cells)));
    if (g.m_TotalCol == 0)
        g.m_TotalCol = 1;
    g.m_TotalRow = EvenRows(cells, g.m_TotalCol);
    g.m_SizeLiftTab.cx = std::min(kMaxTile, width / g.m_TotalCol);
    g.m_SizeLiftTab.cy = std::min(kMaxTile, height / g.m_TotalRow);
    // A capped side leaves room, so the columns are recounted at the capped width.
    if (g.m_SizeLiftTab.cx == kMaxTile || g.m_SizeLiftTab.cy == kMaxTile) {
        g.m_TotalCol = TruncDiv(width, g.m_SizeLiftTab.cx);
        if (g.m_TotalCol > 0)
            g.m_TotalRow = EvenRows(cells, g.m_TotalCol);
    }
    trace.Grid(2, g);
    if (TooSmall(g))
        return false;

    std::int32_t used = pass() + 1;
    trace.Rows(3, g, used);
    // An exact fit ends the search; leftover rows grow the tiles, and too many rows shrink them.
    if (used == g.m_TotalRow)
        return true;
    if (used < g.m_TotalRow)
        return Grow(g, used, pass, trace);

    Shrink(g, width, height, used);
    trace.Grid(4, g);
    if (TooSmall(g))
        return false;
    used = pass() + 1;
    trace.Rows(5, g, used);
    if (used >= g.m_TotalRow)
        return true; // also when taller than the window: accepted

    // The shrink went too far: grow back half way. No minimum check here.
    const double grow = static_cast<double>(g.m_TotalRow) / used * 0.5 + 0.5;
    // The factor lies halfway between 1 and rows/used: 8 rows with 10 used give 0.9.
    g.m_SizeLiftTab.cx = Scale(g.m_SizeLiftTab.cx, grow);
    g.m_SizeLiftTab.cy = Scale(g.m_SizeLiftTab.cy, grow);
    if (g.m_SizeLiftTab.cy * used > height)
        --g.m_SizeLiftTab.cy;
    g.m_TotalCol = TruncDiv(width, g.m_SizeLiftTab.cx);
    g.m_TotalRow = TruncDiv(height, g.m_SizeLiftTab.cy);
    trace.Grid(6, g);
    used = pass() + 1;
    trace.Rows(7, g, used);
    if (used == g.m_TotalRow)
        return true;
    if (used < g.m_TotalRow)
        return Grow(g, used, pass, trace);

    Shrink(g, width, height, used);
    trace.Grid(8, g);
    if (TooSmall(g))
        return false;
    used = pass() + 1;
    trace.Rows(9, g, used);
    if (used >= g.m_TotalRow)
        return true;
    return Grow(g, used, pass, trace);
}

} // namespace

bool FitTiles(TileGrid &grid, std::int32_t width, std::int32_t height, std::int32_t demand,
              const std::function<int(PlacementPass)> &placementPass, QStringView prefix, LogFile *log)
{
    grid.m_Valid = false;
    grid.m_SizeLiftTab = {0, 0};
    // The grid of the last pass, which placed the tiles as they are left.
    std::optional<TileGrid> lastPassed;
    // Records the grid of every counting pass, since Shrink may change the grid after its last
    // pass before the search stops.
    const std::function<int()> countRows = [&] {
        lastPassed = grid;
        return placementPass(PlacementPass::CountRows);
    };
    grid.m_Valid = Search(grid, width, height, demand, countRows, SearchTrace(prefix, log));
    // The tiles are placed with the last counted grid, then the found grid, with its m_Valid, is
    // restored as the result; with no pass made, nothing is placed.
    if (lastPassed) {
        const TileGrid found = grid;
        grid = *lastPassed;
        placementPass(PlacementPass::PlaceTiles);
        grid = found;
    }
    return grid.m_Valid;
}

std::int32_t CaptionTiles(qsizetype characters)
{
    // 3.3 characters per tile, rounded half up: 7 characters give trunc(2.12+0.5) = 2.
    return static_cast<std::int32_t>(std::trunc(static_cast<double>(characters) / 3.3 + 0.50000001));
}
