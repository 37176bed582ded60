// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes of cells and the region operations inside them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "universe/cell_box.h"
#include "universe_fixture.h"

namespace {

using CellBoxTest = UniverseTest;

bool sameBox(const CellBox& a, const CellBox& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string describe(const CellBox& box) {
    return std::to_string(box.left) + "," + std::to_string(box.top) + ".." + std::to_string(box.right) + "," +
           std::to_string(box.bottom);
}

// The cells of `state` in nextGrid's interior.
CellSet nextCellsIn(CellState state) {
    CellSet cells;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (nextGrid[x][y] == state) {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

TEST_F(CellBoxTest, TwoCornersInAnyOrderGiveOneBoxCutToTheUniverse) {
    struct Row {
        const char* name;
        int x0, y0, x1, y1;
        CellBox expected;
    };
    const Row rows[] = {
        {"one cell", 7, 9, 7, 9, {7, 9, 7, 9}},
        {"whole universe", 1, 1, 120, 120, {1, 1, 120, 120}},
        {"past the left and top", -5, -2, 3, 4, {1, 1, 3, 4}},
        {"past the right and bottom", 118, 119, 300, 121, {118, 119, 120, 120}},
        {"a column", 5, 1, 5, 120, {5, 1, 5, 120}},
    };
    for (const Row& row : rows) {
        // The four orders in which two opposite corners can come.
        const int corners[4][4] = {{row.x0, row.y0, row.x1, row.y1},
                                   {row.x1, row.y1, row.x0, row.y0},
                                   {row.x0, row.y1, row.x1, row.y0},
                                   {row.x1, row.y0, row.x0, row.y1}};
        for (const auto& c : corners) {
            const CellBox box = boxFromCorners(c[0], c[1], c[2], c[3]);
            EXPECT_TRUE(sameBox(box, row.expected)) << row.name << ": " << describe(box);
        }
    }
    EXPECT_TRUE(boxIsEmpty(boxFromCorners(121, 5, 200, 9))) << "a box right of the universe";
    EXPECT_TRUE(boxIsEmpty(boxFromCorners(-3, -3, 0, 0))) << "a box above and left of it";
}

// Each operation on a box that touches the universe's edges and corners,
// under every border mode: none reads the ring or wraps, so the mode never
// changes what they do, and the ring of the target is left alone.
TEST_F(CellBoxTest, OperationsAtTheEdgesAreTheSameUnderEveryBorderMode) {
    struct Row {
        const char* name;
        CellBox box;
        std::function<void(const CellBox&)> apply;
        CellSet live;      // placed before
        CellSet expected;  // live after
    };
    const CellBox corner{1, 1, 3, 2};        // the top-left corner, 3 x 2
    const CellBox farCorner{118, 119, 120, 120};  // the bottom-right corner, 3 x 2
    const Row rows[] = {
        {"clear the corner", corner, [](const CellBox& b) { clearBox(nextGrid, currentGrid, b); },
         {{1, 1}, {3, 2}, {4, 1}, {1, 3}}, {{4, 1}, {1, 3}}},
        {"clear outside the corner", corner, [](const CellBox& b) { clearOutsideBox(nextGrid, currentGrid, b); },
         {{1, 1}, {3, 2}, {4, 1}, {120, 120}}, {{1, 1}, {3, 2}}},
        {"fill the far corner", farCorner, [](const CellBox& b) { fillBox(nextGrid, currentGrid, b); },
         {{1, 1}},
         {{1, 1}, {118, 119}, {119, 119}, {120, 119}, {118, 120}, {119, 120}, {120, 120}}},
        {"flip the corner left-right", corner, [](const CellBox& b) { flipBoxLeftRight(nextGrid, currentGrid, b); },
         {{1, 1}, {2, 2}, {120, 1}}, {{3, 1}, {2, 2}, {120, 1}}},
        {"flip the far corner top-bottom", farCorner,
         [](const CellBox& b) { flipBoxTopBottom(nextGrid, currentGrid, b); }, {{120, 120}, {118, 119}},
         {{120, 119}, {118, 120}}},
        // A column of 4 at the left edge turns into a row about (1, 2.5):
        // columns -1..2 (the half cell left and up), of which two are lost.
        {"turn the edge column clockwise", {1, 1, 1, 4},
         [](const CellBox& b) { rotateBoxClockwise(nextGrid, currentGrid, b); }, {{1, 1}, {1, 2}, {1, 4}, {3, 3}},
         {{2, 2}, {1, 2}, {3, 3}}},
        // 3 x 2 into 2 x 3 at columns 119..120 and rows 119..121: row 121 is lost.
        {"turn the far corner anticlockwise", farCorner,
         [](const CellBox& b) { rotateBoxAnticlockwise(nextGrid, currentGrid, b); }, {{120, 120}, {118, 119}},
         {{120, 119}}},
    };
    for (const Row& row : rows) {
        for (const std::int32_t mode : {BORDER_WARP, BORDER_BLANK, BORDER_REFLECT_EVEN, BORDER_REFLECT_ODD}) {
            resetUniverse();
            settings.borderMode = mode;
            placeCells(row.live);
            nextGrid.fill(static_cast<CellState>(CELL_DEAD));  // a ring the operation must not touch
            row.apply(row.box);
            EXPECT_EQ(nextCellsIn(CELL_LIVE), row.expected) << row.name << " under border mode " << mode;
            EXPECT_EQ(nextGrid[0][0], CELL_DEAD) << row.name;
            EXPECT_EQ(nextGrid[121][121], CELL_DEAD) << row.name;
        }
    }
}

TEST_F(CellBoxTest, TurnsKeepTheCentreForOddEvenAndMixedSizes) {
    struct Row {
        const char* name;
        CellBox box;
        CellBox turned;
    };
    const Row rows[] = {
        {"3 x 3 stays", {10, 10, 12, 12}, {10, 10, 12, 12}},
        {"4 x 4 stays", {10, 10, 13, 13}, {10, 10, 13, 13}},
        {"5 x 3 about (12, 11)", {10, 10, 14, 12}, {11, 9, 13, 13}},
        {"4 x 2 about (11.5, 10.5)", {10, 10, 13, 11}, {11, 9, 12, 12}},
        {"3 x 2, the half cell right and down", {10, 10, 12, 11}, {11, 10, 12, 12}},
        {"2 x 3, the half cell left and up: back", {11, 10, 12, 12}, {10, 10, 12, 11}},
        {"a whole row", {1, 60, 120, 60}, {61, 1, 61, 120}},
        {"a box at the corner, cut", {1, 1, 1, 4}, {1, 2, 2, 2}},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(sameBox(turnedBox(row.box), row.turned)) << row.name << ": " << describe(turnedBox(row.box));
    }
}

TEST_F(CellBoxTest, FourTurnsGiveTheBoxBackAndOppositeTurnsUndoEachOther) {
    std::mt19937 random(11);
    const CellBox boxes[] = {{20, 30, 24, 34}, {50, 50, 55, 57}, {7, 7, 8, 13}};
    for (const CellBox& box : boxes) {
        for (const bool clockwise : {true, false}) {
            resetUniverse();
            fillSoup(random, 0.4);
            currentGrid[box.left][box.top] = CELL_DEAD;  // dead cells turn with the rest and stay dead
            CellGrid before;
            before = currentGrid;
            CellBox turning = box;
            for (int i = 0; i < 4; ++i) {
                turning = clockwise ? rotateBoxClockwise(nextGrid, currentGrid, turning)
                                    : rotateBoxAnticlockwise(nextGrid, currentGrid, turning);
                currentGrid = nextGrid;
                if (i == 1) {
                    EXPECT_TRUE(sameBox(turning, box)) << "two turns of " << describe(box) << " end at "
                                                       << describe(turning);
                }
            }
            EXPECT_TRUE(sameBox(turning, box)) << describe(box) << " ends at " << describe(turning);
            // A box that is not square overwrites what lay where it turned to;
            // its own cells come back.
            for (int x = box.left; x <= box.right; ++x) {
                for (int y = box.top; y <= box.bottom; ++y) {
                    ASSERT_EQ(currentGrid[x][y], before[x][y]) << "four turns of " << describe(box) << " at " << x
                                                               << "," << y;
                }
            }
            if (box.right - box.left == box.bottom - box.top) {
                EXPECT_TRUE(before == currentGrid) << "four turns of " << describe(box);
            }
            resetUniverse();
            currentGrid = before;
            const CellBox there = rotateBoxClockwise(nextGrid, currentGrid, box);
            currentGrid = nextGrid;
            rotateBoxAnticlockwise(nextGrid, currentGrid, there);
            CellSet inside;
            for (const auto& cell : nextCellsIn(CELL_LIVE)) {
                if (boxContains(box, cell.first, cell.second)) {
                    inside.insert(cell);
                }
            }
            CellSet expectedInside;
            for (int x = box.left; x <= box.right; ++x) {
                for (int y = box.top; y <= box.bottom; ++y) {
                    if (before[x][y] == CELL_LIVE) {
                        expectedInside.insert({x, y});
                    }
                }
            }
            EXPECT_EQ(inside, expectedInside) << "clockwise then back, " << describe(box);
        }
    }
}

TEST_F(CellBoxTest, ATurnOfASquareMovesItsCornerAsTheColonysTurnDoes) {
    const CellBox box{10, 20, 14, 24};
    placeCells({{10, 20}});
    rotateBoxClockwise(nextGrid, currentGrid, box);
    EXPECT_EQ(nextCellsIn(CELL_LIVE), (CellSet{{14, 20}})) << "top-left to top-right";
    rotateBoxAnticlockwise(nextGrid, currentGrid, box);
    EXPECT_EQ(nextCellsIn(CELL_LIVE), (CellSet{{10, 24}})) << "top-left to bottom-left";
}

TEST_F(CellBoxTest, RandomFillHitsItsDensityInsideAndLeavesTheRestAlone) {
    const CellBox box{11, 21, 60, 70};  // 2,500 cells
    const int cells = 50 * 50;
    placeCells({{5, 5}, {100, 100}});
    placeCells({{11, 21}, {60, 70}}, CELL_DEAD);
    for (const int percent : {1, 10, 50, 90, 99}) {
        long total = 0;
        constexpr int SEEDS = 200;
        for (std::uint64_t seed = 1; seed <= SEEDS; ++seed) {
            randomFillBox(nextGrid, currentGrid, box, percent, seed * 7919);
            const int live = liveCellsInBox(nextGrid, box);
            total += live;
            // Four standard deviations of one fill, and a cell's worth at the ends.
            const double expected = cells * percent / 100.0;
            const double spread = 4 * std::sqrt(cells * percent / 100.0 * (100 - percent) / 100.0) + 1;
            EXPECT_NEAR(live, expected, spread) << percent << "% with seed " << seed;
        }
        const double mean = static_cast<double>(total) / SEEDS / cells * 100;
        EXPECT_NEAR(mean, percent, 0.5) << "the mean density over the seeds for " << percent << "%";
        EXPECT_EQ(nextGrid[5][5], CELL_LIVE);
        EXPECT_EQ(nextGrid[100][100], CELL_LIVE);
        EXPECT_EQ(nextCellsIn(CELL_DEAD), CellSet{}) << "the dead cells inside are cleared first";
    }
    randomFillBox(nextGrid, currentGrid, box, 50, 1);
    CellGrid first;
    first = nextGrid;
    randomFillBox(nextGrid, currentGrid, box, 50, 2);
    EXPECT_FALSE(first == nextGrid) << "two seeds give two fills";
}

// ---- Universes of other sides: boxes cut at N ----

TEST_F(CellBoxTest, BoxesAtTheFarCornerOfLargerSides) {
    for (const int n : {121, 200, 1000}) {
        setUniverseSize(n);
        EXPECT_TRUE(sameBox(wholeUniverse(), CellBox{1, 1, n, n})) << "N = " << n;
        EXPECT_TRUE(sameBox(boxFromCorners(n + 5, n - 2, n - 3, n + 9), CellBox{n - 3, n - 2, n, n})) << "N = " << n;
        EXPECT_TRUE(boxIsEmpty(boxFromCorners(n + 1, 1, n + 4, 3))) << "N = " << n << ": beyond the far edge";

        // A 4 x 2 box on the far corner turns about its centre into a 2 x 4
        // box cut at row N: the cell that would land on row N + 1 is lost.
        const CellBox wide{n - 3, n - 1, n, n};
        placeCells({{n - 3, n - 1}, {n, n}, {n - 2, n}});
        const CellBox turned = rotateBoxClockwise(nextGrid, currentGrid, wide);
        EXPECT_TRUE(sameBox(turned, CellBox{n - 2, n - 2, n - 1, n})) << "N = " << n << ": " << describe(turned);
        EXPECT_EQ(nextCellsIn(CELL_LIVE), (CellSet{{n - 1, n - 2}, {n - 2, n - 1}})) << "N = " << n;

        fillBox(nextGrid, currentGrid, CellBox{n, 1, n, n});
        EXPECT_EQ(liveCellsInBox(nextGrid, wholeUniverse()), n + 2) << "N = " << n << ": the last column and two more";
        clearOutsideBox(nextGrid, currentGrid, CellBox{n - 2, n - 2, n, n});
        EXPECT_EQ(nextCellsIn(CELL_LIVE), (CellSet{{n, n}, {n - 2, n}})) << "N = " << n;
        flipBoxLeftRight(nextGrid, currentGrid, CellBox{n - 3, n, n, n});
        EXPECT_EQ(nextCellsIn(CELL_LIVE), (CellSet{{n - 3, n - 1}, {n - 3, n}, {n - 1, n}})) << "N = " << n;
        emptyCurrentGridInterior();
    }
}

// Random Fill of the whole universe (nothing selected) at 1000 and 4096: the
// density holds over millions of cells, and the fill reaches every edge.
TEST_F(CellBoxTest, RandomFillOfWholeLargerUniverses) {
    for (const int n : {1000, 4096}) {
        setUniverseSize(n);
        randomFillBox(nextGrid, currentGrid, wholeUniverse(), 30, 12345);
        const double cells = static_cast<double>(n) * n;
        const int live = liveCellsInBox(nextGrid, wholeUniverse());
        EXPECT_NEAR(live / cells, 0.30, 0.002) << "N = " << n;
        for (const CellBox& edge : {CellBox{1, 1, n, 1}, CellBox{1, n, n, n}, CellBox{1, 1, 1, n}, CellBox{n, 1, n, n}}) {
            const int onEdge = liveCellsInBox(nextGrid, edge);
            EXPECT_GT(onEdge, n / 5) << "N = " << n << ", edge " << describe(edge);
            EXPECT_LT(onEdge, n * 2 / 5) << "N = " << n << ", edge " << describe(edge);
        }
    }
}

}  // namespace
