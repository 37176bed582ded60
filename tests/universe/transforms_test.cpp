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
    ColonyMove (*coefficients)();  // of the universe's side of the moment
};

constexpr Move SHIFT_UP = {"ShiftUp", [] { return MOVE_SHIFT_UP; }};
constexpr Move SHIFT_DOWN = {"ShiftDown", [] { return MOVE_SHIFT_DOWN; }};
constexpr Move SHIFT_LEFT = {"ShiftLeft", [] { return MOVE_SHIFT_LEFT; }};
constexpr Move SHIFT_RIGHT = {"ShiftRight", [] { return MOVE_SHIFT_RIGHT; }};
constexpr Move FLIP_VERTICAL = {"FlipVertical", moveFlipVertical};
constexpr Move FLIP_HORIZONTAL = {"FlipHorizontal", moveFlipHorizontal};
constexpr Move ROTATE_CCW = {"RotateCcw", moveRotateCcw};
constexpr Move ROTATE_CW = {"RotateCw", moveRotateCw};

void apply(const Move& m, int times = 1) {
    for (int i = 0; i < times; ++i) {
        remapColony(m.coefficients());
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

// ---- Universes of other sides: the same moves, the far edge at N ----

// Where a cell goes on a universe of side n: columns and rows 1..n, the far
// edge n, the mirror of c n + 1 - c.
std::vector<MoveCase> sizedMoveCases(int n) {
    const int m = n + 1;
    return {
        {SHIFT_UP, {5, 1}, {5, n}},           {SHIFT_UP, {n, n}, {n, n - 1}},
        {SHIFT_DOWN, {5, n}, {5, 1}},         {SHIFT_DOWN, {1, 1}, {1, 2}},
        {SHIFT_LEFT, {1, 7}, {n, 7}},         {SHIFT_LEFT, {n, n}, {n - 1, n}},
        {SHIFT_RIGHT, {n, 7}, {1, 7}},        {SHIFT_RIGHT, {n, n}, {1, n}},
        {FLIP_VERTICAL, {3, 10}, {3, m - 10}}, {FLIP_VERTICAL, {n, 1}, {n, n}},
        {FLIP_HORIZONTAL, {3, 10}, {m - 3, 10}}, {FLIP_HORIZONTAL, {1, n}, {n, n}},
        {ROTATE_CW, {1, 1}, {n, 1}},          {ROTATE_CW, {n, 1}, {n, n}},
        {ROTATE_CW, {n, n}, {1, n}},          {ROTATE_CW, {10, 20}, {m - 20, 10}},
        {ROTATE_CCW, {1, 1}, {1, n}},         {ROTATE_CCW, {1, n}, {n, n}},
        {ROTATE_CCW, {n, 1}, {1, 1}},         {ROTATE_CCW, {10, 20}, {20, m - 10}},
    };
}

class SizedMoveTest : public UniverseTest, public ::testing::WithParamInterface<int> {};

TEST_P(SizedMoveTest, EdgeAndCornerCellsLandWhereExpected) {
    const int n = GetParam();
    setUniverseSize(n);
    // At 4096 a move costs a pass over 16.7 million cells: Blank only, where wrapping is least like the mode.
    const std::vector<BorderMode> modes = n < 4096 ? std::vector<BorderMode>{BORDER_WARP, BORDER_BLANK, BORDER_REFLECT_ODD}
                                                   : std::vector<BorderMode>{BORDER_BLANK};
    for (const MoveCase& c : sizedMoveCases(n)) {
        for (BorderMode mode : modes) {
            emptyCurrentGridInterior();
            settings.borderMode = mode;
            placeCells({c.from}, CELL_DEAD);  // a dead cell moves as a live one does and stays dead
            apply(c.move);
            EXPECT_EQ(cellsIn(CELL_DEAD), CellSet{c.to})
                << "N = " << n << ", " << ::testing::PrintToString(c) << ", border mode " << mode;
            EXPECT_TRUE(cellsIn(CELL_LIVE).empty()) << "N = " << n << ", " << ::testing::PrintToString(c);
        }
    }
}

// Odd and even sides (a middle column of its own, or none), and sides past 120.
INSTANTIATE_TEST_SUITE_P(Sides, SizedMoveTest, ::testing::Values(121, 200, 1000, 4096),
                         [](const ::testing::TestParamInfo<int>& row) { return "N" + std::to_string(row.param); });

class SizedCycleTest : public UniverseTest, public ::testing::WithParamInterface<int> {};

TEST_P(SizedCycleTest, SequencesThatGiveTheColonyBack) {
    const int n = GetParam();
    setUniverseSize(n);
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_int_distribution<int> state(CELL_LIVE, CELL_EMPTY);
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            currentGrid[x][y] = static_cast<CellState>(state(random));
        }
    }
    const CellGrid start = currentGrid;
    const auto same = [&start, n] {
        for (int x = 1; x <= n; ++x) {
            if (std::memcmp(currentGrid[x] + 1, start[x] + 1, static_cast<std::size_t>(n)) != 0) {
                return false;
            }
        }
        return true;
    };
    const struct {
        const char* name;
        std::vector<std::pair<Move, int>> steps;
    } cycles[] = {
        {"N shifts up", {{SHIFT_UP, n}}},
        {"N shifts left", {{SHIFT_LEFT, n}}},
        {"four clockwise turns", {{ROTATE_CW, 4}}},
        {"clockwise then counterclockwise", {{ROTATE_CW, 1}, {ROTATE_CCW, 1}}},
        {"two vertical flips", {{FLIP_VERTICAL, 2}}},
        {"two horizontal flips", {{FLIP_HORIZONTAL, 2}}},
        {"two turns, then both flips", {{ROTATE_CW, 2}, {FLIP_VERTICAL, 1}, {FLIP_HORIZONTAL, 1}}},
    };
    for (const auto& cycle : cycles) {
        currentGrid = start;
        for (const auto& [move, times] : cycle.steps) {
            apply(move, times);
        }
        EXPECT_TRUE(same()) << cycle.name << " at N = " << n;
    }
    apply(ROTATE_CW);
    EXPECT_FALSE(same()) << "a single turn must change a random colony";
}

INSTANTIATE_TEST_SUITE_P(Sides, SizedCycleTest, ::testing::Values(121, 200),
                         [](const ::testing::TestParamInfo<int>& row) { return "N" + std::to_string(row.param); });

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
