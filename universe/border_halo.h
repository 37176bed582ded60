// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the border ring will hold at the next step, read from the interior
// without writing the ring: the board shows it around the universe so that
// the user sees what the edge cells will count.

#include "universe/cell_grid.h"
#include "universe/settings.h"

// The state that ring cell (x, y) (column or row 0 or N + 1) takes when the
// ring is filled by `mode`: the interior cell it copies, or CELL_EMPTY under
// Blank. currentGrid is only read.
CellState haloCell(BorderMode mode, int x, int y);

constexpr bool isRingCell(int x, int y) {
    return x >= 0 && x < gridSize() && y >= 0 && y < gridSize() && !isUniverseCell(x, y);
}
