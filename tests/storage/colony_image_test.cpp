// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Packing and unpacking colonies: the bit layout, dead cells, the ring.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "storage/colony_image.h"
#include "universe/cell_grid.h"

namespace {

void fillInterior(CellGrid& grid, CellState state) {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            grid[x][y] = state;
        }
    }
}

void copyNextIntoCurrent() { currentGrid = nextGrid; }

std::vector<int> nonZeroBytes(const std::uint8_t* image) {
    std::vector<int> bytes;
    for (int i = 0; i < static_cast<int>(COLONY_IMAGE_SIZE); ++i) {
        if (image[i] != 0) {
            bytes.push_back(i);
        }
    }
    return bytes;
}

struct CellBit {
    int x, y;
    int byte;
    std::uint8_t value;
};

constexpr CellBit CELL_BITS[] = {
    {1, 1, 0, 0x01},     {1, 8, 0, 0x80},    {1, 9, 1, 0x01},      {1, 120, 14, 0x80},
    {2, 1, 15, 0x01},    {3, 10, 31, 0x02},  {120, 1, 1785, 0x01}, {120, 120, 1799, 0x80},
};

TEST(ColonyImage, EachCellHasItsOwnByteAndBit) {
    for (const CellBit& row : CELL_BITS) {
        SCOPED_TRACE(testing::Message() << "cell (" << row.x << ", " << row.y << ")");
        fillInterior(currentGrid, CELL_EMPTY);
        currentGrid[row.x][row.y] = CELL_LIVE;
        std::uint8_t image[COLONY_IMAGE_SIZE];
        std::memset(image, 0xFF, sizeof image);
        packColony(image);
        EXPECT_EQ(nonZeroBytes(image), std::vector<int>{row.byte});
        EXPECT_EQ(image[row.byte], row.value);

        fillInterior(nextGrid, CELL_DEAD);
        unpackColony(image);
        int live = 0;
        for (int x = 1; x <= universeSize(); ++x) {
            for (int y = 1; y <= universeSize(); ++y) {
                live += nextGrid[x][y] == CELL_LIVE;
                EXPECT_NE(nextGrid[x][y], CELL_DEAD) << "(" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(live, 1);
        EXPECT_EQ(nextGrid[row.x][row.y], CELL_LIVE);
    }
}

TEST(ColonyImage, GliderPacksToThreeBytes) {
    fillInterior(currentGrid, CELL_EMPTY);
    for (auto [x, y] : {std::pair{2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}) {
        currentGrid[x][y] = CELL_LIVE;
    }
    std::uint8_t image[COLONY_IMAGE_SIZE];
    packColony(image);
    EXPECT_EQ(nonZeroBytes(image), (std::vector<int>{0, 15, 30}));
    EXPECT_EQ(image[0], 0x04);
    EXPECT_EQ(image[15], 0x05);
    EXPECT_EQ(image[30], 0x06);
}

TEST(ColonyImage, DeadAndEmptyCellsPackAsClearBits) {
    std::mt19937 random(7);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            currentGrid[x][y] = random() % 2 ? CELL_DEAD : CELL_EMPTY;
        }
    }
    std::uint8_t image[COLONY_IMAGE_SIZE];
    std::memset(image, 0xFF, sizeof image);
    packColony(image);
    EXPECT_TRUE(nonZeroBytes(image).empty());
}

TEST(ColonyImage, RandomImagesSurviveUnpackAndPack) {
    std::mt19937 random(42);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::uint8_t image[COLONY_IMAGE_SIZE];
        for (auto& byte : image) {
            byte = static_cast<std::uint8_t>(random());
        }
        unpackColony(image);
        copyNextIntoCurrent();
        std::uint8_t again[COLONY_IMAGE_SIZE];
        packColony(again);
        ASSERT_EQ(std::memcmp(image, again, COLONY_IMAGE_SIZE), 0);
    }
}

TEST(ColonyImage, DeadCellsComeBackEmpty) {
    std::mt19937 random(3);
    CellGrid before;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            currentGrid[x][y] = static_cast<CellState>(random() % 3);
        }
    }
    before = currentGrid;
    std::uint8_t image[COLONY_IMAGE_SIZE];
    packColony(image);
    unpackColony(image);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            const CellState expected = before[x][y] == CELL_LIVE ? CELL_LIVE : CELL_EMPTY;
            ASSERT_EQ(nextGrid[x][y], expected) << "(" << x << ", " << y << ")";
        }
    }
}

TEST(ColonyImage, UnpackLeavesTheBorderRingAlone) {
    // The ring gets a value that unpacking never writes, so any write shows.
    nextGrid.fill(static_cast<CellState>(CELL_DEAD));
    std::uint8_t image[COLONY_IMAGE_SIZE];
    std::memset(image, 0xFF, sizeof image);
    unpackColony(image);
    for (int i = 0; i < gridSize(); ++i) {
        for (auto [x, y] : {std::pair{0, i}, {gridSize() - 1, i}, {i, 0}, {i, gridSize() - 1}}) {
            ASSERT_EQ(nextGrid[x][y], CELL_DEAD) << "ring cell (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(nextGrid[1][1], CELL_LIVE);
    EXPECT_EQ(nextGrid[universeSize()][universeSize()], CELL_LIVE);
}

// Other sides pack (N + 7) / 8 bytes a column; sides that are not a multiple
// of 8 end each column in a part byte, whose other bits stay clear, and the
// ring row after it is never written.
TEST(ColonyImage, EverySidePacksAndUnpacksItsOwnCellsOnly) {
    for (int side : {121, 127, 200, 1000}) {
        setUniverseSize(side);
        std::mt19937 random(static_cast<unsigned>(side));
        for (int x = 1; x <= side; ++x) {
            for (int y = 1; y <= side; ++y) {
                currentGrid[x][y] = random() % 3 == 0 ? CELL_LIVE : random() % 2 == 0 ? CELL_DEAD : CELL_EMPTY;
            }
        }
        std::memset(ioImage, 0xFF, colonyImageSize() + 16);
        packColony(ioImage);
        const std::size_t columnBytes = imageColumnBytes(side);
        ASSERT_EQ(colonyImageSize(), static_cast<std::size_t>(side) * columnBytes);
        nextGrid.fill(CELL_DEAD);
        unpackColony(ioImage);
        for (int x = 1; x <= side; ++x) {
            if (side % 8 != 0) {
                const auto last = ioImage[columnBytes * static_cast<std::size_t>(x - 1) + columnBytes - 1];
                EXPECT_EQ(last >> (side % 8), 0) << "side " << side << ", column " << x << ": bits past the side";
            }
            EXPECT_EQ(nextGrid[x][0], CELL_DEAD) << "side " << side << ", column " << x;
            EXPECT_EQ(nextGrid[x][side + 1], CELL_DEAD) << "side " << side << ", column " << x;
            for (int y = 1; y <= side; ++y) {
                const CellState expected = currentGrid[x][y] == CELL_LIVE ? CELL_LIVE : CELL_EMPTY;
                ASSERT_EQ(nextGrid[x][y], expected) << "side " << side << ", cell " << x << ", " << y;
            }
        }
    }
    setUniverseSize(DEFAULT_UNIVERSE_SIZE);
}

}  // namespace
