// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/Geometry.h"

#include <cstdint>
#include <optional>

class CPunct;

// The table is laid out for the pane's size times a zoom in percent: 100
// fits the pane, larger zooms give a canvas the pane scrolls over.
inline constexpr int kFitZoom = 100;
inline constexpr int kLargestZoom = 1600;

// The canvas for a pane at a zoom (each side at most 100000 pixels).
Size CanvasFor(std::int32_t width, std::int32_t height, int zoom);

// The zoom steps: 100, 125, 150, 200, 300, 400, 600, 800, 1200, 1600. The
// step after `zoom`, and the one before it (never below 100).
int NextZoomStep(int zoom);
int PreviousZoomStep(int zoom);

struct ZoomedLayout
{
    int zoom = kFitZoom;
    // The zoom was chosen because the point does not fit the pane.
    bool automatic = false;
    Size canvas;
};

// Lays the point out for the pane at `zoom`. Without one, as the window
// does: at 100 % when the point fits the pane, else at the smallest zoom at
// which it does (within a percent), when there is one.
ZoomedLayout LayOutZoomed(CPunct &point, std::int32_t width, std::int32_t height, std::optional<int> zoom);

// The smallest zoom at which the point's layout (in its mode) succeeds for
// the pane; nothing when the layout fits at 100 % or fits no zoom up to the
// largest. Leaves the point laid out for the pane at 100 % (that layout
// alone is written to the log).
std::optional<int> SmallestFittingZoom(CPunct &point, std::int32_t width, std::int32_t height);
