// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colony against the memory image: the two sets of cells live in only
// one of them, with dead cells counting as not live.

#include "storage/colony_compare.h"

#include <gtest/gtest.h>

#include <cstring>

#include "storage/colony_image.h"
#include "tests/support/colony_differences.h"
#include "universe/cell_grid.h"

namespace {

class ColonyCompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        emptyCurrentGridInterior();
        std::memset(image, 0, sizeof image);
    }
    void TearDown() override { emptyCurrentGridInterior(); }
    ColonyImage image{};
};

TEST_F(ColonyCompareTest, EachCellFallsInTheRightSet) {
    // Image: live at (1, 1), (8, 9), (120, 120), (50, 50), (7, 7).
    // Board: live at (8, 9), (2, 1), (120, 119); dead at (50, 50) and (3, 3).
    currentGrid[8][9] = CELL_LIVE;
    currentGrid[120][120] = CELL_LIVE;
    currentGrid[50][50] = CELL_LIVE;
    currentGrid[1][1] = CELL_LIVE;
    currentGrid[7][7] = CELL_LIVE;
    packColony(image);
    emptyCurrentGridInterior();
    currentGrid[8][9] = CELL_LIVE;
    currentGrid[2][1] = CELL_LIVE;
    currentGrid[120][119] = CELL_LIVE;
    currentGrid[50][50] = CELL_DEAD;
    currentGrid[3][3] = CELL_DEAD;

    const struct {
        int x, y;
        CompareMark mark;
    } rows[] = {
        {1, 1, COMPARE_MEMORY_ONLY},   {8, 9, COMPARE_SAME},       {120, 120, COMPARE_MEMORY_ONLY},
        {50, 50, COMPARE_MEMORY_ONLY}, {7, 7, COMPARE_MEMORY_ONLY}, {2, 1, COMPARE_BOARD_ONLY},
        {120, 119, COMPARE_BOARD_ONLY}, {3, 3, COMPARE_SAME},      {60, 60, COMPARE_SAME},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(compareCell(image, row.x, row.y), row.mark) << "cell (" << row.x << ", " << row.y << ")";
    }
    const CompareCounts counts = test_support::countDifferences(image);
    EXPECT_EQ(counts.memoryOnly, 4);
    EXPECT_EQ(counts.boardOnly, 2);
}

TEST_F(ColonyCompareTest, PushedColonyHasNoDifferences) {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            currentGrid[x][y] = (x * 7 + y * 3) % 5 == 0 ? CELL_LIVE : (x + y) % 3 == 0 ? CELL_DEAD : CELL_EMPTY;
        }
    }
    packColony(image);
    const CompareCounts counts = test_support::countDifferences(image);
    EXPECT_EQ(counts.memoryOnly, 0);
    EXPECT_EQ(counts.boardOnly, 0);
    std::memset(image, 0, sizeof image);  // an empty memory: every live cell is on the board only
    int live = 0;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            live += currentGrid[x][y] == CELL_LIVE ? 1 : 0;
        }
    }
    EXPECT_EQ(test_support::countDifferences(image).boardOnly, live);
    EXPECT_EQ(test_support::countDifferences(image).memoryOnly, 0);
}

}  // namespace
