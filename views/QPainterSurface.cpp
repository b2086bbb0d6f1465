// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/QPainterSurface.h"

#include "views/DirectPixels.h"
#include "views/LineElision.h"
#include "views/QtConversions.h"
#include "views/RectMath.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

// Characters below this are looked up in an array; the rest in a hash.
constexpr char16_t kDirectGlyphs = 0x500;

QGlyphRun GlyphRun(const QRawFont &font, const std::vector<quint32> &indexes, const std::vector<QPointF> &positions)
{
    QGlyphRun run;
    run.setRawFont(font);
    run.setRawData(indexes.data(), positions.data(), static_cast<int>(indexes.size()));
    return run;
}

// Where a line of text of this size stands in `rect`: aligned within what is
// seen, so that a cut line shows its ellipsis.
QRect TextBox(const Rect &rect, unsigned flags, const QRect &visible, int width, int height)
{
    const int x = (flags & TextFlags::Right) ? visible.right() + 1 - width : visible.left();
    int y = rect.top;
    if (flags & TextFlags::Bottom)
        y = rect.bottom - height;
    else if (flags & TextFlags::VCenter)
        y = rect.top + (rect.bottom - rect.top - height) / 2;
    return QRect(x, y, width, height);
}

} // namespace

struct QPainterSurface::Glyph
{
    quint32 index = 0;
    int advance = 0;
    // The glyph's ink around its pen position on the baseline.
    QRect ink;
    // How much of each pixel of the ink it covers (0..255), row by row;
    // empty when the font paints in colour (subpixel smoothing), which only
    // Qt draws.
    std::vector<uchar> coverage;
    bool known = false;
    bool present = false;
    // Drawn by the surface itself: no ink, or a coverage.
    bool blendable() const { return ink.isEmpty() || !coverage.empty(); }
};

struct QPainterSurface::SelectedFont
{
    // The table's fonts are pixel-sized: their metrics are those of any device.
    SelectedFont(const FontSpec &s, const QFont &f)
        : spec(s)
        , font(f)
        , metrics(f)
        , raw(QRawFont::fromFont(f))
        , height(metrics.height())
        , ascent(metrics.ascent())
    {
    }

    const Glyph &GlyphOf(char16_t c)
    {
        Glyph &glyph = c < kDirectGlyphs ? direct[c] : others[c];
        if (glyph.known)
            return glyph;
        glyph.known = true;
        const QChar ch(c);
        if (raw.isValid() && !ch.isSurrogate() && raw.supportsCharacter(ch)) {
            const QList<quint32> indexes = raw.glyphIndexesForString(QString(ch));
            if (indexes.size() == 1) {
                glyph.index = indexes.first();
                const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
                glyph.advance = advances.isEmpty() ? 0 : static_cast<int>(std::lround(advances.first().x()));
                MeasureInk(glyph);
                glyph.present = true;
                return glyph;
            }
        }
        glyph.advance = metrics.horizontalAdvance(ch);
        return glyph;
    }

    // The pixels a glyph paints around its pen position on the baseline, as
    // drawn, and how much it covers each: hinting and filtering can paint
    // past the outline. Glyphs are always placed on whole pixels, where they
    // paint the same pixels. Black drawn on white leaves 255 less the
    // coverage in each channel.
    void MeasureInk(Glyph &glyph) const
    {
        const QRect outline = raw.boundingRect(glyph.index).toAlignedRect();
        if (outline.isEmpty())
            return;
        constexpr int kRoom = 4;
        QImage probe(outline.size() + QSize(2 * kRoom, 2 * kRoom), QImage::Format_RGB32);
        probe.fill(Qt::white);
        const QPoint pen = QPoint(kRoom, kRoom) - outline.topLeft();
        {
            QPainter painter(&probe);
            painter.setPen(Qt::black);
            QGlyphRun run;
            run.setRawFont(raw);
            const QPointF position(pen);
            run.setRawData(&glyph.index, &position, 1);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
        QRect ink;
        for (int y = 0; y < probe.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(probe.constScanLine(y));
            for (int x = 0; x < probe.width(); ++x)
                if ((row[x] & 0xffffffU) != 0xffffffU)
                    ink |= QRect(x, y, 1, 1);
        }
        glyph.ink = ink.translated(-pen);
        glyph.coverage.clear();
        if (ink.isEmpty())
            return;
        std::vector<uchar> coverage;
        coverage.reserve(std::size_t(ink.width()) * std::size_t(ink.height()));
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(probe.constScanLine(y));
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const QRgb pixel = row[x];
                if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                    return;
                coverage.push_back(static_cast<uchar>(255 - qRed(pixel)));
            }
        }
        glyph.coverage = std::move(coverage);
    }

    // The width at whole-pixel advances; `drawable` is false when some
    // character has no glyph of its own in this font.
    // The glyphs go to `glyphs` when asked; none moves in the font's tables.
    int Width(QStringView text, bool *drawable = nullptr, std::vector<const Glyph *> *glyphs = nullptr)
    {
        if (glyphs)
            glyphs->clear();
        int width = 0;
        bool all = true;
        for (QChar c : text) {
            const Glyph &glyph = GlyphOf(c.unicode());
            if (glyphs)
                glyphs->push_back(&glyph);
            width += glyph.advance;
            all = all && glyph.present;
        }
        if (drawable)
            *drawable = all;
        return width;
    }

    FontSpec spec;
    QFont font;
    QFontMetrics metrics;
    QRawFont raw;
    // Asked for every text; Qt looks them up behind a lock each time.
    int height;
    int ascent;
    std::array<Glyph, kDirectGlyphs> direct{};
    // Node-based: a glyph stays where it is while others are added.
    std::unordered_map<char16_t, Glyph> others;
};

QPainterSurface::QPainterSurface(QPainter &painter, Text text)
    : m_Painter(painter)
    , m_TextAsText(text == Text::AsText)
    , m_TextBackground(Qt::white)
{
    // Solid fills and glyphs are most of a table's drawing: where they may,
    // they are written into the image directly.
    const DirectPixels direct = DirectPixels::Of(painter);
    m_Scaled = !direct.unscaled;
    if (direct.image)
        m_Writer.emplace(*direct.image, direct.offset);
}

void QPainterSurface::Fill(const QRect &rect, QRgb colour)
{
    if (!m_Writer) {
        DrawPendingGlyphs();
        m_Painter.fillRect(rect, QColor::fromRgb(colour));
        return;
    }
    const QRect pixels = m_Writer->PixelsOf(rect);
    if (pixels.isEmpty())
        return;
    // Glyphs not drawn yet that this fill covers go under it.
    if (m_GlyphsPending && m_Writer->CoversInk(pixels))
        DrawPendingGlyphs();
    m_Writer->AddFill(pixels, colour);
}

void QPainterSurface::WritePendingFills()
{
    if (m_Writer)
        m_Writer->Write(false);
}

QPainterSurface::~QPainterSurface()
{
    DrawPendingGlyphs();
}

int QPainterSurface::LogicalDpiY() const
{
    return m_Painter.device() ? m_Painter.device()->logicalDpiY() : 96;
}

void QPainterSurface::FillRect(const Rect &rect, Colour colour)
{
    Fill(ToQRect(rect), ToRgb(colour));
}

// The table's own frame (a 2-pixel pen, a 6 x 6 corner) as the rows of
// pixels Qt's aliased stroke gives it: a stroked path costs as much as a
// few thousand tiles, and a large table has hundreds of frames.
bool QPainterSurface::FillTableFrame(const QRect &r, int ellipseW, int ellipseH, int penWidth, QRgb fill, QRgb pen)
{
    if (ellipseW != 6 || ellipseH != 6 || penWidth != 2 || r.width() < 8 || r.height() < 8)
        return false;
    const int l = r.left();
    const int t = r.top();
    const int w = r.width();
    const int h = r.height();
    Fill(QRect(l + 2, t + 2, w - 4, h - 4), fill);
    Fill(QRect(l + 2, t, w - 4, 1), pen);
    Fill(QRect(l + 1, t + 1, w - 2, 1), pen);
    Fill(QRect(l + 1, t + h - 2, w - 2, 1), pen);
    Fill(QRect(l + 2, t + h - 1, w - 4, 1), pen);
    Fill(QRect(l, t + 2, 2, h - 4), pen);
    Fill(QRect(l + w - 2, t + 2, 2, h - 4), pen);
    // The inner corners of the rounding.
    Fill(QRect(l + 2, t + 2, 1, 1), pen);
    Fill(QRect(l + w - 3, t + 2, 1, 1), pen);
    Fill(QRect(l + 2, t + h - 3, 1, 1), pen);
    Fill(QRect(l + w - 3, t + h - 3, 1, 1), pen);
    return true;
}

void QPainterSurface::RoundRect(const Rect &rect, int ellipseW, int ellipseH, Colour fill, int penWidth, Colour pen)
{
    if (FillTableFrame(ToQRect(rect), ellipseW, ellipseH, penWidth, ToRgb(fill), ToRgb(pen)))
        return;
    DrawPendingGlyphs();
    StrokeRoundRect(m_Painter, rect, ellipseW, ellipseH, fill, penWidth, pen);
}

void QPainterSurface::StrokeRoundRect(QPainter &painter, const Rect &rect, int ellipseW, int ellipseH, Colour fill,
                                      int penWidth, Colour pen)
{
    // The inside is a plain rectangle fill (cheap even for a frame as large
    // as the window); the outline, drawn over its edge, rounds the corners.
    // Aliased, like the consoles' own drawing.
    const Rect inside{rect.left + penWidth, rect.top + penWidth, rect.right - penWidth, rect.bottom - penWidth};
    if (inside.right > inside.left && inside.bottom > inside.top)
        painter.fillRect(ToQRect(inside), ToQColor(fill));
    // The outline lies inside the rectangle, as a pen of that width would draw
    // it on the rectangle's edge pixels.
    const double inset = penWidth / 2.0;
    const QRectF box(rect.left + inset, rect.top + inset, rect.right - rect.left - penWidth,
                     rect.bottom - rect.top - penWidth);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToQColor(pen), penWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, ellipseW / 2.0, ellipseH / 2.0);
    painter.restore();
}

QFont QPainterSurface::FontForCellHeight(const FontSpec &spec)
{
    QFont font(spec.face);
    font.setWeight(static_cast<QFont::Weight>(spec.weight));
    font.setStyleStrategy(QFont::PreferOutline);
    font.setKerning(false);
    const int cell = std::max(1, spec.cellHeight);
    font.setPixelSize(cell);
    // Qt sizes the em; the table sizes the cell. Scale by what the face's
    // cell is to its em.
    const QFontMetricsF metrics(font);
    const double actual = metrics.ascent() + metrics.descent();
    if (actual > 0) {
        const int pixels = std::max(1, static_cast<int>(std::lround(cell * cell / actual)));
        font.setPixelSize(pixels);
    }
    return font;
}

namespace {

// Fonts outlive a paint: each new font engine would render every glyph of
// the table again (most of a paint's cost). A few sizes are kept, as a drag
// of the window's edge goes through several tile heights.
constexpr std::size_t kKeptFonts = 8;

} // namespace

std::vector<std::shared_ptr<QPainterSurface::SelectedFont>> &QPainterSurface::KeptFonts()
{
    // Painting, and so this cache, belongs to the user-interface thread.
    static std::vector<std::shared_ptr<SelectedFont>> fonts;
    return fonts;
}

std::shared_ptr<QPainterSurface::SelectedFont> QPainterSurface::KeptFont(const FontSpec &spec)
{
    auto &fonts = KeptFonts();
    if (fonts.empty()) {
        // Qt's fonts must not outlive the application object (of this run,
        // or of each one a test program makes).
        qAddPostRoutine([] { KeptFonts().clear(); });
    }
    const auto found = std::find_if(fonts.begin(), fonts.end(), [&](const auto &f) { return f->spec == spec; });
    if (found != fonts.end()) {
        std::rotate(fonts.begin(), found, found + 1);
        return fonts.front();
    }
    fonts.insert(fonts.begin(), std::make_shared<SelectedFont>(spec, FontForCellHeight(spec)));
    if (fonts.size() > kKeptFonts)
        fonts.pop_back();
    return fonts.front();
}

void QPainterSurface::SelectFont(const FontSpec &font)
{
    for (std::size_t i = 0; i < m_Fonts.size(); ++i) {
        if (m_Fonts[i]->spec == font) {
            m_Current = i;
            return;
        }
    }
    m_Fonts.push_back(KeptFont(font));
    m_Current = m_Fonts.size() - 1;
}

QPainterSurface::SelectedFont &QPainterSurface::Current()
{
    if (m_Fonts.empty()) {
        m_Fonts.push_back(std::make_shared<SelectedFont>(FontSpec(), m_Painter.font()));
        m_Current = 0;
    }
    return *m_Fonts[m_Current];
}

void QPainterSurface::SetTextBackground(Colour colour)
{
    m_TextBackground = ToQColor(colour);
}

QString QPainterSurface::ShownText(const QString &text, int width)
{
    if (m_TextAsText)
        return ElideAtEnd(text, width, [this](QStringView part) { return DeviceWidth(part); });
    SelectedFont &font = Current();
    return ElideAtEnd(text, width, [&font](QStringView part) { return font.Width(part); });
}

void QPainterSurface::DrawText(const QString &text, const Rect &rect, unsigned flags, const Rect &clip)
{
    const QRect visible = Meet(ToQRect(rect), ToQRect(clip));
    if (visible.isEmpty() || text.isEmpty())
        return;
    if (m_TextAsText) {
        DrawAsText(text, rect, flags, visible);
        return;
    }
    const PlacedText placed = Place(text, rect, flags, visible);
    // Opaque text: the cell behind the glyphs takes the background colour.
    if (!(flags & TextFlags::Transparent))
        Fill(Meet(placed.box, visible), m_TextBackground.rgb());
    if (!placed.drawable)
        DrawWithFallbackFonts(placed);
    else if (placed.blendable)
        BlendIntoImage(placed);
    else
        QueueGlyphRun(placed);
}

QPainterSurface::PlacedText QPainterSurface::Place(const QString &text, const Rect &rect, unsigned flags,
                                                   const QRect &visible)
{
    PlacedText placed;
    placed.font = &Current();
    placed.visible = visible;
    SelectedFont &font = *placed.font;
    // Every glyph is looked up once.
    int width = font.Width(text, &placed.drawable, &m_TextGlyphs);
    if ((flags & TextFlags::EndEllipsis) && width > visible.width()) {
        placed.shown = ShownText(text, visible.width());
        width = font.Width(placed.shown, &placed.drawable, &m_TextGlyphs);
    } else {
        placed.shown = text;
    }
    placed.box = TextBox(rect, flags, visible, width, font.height);
    placed.baseline = QPoint(placed.box.x(), placed.box.y() + font.ascent);
    if (!placed.drawable)
        return placed;
    int pen = 0;
    placed.blendable = m_Writer && m_Writer->BlendsGlyphs();
    for (const Glyph *glyph : m_TextGlyphs) {
        Join(placed.ink, glyph->ink.translated(placed.baseline.x() + pen, placed.baseline.y()));
        placed.blendable = placed.blendable && glyph->blendable();
        pen += glyph->advance;
    }
    placed.inside = Encloses(visible, placed.ink);
    return placed;
}

void QPainterSurface::DrawWithFallbackFonts(const PlacedText &placed)
{
    // Only here does Qt lay the text out, with fallback fonts, itself; their
    // glyphs are not ours to measure, so they are clipped.
    WritePendingFills();
    m_Painter.save();
    m_Painter.setClipRect(placed.visible, Qt::IntersectClip);
    m_Painter.setPen(Qt::black);
    m_Painter.setFont(placed.font->font);
    m_Painter.drawText(placed.baseline, placed.shown);
    m_Painter.restore();
}

void QPainterSurface::BlendIntoImage(const PlacedText &placed)
{
    // Gray glyphs go over the kept fills when those are written, each cut to
    // what is seen of it.
    const QRect seen = m_Writer->PixelsOf(placed.inside ? placed.ink : Meet(placed.visible, placed.ink));
    if (seen.isEmpty())
        return;
    const QPoint origin = placed.baseline + m_Writer->Origin();
    int pen = 0;
    for (const Glyph *glyph : m_TextGlyphs) {
        const QRect glyphInk = glyph->ink.translated(origin.x() + pen, origin.y());
        const QRect glyphSeen = Meet(glyphInk, seen);
        if (!glyphSeen.isEmpty())
            m_Writer->AddGlyph({glyph->coverage.data(), glyphInk, glyphSeen});
        pen += glyph->advance;
    }
    m_GlyphsPending = true;
    m_Writer->AddInk(seen);
}

void QPainterSurface::QueueGlyphRun(const PlacedText &placed)
{
    // The glyphs join the font's pending ones: black glyphs drawn over what
    // is there give the same pixels in any order, and drawing those of many
    // texts at once costs far less. A fill over them draws them first.
    PendingGlyphs &pending = PendingFor(*placed.font);
    const std::size_t first = pending.indexes.size();
    int pen = 0;
    for (const Glyph *glyph : m_TextGlyphs) {
        pending.indexes.push_back(glyph->index);
        pending.positions.emplace_back(placed.baseline.x() + pen, placed.baseline.y());
        pen += glyph->advance;
    }
    m_GlyphsPending = true;
    if (placed.inside) {
        if (m_Writer)
            m_Writer->AddInk(placed.ink.translated(m_Writer->Origin()));
        return;
    }

    // Glyphs reaching past the rectangle leave the pending run and are drawn
    // cut to what is seen.
    m_GlyphIndexes.assign(pending.indexes.begin() + first, pending.indexes.end());
    m_GlyphPositions.assign(pending.positions.begin() + first, pending.positions.end());
    pending.indexes.resize(first);
    pending.positions.resize(first);
    const QRect seen = Meet(placed.visible, placed.ink);
    if (seen.isEmpty())
        return;
    if (m_Scaled) {
        // A scratch image would draw at one image pixel per logical pixel.
        m_Painter.save();
        m_Painter.setClipRect(placed.visible, Qt::IntersectClip);
        m_Painter.setPen(Qt::black);
        m_Painter.drawGlyphRun(QPointF(0, 0), GlyphRun(placed.font->raw, m_GlyphIndexes, m_GlyphPositions));
        m_Painter.restore();
        return;
    }
    if (m_Writer) {
        // Over the fills, like the other glyphs.
        m_PendingCut.push_back({placed.font, m_GlyphIndexes, m_GlyphPositions, seen});
        m_Writer->AddInk(seen.translated(m_Writer->Origin()));
        return;
    }
    DrawCut(*placed.font, m_GlyphIndexes, m_GlyphPositions, seen);
}

void QPainterSurface::DrawCut(const SelectedFont &font, const std::vector<quint32> &indexes,
                              const std::vector<QPointF> &positions, const QRect &seen)
{
    // Into a scratch image of what is seen, then copied: a clip on the
    // painter would cost a line table of the whole image for each such text.
    QPainter &scratch = Scratch(seen.size());
    scratch.setCompositionMode(QPainter::CompositionMode_Source);
    scratch.fillRect(QRect(QPoint(0, 0), seen.size()), Qt::transparent);
    scratch.setCompositionMode(QPainter::CompositionMode_SourceOver);
    scratch.drawGlyphRun(-QPointF(seen.topLeft()), GlyphRun(font.raw, indexes, positions));
    m_Painter.drawImage(seen.topLeft(), m_ScratchImage, QRect(QPoint(0, 0), seen.size()));
}

QPainterSurface::PendingGlyphs &QPainterSurface::PendingFor(const SelectedFont &font)
{
    for (PendingGlyphs &pending : m_Pending)
        if (pending.font == &font)
            return pending;
    m_Pending.push_back({&font, {}, {}});
    return m_Pending.back();
}

void QPainterSurface::Flush()
{
    DrawPendingGlyphs();
}

void QPainterSurface::DrawPendingGlyphs()
{
    if (!m_GlyphsPending) {
        WritePendingFills();
        return;
    }
    Q_ASSERT(m_Painter.isActive());
    m_GlyphsPending = false;
    if (m_Writer)
        m_Writer->Write(true);
    for (const CutText &cut : m_PendingCut)
        DrawCut(*cut.font, cut.indexes, cut.positions, cut.seen);
    m_PendingCut.clear();
    m_Painter.setPen(Qt::black);
    for (PendingGlyphs &pending : m_Pending) {
        if (pending.indexes.empty())
            continue;
        m_Painter.drawGlyphRun(QPointF(0, 0), GlyphRun(pending.font->raw, pending.indexes, pending.positions));
        pending.indexes.clear();
        pending.positions.clear();
    }
    if (m_Writer)
        m_Writer->ClearInk();
}

QPainter &QPainterSurface::Scratch(const QSize &size)
{
    if (m_ScratchImage.width() < size.width() || m_ScratchImage.height() < size.height()) {
        m_ScratchPainter.reset();
        m_ScratchImage = QImage(size.expandedTo(m_ScratchImage.size()).expandedTo(QSize(64, 32)),
                                QImage::Format_ARGB32_Premultiplied);
    }
    if (!m_ScratchPainter) {
        m_ScratchPainter = std::make_unique<QPainter>(&m_ScratchImage);
        m_ScratchPainter->setPen(Qt::black);
    }
    return *m_ScratchPainter;
}

int QPainterSurface::TextWidth(QStringView text)
{
    if (m_TextAsText)
        return DeviceWidth(text);
    return Current().Width(text);
}

const QPainterSurface::DeviceFont &QPainterSurface::CurrentDeviceFont()
{
    const SelectedFont *selected = &Current();
    for (const DeviceFont &known : m_DeviceFonts)
        if (known.selected == selected)
            return known;
    QFont font = selected->font;
    font.setHintingPreference(QFont::PreferNoHinting);
    m_DeviceFonts.push_back({selected, font, QFontMetricsF(font, m_Painter.device())});
    return m_DeviceFonts.back();
}

int QPainterSurface::DeviceWidth(QStringView text)
{
    return static_cast<int>(std::ceil(CurrentDeviceFont().metrics.horizontalAdvance(text.toString())));
}

void QPainterSurface::DrawAsText(const QString &text, const Rect &rect, unsigned flags, const QRect &visible)
{
    const DeviceFont &font = CurrentDeviceFont();
    const QFontMetricsF &metrics = font.metrics;
    QString shown = text;
    int width = DeviceWidth(shown);
    if ((flags & TextFlags::EndEllipsis) && width > visible.width()) {
        shown = ShownText(text, visible.width());
        width = DeviceWidth(shown);
    }
    // What does not fit is left out: nothing may reach past what is seen.
    if (width > visible.width())
        return;
    const QRect box = TextBox(rect, flags, visible, width, static_cast<int>(std::ceil(metrics.height())));
    if (!box.intersects(visible))
        return;
    if (!(flags & TextFlags::Transparent))
        Fill(Meet(box, visible), m_TextBackground.rgb());
    DrawPendingGlyphs();
    m_Painter.setFont(font.font);
    m_Painter.setPen(Qt::black);
    m_Painter.drawText(QPointF(box.x(), box.y() + metrics.ascent()), shown);
}
