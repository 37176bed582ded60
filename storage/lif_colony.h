// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A LIF colony file in a universe of any side. The file holds exactly a
// 120 x 120 colony; a larger universe takes it in its middle, and a larger
// universe cannot be saved as one.

#include <cstdint>

#include "universe/cell_grid.h"

constexpr int LIF_SIDE = 120;  // the side of the universe a LIF file holds

// Whether a universe of `side` can be saved as a LIF file without losing cells.
constexpr bool lifHoldsSide(int side) { return side == LIF_SIDE; }

// How far the LIF colony's columns and rows move in a universe of `side`:
// floor((side - 120) / 2), so that its box is centred as a pattern's is.
constexpr int lifOffset(int side) { return (side - LIF_SIDE) / 2; }

// Writes every interior cell of a universe of `side` in `grid` (the ring
// untouched): the 1800-byte image's live cells at their column and row
// plus lifOffset(side), CELL_EMPTY elsewhere. At 120 this is the image as
// it is. Precondition: side >= 120.
void layLifImage(CellGrid& grid, const std::uint8_t* image, int side);
