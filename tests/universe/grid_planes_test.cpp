// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/grid_planes.h"

#include <gtest/gtest.h>

#include <random>

#include "universe/generation.h"

namespace {

// Sides that are and are not multiples of 8 and of 64, every state at random,
// and a ring of other bytes that neither direction may read or write.
TEST(GridPlanes, EveryCellGoesToItsPlaneAndComesBackAlone) {
    for (const bool baseline : {false, true}) {
        forceBaselineStepKernel(baseline);
        for (int side : {120, 121, 127, 200, 1000}) {
            CellGrid grid(side);
            std::mt19937 random(static_cast<unsigned>(side));
            for (std::size_t i = 0; i < grid.bytes(); ++i) {
                grid.data()[i] = static_cast<CellState>(random() % 3);
            }
            CellPlane live;
            CellPlane dead;
            const bool anyDead = packGridPlanes(grid, live, dead);
            EXPECT_TRUE(anyDead) << side;
            ASSERT_EQ(live.side(), side);
            for (int x = 1; x <= side; ++x) {
                for (int y = 1; y <= side; ++y) {
                    ASSERT_EQ(live.test(x, y), grid[x][y] == CELL_LIVE) << side << ": " << x << ", " << y;
                    ASSERT_EQ(dead.test(x, y), grid[x][y] == CELL_DEAD) << side << ": " << x << ", " << y;
                }
            }
            // No bit past the last row: the ring row is not a cell.
            long long liveCells = 0;
            for (int x = 1; x <= side; ++x) {
                for (int y = 1; y <= side; ++y) {
                    liveCells += grid[x][y] == CELL_LIVE ? 1 : 0;
                }
            }
            EXPECT_EQ(live.count(), liveCells) << side;

            CellGrid back(side);
            back.fill(static_cast<CellState>(7));
            unpackGridPlanes(live, dead, back);
            for (int x = 0; x <= side + 1; ++x) {
                for (int y = 0; y <= side + 1; ++y) {
                    const bool ring = x == 0 || y == 0 || x == side + 1 || y == side + 1;
                    ASSERT_EQ(back[x][y], ring ? static_cast<CellState>(7) : grid[x][y])
                        << side << ": " << x << ", " << y;
                }
            }

            // Only the words asked for are written.
            CellPlane only(side);
            only.set(side, side, true);
            CellGrid some(side);
            some.fill(static_cast<CellState>(7));
            unpackGridPlanes(live, dead, some, &only);
            EXPECT_EQ(some[side][side], grid[side][side]) << side;
            EXPECT_EQ(some[1][1], static_cast<CellState>(7)) << side;
            EXPECT_EQ(some[side - 1][side], static_cast<CellState>(7)) << side;
            EXPECT_EQ(countGridLiveCells(grid), liveCells) << side;
        }
    }
    forceBaselineStepKernel(false);
}

}  // namespace
