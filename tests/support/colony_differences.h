// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole colony against a packed image, cell by cell: what the board's
// compare tints must add up to, taken the slow way.

#include <cstdint>

#include "storage/colony_compare.h"
#include "universe/cell_grid.h"

namespace test_support {

// The population of each set, over the 14,400 cells of the universe.
inline CompareCounts countDifferences(const std::uint8_t* image) {
    CompareCounts counts{0, 0};
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            const CompareMark mark = compareCell(image, x, y);
            counts.memoryOnly += mark == COMPARE_MEMORY_ONLY ? 1 : 0;
            counts.boardOnly += mark == COMPARE_BOARD_ONLY ? 1 : 0;
        }
    }
    return counts;
}

}  // namespace test_support
