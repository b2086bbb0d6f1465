// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

class CRoot;
class QPainter;

// The window's paint of the table: the exposed part is painted into an image
// of Korvix's own, where the surface writes most pixels itself, and copied
// onto the window's painter in one go. At a pixel ratio other than 1 the
// window's painter paints it alone.
class PaneBuffer
{
public:
    // Paints what of the root's current point lies under `exposed` (canvas
    // coordinates, as the painter's) on a canvas of `canvas`, at the screen's
    // pixel ratio and resolution. False, painting nothing, when there is
    // nothing to show.
    bool Paint(const CRoot &root, QPainter &window, const QSize &canvas, const QRect &exposed, qreal devicePixelRatio,
               int dpi);

private:
    // As large as the largest part exposed so far.
    QImage m_Image;
};
