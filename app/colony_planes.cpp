// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/colony_planes.h"

#include <cstring>

#include "universe/cell_blocks.h"
#include "universe/cell_grid.h"

namespace {

constexpr int COLUMN_BYTES = 15;

// One column's 120 cells of `state` into 15 bytes. A run packs a plane at
// every generation it checks, so 16 cells go at once where SSE2 is there.
void packColumn(const CellState* column, CellState state, std::uint8_t* out) {
#ifdef __SSE2__
    // Rows 1..64 and then 65..120, a bit a row from the lowest: the rows' words as they lie in memory.
    const ColumnRows rows = stateRows(column, state);
    std::memcpy(out, &rows.low, 8);
    std::memcpy(out + 8, &rows.high, COLUMN_BYTES - 8);
#else
    std::memset(out, 0, COLUMN_BYTES);
    for (int y = 1; y <= universeSize(); ++y) {
        if (column[y] == state) {
            out[(y - 1) / 8] = static_cast<std::uint8_t>(out[(y - 1) / 8] | (1u << ((y - 1) % 8)));
        }
    }
#endif
}

bool bitAt(const std::uint8_t* plane, int x, int y) {
    return (plane[COLUMN_BYTES * (x - 1) + (y - 1) / 8] >> ((y - 1) % 8) & 1) != 0;
}

}  // namespace

void packLivePlane(std::uint8_t* live) {
    for (int x = 1; x <= universeSize(); ++x) {
        packColumn(currentGrid[x], CELL_LIVE, live + COLUMN_BYTES * (x - 1));
    }
}

void packPlanes(std::uint8_t* live, std::uint8_t* dead) {
    for (int x = 1; x <= universeSize(); ++x) {
        packColumn(currentGrid[x], CELL_LIVE, live + COLUMN_BYTES * (x - 1));
        packColumn(currentGrid[x], CELL_DEAD, dead + COLUMN_BYTES * (x - 1));
    }
}

void unpackPlanes(const std::uint8_t* live, const std::uint8_t* dead) {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            nextGrid[x][y] = bitAt(live, x, y) ? CELL_LIVE : bitAt(dead, x, y) ? CELL_DEAD : CELL_EMPTY;
        }
    }
}
