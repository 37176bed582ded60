// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Moving, turning and clearing the colony.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "universe/transforms.h"
#include "universe_fixture.h"

namespace {

struct Move {
    const char* name;
    ColonyMove coefficients;
};

constexpr Move SHIFT_UP = {"ShiftUp", MOVE_SHIFT_UP};
constexpr Move SHIFT_DOWN = {"ShiftDown", MOVE_SHIFT_DOWN};
constexpr Move SHIFT_LEFT = {"ShiftLeft", MOVE_SHIFT_LEFT};
constexpr Move SHIFT_RIGHT = {"ShiftRight", MOVE_SHIFT_RIGHT};
constexpr Move FLIP_VERTICAL = {"FlipVertical", MOVE_FLIP_VERTICAL};
constexpr Move FLIP_HORIZONTAL = {"FlipHorizontal", MOVE_FLIP_HORIZONTAL};
constexpr Move ROTATE_CCW = {"RotateCcw", MOVE_ROTATE_CCW};
constexpr Move ROTATE_CW = {"RotateCw", MOVE_ROTATE_CW};

void apply(const Move& m, int times = 1) {
    for (int i = 0; i < times; ++i) {
        remapColony(m.coefficients);
    }
}

struct MoveCase {
    Move move;
    Cell from;
    Cell to;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.move.name << " moves (" << c.from.first << ", " << c.from.second << ") to (" << c.to.first << ", "
         << c.to.second << ")";
}

const MoveCase MOVE_CASES[] = {
    {SHIFT_UP, {5, 1}, {5, 120}},          {SHIFT_UP, {5, 9}, {5, 8}},
    {SHIFT_DOWN, {5, 120}, {5, 1}},        {SHIFT_LEFT, {1, 7}, {120, 7}},
    {SHIFT_RIGHT, {120, 7}, {1, 7}},       {SHIFT_RIGHT, {40, 7}, {41, 7}},
    {FLIP_VERTICAL, {3, 10}, {3, 111}},    {FLIP_HORIZONTAL, {3, 10}, {118, 10}},
    {ROTATE_CW, {1, 1}, {120, 1}},         {ROTATE_CCW, {1, 1}, {1, 120}},
    {ROTATE_CW, {10, 20}, {101, 10}},      {ROTATE_CCW, {10, 20}, {20, 111}},
};

class MoveTest : public UniverseTest, public ::testing::WithParamInterface<MoveCase> {};

// Under Blank too: a shift always wraps. A dead cell moves the same way and stays dead.
TEST_P(MoveTest, CellLandsWhereExpectedUnderEveryBorderMode) {
    const MoveCase& c = GetParam();
    for (BorderMode mode : {BORDER_WARP, BORDER_BLANK, BORDER_REFLECT_EVEN, BORDER_REFLECT_ODD}) {
        for (CellState state : {CELL_LIVE, CELL_DEAD}) {
            resetUniverse();
            settings.borderMode = mode;
            placeCells({c.from}, state);
            apply(c.move);
            EXPECT_EQ(cellsIn(state), CellSet{c.to}) << "border mode " << mode << ", state " << int(state);
            EXPECT_EQ(cellsIn(CELL_EMPTY).size(), 14399u);
            EXPECT_EQ(settings.borderMode, mode);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveTest, ::testing::ValuesIn(MOVE_CASES),
                         [](const ::testing::TestParamInfo<MoveCase>& row) {
                             return std::string(row.param.move.name) + "_" + std::to_string(row.index);
                         });

class ColonyTransformTest : public UniverseTest {
protected:
    void SetUp() override {
        UniverseTest::SetUp();
        std::mt19937 random(11);
        std::uniform_int_distribution<int> state(CELL_LIVE, CELL_EMPTY);
        for (int x = 1; x <= universeSize(); ++x) {
            for (int y = 1; y <= universeSize(); ++y) {
                currentGrid[x][y] = static_cast<CellState>(state(random));
            }
        }
        start = currentGrid;
    }
    bool colonyIs(const CellGrid& expected) const {
        for (int x = 1; x <= universeSize(); ++x) {
            if (std::memcmp(currentGrid[x] + 1, expected[x] + 1, static_cast<std::size_t>(universeSize())) != 0) {
                return false;
            }
        }
        return true;
    }
    CellGrid start;
};

TEST_F(ColonyTransformTest, SequencesThatGiveTheColonyBack) {
    const struct {
        const char* name;
        std::vector<std::pair<Move, int>> steps;
    } cycles[] = {
        {"120 shifts up", {{SHIFT_UP, 120}}},
        {"120 shifts down", {{SHIFT_DOWN, 120}}},
        {"120 shifts left", {{SHIFT_LEFT, 120}}},
        {"120 shifts right", {{SHIFT_RIGHT, 120}}},
        {"up then down", {{SHIFT_UP, 1}, {SHIFT_DOWN, 1}}},
        {"four clockwise turns", {{ROTATE_CW, 4}}},
        {"four counterclockwise turns", {{ROTATE_CCW, 4}}},
        {"clockwise then counterclockwise", {{ROTATE_CW, 1}, {ROTATE_CCW, 1}}},
        {"two vertical flips", {{FLIP_VERTICAL, 2}}},
        {"two horizontal flips", {{FLIP_HORIZONTAL, 2}}},
    };
    for (const auto& cycle : cycles) {
        currentGrid = start;
        for (const auto& [move, times] : cycle.steps) {
            apply(move, times);
        }
        EXPECT_TRUE(colonyIs(start)) << cycle.name;
    }
    apply(SHIFT_UP);
    EXPECT_FALSE(colonyIs(start)) << "a single shift must change a random colony";
}

TEST_F(ColonyTransformTest, TwoClockwiseTurnsAreBothFlips) {
    apply(ROTATE_CW, 2);
    CellGrid turned;
    turned = currentGrid;
    currentGrid = start;
    apply(FLIP_VERTICAL);
    apply(FLIP_HORIZONTAL);
    EXPECT_TRUE(colonyIs(turned));
}

TEST_F(ColonyTransformTest, ClearingDeadCellsTouchesNothingElse) {
    fillNextGridWithoutDeadCells();
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            const CellState expected = start[x][y] == CELL_DEAD ? CELL_EMPTY : start[x][y];
            ASSERT_EQ(nextGrid[x][y], expected) << "cell (" << x << ", " << y << ")";
        }
    }
    EXPECT_TRUE(colonyIs(start)) << "no commit yet";
}

TEST_F(ColonyTransformTest, ClearingTheColonyEmptiesEveryInteriorCell) {
    nextGrid[0][5] = CELL_LIVE;  // the ring of nextGrid is not the colony's
    fillNextGridEmpty();
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            ASSERT_EQ(nextGrid[x][y], CELL_EMPTY) << "cell (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(nextGrid[0][5], CELL_LIVE);
}

std::vector<std::pair<std::uint16_t, int>> posts;
int puts = 0;

TEST_F(UniverseTest, MovingAnEmptyUniverseDrawsNothingAndStillAsksForARecount) {
    posts.clear();
    puts = 0;
    boardLink.clientSize = [](int* w, int* h) { *w = *h = 719; };
    boardLink.putLiveCell = boardLink.putDeadCell = boardLink.putEmptyCell = [](int, int) { ++puts; };
    boardLink.postStatistics = [](std::uint16_t r, std::intptr_t l) { posts.push_back({r, static_cast<int>(l)}); };
    settings.statisticsOpen = 1;
    apply(ROTATE_CW);
    EXPECT_EQ(puts, 0);
    EXPECT_EQ(posts, (std::vector<std::pair<std::uint16_t, int>>{{STAT_REFRESH_POPULATION, 0}}));
}

}  // namespace
