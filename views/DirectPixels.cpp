// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/DirectPixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

DirectPixels DirectPixels::Of(QPainter &painter)
{
    DirectPixels pixels;
    const QTransform transform = painter.deviceTransform();
    // Unscaled requires a transform that is at most a translation by whole pixels; a dx of 10.5,
    // for example, makes it false.
    pixels.unscaled = transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
        && transform.dy() == std::floor(transform.dy());
    // The painter's own device, not one it is redirected into: a widget's
    // painter paints into the window system's backing store.
    QPaintDevice *device = painter.device();
    const QPaintEngine *engine = painter.paintEngine();
    // Direct access needs a painter that draws straight into a QImage, which its engine also
    // reports as its device. Otherwise the result has a null image, although `unscaled` is still
    // filled in.
    if (!device || device->devType() != QInternal::Image || !engine || engine->paintDevice() != device)
        return pixels;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    const bool plain = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
    // Besides a plain 32-bit format, the image must not share its data. There must be no painter
    // clip and no system clip, and the painter must use SourceOver at full opacity. Failing any of
    // these leaves drawing to the painter.
    if (!plain || !image->isDetached() || !pixels.unscaled || painter.hasClipping()
        || !engine->systemClip().isEmpty() || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.opacity() != 1.0)
        return pixels;
    pixels.image = image;
    // The offsets are whole numbers here, because `unscaled` was required above.
    pixels.offset = QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    pixels.clip = image->rect();
    return pixels;
}
