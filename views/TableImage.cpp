// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/TableImage.h"

#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "views/DirectPixels.h"
#include "views/PixelRows.h"
#include "views/QPainterSurface.h"
#include "views/TablePainter.h"

#include <QPainter>

#include <cmath>

namespace {

QSize PixelSize(const QSize &size, qreal devicePixelRatio)
{
    return {static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
            static_cast<int>(std::ceil(size.height() * devicePixelRatio))};
}

} // namespace

void SetLogicalDpi(QImage &image, int dpi)
{
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

void FitLabelsAtDpi(CPunct &point, int dpi, bool again)
{
    if (again)
        point.m_FitLabels = true;
    if (!point.m_FitLabels)
        return;
    // Measured on a single pixel: the fitting needs the fonts, not pixels.
    QImage image(1, 1, QImage::Format_RGB32);
    SetLogicalDpi(image, dpi);
    QPainter painter(&image);
    QPainterSurface surface(painter);
    TablePainter::FitLabelsOnce(point, surface);
}

bool TableImage::IsCurrentFor(const QSize &size, qreal devicePixelRatio, int dpi) const
{
    return m_Current && m_Size == size && m_Image.devicePixelRatio() == devicePixelRatio && m_Dpi == dpi;
}

bool TableImage::Update(const CRoot &root, const QSize &size, qreal devicePixelRatio, int dpi)
{
    if (!root.m_CurPunct || size.isEmpty()) {
        m_Current = false;
        return false;
    }
    if (IsCurrentFor(size, devicePixelRatio, dpi))
        return m_Shown;
    const QSize pixels = PixelSize(size, devicePixelRatio);
    if (m_Image.size() != pixels) {
        m_Image = QImage(pixels, QImage::Format_RGB32);
        // At a fractional ratio the last column and row are only partly painted.
        m_Image.fill(Qt::white);
    }
    m_Image.setDevicePixelRatio(devicePixelRatio);
    SetLogicalDpi(m_Image, dpi);
    m_Size = size;
    m_Dpi = dpi;
    {
        QPainter painter(&m_Image);
        QPainterSurface surface(painter);
        m_Shown = TablePainter::Paint(root, surface, size.width(), size.height());
    }
    m_Current = true;
    return m_Shown;
}

void TableImage::Draw(QPainter &painter, const QRect &exposed) const
{
    const qreal ratio = m_Image.devicePixelRatio();
    if (ratio == 1.0 && CopyDirectly(painter, exposed))
        return;
    if (ratio == std::floor(ratio)) {
        const QRect source(exposed.topLeft() * static_cast<int>(ratio), exposed.size() * static_cast<int>(ratio));
        painter.drawImage(exposed, m_Image, source);
        return;
    }
    // At a fractional ratio the exposed part does not fall on whole image
    // pixels: the whole picture is drawn, clipped, so that parts copied by
    // different exposes line up.
    painter.save();
    painter.setClipRect(exposed, Qt::IntersectClip);
    painter.drawImage(QPointF(0, 0), m_Image);
    painter.restore();
}

bool TableImage::CopyDirectly(QPainter &painter, const QRect &exposed) const
{
    // Straight into the image behind the painter, streamed past the cache
    // when large: a whole pane at 4K is larger than the cache, and read
    // once, written once, costs little more than filling it.
    const DirectPixels target = DirectPixels::Behind(painter);
    if (!target.image)
        return false;
    const QRect to = exposed.intersected(m_Image.rect()).translated(target.offset).intersected(target.clip);
    if (to.isEmpty())
        return true;
    const QPoint from = to.topLeft() - target.offset;
    const qsizetype sourceStride = m_Image.bytesPerLine();
    const qsizetype targetStride = target.image->bytesPerLine();
    const uchar *source = m_Image.constBits() + from.y() * sourceStride + from.x() * qsizetype(sizeof(QRgb));
    uchar *bits = target.image->bits() + to.y() * targetStride + to.x() * qsizetype(sizeof(QRgb));
    const bool streamed = StreamedPast(std::size_t(to.height()) * std::size_t(to.width()) * sizeof(QRgb));
    for (int y = 0; y < to.height(); ++y, source += sourceStride, bits += targetStride)
        WriteRow(reinterpret_cast<QRgb *>(bits), reinterpret_cast<const QRgb *>(source), std::size_t(to.width()),
                 streamed);
    FinishStreamedRows();
    return true;
}
