// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/RowCompositor.h"

#include "views/PixelRows.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <numeric>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

// Fills a row of a band's line: most are short, a tile's width.
void FillRow(QRgb *to, QRgb colour, std::size_t count)
{
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    for (; count >= 4; count -= 4, to += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to), four);
#endif
    std::fill_n(to, count, colour);
}

// Sorts column ranges [first, second) and joins those that overlap or touch.
// They mostly come as two runs already in order, the second from `split`
// (a row's fills are made from left to right): then merging them will do.
void MergeSpans(std::vector<std::pair<int, int>> &spans, std::size_t split, std::vector<std::pair<int, int>> &scratch)
{
    if (spans.empty())
        return;
    const auto middle = spans.begin() + std::ptrdiff_t(split);
    if (!std::is_sorted(spans.begin(), middle) || !std::is_sorted(middle, spans.end())) {
        std::sort(spans.begin(), spans.end());
    } else if (split > 0 && split < spans.size() && spans[split] < spans[split - 1]) {
        scratch.clear();
        std::merge(spans.begin(), middle, middle, spans.end(), std::back_inserter(scratch));
        spans.swap(scratch);
    }
    std::size_t merged = 0;
    for (std::size_t k = 1; k < spans.size(); ++k) {
        if (spans[k].first <= spans[merged].second)
            spans[merged].second = std::max(spans[merged].second, spans[k].second);
        else
            spans[++merged] = spans[k];
    }
    spans.resize(merged + 1);
}

// The first of the sorted spans that ends after column x, looked for from
// `hint` by steps, or by halving when it lies far away.
std::size_t FirstSpanEndingAfter(const std::vector<std::pair<int, int>> &spans, int x, std::size_t hint)
{
    constexpr int kSteps = 4;
    std::size_t i = std::min(hint, spans.size());
    for (int step = 0; step < kSteps; ++step) {
        if (i < spans.size() && spans[i].second <= x)
            ++i;
        else if (i > 0 && spans[i - 1].second > x)
            --i;
        else
            return i;
    }
    return std::size_t(std::lower_bound(spans.begin(), spans.end(), x,
                                        [](const std::pair<int, int> &span, int at) { return span.second <= at; })
                       - spans.begin());
}

// Each 8-bit channel of x times a / 255, rounded as Qt's raster engine does,
// so that a blended glyph gives the pixels Qt's would.
inline QRgb ByteMul(QRgb x, unsigned a)
{
    quint32 t = (x & 0xff00ffU) * a;
    t = ((t + ((t >> 8) & 0xff00ffU) + 0x800080U) >> 8) & 0xff00ffU;
    quint32 u = ((x >> 8) & 0xff00ffU) * a;
    u = (u + ((u >> 8) & 0xff00ffU) + 0x800080U) & 0xff00ff00U;
    return u | t;
}

// Black over the pixels by the coverage, as Qt blends a gray glyph. Without
// a branch: the rounding keeps a pixel whole at no coverage and makes it
// black at full coverage, and a glyph's coverage mixes all three.
inline void BlendBlack(QRgb *pixel, const unsigned char *coverage, int count)
{
    for (int x = 0; x < count; ++x) {
        const unsigned a = coverage[x];
        pixel[x] = (QRgb(a) << 24) + ByteMul(pixel[x], 255 - a);
    }
}

// The coverage of what is seen of a glyph in one row of the image.
inline const unsigned char *SeenCoverage(const RowCompositor::Glyph &glyph, int row)
{
    return glyph.coverage + std::size_t(row - glyph.ink.top()) * std::size_t(glyph.ink.width())
        + std::size_t(glyph.seen.left() - glyph.ink.left());
}

// Indexes of the items by their first row, those of a row in their order:
// counted over the rows they reach rather than sorted.
template <typename Item, typename FirstRow>
void OrderByFirstRow(const std::vector<Item> &items, FirstRow firstRowOf, int firstRow, std::size_t rows,
                     std::vector<std::uint32_t> &counts, std::vector<std::uint32_t> &order)
{
    counts.assign(rows + 1, 0);
    for (const Item &item : items)
        ++counts[std::size_t(firstRowOf(item) - firstRow)];
    std::exclusive_scan(counts.begin(), counts.end(), counts.begin(), 0U);
    order.resize(items.size());
    for (std::uint32_t i = 0; i < items.size(); ++i)
        order[counts[std::size_t(firstRowOf(items[i]) - firstRow)]++] = i;
}

} // namespace

void RowCompositor::Write(unsigned char *bits, std::ptrdiff_t bytesPerLine, int width, const std::vector<Fill> &fills,
                          const std::vector<Glyph> &glyphs)
{
    if (fills.empty() && glyphs.empty())
        return;
    int firstRow = INT_MAX;
    int lastRow = INT_MIN;
    for (const Fill &fill : fills) {
        firstRow = std::min(firstRow, fill.pixels.top());
        lastRow = std::max(lastRow, fill.pixels.bottom());
    }
    for (const Glyph &glyph : glyphs) {
        firstRow = std::min(firstRow, glyph.seen.top());
        lastRow = std::max(lastRow, glyph.seen.bottom());
    }
    const auto rowIndex = [firstRow](int y) { return std::size_t(y - firstRow); };
    const std::size_t rows = rowIndex(lastRow) + 1;
    OrderByFirstRow(fills, [](const Fill &f) { return f.pixels.top(); }, firstRow, rows, m_FirstOfRow, m_FillsByTop);
    OrderByFirstRow(glyphs, [](const Glyph &g) { return g.seen.top(); }, firstRow, rows, m_FirstOfRow,
                    m_GlyphsByTop);
    // The rows where what covers a row changes.
    m_ChangesAt.assign(rows + 1, 0);
    for (const Fill &fill : fills) {
        m_ChangesAt[rowIndex(fill.pixels.top())] = 1;
        m_ChangesAt[rowIndex(fill.pixels.bottom()) + 1] = 1;
    }
    m_Edges.clear();
    for (std::size_t y = 0; y <= rows; ++y)
        if (m_ChangesAt[y])
            m_Edges.push_back(firstRow + int(y));
    m_Composed.assign(rows, 0);

    // The line keeps the last band's row: only where a fill starts or ends
    // is it composed again, from the fills covering it, in their order.
    m_Line.resize(std::size_t(width));
    m_Covering.clear();
    m_Crossing.clear();
    const auto columns = [&](std::uint32_t i) {
        return std::pair(fills[i].pixels.left(), fills[i].pixels.right() + 1);
    };
    const bool streamed = StreamedPast(rows * std::size_t(bytesPerLine));
    std::size_t nextFill = 0;
    std::size_t nextGlyph = 0;
    const auto rowAt = [&](int y) { return reinterpret_cast<QRgb *>(bits + y * bytesPerLine); };
    for (std::size_t e = 0; e + 1 < m_Edges.size(); ++e) {
        const int top = m_Edges[e];
        const int end = m_Edges[e + 1];
        m_Changed.clear();
        std::erase_if(m_Covering, [&](std::uint32_t i) {
            if (fills[i].pixels.bottom() >= top)
                return false;
            m_Changed.push_back(columns(i));
            return true;
        });
        const std::size_t ended = m_Changed.size();
        for (; nextFill < m_FillsByTop.size() && fills[m_FillsByTop[nextFill]].pixels.top() <= top; ++nextFill) {
            const std::uint32_t i = m_FillsByTop[nextFill];
            m_Covering.insert(std::upper_bound(m_Covering.begin(), m_Covering.end(), i), i);
            m_Changed.push_back(columns(i));
        }
        if (m_Covering.empty())
            continue;
        MergeSpans(m_Changed, ended, m_Scratch);
        // Each changed column takes the colour of the last fill covering it:
        // the fills are taken from the last, and what one covers is no
        // longer looked at, so a column is composed once however many fills
        // lie on it. Done columns stay in the list as empty spans, which
        // keeps it sorted for the search.
        int left = width;
        int right = -1;
        int undecided = 0;
        for (const auto &[from, to] : m_Changed)
            undecided += to - from;
        const int changedFrom = m_Changed.front().first;
        const int changedTo = m_Changed.back().second;
        std::size_t hint = m_Changed.size();
        for (auto it = m_Covering.rbegin(); it != m_Covering.rend(); ++it) {
            const auto [from, to] = columns(*it);
            left = std::min(left, from);
            right = std::max(right, to - 1);
            if (undecided == 0 || to <= changedFrom || from >= changedTo)
                continue;
            hint = FirstSpanEndingAfter(m_Changed, from, hint);
            for (std::size_t part = hint; part < m_Changed.size() && m_Changed[part].first < to; ++part) {
                auto &[first, second] = m_Changed[part];
                const int start = std::max(from, first);
                const int stop = std::min(to, second);
                if (start >= stop)
                    continue;
                FillRow(m_Line.data() + start, fills[*it].colour, std::size_t(stop - start));
                undecided -= stop - start;
                if (start == first && stop == second) {
                    first = second;
                } else if (start == first) {
                    first = stop;
                } else if (stop == second) {
                    second = start;
                } else {
                    // A fill inside the span splits it.
                    const int after = second;
                    second = start;
                    m_Changed.insert(m_Changed.begin() + std::ptrdiff_t(part) + 1, {stop, after});
                    ++part;
                }
            }
        }
        // What the band's fills cover: mostly one span, under a background.
        m_Spans.clear();
        const bool oneSpan = std::any_of(m_Covering.begin(), m_Covering.end(), [&](std::uint32_t i) {
            return fills[i].pixels.left() == left && fills[i].pixels.right() == right;
        });
        if (oneSpan) {
            m_Spans.emplace_back(left, right + 1);
        } else {
            for (std::uint32_t i : m_Covering)
                m_Spans.push_back(columns(i));
            MergeSpans(m_Spans, m_Spans.size(), m_Scratch);
        }
        std::fill(m_Composed.begin() + std::ptrdiff_t(rowIndex(top)), m_Composed.begin() + std::ptrdiff_t(rowIndex(end)),
                  1);
        for (int y = top; y < end;) {
            // The glyphs crossing this row, kept in their order: those that
            // start here are merged in.
            const std::size_t kept = m_Crossing.size();
            for (; nextGlyph < m_GlyphsByTop.size() && glyphs[m_GlyphsByTop[nextGlyph]].seen.top() <= y; ++nextGlyph)
                m_Crossing.push_back(m_GlyphsByTop[nextGlyph]);
            if (m_Crossing.size() > kept) {
                const auto middle = m_Crossing.begin() + std::ptrdiff_t(kept);
                std::sort(middle, m_Crossing.end());
                if (kept > 0 && m_Crossing[kept] < m_Crossing[kept - 1]) {
                    m_Merged.clear();
                    std::merge(m_Crossing.begin(), middle, middle, m_Crossing.end(), std::back_inserter(m_Merged));
                    m_Crossing.swap(m_Merged);
                }
            }
            std::erase_if(m_Crossing, [&](std::uint32_t g) { return glyphs[g].seen.bottom() < y; });
            if (!m_Crossing.empty()) {
                WriteRowWithGlyphs(glyphs, y, rowAt(y), streamed);
                ++y;
                continue;
            }
            // Until the next glyph starts, the rows are the line.
            const int plain = nextGlyph < m_GlyphsByTop.size()
                ? std::min(end, glyphs[m_GlyphsByTop[nextGlyph]].seen.top())
                : end;
            for (; y < plain; ++y) {
                QRgb *row = rowAt(y);
                for (const auto &[from, to] : m_Spans)
                    WriteRow(row + from, m_Line.data() + from, std::size_t(to - from), streamed);
            }
        }
    }
    FinishStreamedRows();
    // Glyphs over rows no fill reached go straight onto the image.
    for (const Glyph &glyph : glyphs) {
        for (int y = glyph.seen.top(); y <= glyph.seen.bottom(); ++y)
            if (!m_Composed[rowIndex(y)])
                BlendBlack(rowAt(y) + glyph.seen.left(), SeenCoverage(glyph, y), glyph.seen.width());
    }
}

void RowCompositor::WriteRowWithGlyphs(const std::vector<Glyph> &glyphs, int row, QRgb *imageRow, bool streamed)
{
    const auto insideASpan = [this, &glyphs](std::uint32_t g) {
        const QRect &seen = glyphs[g].seen;
        auto span = std::upper_bound(m_Spans.begin(), m_Spans.end(), seen.left(),
                                     [](int x, const std::pair<int, int> &s) { return x < s.first; });
        return span != m_Spans.begin() && (--span)->second > seen.right();
    };
    // Where a glyph reaches past the written columns, the row is written
    // first and every glyph goes onto the image row after it, in order: a
    // later glyph lies over an earlier one. It seldom happens.
    if (!std::all_of(m_Crossing.begin(), m_Crossing.end(), insideASpan)) {
        for (const auto &[from, to] : m_Spans)
            WriteRow(imageRow + from, m_Line.data() + from, std::size_t(to - from), streamed);
        for (std::uint32_t g : m_Crossing) {
            const Glyph &glyph = glyphs[g];
            BlendBlack(imageRow + glyph.seen.left(), SeenCoverage(glyph, row), glyph.seen.width());
        }
        return;
    }
    // The row is composed apart from the line, which stays the band's: a
    // copy in the cache costs less than keeping what each glyph covered.
    m_Row.resize(m_Line.size());
    for (const auto &[from, to] : m_Spans)
        std::memcpy(m_Row.data() + from, m_Line.data() + from, std::size_t(to - from) * sizeof(QRgb));
    for (std::uint32_t g : m_Crossing) {
        const Glyph &glyph = glyphs[g];
        BlendBlack(m_Row.data() + glyph.seen.left(), SeenCoverage(glyph, row), glyph.seen.width());
    }
    for (const auto &[from, to] : m_Spans)
        WriteRow(imageRow + from, m_Row.data() + from, std::size_t(to - from), streamed);
}
