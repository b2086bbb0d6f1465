// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/PaperTable.h"

#include "layout/CPunct.h"
#include "layout/DrawCommand.h"
#include "model/ResString.h"
#include "views/QPainterSurface.h"
#include "views/TablePainter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPageRanges>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

// The table's fonts keep the proportions to the tiles they have on a screen
// of this resolution.
constexpr int kScreenDpi = 96;
// The header: a line of text in this pixel size, a rule under it, a gap.
constexpr int kHeaderFont = 20;
constexpr int kHeaderRule = 2;
constexpr int kHeaderHeight = 40;
// Tiles on a black-and-white page: a light fill inside a dark outline.
constexpr Colour kMonochromeTile = 0xE8E8E8;
constexpr Colour kMonochromeOutline = 0x000000;

// The table's painting on paper: fonts sized as on a screen, and on a
// black-and-white target white frames and outlined tiles.
class PaperSurface : public DrawingSurface
{
public:
    PaperSurface(DrawingSurface &inner, bool monochrome) : m_Inner(inner), m_Monochrome(monochrome) {}

    int LogicalDpiY() const override { return kScreenDpi; }
    void FillRect(const Rect &rect, Colour colour) override
    {
        if (!m_Monochrome) {
            m_Inner.FillRect(rect, colour);
        } else if (colour != TablePainter::kTileGrey) {
            m_Inner.FillRect(rect, kWhite);
        } else {
            m_Inner.FillRect(rect, kMonochromeOutline);
            const Rect inside{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
            if (inside.right > inside.left && inside.bottom > inside.top)
                m_Inner.FillRect(inside, kMonochromeTile);
        }
    }
    void RoundRect(const Rect &rect, int ellipseW, int ellipseH, Colour fill, int penWidth, Colour pen) override
    {
        m_Inner.RoundRect(rect, ellipseW, ellipseH, m_Monochrome ? kWhite : fill, penWidth, pen);
    }
    void SelectFont(const FontSpec &font) override { m_Inner.SelectFont(font); }
    void SetTextBackground(Colour colour) override { m_Inner.SetTextBackground(m_Monochrome ? kWhite : colour); }
    using DrawingSurface::DrawText;
    void DrawText(const QString &text, const Rect &rect, unsigned flags, const Rect &clip) override
    {
        m_Inner.DrawText(text, rect, flags, clip);
    }
    int TextWidth(QStringView text) override { return m_Inner.TextWidth(text); }

private:
    DrawingSurface &m_Inner;
    bool m_Monochrome;
};

void PaintHeader(QPainter &painter, const PaperHeader &header, int page, int pages, int width)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kHeaderFont);
    font.setKerning(false);
    const QFontMetricsF metrics(font, painter.device());
    const QString number = LoadResString(TextId::PaperPageNumber).arg(page).arg(pages);
    const QString text = LoadResString(TextId::PaperHeaderText).arg(header.point, header.mode, header.file, header.date);
    const double numberWidth = metrics.horizontalAdvance(number);
    // Cut by us, never by a clip: an SVG writer drops clips.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width - numberWidth - kHeaderFont);
    const double baseline = metrics.ascent();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, baseline), shown);
    painter.drawText(QPointF(width - numberWidth, baseline), number);
    painter.fillRect(QRect(0, static_cast<int>(std::ceil(metrics.height())) + kHeaderRule, width, kHeaderRule),
                     Qt::black);
}

} // namespace

PaperHeader HeaderFor(const CPunct &point, const QString &filePath)
{
    return {point.m_Name, CurrentLayoutModeTitle(point), QFileInfo(filePath).fileName(),
            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))};
}

int ToPaperUnits(double pixels, double dpi)
{
    return dpi > 0 ? static_cast<int>(std::floor(pixels * kPaperUnitsPerInch / dpi)) : 0;
}

int PaperTable::HeaderHeight()
{
    return kHeaderHeight;
}

PaperTable::PaperTable(CPunct &point, const QSize &area, PaperHeader header)
    : m_Point(point)
    , m_Area(area)
    , m_Header(std::move(header))
{
    const auto smallest = static_cast<std::int32_t>(std::lround(kSmallestPaperTileMm * kPaperUnitsPerInch / 25.4));
    m_Layout = LayOutForPages(point, area.width(), area.height() - kHeaderHeight, smallest);
}

void PaperTable::PaintPage(QPainter &painter, int index, bool monochrome, bool textAsText) const
{
    if (index < 0 || index >= PageCount())
        return;
    const TableStrip strip = m_Layout.pages[static_cast<std::size_t>(index)];
    painter.save();
    // Lines a unit wide stay visible however the page is scaled (a preview
    // shows it at a fraction of its size).
    painter.setRenderHint(QPainter::Antialiasing, textAsText);
    PaintHeader(painter, m_Header, index + 1, PageCount(), m_Area.width());
    painter.translate(0, kHeaderHeight - strip.top);
    {
        QPainterSurface device(painter, textAsText ? QPainterSurface::Text::AsText : QPainterSurface::Text::Glyphs);
        PaperSurface surface(device, monochrome);
        // In the target's fonts and metrics, once after the paper layout.
        TablePainter::FitLabelsOnce(m_Point, surface);
        const Rect exposed{0, strip.top, m_Area.width(), strip.bottom};
        TablePainter::PaintPoint(m_Point, surface, m_Area.width(), m_Layout.height, &exposed);
    }
    painter.restore();
}

bool PrintTable(CPunct &point, QPagedPaintDevice &device, const PaperHeader &header, bool monochrome,
                QString *error)
{
    const double dpi = device.logicalDpiX();
    const QRect paint = device.pageLayout().paintRectPixels(static_cast<int>(dpi));
    const QSize area(ToPaperUnits(paint.width(), dpi), ToPaperUnits(paint.height(), dpi));
    const PaperTable table(point, area, header);
    if (!table.Valid()) {
        if (error)
            *error = LoadResString(TextId::PaperTableDoesNotFit).arg(point.m_Name);
        return false;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = LoadResString(TextId::PaperNotPainted);
        return false;
    }
    const double scale = dpi / kPaperUnitsPerInch;
    // The pages the print dialog asked for (none named: all of them).
    const QPageRanges wanted = device.pageRanges();
    bool first = true;
    for (int i = 0; i < table.PageCount(); ++i) {
        if (!wanted.isEmpty() && !wanted.contains(i + 1))
            continue;
        if (!first)
            device.newPage();
        first = false;
        painter.save();
        painter.scale(scale, scale);
        table.PaintPage(painter, i, monochrome, true);
        painter.restore();
    }
    return painter.end();
}
