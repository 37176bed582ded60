// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/colony_planes.h"

#include <cstring>

#include "universe/cell_blocks.h"
#include "storage/colony_image.h"
#include "universe/cell_grid.h"

namespace {

// One column's cells of `state`, a bit a row, into imageColumnBytes(N) bytes.
// A run packs a plane at every generation it checks, so at 120 rows 16 cells
// go at once where SSE2 is there.
void packColumn(const CellState* column, CellState state, std::uint8_t* out) {
    const int side = universeSize();
    const std::size_t columnBytes = imageColumnBytes(side);
#ifdef __SSE2__
    if (side == DEFAULT_UNIVERSE_SIZE) {
        // Rows 1..64 and then 65..120, a bit a row from the lowest: the rows' words as they lie in memory.
        const ColumnRows rows = stateRows(column, state);
        std::memcpy(out, &rows.low, 8);
        std::memcpy(out + 8, &rows.high, columnBytes - 8);
        return;
    }
#endif
    std::memset(out, 0, columnBytes);
    for (int y = 1; y <= side; ++y) {
        if (column[y] == state) {
            out[(y - 1) / 8] = static_cast<std::uint8_t>(out[(y - 1) / 8] | (1u << ((y - 1) % 8)));
        }
    }
}

bool bitAt(const std::uint8_t* plane, std::size_t columnBytes, int x, int y) {
    return (plane[columnBytes * static_cast<std::size_t>(x - 1) + static_cast<std::size_t>(y - 1) / 8] >> ((y - 1) % 8) &
            1) != 0;
}

}  // namespace

void packLivePlane(std::uint8_t* live) {
    const std::size_t columnBytes = imageColumnBytes(universeSize());
    for (int x = 1; x <= universeSize(); ++x) {
        packColumn(currentGrid[x], CELL_LIVE, live + columnBytes * static_cast<std::size_t>(x - 1));
    }
}

void packPlanes(std::uint8_t* live, std::uint8_t* dead) {
    const std::size_t columnBytes = imageColumnBytes(universeSize());
    for (int x = 1; x <= universeSize(); ++x) {
        packColumn(currentGrid[x], CELL_LIVE, live + columnBytes * static_cast<std::size_t>(x - 1));
        packColumn(currentGrid[x], CELL_DEAD, dead + columnBytes * static_cast<std::size_t>(x - 1));
    }
}

void unpackPlanes(const std::uint8_t* live, const std::uint8_t* dead) {
    const std::size_t columnBytes = imageColumnBytes(universeSize());
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            nextGrid[x][y] = bitAt(live, columnBytes, x, y)   ? CELL_LIVE
                             : bitAt(dead, columnBytes, x, y) ? CELL_DEAD
                                                              : CELL_EMPTY;
        }
    }
}
