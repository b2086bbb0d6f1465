// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "views/RowCompositor.h"

#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <vector>

class QImage;

// The table's fast path, fenced in: solid fills and gray glyphs are kept and
// written into an image Korvix owns, row by row, each pixel about once. It
// also knows where the ink of glyphs not written yet lies (its own and those
// Qt will draw), so that a fill over one is noticed and the glyphs go first.
// Everything is in image pixels.
class PixelWriter
{
public:
    // `origin`: where the painter's origin lies in the image.
    PixelWriter(QImage &image, QPoint origin);

    QPoint Origin() const { return m_Origin; }
    // Gray glyphs are blended here, not by Qt: the same pixels, without a
    // glyph run's cost per glyph (not into an image with alpha that is not
    // premultiplied, where Qt blends otherwise).
    bool BlendsGlyphs() const { return m_BlendsGlyphs; }
    // What of a rectangle in the painter's coordinates lies in the image.
    QRect PixelsOf(const QRect &logical) const;

    // Kept, in order: later fills over earlier ones, glyphs over the fills.
    void AddFill(const QRect &pixels, QRgb colour) { m_Fills.push_back({pixels, colour}); }
    void AddGlyph(const RowCompositor::Glyph &glyph) { m_Glyphs.push_back(glyph); }
    // Writes the kept fills, and with `glyphs` the kept glyphs over them.
    void Write(bool glyphs);

    // The ink of glyphs not written yet, and whether any lies in `pixels`.
    void AddInk(const QRect &ink);
    bool CoversInk(const QRect &pixels) const;
    void ClearInk();

private:
    QImage &m_Image;
    QPoint m_Origin;
    bool m_BlendsGlyphs;
    std::vector<RowCompositor::Fill> m_Fills;
    std::vector<RowCompositor::Glyph> m_Glyphs;
    RowCompositor m_Compositor;

    // Which inks touch each square of the image (made with the first), so
    // that a fill finds those under it fast. A square also keeps the box
    // around its inks: most fills near a text (the tiles beside a house's
    // label) miss it and look no further.
    static constexpr int kInkSquare = 32;
    // Its inks are a list through m_InkLinks, so that no square allocates.
    struct InkSquare
    {
        QRect bounds;
        std::int32_t firstLink = -1;
    };
    struct InkLink
    {
        std::uint32_t ink;
        std::int32_t next;
    };
    std::vector<QRect> m_Inks;
    std::vector<InkSquare> m_InkSquares;
    // The box around the inks of each row of squares.
    std::vector<QRect> m_InkRows;
    std::vector<InkLink> m_InkLinks;
    std::vector<std::uint32_t> m_UsedInkSquares;
    int m_InkSquaresPerRow = 0;
};
