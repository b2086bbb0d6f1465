// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>

class QImage;
class QPainter;

// The pixels under a painter when the surface may write them itself: a plain
// 32-bit image of Korvix's own (the kept picture, the pane's buffer, an image
// for --render) that nothing scales, clips or blends. A window's backing
// store, a printer, a PDF or SVG writer and any scaled painter are written
// through their painter alone.
struct DirectPixels
{
    // Null when the painter's pixels are not ours to write.
    QImage *image = nullptr;
    // Where the painter's origin lies in the image.
    QPoint offset;
    // The image's rectangle: what may be written.
    QRect clip;
    // The painter draws at whole pixels, one image pixel to a logical one.
    bool unscaled = false;

    // Read when asked: the painter's clip, transform, composition mode and
    // opacity must not change while the answer is used.
    static DirectPixels Of(QPainter &painter);
};
