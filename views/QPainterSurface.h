// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "views/DrawingSurface.h"
#include "views/PixelWriter.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRawFont>

#include <array>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

// The drawing surface over a QPainter: a window, an image, a printer, a PDF
// or SVG writer.
//
// Text is measured and drawn glyph by glyph at whole-pixel advances, without
// kerning, the way the table's text was always measured: the label fitting
// measures many short texts on every new layout, and this is several times
// cheaper than laying each one out.
//
// Into a plain image of Korvix's own, fills and gray glyphs are kept and
// written by a PixelWriter, row by row, so a table's pixels are written about
// once however many fills and glyphs cover them; a fill over a glyph not
// written yet writes what is kept first. Every other device is painted
// through the painter alone.
// Fills and glyphs reach the painter at Flush() or when the surface ends:
// end the surface before the painter.
// The painter's clip, transform, composition mode and opacity are read when
// the surface is made and must not change while it lives.
//
// On paper and in vector files (TextAsText) every line is drawn as text, so
// that it stays selectable and searchable, and is measured with the device's
// own metrics (a PDF's are not the screen's); a line that does not fit is
// shortened to what fits, never clipped or drawn through an image: an SVG
// writer drops clips, and a PDF would lose the text.
class QPainterSurface : public DrawingSurface
{
public:
    enum class Text { Glyphs, AsText };
    explicit QPainterSurface(QPainter &painter, Text text = Text::Glyphs);
    ~QPainterSurface() override;

    int LogicalDpiY() const override;
    void FillRect(const Rect &rect, Colour colour) override;
    void RoundRect(const Rect &rect, int ellipseW, int ellipseH, Colour fill, int penWidth, Colour pen) override;
    void SelectFont(const FontSpec &font) override;
    void SetTextBackground(Colour colour) override;
    using DrawingSurface::DrawText;
    void DrawText(const QString &text, const Rect &rect, unsigned flags, const Rect &clip) override;
    int TextWidth(QStringView text) override;

    // What a line drawn with an end ellipsis shows in `width` pixels, in the
    // selected font.
    QString ShownText(const QString &text, int width);
    // Draws the glyphs of the texts drawn so far.
    void Flush();

    // A Qt font whose ascent plus descent is the given cell height in pixels.
    static QFont FontForCellHeight(const FontSpec &spec);
    // A rounded frame stroked by Qt's path rasteriser, whatever its sizes;
    // RoundRect gives the same pixels for the table's own frame faster.
    static void StrokeRoundRect(QPainter &painter, const Rect &rect, int ellipseW, int ellipseH, Colour fill,
                                int penWidth, Colour pen);

private:
    struct Glyph;
    struct SelectedFont;
    static std::vector<std::shared_ptr<SelectedFont>> &KeptFonts();
    static std::shared_ptr<SelectedFont> KeptFont(const FontSpec &spec);
    SelectedFont &Current();
    void Fill(const QRect &rect, QRgb colour);
    // The table's own frame (a 2-pixel pen, a 6 x 6 corner); false for any other.
    bool FillTableFrame(const QRect &rect, int ellipseW, int ellipseH, int penWidth, QRgb fill, QRgb pen);
    // Glyphs of a font that Qt draws, as one glyph run.
    struct PendingGlyphs
    {
        const SelectedFont *font;
        std::vector<quint32> indexes;
        std::vector<QPointF> positions;
    };
    PendingGlyphs &PendingFor(const SelectedFont &font);
    // A line of text where DrawText puts it: what is shown of it (with its
    // ellipsis), its box and baseline, and the ink of its glyphs (looked up
    // into m_TextGlyphs), and which way it is drawn.
    struct PlacedText
    {
        SelectedFont *font = nullptr;
        QString shown;
        QRect visible;
        QRect box;
        QPoint baseline;
        QRect ink;
        // Every character has a glyph of the font's own.
        bool drawable = false;
        // Every glyph is gray, and the surface writes the image itself.
        bool blendable = false;
        // The ink lies within what is seen.
        bool inside = false;
    };
    PlacedText Place(const QString &text, const Rect &rect, unsigned flags, const QRect &visible);
    // The three ways a placed line is drawn: laid out by Qt with fallback
    // fonts; blended by the surface into the image; or queued as a glyph run
    // for Qt (cut to what is seen where it reaches past it).
    void DrawWithFallbackFonts(const PlacedText &placed);
    void BlendIntoImage(const PlacedText &placed);
    void QueueGlyphRun(const PlacedText &placed);
    // Draws the kept fills, then the glyphs of the texts drawn since.
    void DrawPendingGlyphs();
    // Writes the kept fills into the image; glyphs stay pending.
    void WritePendingFills();
    // Draws glyphs cut to `seen`.
    void DrawCut(const SelectedFont &font, const std::vector<quint32> &indexes, const std::vector<QPointF> &positions,
                 const QRect &seen);
    // A painter on an image at least this large, for text that must be cut.
    QPainter &Scratch(const QSize &size);
    // Text as text: the selected font unhinted, as a PDF, an SVG or a
    // printer draws it, and widths in the device's metrics, rounded up.
    struct DeviceFont
    {
        const SelectedFont *selected;
        QFont font;
        QFontMetricsF metrics;
    };
    const DeviceFont &CurrentDeviceFont();
    int DeviceWidth(QStringView text);
    void DrawAsText(const QString &text, const Rect &rect, unsigned flags, const QRect &visible);

    QPainter &m_Painter;
    bool m_TextAsText = false;
    std::vector<DeviceFont> m_DeviceFonts;
    // Where the painter's pixels are an image of ours: most fills and
    // glyphs are written there directly.
    std::optional<PixelWriter> m_Writer;
    // Texts cut to what is seen of them that Qt draws, not drawn yet.
    struct CutText
    {
        const SelectedFont *font;
        std::vector<quint32> indexes;
        std::vector<QPointF> positions;
        QRect seen;
    };
    std::vector<CutText> m_PendingCut;
    // Logical pixels are not image pixels (a high-resolution screen).
    bool m_Scaled = false;
    QColor m_TextBackground;
    // A paint selects the same two fonts again and again.
    std::vector<std::shared_ptr<SelectedFont>> m_Fonts;
    std::size_t m_Current = 0;
    // Glyphs not drawn yet, by font; their fonts are in m_Fonts.
    std::vector<PendingGlyphs> m_Pending;
    bool m_GlyphsPending = false;
    // The glyphs of the text being drawn, looked up once.
    std::vector<const Glyph *> m_TextGlyphs;
    // Reused by every text drawn through the scratch image.
    std::vector<quint32> m_GlyphIndexes;
    std::vector<QPointF> m_GlyphPositions;
    // Ends before its image.
    QImage m_ScratchImage;
    std::unique_ptr<QPainter> m_ScratchPainter;
};
