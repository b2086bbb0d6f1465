// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/Geometry.h"
#include "views/DrawingSurface.h"

class CPunct;
class CRoot;

// Paints the layout of the current dispatch point: the background, a rounded
// frame with its caption per street (or controller group), the house labels
// and a grey tile per lift. The same painting serves the window, --render and
// the tests; only the surface differs.
class TablePainter
{
public:
    // Colours and sizes of the table.
    static constexpr Colour kTileGrey = 0xC0C0C0;
    static constexpr Colour kFramePen = 0x000000;
    static constexpr int kFramePenWidth = 2;
    static constexpr int kFrameCorner = 6;
    static constexpr int kLargeWeight = 800;
    static constexpr int kSmallWeight = 700;

    // Paints the root's current point into a client area of the given size;
    // with `exposed`, only what reaches into that rectangle (the rest of the
    // surface is left as it is). Without a current point, or when its last
    // layout failed, paints nothing (the window keeps its own background).
    // Returns whether it painted. Painting changes nothing of the point: its
    // house labels are fitted beforehand, once per layout (FitLabelsOnce).
    static bool Paint(const CRoot &root, DrawingSurface &surface, std::int32_t clientWidth,
                      std::int32_t clientHeight, const Rect *exposed = nullptr);
    static bool PaintPoint(const CPunct &point, DrawingSurface &surface, std::int32_t clientWidth,
                           std::int32_t clientHeight, const Rect *exposed = nullptr);
    // Fits the house labels of a new layout by streets into their cells, in
    // the surface's fonts, and clears the point's m_FitLabels; nothing when
    // they are fitted already.
    static void FitLabelsOnce(CPunct &point, DrawingSurface &surface);

    // The two fonts for a tile height: cell heights scaled from the tile
    // height at the surface's resolution.
    static FontSpec LargeFont(std::int32_t tileHeight, int dpi);
    static FontSpec SmallFont(std::int32_t tileHeight, int dpi);
};

// a * b / c rounded to the nearest integer (halves away from zero).
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);
