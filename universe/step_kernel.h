#pragma once
// The inner part of the generation step, apart so that its processor-specific
// code stays in one file.

#include <cstdint>

#include "universe/cell_grid.h"

// The rows 1..120 of one column whose byte in nextGrid differs from
// currentGrid: bit k of `low` is row 1 + k, bit k of `high` is row 65 + k.
struct ChangedRows {
    std::uint64_t low;
    std::uint64_t high;
};
using ChangedColumns = ChangedRows[UNIVERSE_SIZE + 1];  // by column; entry 0 unused

// Computes every interior cell of nextGrid from currentGrid, whose ring must
// already be filled, under the rule, neighbourhood and dead marking of
// settings, and tells which cells of each column changed.
void computeNextGrid(ChangedColumns& changed);
// The same into `out` instead of nextGrid (the forecast's side buffer);
// only its interior is written.
void computeNextGeneration(CellGrid& out, ChangedColumns& changed);
