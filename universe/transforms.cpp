// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/transforms.h"

#include <cassert>

#include "universe/cell_grid.h"
#include "universe/generation.h"

void remapColony(int a, int b, int c, int d, int e, int f) {
    fillBorderRing(BORDER_WARP);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            const int fromX = a + b * x + c * y;
            const int fromY = d + e * x + f * y;
            // The moves only ever reach one cell into the ring.
            assert(fromX >= 0 && fromX < gridSize() && fromY >= 0 && fromY < gridSize());
            nextGrid[x][y] = currentGrid[fromX][fromY];
        }
    }
    commitNextGrid();
}

void fillNextGridEmpty() {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            nextGrid[x][y] = CELL_EMPTY;
        }
    }
}

void fillNextGridWithoutDeadCells() {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            const CellState state = currentGrid[x][y];
            nextGrid[x][y] = state == CELL_DEAD ? CELL_EMPTY : state;
        }
    }
}
