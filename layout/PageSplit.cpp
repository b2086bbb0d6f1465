// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/PageSplit.h"

#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "layout/CStreet.h"

#include <algorithm>

std::vector<TableStrip> BandsOf(const CPunct &point)
{
    std::vector<TableStrip> frames;
    if (!point.m_Valid)
        return frames;
    if (point.m_ByProvider) {
        for (const auto &[key, provider] : point.m_AllProvider.m_Providers) {
            if (!provider->m_Lifts.empty())
                frames.push_back({provider->m_RectFrame.top, provider->m_RectFrame.bottom});
        }
    } else {
        for (const CStreet *street : ChildrenAs<CStreet>(point)) {
            // A street the layout did not place may keep a frame of an older one.
            bool gap = false;
            if (street->GetTileWidth(gap) > 0)
                frames.push_back({street->m_RectFrame.top, street->m_RectFrame.bottom});
        }
    }
    std::sort(frames.begin(), frames.end(), [](const TableStrip &a, const TableStrip &b) { return a.top < b.top; });
    std::vector<TableStrip> bands;
    for (const TableStrip &frame : frames) {
        if (!bands.empty() && frame.top < bands.back().bottom)
            bands.back().bottom = std::max(bands.back().bottom, frame.bottom);
        else
            bands.push_back(frame);
    }
    return bands;
}

std::vector<TableStrip> SplitIntoPages(const std::vector<TableStrip> &bands, std::int32_t pageHeight)
{
    std::vector<TableStrip> pages;
    for (const TableStrip &band : bands) {
        if (band.Height() > pageHeight)
            return {};
        if (!pages.empty() && band.bottom - pages.back().top <= pageHeight)
            pages.back().bottom = band.bottom;
        else
            pages.push_back(band);
    }
    return pages;
}

namespace {

// More pages than this are not looked for: the table would be unreadable
// long before.
constexpr std::int32_t kMostPages = 2000;

bool Readable(const CPunct &point, std::int32_t smallestTile)
{
    return point.m_Valid && std::min(point.m_SizeLiftTab.cx, point.m_SizeLiftTab.cy) >= smallestTile;
}

std::int32_t TallestBand(const CPunct &point)
{
    std::int32_t tallest = 0;
    for (const TableStrip &band : BandsOf(point))
        tallest = std::max(tallest, band.Height());
    return tallest;
}

// Restores the point's two-column mode when the paged layout ends.
class OneColumn
{
public:
    explicit OneColumn(CPunct &point) : m_Point(point), m_TwoCol(point.m_TwoCol) { point.m_TwoCol = false; }
    ~OneColumn() { m_Point.m_TwoCol = m_TwoCol; }
    OneColumn(const OneColumn &) = delete;
    OneColumn &operator=(const OneColumn &) = delete;

private:
    CPunct &m_Point;
    bool m_TwoCol;
};

// The search for the pages' layout lays the point out dozens of times; the
// log gets the layout chosen, not every try.
class QuietLayoutLog
{
public:
    explicit QuietLayoutLog(CPunct &point) : m_Root(dynamic_cast<CRoot *>(point.GetRoot()))
    {
        if (m_Root) {
            m_Log = m_Root->m_pLog;
            m_Root->m_pLog = nullptr;
        }
    }
    ~QuietLayoutLog() { Restore(); }
    QuietLayoutLog(const QuietLayoutLog &) = delete;
    QuietLayoutLog &operator=(const QuietLayoutLog &) = delete;

    void Restore()
    {
        if (m_Root)
            m_Root->m_pLog = m_Log;
        m_Root = nullptr;
    }

private:
    CRoot *m_Root;
    LogFile *m_Log = nullptr;
};

} // namespace

PagedLayout LayOutForPages(CPunct &point, std::int32_t width, std::int32_t pageHeight, std::int32_t smallestTile)
{
    PagedLayout paged;
    if (width <= 0 || pageHeight <= 0)
        return paged;
    if (point.RePlaseTab(width, pageHeight) && Readable(point, smallestTile)) {
        paged.valid = true;
        paged.readable = true;
        paged.height = pageHeight;
        paged.pages = {{0, pageHeight}};
        return paged;
    }
    const OneColumn oneColumn(point);
    QuietLayoutLog quiet(point);
    // A taller table gets larger tiles: the shortest one whose tiles are
    // large enough, by bisection (the layout is not quite monotonic, so
    // the bounds are checked, not assumed).
    const std::int32_t tallest = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{pageHeight} * kMostPages, std::int64_t{100'000'000}));
    std::int32_t height = tallest;
    if (point.RePlaseTab(width, tallest) && Readable(point, smallestTile)) {
        std::int32_t low = pageHeight; // not readable
        std::int32_t high = tallest;   // readable
        while (high - low > 1) {
            const std::int32_t middle = low + (high - low) / 2;
            (point.RePlaseTab(width, middle) && Readable(point, smallestTile) ? high : low) = middle;
        }
        height = high;
    }
    const auto fitsPages = [&](std::int32_t h) { return point.RePlaseTab(width, h) && TallestBand(point) <= pageHeight; };
    paged.readable = fitsPages(height) && Readable(point, smallestTile);
    if (!paged.readable) {
        // Smaller tiles until the largest band fits a page: the largest
        // height at which it does.
        std::int32_t low = pageHeight;
        if (!fitsPages(low))
            return paged;
        std::int32_t high = height;
        while (high - low > 1) {
            const std::int32_t middle = low + (high - low) / 2;
            (fitsPages(middle) ? low : high) = middle;
        }
        height = low;
        fitsPages(height);
    }
    quiet.Restore();
    point.RePlaseTab(width, height);
    paged.pages = SplitIntoPages(BandsOf(point), pageHeight);
    paged.valid = point.m_Valid && !paged.pages.empty();
    paged.height = height;
    return paged;
}
