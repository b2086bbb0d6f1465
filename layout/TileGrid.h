// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/Geometry.h"

#include <cstdint>

// The result of a tile-size search, kept by whoever is laid out (a dispatch
// point, or its groups by controller); the placement pass reads the tile
// size and the column count from here while the search runs.
// What a placement pass does with the lifts' tiles: the search only needs the
// rows a grid uses; the tiles are placed once, for the grid it found. The
// lifts lie far apart in memory, and writing each of their rectangles is most
// of a pass's cost.
enum class PlacementPass { CountRows, PlaceTiles };

struct TileGrid
{
    bool m_Valid = false;
    Size m_SizeLiftTab;
    std::int32_t m_TotalCol = 0;
    std::int32_t m_TotalRow = 0;
};
