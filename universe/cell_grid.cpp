// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/cell_grid.h"

#include "universe/cell_blocks.h"
#include "universe/grid_planes.h"

CellGrid currentGrid{};
CellGrid nextGrid{};

void emptyCurrentGridInterior() {
    const int side = universeSize();
    for (int x = 1; x <= side; ++x) {
        std::fill_n(currentGrid[x] + 1, side, CELL_EMPTY);
    }
}

void setUniverseSize(int n) {
    assert(n >= MIN_UNIVERSE_SIZE && n <= MAX_UNIVERSE_SIZE);
    universe_detail::side = n;
    currentGrid.resize(n);
    nextGrid.resize(n);
    emptyCurrentGridInterior();
    // The ring is written before every step; empty keeps it from reading as live meanwhile.
    const int last = n + 1;
    std::fill_n(currentGrid[0], n + 2, CELL_EMPTY);
    std::fill_n(currentGrid[last], n + 2, CELL_EMPTY);
    for (int x = 1; x <= n; ++x) {
        currentGrid[x][0] = CELL_EMPTY;
        currentGrid[x][last] = CELL_EMPTY;
    }
    nextGrid = currentGrid;
}

int liveCellCount(const CellGrid& grid) {
    const int side = grid.side();
#ifdef __SSE2__
    if (side == DEFAULT_UNIVERSE_SIZE) {
        // The Statistics window recounts at every generation: 16 cells at a
        // time, each byte lane counting at most 8 a column.
        const __m128i zero = _mm_setzero_si128();
        __m128i total = zero;
        for (int x = 1; x <= side; ++x) {
            __m128i column = zero;
            for (int block = 0; block < CELL_BLOCKS; ++block) {
                column = _mm_sub_epi8(column, liveBlock(grid[x], block));
            }
            total = _mm_add_epi64(total, _mm_sad_epu8(column, zero));
        }
        return static_cast<int>(sumOfHalves(total));
    }
#endif
    return static_cast<int>(countGridLiveCells(grid));
}
