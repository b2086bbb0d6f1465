// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/TablePainter.h"

#include "layout/CHome.h"
#include "layout/CLift.h"
#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "layout/CStreet.h"
#include "model/Prefetch.h"
#include "views/HomeLabelFitting.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Whatever does not fit its rectangle ends in an ellipsis: a hard cut can
// leave a house number that reads as another («Корпус 12» as «пус 1»).
// Every text lies inside its frame, which is already filled with the text
// background colour, so it is drawn over it rather than on a cell of its
// own: the pixels are the same, except that in a low cell the second line no
// longer erases the first one's descenders («стр» read «стп»).
constexpr unsigned kText = TextFlags::SingleLine | TextFlags::EndEllipsis | TextFlags::Transparent;
constexpr unsigned kCaption = kText | TextFlags::VCenter | TextFlags::Left;
constexpr unsigned kOneLine = kText | TextFlags::VCenter | TextFlags::Right;
constexpr unsigned kFirstLine = kText | TextFlags::Right;
constexpr unsigned kSecondLine = kText | TextFlags::Bottom | TextFlags::Right;
constexpr unsigned kSecondLineOver = kText | TextFlags::Bottom | TextFlags::Left;

// Labels of up to this many characters that fit on one line use the large font.
constexpr qsizetype kShortLabel = 3;

Rect Inset(const Rect &r, int by)
{
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

Rect Intersection(const Rect &a, const Rect &b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// A caption's rectangle can reach past its frame and the window: it is seen
// only inside its frame's border and the client area, never over another
// street.
void PaintCaption(DrawingSurface &surface, const QString &caption, const Rect &name, const Rect &frame,
                  const Rect &client)
{
    surface.DrawText(caption, name, kCaption, Intersection(Inset(frame, TablePainter::kFramePenWidth), client));
}

void PaintTile(DrawingSurface &surface, const CLift &lift)
{
    surface.FillRect(Inset(lift.m_Rect, 1), TablePainter::kTileGrey);
}

void PaintFrame(DrawingSurface &surface, const Rect &frame, Colour fill)
{
    surface.RoundRect(frame, TablePainter::kFrameCorner, TablePainter::kFrameCorner, fill,
                      TablePainter::kFramePenWidth, TablePainter::kFramePen);
    surface.SetTextBackground(fill);
}

bool Meets(const Rect &a, const Rect &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A frame's pen and a caption's glyphs may reach a little past its rectangle.
Rect Grown(const Rect &r)
{
    return {r.left - TablePainter::kFramePenWidth, r.top - TablePainter::kFramePenWidth,
            r.right + TablePainter::kFramePenWidth, r.bottom + TablePainter::kFramePenWidth};
}

void PaintByController(const CPunct &point, DrawingSurface &surface, const FontSpec &large, const Rect &client,
                       const Rect &exposed)
{
    surface.SelectFont(large);
    for (const auto &[key, provider] : point.m_AllProvider.m_Providers) {
        if (!Meets(Grown(provider->m_RectFrame), exposed))
            continue;
        PaintFrame(surface, provider->m_RectFrame, provider->m_Color);
        PaintCaption(surface, provider->GetName(), provider->m_RectName, provider->m_RectFrame, client);
        constexpr std::size_t kAhead = 8;
        const std::vector<CLift *> &lifts = provider->m_Lifts;
        for (std::size_t i = 0; i < std::min(kAhead, lifts.size()); ++i)
            PrefetchRect(*lifts[i]);
        for (std::size_t i = 0; i < lifts.size(); ++i) {
            if (i + kAhead < lifts.size())
                PrefetchRect(*lifts[i + kAhead]);
            PaintTile(surface, *lifts[i]);
        }
    }
}

// A short single line takes the large font only when it fits the cell in it:
// drawn wider than the cell, it would lose its first characters.
bool FitsInTheLargeFont(const CHome &home, DrawingSurface &surface, const FontSpec &large, const FontSpec &small)
{
    if (!home.m_Line2.isEmpty() || home.m_Line1.size() > kShortLabel)
        return false;
    surface.SelectFont(large);
    const bool fits = surface.TextWidth(home.m_Line1) <= home.m_Rect.right - home.m_Rect.left;
    surface.SelectFont(small);
    return fits;
}

// `seen` is what the window shows. The first cell of a row starts on its
// frame's border; its glyphs, drawn over the border, leave it whole.
void PaintHomeLabel(const CHome &home, DrawingSurface &surface, const FontSpec &large, const FontSpec &small,
                    const Rect &seen)
{
    if (!home.m_Line2.isEmpty()) {
        surface.DrawText(home.m_Line1, home.m_Rect, kFirstLine, seen);
        surface.DrawText(home.m_Line2, home.m_Rect, home.m_Line2Over ? kSecondLineOver : kSecondLine, seen);
    } else if (!home.m_Line1Large) {
        surface.DrawText(home.m_Line1, home.m_Rect, kOneLine, seen);
    } else {
        surface.SelectFont(large);
        surface.DrawText(home.m_Line1, home.m_Rect, kOneLine, seen);
        surface.SelectFont(small);
    }
}

// Measuring text is the costly part: only once after a new placement, and
// for every house, whatever part of the table a paint shows.
void FitLabels(CPunct &point, DrawingSurface &surface, const FontSpec &large, const FontSpec &small)
{
    surface.SelectFont(small);
    for (CStreet *street : ChildrenAs<CStreet>(point)) {
        for (CHome *home : ChildrenAs<CHome>(*street)) {
            if (home->m_Children.empty())
                continue;
            FitHomeLabel(*home, surface);
            home->m_Line1Large = FitsInTheLargeFont(*home, surface, large, small);
        }
    }
    point.m_FitLabels = false;
}

void PaintByStreets(const CPunct &point, DrawingSurface &surface, const FontSpec &large, const FontSpec &small,
                    const Rect &client, const Rect &exposed)
{
    for (CStreet *street : ChildrenAs<CStreet>(point)) {
        // A street whose frame the paint does not reach adds nothing.
        if (!Meets(Grown(street->m_RectFrame), exposed))
            continue;
        // A street without lifts has no frame; its first house with lifts
        // paints it.
        bool framed = false;
        const auto &homes = street->m_Children;
        for (std::size_t i = 0; i < homes.size(); ++i) {
            // Two houses ahead its list of lifts, four ahead the house itself.
            if (i + 4 < homes.size())
                Prefetch(&homes[i + 4]->m_Children);
            if (i + 2 < homes.size() && !homes[i + 2]->m_Children.empty())
                Prefetch(homes[i + 2]->m_Children.data());
            const auto *home = static_cast<const CHome *>(homes[i].get());
            if (home->m_Children.empty())
                continue;
            if (!framed) {
                PaintFrame(surface, street->m_RectFrame, street->m_Color);
                surface.SelectFont(large);
                PaintCaption(surface, street->m_Label, street->m_RectName, street->m_RectFrame, client);
                surface.SelectFont(small);
                framed = true;
            }
            for (const CLift *lift : ChildrenAs<CLift>(*home))
                PrefetchRect(*lift);
            PaintHomeLabel(*home, surface, large, small, client);
            for (const CLift *lift : ChildrenAs<CLift>(*home))
                PaintTile(surface, *lift);
        }
    }
}

} // namespace

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

FontSpec TablePainter::LargeFont(std::int32_t tileHeight, int dpi)
{
    return {MulDiv(tileHeight * 400 / 26, dpi, 2540), kLargeWeight, QStringLiteral("Arial")};
}

FontSpec TablePainter::SmallFont(std::int32_t tileHeight, int dpi)
{
    return {MulDiv(tileHeight * 400 / 34, dpi, 2540), kSmallWeight, QStringLiteral("Arial")};
}

bool TablePainter::Paint(const CRoot &root, DrawingSurface &surface, std::int32_t clientWidth, std::int32_t clientHeight,
                         const Rect *exposed)
{
    if (!root.m_CurPunct)
        return false;
    return PaintPoint(*root.m_CurPunct, surface, clientWidth, clientHeight, exposed);
}

void TablePainter::FitLabelsOnce(CPunct &point, DrawingSurface &surface)
{
    if (!point.m_FitLabels)
        return;
    if (!point.m_Valid || point.m_ByProvider) {
        point.m_FitLabels = false;
        return;
    }
    const int dpi = surface.LogicalDpiY();
    FitLabels(point, surface, LargeFont(point.m_SizeLiftTab.cy, dpi), SmallFont(point.m_SizeLiftTab.cy, dpi));
}

bool TablePainter::PaintPoint(const CPunct &point, DrawingSurface &surface, std::int32_t clientWidth,
                              std::int32_t clientHeight, const Rect *exposed)
{
    if (!point.m_Valid)
        return false;
    const int dpi = surface.LogicalDpiY();
    const FontSpec large = LargeFont(point.m_SizeLiftTab.cy, dpi);
    const FontSpec small = SmallFont(point.m_SizeLiftTab.cy, dpi);
    const Rect client{0, 0, clientWidth, clientHeight};
    const Rect reached = exposed ? Intersection(*exposed, client) : client;
    if (reached.left >= reached.right || reached.top >= reached.bottom)
        return true;
    surface.FillRect(reached, point.FonGrp);
    if (point.m_ByProvider)
        PaintByController(point, surface, large, client, reached);
    else
        PaintByStreets(point, surface, large, small, client, reached);
    return true;
}
