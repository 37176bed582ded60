// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/colony_planes.h"

#include <cassert>
#include <cstring>

#include "universe/cell_blocks.h"
#include "universe/cell_grid.h"

namespace {

// One column's cells of `state` into its words. A run packs a plane at every
// generation it checks, so 16 cells go at once where SSE2 is there.
void packColumn(const CellState* column, CellState state, int side, CellPlane::Word* out) {
    const int words = (side + 63) / 64;
#ifdef __SSE2__
    if (side == DEFAULT_UNIVERSE_SIZE) {
        // Rows 1..64 and then 65..120: the 120 x 120 kernel's pair of words.
        const ColumnRows rows = stateRows(column, state);
        out[0] = rows.low;
        out[1] = rows.high;
        return;
    }
    // Sixteen rows a load from row 1. The last load may reach past row `side`
    // into the ring and the next column, which the grid always has (the ring
    // column comes after the last); those bits are masked off.
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(state));
    for (int w = 0; w < words; ++w) {
        CellPlane::Word word = 0;
        const int firstRow = 1 + 64 * w;
        for (int block = 0; block < 4 && firstRow + 16 * block <= side; ++block) {
            const __m128i cells =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + firstRow + 16 * block));
            const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(cells, wanted)));
            word |= static_cast<CellPlane::Word>(bits) << (16 * block);
        }
        const int rowsHere = side - 64 * w;
        if (rowsHere < 64) {
            word &= (CellPlane::Word{1} << rowsHere) - 1;
        }
        out[w] = word;
    }
#else
    for (int w = 0; w < words; ++w) {
        CellPlane::Word word = 0;
        const int rowsHere = side - 64 * w < 64 ? side - 64 * w : 64;
        for (int k = 0; k < rowsHere; ++k) {
            word |= static_cast<CellPlane::Word>(column[1 + 64 * w + k] == state) << k;
        }
        out[w] = word;
    }
#endif
}

}  // namespace

void packLivePlane(CellPlane& live) {
    const int side = universeSize();
    live.ensureSide(side);
    for (int x = 1; x <= side; ++x) {
        packColumn(currentGrid[x], CELL_LIVE, side, live.column(x));
    }
}

void packPlanes(CellPlane& live, CellPlane& dead) {
    const int side = universeSize();
    live.ensureSide(side);
    dead.ensureSide(side);
    for (int x = 1; x <= side; ++x) {
        packColumn(currentGrid[x], CELL_LIVE, side, live.column(x));
        packColumn(currentGrid[x], CELL_DEAD, side, dead.column(x));
    }
}

void unpackPlanes(const CellPlane& live, const CellPlane& dead) {
    const int side = universeSize();
    assert(live.side() == side && dead.side() == side);
    const int words = live.wordsPerColumn();
    for (int x = 1; x <= side; ++x) {
        const CellPlane::Word* liveWords = live.column(x);
        const CellPlane::Word* deadWords = dead.column(x);
        CellState* cells = nextGrid[x];
        for (int w = 0; w < words; ++w) {
            const int rowsHere = side - 64 * w < 64 ? side - 64 * w : 64;
            for (int k = 0; k < rowsHere; ++k) {
                const bool isLive = (liveWords[w] >> k & 1) != 0;
                const bool isDead = (deadWords[w] >> k & 1) != 0;
                cells[1 + 64 * w + k] = isLive ? CELL_LIVE : isDead ? CELL_DEAD : CELL_EMPTY;
            }
        }
    }
}
