// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Live cells as sets of (x, y), to compare patterns and grids whatever
// order or overlap their runs have.

#include <cstdint>
#include <set>
#include <utility>

#include "storage/pattern.h"
#include "universe/cell_grid.h"

namespace pattern_cells {

using Cell = std::pair<std::int64_t, std::int64_t>;
using Cells = std::set<Cell>;

inline Cells cellsOf(const Pattern& pattern) {
    Cells cells;
    for (const PatternRun& run : pattern.runs) {
        for (std::int64_t x = run.x; x < static_cast<std::int64_t>(run.x) + run.length; ++x) {
            cells.insert({x, run.y});
        }
    }
    return cells;
}

inline Cells liveCellsOf(const CellGrid& grid) {
    Cells cells;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (grid[x][y] == CELL_LIVE) {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

}  // namespace pattern_cells
