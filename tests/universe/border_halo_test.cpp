// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ring the board shows around the universe: what the step's own fill
// would put there, read without writing the grid.

#include "universe/border_halo.h"

#include <cstring>
#include <random>
#include <string>

#include "universe_fixture.h"

namespace {

constexpr BorderMode ALL_MODES[] = {BORDER_WARP, BORDER_BLANK, BORDER_REFLECT_EVEN, BORDER_REFLECT_ODD};

template <class Visit>
void forEachRingCell(Visit visit) {
    for (int x = 0; x < gridSize(); ++x) {
        for (int y = 0; y < gridSize(); ++y) {
            if (isRingCell(x, y)) {
                visit(x, y);
            }
        }
    }
}

class BorderHaloTest : public UniverseTest, public ::testing::WithParamInterface<BorderMode> {};

TEST_P(BorderHaloTest, EqualsTheStepsFillAndLeavesTheGridAlone) {
    const BorderMode mode = GetParam();
    std::mt19937 random(77u + static_cast<unsigned>(mode));
    fillSoup(random, 0.4);
    placeCells({{1, 1}, {120, 120}, {2, 119}, {119, 2}}, CELL_DEAD);  // dead cells are copied too
    scrambleRing(random);

    static CellGrid halo, before;
    before = currentGrid;
    int ringCells = 0;
    forEachRingCell([&](int x, int y) {
        halo[x][y] = haloCell(mode, x, y);
        ++ringCells;
    });
    EXPECT_EQ(ringCells, 484);
    EXPECT_TRUE(before == currentGrid) << "the halo wrote the grid";

    fillBorderRing(mode);
    forEachRingCell([&](int x, int y) {
        EXPECT_EQ(halo[x][y], currentGrid[x][y]) << "ring cell (" << x << ", " << y << ")";
    });
}

INSTANTIATE_TEST_SUITE_P(EveryMode, BorderHaloTest, ::testing::ValuesIn(ALL_MODES));

// One live cell in the upper-left corner: which ring cells show it.
TEST_F(UniverseTest, CornerCellAppearsWhereEachModeCopiesIt) {
    const struct {
        BorderMode mode;
        CellSet liveRing;
    } rows[] = {
        {BORDER_WARP, {{121, 1}, {1, 121}, {121, 121}}},  // beyond the opposite edges and corner
        {BORDER_BLANK, {}},
        {BORDER_REFLECT_EVEN, {{0, 1}, {1, 0}, {0, 0}}},  // mirrored onto the ring beside it
        {BORDER_REFLECT_ODD, {}},                         // the ring mirrors columns and rows 2 and 119
    };
    placeCells({{1, 1}});
    for (const auto& row : rows) {
        CellSet live;
        forEachRingCell([&](int x, int y) {
            if (haloCell(row.mode, x, y) == CELL_LIVE) {
                live.insert({x, y});
            }
        });
        EXPECT_EQ(live, row.liveRing) << "border mode " << row.mode;
    }
}

// ---- Universes of other sides: the ring at 0 and N + 1 ----

class SizedHaloTest : public UniverseTest, public ::testing::WithParamInterface<int> {};

TEST_P(SizedHaloTest, EqualsTheStepsFillUnderEveryMode) {
    const int n = GetParam();
    for (const BorderMode mode : ALL_MODES) {
        setUniverseSize(n);
        std::mt19937 random(91u + static_cast<unsigned>(n) + static_cast<unsigned>(mode));
        fillSoup(random, 0.4);
        placeCells({{1, 1}, {n, n}, {2, n - 1}, {n - 1, 2}}, CELL_DEAD);
        scrambleRing(random);
        CellGrid halo;
        int ringCells = 0;
        forEachRingCell([&](int x, int y) {
            halo[x][y] = haloCell(mode, x, y);
            ++ringCells;
        });
        EXPECT_EQ(ringCells, 4 * (n + 1)) << "N = " << n;
        fillBorderRing(mode);
        int wrong = 0;
        forEachRingCell([&](int x, int y) { wrong += halo[x][y] != currentGrid[x][y] ? 1 : 0; });
        EXPECT_EQ(wrong, 0) << "N = " << n << ", border mode " << mode;
    }
}

// Live cells next to two opposite corners: where each mode shows them on the ring.
TEST_P(SizedHaloTest, CornerCellsAppearWhereEachModeCopiesThem) {
    const int n = GetParam();
    const int far = n + 1;
    const struct {
        BorderMode mode;
        CellSet live;
        CellSet liveRing;
    } rows[] = {
        {BORDER_WARP, {{1, 1}}, {{far, 1}, {1, far}, {far, far}}},
        {BORDER_WARP, {{n, n}}, {{0, n}, {n, 0}, {0, 0}}},
        {BORDER_BLANK, {{1, 1}, {n, n}}, {}},
        {BORDER_REFLECT_EVEN, {{n, n}}, {{far, n}, {n, far}, {far, far}}},
        {BORDER_REFLECT_ODD, {{2, 2}}, {{0, 2}, {2, 0}, {0, 0}}},
        {BORDER_REFLECT_ODD, {{n - 1, n - 1}}, {{far, n - 1}, {n - 1, far}, {far, far}}},
        {BORDER_REFLECT_ODD, {{1, 1}, {n, n}}, {}},
    };
    setUniverseSize(n);
    for (const auto& row : rows) {
        emptyCurrentGridInterior();
        placeCells(row.live);
        CellSet live;
        forEachRingCell([&](int x, int y) {
            if (haloCell(row.mode, x, y) == CELL_LIVE) {
                live.insert({x, y});
            }
        });
        EXPECT_EQ(live, row.liveRing) << "N = " << n << ", border mode " << row.mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, SizedHaloTest, ::testing::Values(121, 200, 1000),
                         [](const ::testing::TestParamInfo<int>& row) { return "N" + std::to_string(row.param); });

}  // namespace
