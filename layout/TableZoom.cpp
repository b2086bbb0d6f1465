// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/TableZoom.h"

#include "layout/CPunct.h"
#include "layout/PaneSizeSearch.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array kSteps{100, 125, 150, 200, 300, 400, 600, 800, 1200, 1600};
constexpr std::int64_t kLargestSide = 100000;

} // namespace

Size CanvasFor(std::int32_t width, std::int32_t height, int zoom)
{
    const auto scaled = [zoom](std::int32_t side) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{side} * zoom / 100, 0, kLargestSide));
    };
    return {scaled(width), scaled(height)};
}

int NextZoomStep(int zoom)
{
    for (int step : kSteps) {
        if (step > zoom)
            return step;
    }
    return kLargestZoom;
}

int PreviousZoomStep(int zoom)
{
    int previous = kFitZoom;
    for (int step : kSteps) {
        if (step >= zoom)
            break;
        previous = step;
    }
    return previous;
}

std::optional<int> SmallestFittingZoom(CPunct &point, std::int32_t width, std::int32_t height)
{
    if (point.RePlaseTab(width, height) || width <= 0 || height <= 0)
        return std::nullopt;
    // Quiet, and leaves the point laid out for the pane again.
    const std::optional<Size> needed = SmallestPaneFor(point, width, height);
    if (!needed)
        return std::nullopt;
    // The pane's proportions are kept, so either side gives the zoom; the
    // larger quotient covers the rounding of both.
    const auto percent = [](std::int32_t need, std::int32_t have) {
        return static_cast<int>((std::int64_t{need} * 100 + have - 1) / have);
    };
    return std::clamp(std::max(percent(needed->cx, width), percent(needed->cy, height)), kFitZoom + 1, kLargestZoom);
}

ZoomedLayout LayOutZoomed(CPunct &point, std::int32_t width, std::int32_t height, std::optional<int> zoom)
{
    ZoomedLayout result;
    if (zoom) {
        result.zoom = std::clamp(*zoom, kFitZoom, kLargestZoom);
        result.canvas = CanvasFor(width, height, result.zoom);
        point.RePlaseTab(result.canvas.cx, result.canvas.cy);
        return result;
    }
    // Laid out for the pane (and written to the log) on the way.
    const std::optional<int> smallest = SmallestFittingZoom(point, width, height);
    if (!smallest) {
        result.canvas = CanvasFor(width, height, kFitZoom);
        return result;
    }
    result.zoom = *smallest;
    result.automatic = true;
    result.canvas = CanvasFor(width, height, result.zoom);
    point.RePlaseTab(result.canvas.cx, result.canvas.cy);
    return result;
}
