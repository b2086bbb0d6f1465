// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/PixelWriter.h"

#include "views/RectMath.h"

#include <QImage>

PixelWriter::PixelWriter(QImage &image, QPoint origin)
    : m_Image(image)
    , m_Origin(origin)
    , m_BlendsGlyphs(image.format() != QImage::Format_ARGB32)
{
}

QRect PixelWriter::PixelsOf(const QRect &logical) const
{
    // The rectangle moves by the origin and is then cut to the image. With origin (10, 5), the
    // logical (0, 0, 20, 20) becomes (10, 5, 20, 20) before the cut.
    return Meet(logical.translated(m_Origin), m_Image.rect());
}

void PixelWriter::Write(bool glyphs)
{
    static const std::vector<RowCompositor::Glyph> kNoGlyphs;
    const std::vector<RowCompositor::Glyph> &written = glyphs ? m_Glyphs : kNoGlyphs;
    // With nothing kept there is no compositor pass. Write(false) leaves the kept glyphs for a
    // later Write(true).
    if (m_Fills.empty() && written.empty())
        return;
    m_Compositor.Write(m_Image.bits(), m_Image.bytesPerLine(), m_Image.width(), m_Fills, written);
    m_Fills.clear();
    if (glyphs)
        m_Glyphs.clear();
}

void PixelWriter::AddInk(const QRect &ink)
{
    const QRect r = Meet(ink, m_Image.rect());
    if (r.isEmpty())
        return;
    // The grid is built with the first ink, from the image's size: a width of 100 gives (100 + 31)
    // / 32 = 4 squares per row. ClearInk resets it but keeps its storage.
    if (m_InkSquares.empty()) {
        m_InkSquaresPerRow = (m_Image.width() + kInkSquare - 1) / kInkSquare;
        const int squareRows = (m_Image.height() + kInkSquare - 1) / kInkSquare;
        m_InkSquares.resize(std::size_t(m_InkSquaresPerRow) * std::size_t(squareRows));
        m_InkRows.resize(std::size_t(squareRows));
    }
    const auto index = static_cast<std::uint32_t>(m_Inks.size());
    m_Inks.push_back(r);
    // A rectangle is linked into every square it touches, and that square's row box and own box
    // grow to hold it. An ink spanning x 30..40 lands in squares 0 and 1 of each of its rows.
    for (int sy = r.top() / kInkSquare; sy <= r.bottom() / kInkSquare; ++sy) {
        Join(m_InkRows[std::size_t(sy)], r);
        for (int sx = r.left() / kInkSquare; sx <= r.right() / kInkSquare; ++sx) {
            const auto square = static_cast<std::uint32_t>(sy * m_InkSquaresPerRow + sx);
            InkSquare &inks = m_InkSquares[square];
            // Only the first link of a square records it, so ClearInk resets just the squares in
            // use.
            if (inks.firstLink < 0)
                m_UsedInkSquares.push_back(square);
            m_InkLinks.push_back({index, inks.firstLink});
            inks.firstLink = static_cast<std::int32_t>(m_InkLinks.size() - 1);
            Join(inks.bounds, r);
        }
    }
}

bool PixelWriter::CoversInk(const QRect &pixels) const
{
    // With no inks the grid may not exist yet. `pixels` must lie inside the image, since rows and
    // squares are indexed from it directly.
    if (m_Inks.empty())
        return false;
    for (int sy = pixels.top() / kInkSquare; sy <= pixels.bottom() / kInkSquare; ++sy) {
        // A frame as wide as the window meets many squares, mostly of rows
        // no text has reached yet.
        if (!Overlap(m_InkRows[std::size_t(sy)], pixels))
            continue;
        for (int sx = pixels.left() / kInkSquare; sx <= pixels.right() / kInkSquare; ++sx) {
            const InkSquare &square = m_InkSquares[std::size_t(sy * m_InkSquaresPerRow + sx)];
            if (!Overlap(square.bounds, pixels))
                continue;
            // The square's list is walked from the newest link; only a real overlap with one ink
            // counts, not just the square's box.
            for (std::int32_t link = square.firstLink; link >= 0; link = m_InkLinks[std::size_t(link)].next)
                if (Overlap(m_Inks[m_InkLinks[std::size_t(link)].ink], pixels))
                    return true;
        }
    }
    return false;
}

void PixelWriter::ClearInk()
{
    for (std::uint32_t square : m_UsedInkSquares) {
        m_InkSquares[square] = InkSquare();
        // A row of squares is reset once for each of its used squares; resetting it again does no
        // harm.
        m_InkRows[std::size_t(int(square) / m_InkSquaresPerRow)] = QRect();
    }
    m_InkLinks.clear();
    m_UsedInkSquares.clear();
    m_Inks.clear();
}
