// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/TableImage.h"

#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "views/QPainterSurface.h"
#include "views/TablePainter.h"

#include <QPainter>

#include <cmath>

namespace {

// How much larger than the pane a new picture is made.
constexpr int kRoom = 128;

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
    // A drag of the window's edge changes the size at every step: a new
    // image each time would cost more than the paint (its pages are all new).
    // The image is kept while it holds the pane, and grows with some room.
    if (m_Image.width() < pixels.width() || m_Image.height() < pixels.height()) {
        m_Image = QImage(pixels + QSize(kRoom, kRoom), QImage::Format_RGB32);
        m_Image.fill(Qt::white);
    } else if (devicePixelRatio != std::floor(devicePixelRatio)) {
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
