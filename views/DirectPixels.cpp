// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/DirectPixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cmath>

DirectPixels DirectPixels::Behind(QPainter &painter)
{
    DirectPixels pixels;
    const QTransform transform = painter.deviceTransform();
    pixels.unscaled = transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
        && transform.dy() == std::floor(transform.dy());
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return pixels;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    const bool plain = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
    const QRegion systemClip = engine->systemClip();
    // A painter redirected into a larger image (a widget's into the window's
    // backing store) may write only where its system clip says.
    const bool redirected = painter.device() != device;
    if (!plain || !image->isDetached() || !pixels.unscaled || painter.hasClipping() || systemClip.rectCount() > 1
        || (redirected && systemClip.isEmpty())
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return pixels;
    pixels.image = image;
    pixels.offset = QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    pixels.clip = systemClip.isEmpty() ? image->rect() : systemClip.boundingRect().intersected(image->rect());
    return pixels;
}
