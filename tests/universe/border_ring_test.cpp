// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The border ring: what each mode puts in all 484 ring cells, corners
// included, and that nothing the ring held before a step shows afterwards.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "bench/reference_step.h"
#include "universe_fixture.h"

namespace {

struct RingCase {
    const char* name;
    BorderMode mode;
    int sourceOfZero;  // interior column or row a ring cell at index 0 copies
    int sourceOf121;   // and at index 121
};

void PrintTo(const RingCase& c, std::ostream* out) { *out << c.name; }

const RingCase RINGS[] = {
    {"Warp", BORDER_WARP, 120, 1},
    {"ReflectEven", BORDER_REFLECT_EVEN, 1, 120},
    {"ReflectOdd", BORDER_REFLECT_ODD, 2, 119},
};

int source(const RingCase& c, int i) {
    if (i == 0) return c.sourceOfZero;
    if (i == gridSize() - 1) return c.sourceOf121;
    return i;
}

bool inRing(int x, int y) { return x == 0 || y == 0 || x == gridSize() - 1 || y == gridSize() - 1; }

class RingTest : public UniverseTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingTest, EveryRingCellCopiesItsInteriorCell) {
    const RingCase& c = GetParam();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> state(CELL_LIVE, CELL_EMPTY);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            currentGrid[x][y] = static_cast<CellState>(state(random));
        }
    }
    scrambleRing(random);
    CellGrid interior;
    interior = currentGrid;

    fillBorderRing(c.mode);
    for (int x = 0; x < gridSize(); ++x) {
        for (int y = 0; y < gridSize(); ++y) {
            const CellState expected = inRing(x, y) ? interior[source(c, x)][source(c, y)] : interior[x][y];
            ASSERT_EQ(currentGrid[x][y], expected) << "cell (" << x << ", " << y << ")";
        }
    }
}

TEST_P(RingTest, SameAsTheLoopWrittenOutCellByCell) {
    std::mt19937 random(8);
    fillSoup(random, 0.5);
    scrambleRing(random);
    CellGrid expected;
    reference::fillBorderRing(GetParam().mode);
    expected = currentGrid;
    scrambleRing(random);
    fillBorderRing(GetParam().mode);
    EXPECT_TRUE(expected == currentGrid);
}

INSTANTIATE_TEST_SUITE_P(Modes, RingTest, ::testing::ValuesIn(RINGS),
                         [](const ::testing::TestParamInfo<RingCase>& row) { return std::string(row.param.name); });

TEST_F(UniverseTest, BlankRingIsAllEmpty) {
    currentGrid.fill(static_cast<CellState>(CELL_LIVE));
    fillBorderRing(BORDER_BLANK);
    for (int x = 0; x < gridSize(); ++x) {
        for (int y = 0; y < gridSize(); ++y) {
            ASSERT_EQ(currentGrid[x][y], inRing(x, y) ? CELL_EMPTY : CELL_LIVE) << "cell (" << x << ", " << y << ")";
        }
    }
}

TEST_F(UniverseTest, WhatTheRingHeldBeforeAStepLeavesNoTrace) {
    for (BorderMode mode : {BORDER_WARP, BORDER_BLANK, BORDER_REFLECT_EVEN, BORDER_REFLECT_ODD}) {
        settings.borderMode = mode;
        std::mt19937 random(9);
        fillSoup(random, 0.4);
        CellGrid start;
        start = currentGrid;

        std::memset(currentGrid[0], CELL_LIVE, static_cast<std::size_t>(gridSize()));  // a ring all live ...
        for (int i = 0; i < gridSize(); ++i) {
            currentGrid[i][0] = currentGrid[i][gridSize() - 1] = currentGrid[gridSize() - 1][i] = CELL_LIVE;
        }
        stepGeneration();
        CellGrid afterLiveRing;
        afterLiveRing = currentGrid;

        currentGrid = start;
        scrambleRing(random);  // ... or anything else
        stepGeneration();
        EXPECT_TRUE(afterLiveRing == currentGrid) << "border mode " << mode;
    }
}

}  // namespace
