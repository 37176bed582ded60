// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A column's 120 cells as eight blocks of 16, where SSE2 is there, for what
// reads the whole board often: the counts taken at every generation (the
// Statistics window's population, the Population window's sample), the held
// cells sorted by state, and a colony packed into bit planes.

#ifdef __SSE2__
#include <emmintrin.h>

#include <cstdint>

#include "universe/cell_grid.h"

constexpr int CELL_BLOCKS = 8;

// 0xFF in each lane whose cell is in `state`, 0 elsewhere. Blocks 0..6 are
// rows 1..112; block 7 is the 16 rows ending at row 120 with rows 105..112
// (block 6's) left 0, so each cell is in one block and the ring in none.
inline __m128i stateBlock(const CellState* column, int block, CellState state) {
    static_assert(DEFAULT_UNIVERSE_SIZE == 120);
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(state));
    if (block < CELL_BLOCKS - 1) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(column + 1 + 16 * block)), wanted);
    }
    const __m128i last = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(column + 105)), wanted);
    return _mm_and_si128(last, _mm_set_epi64x(-1, 0));
}

inline __m128i liveBlock(const CellState* column, int block) { return stateBlock(column, block, CELL_LIVE); }

// The rows of the column whose cell is in `state`, as bits.
inline ColumnRows stateRows(const CellState* column, CellState state) {
    const auto bits = [&](int block) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(stateBlock(column, block, state))));
    };
    return ColumnRows{bits(0) | bits(1) << 16 | bits(2) << 32 | bits(3) << 48,
                      bits(4) | bits(5) << 16 | bits(6) << 32 | (bits(7) >> 8) << 48};
}

// The sum of a vector's two 64-bit halves, as _mm_sad_epu8 leaves its sums.
inline long long sumOfHalves(__m128i halves) {
    return _mm_cvtsi128_si64(halves) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(halves, halves));
}
#endif
