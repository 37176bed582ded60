// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Placing a pattern on the universe: the centring formula (with its floor
// for boxes larger than the universe), clipping, and what laying and
// overlaying write into a grid.

#include <gtest/gtest.h>

#include <cstring>

#include "storage/pattern.h"
#include "tests/storage/pattern_cells.h"

namespace {

using pattern_cells::Cells;
using pattern_cells::liveCellsOf;

// A pattern whose box is `width` x `height` from (originX, originY): a cell
// in its top-left and bottom-right corners.
Pattern boxPattern(std::int32_t originX, std::int32_t originY, std::int32_t width, std::int32_t height) {
    Pattern pattern;
    addPatternRun(pattern, originX + width - 1, originY + height - 1, 1);
    addPatternRun(pattern, originX, originY, 1);
    return pattern;
}

struct PlacementRow {
    std::int32_t width, height;
    std::int64_t left, top;
    bool fits;
};

TEST(PatternPlacement, CentresTheBoxOfLiveCells) {
    const PlacementRow rows[] = {
        {1, 1, 60, 60, true},     {2, 1, 60, 60, true},     {3, 3, 59, 59, true},    {119, 2, 1, 60, true},
        {120, 120, 1, 1, true},   {121, 5, 0, 58, false},   {122, 120, 0, 1, false}, {123, 1, -1, 60, false},
        {200, 300, -39, -89, false},
    };
    for (const PlacementRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        // Where the pattern sits in its file does not matter.
        for (const std::int32_t origin : {0, -5000, 777}) {
            const PatternPlacement placement = centrePattern(boxPattern(origin, -origin, row.width, row.height));
            EXPECT_EQ(placement.width, row.width);
            EXPECT_EQ(placement.height, row.height);
            EXPECT_EQ(placement.left, row.left);
            EXPECT_EQ(placement.top, row.top);
            EXPECT_EQ(placement.fits, row.fits);
        }
    }
    const PatternPlacement empty = centrePattern(Pattern{});
    EXPECT_EQ(empty.width, 0);
    EXPECT_TRUE(empty.fits);
}

struct PlacedRow {
    const char* label;
    bool placed;
    std::int32_t originX, originY, width, height;  // the box, relative to the centre when placed
    std::int64_t left, top;                         // where it lands
};

TEST(PatternPlacement, APlaceIsKeptWhenTheWholeBoxLandsInside) {
    const PlacedRow rows[] = {
        {"at the centre", true, 0, 0, 3, 3, 61, 61},
        {"top-left corner", true, -60, -60, 3, 3, 1, 1},
        {"bottom-right corner", true, 57, 57, 3, 3, 118, 118},
        {"the whole universe", true, -60, -60, 120, 120, 1, 1},
        {"one column past the right", true, 58, 0, 3, 3, 59, 59},  // centred both ways
        {"one row above the top", true, 0, -61, 3, 3, 59, 59},
        {"far out on a plane", true, 5000, -5000, 3, 3, 59, 59},
        {"no place", false, -60, -60, 3, 3, 59, 59},
        {"larger than the universe", true, -60, -60, 121, 3, 0, 59},
    };
    for (const PlacedRow& row : rows) {
        SCOPED_TRACE(row.label);
        Pattern pattern = boxPattern(row.originX, row.originY, row.width, row.height);
        pattern.placed = row.placed;
        const PatternPlacement placement = placePattern(pattern);
        EXPECT_EQ(placement.left, row.left);
        EXPECT_EQ(placement.top, row.top);
        EXPECT_EQ(placement.fits, row.width <= universeSize() && row.height <= universeSize());
    }
}

TEST(PatternPlacement, CellsInsideCountsWhatLayingKeeps) {
    // Two cells 300 apart: the box is centred and neither lands inside.
    Pattern apart = boxPattern(0, 0, 301, 1);
    EXPECT_EQ(cellsInside(apart, placePattern(apart)), 0);
    // A row across a box wider than the universe keeps 120 of its cells.
    addPatternRun(apart, 0, 0, 301);
    EXPECT_EQ(cellsInside(apart, placePattern(apart)), universeSize());
    const Pattern glider = boxPattern(-60, -60, 3, 3);
    EXPECT_EQ(cellsInside(glider, placePattern(glider)), 2);
}

void fillInterior(CellGrid& grid, CellState state) {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            grid[x][y] = state;
        }
    }
}

TEST(PatternPlacement, LayingWritesTheWholeInteriorAndNotTheRing) {
    Pattern glider;
    addPatternRun(glider, 11, -20, 1);
    addPatternRun(glider, 12, -19, 1);
    addPatternRun(glider, 10, -18, 3);
    static CellGrid grid;
    grid.fill(static_cast<CellState>(CELL_DEAD));
    layPattern(grid, glider, centrePattern(glider));
    EXPECT_EQ(liveCellsOf(grid), (Cells{{60, 59}, {61, 60}, {59, 61}, {60, 61}, {61, 61}}));
    int dead = 0;
    for (int i = 0; i < gridSize(); ++i) {
        EXPECT_EQ(grid[0][i], CELL_DEAD);
        EXPECT_EQ(grid[gridSize() - 1][i], CELL_DEAD);
        EXPECT_EQ(grid[i][0], CELL_DEAD);
        EXPECT_EQ(grid[i][gridSize() - 1], CELL_DEAD);
    }
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            dead += grid[x][y] == CELL_DEAD;
        }
    }
    EXPECT_EQ(dead, 0);
}

TEST(PatternPlacement, ALargePatternKeepsOnlyItsMiddle) {
    // 124 x 124: the box starts at column and row -1, so the corners fall off.
    Pattern pattern = boxPattern(0, 0, 124, 124);
    addPatternRun(pattern, 0, 123, 1);
    addPatternRun(pattern, 123, 0, 1);
    addPatternRun(pattern, 2, 2, 1);            // lands on (1, 1)
    addPatternRun(pattern, 1, 60, 122);         // a row across: columns 0..121, so 120 cells land
    addPatternRun(pattern, 121, 121, 1);        // lands on (120, 120)
    static CellGrid grid;
    layPattern(grid, pattern, centrePattern(pattern));
    Cells expected = {{1, 1}, {120, 120}};
    for (int x = 1; x <= universeSize(); ++x) {
        expected.insert({x, 59});
    }
    EXPECT_EQ(liveCellsOf(grid), expected);
}

TEST(PatternPlacement, OverlayKeepsEveryOtherCellOfTheBase) {
    static CellGrid base;
    static CellGrid grid;
    fillInterior(base, CELL_EMPTY);
    base[1][1] = CELL_LIVE;
    base[60][60] = CELL_DEAD;   // under the pattern's empty cell: stays dead
    base[61][60] = CELL_DEAD;   // under a live cell: becomes live
    grid.fill(static_cast<CellState>(CELL_LIVE));
    Pattern pair;
    addPatternRun(pair, 1, 0, 1);
    addPatternRun(pair, 0, 1, 1);
    const PatternPlacement placement = centrePattern(pair);  // box at (60, 60)
    overlayPattern(grid, base, pair, placement);
    EXPECT_EQ(liveCellsOf(grid), (Cells{{1, 1}, {61, 60}, {60, 61}}));
    EXPECT_EQ(grid[60][60], CELL_DEAD);
    EXPECT_EQ(grid[2][2], CELL_EMPTY);

    overlayPattern(base, base, pair, placement);  // in place, as a paste onto the board itself
    EXPECT_EQ(liveCellsOf(base), liveCellsOf(grid));
    EXPECT_EQ(base[60][60], CELL_DEAD);
}

}  // namespace
