// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Writes solid fills, and black glyphs given by their coverage over them,
// into a 32-bit image, row by row: between two rows where what covers them
// changes, one row is composed in a line of its own (again only where a fill
// starts or ends), the glyphs crossing a row are blended into a copy of it
// while it is in the cache, and the row is written out once. So each pixel
// is written about once however many fills and glyphs lie on it, and no
// glyph has to read back pixels just written.
class RowCompositor
{
public:
    struct Fill
    {
        QRect pixels;
        QRgb colour;
    };
    // How much a black glyph covers each pixel of `ink` (0..255, row by row),
    // seen only inside `seen`, which lies within the ink.
    struct Glyph
    {
        const unsigned char *coverage;
        QRect ink;
        QRect seen;
    };

    // Writes the fills in their order, later ones over earlier ones, then the
    // glyphs over them in theirs, into the image whose first row is `bits`;
    // every rectangle is non-empty and lies inside the image. Pixels none of
    // them reach keep what they had.
    void Write(unsigned char *bits, std::ptrdiff_t bytesPerLine, int width, const std::vector<Fill> &fills,
               const std::vector<Glyph> &glyphs);

private:
    // Writes `row` of the band with the glyphs crossing it: blended into a
    // copy of the line when written spans hold them all whole, onto the
    // image row after it is written when not.
    void WriteRowWithGlyphs(const std::vector<Glyph> &glyphs, int row, QRgb *imageRow, bool streamed);

    // The band's row, and the columns of it that are written.
    std::vector<QRgb> m_Line;
    std::vector<std::pair<int, int>> m_Spans;
    // Fills covering the band and glyphs crossing the row, in their order.
    std::vector<std::uint32_t> m_Covering;
    std::vector<std::uint32_t> m_Crossing;
    std::vector<std::uint32_t> m_Merged;
    // A row with glyphs, composed from the line.
    std::vector<QRgb> m_Row;
    // Scratch of the ordering by first row.
    std::vector<std::uint32_t> m_FirstOfRow;
    std::vector<std::uint32_t> m_FillsByTop;
    std::vector<std::uint32_t> m_GlyphsByTop;
    std::vector<unsigned char> m_ChangesAt;
    std::vector<unsigned char> m_Composed;
    std::vector<int> m_Edges;
    std::vector<std::pair<int, int>> m_Changed;
    std::vector<std::pair<int, int>> m_Scratch;
};
