// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>

class QImage;
class QPainter;

// The image behind a painter when its pixels may be written without it: a
// plain 32-bit image (one of ours, or the window's backing store behind a
// widget's painter) that nothing scales, clips to a shape or blends. The
// table's own painting writes most of its pixels so, far faster than through
// the painter's calls.
struct DirectPixels
{
    // Null when the painter's pixels are not ours to write.
    QImage *image = nullptr;
    // Where the painter's origin lies in the image.
    QPoint offset;
    // What of the image may be written: a widget's painter may write only
    // where its window was exposed.
    QRect clip;
    // The painter draws at whole pixels, one image pixel to a logical one.
    bool unscaled = false;

    // Read when asked: the painter's clip, transform, composition mode and
    // opacity must not change while the answer is used.
    static DirectPixels Behind(QPainter &painter);
};
