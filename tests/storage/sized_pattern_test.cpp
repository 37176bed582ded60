// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pattern files in universes of other sides than 120: where a place names a
// cell, the side written in the rule line and read back, the side that
// holds a large pattern, and a LIF colony laid in the middle.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "storage/colony_image.h"
#include "storage/lif_colony.h"
#include "storage/pattern_read.h"
#include "storage/pattern_rule.h"
#include "storage/pattern_write.h"
#include "tests/storage/pattern_cells.h"

namespace {

using pattern_cells::Cells;
using pattern_cells::liveCellsOf;

// The universe at `side` for one case, and back at the default after it.
class SizedUniverse : public testing::Test {
protected:
    void TearDown() override { setUniverseSize(DEFAULT_UNIVERSE_SIZE); }
    static void useSide(int side) {
        setUniverseSize(side);
        grid.follow();
    }
    static CellGrid grid;
};
CellGrid SizedUniverse::grid;

void clearInterior(CellGrid& cells) {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            cells[x][y] = CELL_EMPTY;
        }
    }
}

// A place is relative to the middle cell N / 2 + 1, so that a universe of
// 480 runs from -240 to 239 and one of 121 from -60 to 60, as in Golly's
// bounded grids; a place that would lose cells is centred instead.
TEST_F(SizedUniverse, PlacesNameTheSameCellsAsInOtherLifePrograms) {
    const struct {
        int side;
        const char* text;
        std::int64_t column;
        std::int64_t row;
    } rows[] = {
        {121, "#CXRLE Pos=-60,-60\nx = 1, y = 1\no!\n", 1, 1},
        {121, "#CXRLE Pos=60,60\nx = 1, y = 1\no!\n", 121, 121},
        {121, "#Life 1.06\n0 0\n", 61, 61},
        {480, "#CXRLE Pos=-240,-240\nx = 1, y = 1\no!\n", 1, 1},
        {480, "#CXRLE Pos=239,239\nx = 1, y = 1\no!\n", 480, 480},
        {480, "#Life 1.06\n239 -240\n", 480, 1},
        {480, "#Life 1.05\n#P -240 0\n*\n", 1, 241},
        {480, "#CXRLE Pos=240,0\nx = 1, y = 1\no!\n", 240, 240},  // off the edge: centred
        {4096, "#CXRLE Pos=2047,-2048\nx = 1, y = 1\no!\n", 4096, 1},
        {4096, "#Life 1.06\n-2049 0\n", 2048, 2048},              // off the edge: centred
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.side << ": " << row.text);
        useSide(row.side);
        const PatternReadResult read = readPattern(row.text);
        ASSERT_TRUE(read.ok) << read.what;
        const PatternPlacement placement = placePattern(read.pattern);
        EXPECT_EQ(placement.side, row.side);
        layPattern(grid, read.pattern, placement);
        EXPECT_EQ(liveCellsOf(grid), (Cells{{row.column, row.row}}));
    }
}

// Saved at any side, a colony comes back at its place and the rule line
// names the side and the border; the corners are the cases that a wrong
// middle loses.
TEST_F(SizedUniverse, RleKeepsPlaceSideAndBorderAtEverySide) {
    std::mt19937 random(20270104u);
    for (const int side : {120, 121, 200, 480, 1000, 4096}) {
        useSide(side);
        for (const std::int32_t border : {BORDER_WARP, BORDER_BLANK}) {
            for (int corner = 0; corner < 4; ++corner) {
                SCOPED_TRACE(testing::Message() << "side " << side << ", border " << border << ", corner " << corner);
                clearInterior(grid);
                const int width = 1 + static_cast<int>(random() % 30);
                const int height = 1 + static_cast<int>(random() % 30);
                const int left = corner % 2 ? side - width + 1 : 1;
                const int top = corner / 2 ? side - height + 1 : 1;
                grid[left][top] = grid[left + width - 1][top + height - 1] = CELL_LIVE;
                for (int x = left; x < left + width; ++x) {
                    for (int y = top; y < top + height; ++y) {
                        if (random() % 3 == 0) {
                            grid[x][y] = CELL_LIVE;
                        }
                    }
                }
                Settings current = initialSettings();
                current.borderMode = border;
                const std::string text = writeRle(patternFromGrid(grid), current);
                const std::string gridSuffix = std::string(border == BORDER_WARP ? ":T" : ":P") +
                                                std::to_string(side) + "," + std::to_string(side) + "\n";
                EXPECT_NE(text.find(gridSuffix), std::string::npos) << text;

                const PatternReadResult read = readRle(text);
                ASSERT_TRUE(read.ok) << read.what;
                const PatternRule rule = parsePatternRule(read.pattern.rule);
                EXPECT_EQ(rule.gridSide, side);
                EXPECT_EQ(ruleSettingsFor(rule, initialSettings(), side).borderMode, border);
                static CellGrid reopened;
                reopened.follow();
                layPattern(reopened, read.pattern, placePattern(read.pattern));
                EXPECT_EQ(liveCellsOf(reopened), liveCellsOf(grid));
            }
        }
    }
}

TEST(PatternSides, TheSideToHoldIsTheSmallestUniverseThatTakesTheWholeBox) {
    const struct {
        std::int64_t width;
        std::int64_t height;
        std::int64_t side;
    } rows[] = {
        {1, 1, 120}, {130, 1, 130}, {200, 300, 300}, {121, 121, 121},
        {4096, 10, 4096}, {4097, 1, 0}, {1, 1'000'000'000, 0},
    };
    for (const auto& row : rows) {
        PatternPlacement placement{};
        placement.width = row.width;
        placement.height = row.height;
        EXPECT_EQ(sideToHold(placement), row.side) << row.width << " x " << row.height;
    }
}

// The 120 x 120 colony of a LIF file moves by floor((N - 120) / 2) both ways
// and everything around it is empty; at 120 it is the image as it is.
TEST_F(SizedUniverse, ALifColonyLiesInTheMiddleOfALargerUniverse) {
    std::uint8_t image[COLONY_IMAGE_SIZE]{};
    const auto setBit = [&image](int x, int y) {
        image[IMAGE_COLUMN_BYTES * static_cast<std::size_t>(x - 1) + static_cast<std::size_t>(y - 1) / 8] |=
            static_cast<std::uint8_t>(1u << ((y - 1) % 8));
    };
    const Cells lifCells{{1, 1}, {120, 120}, {1, 120}, {61, 7}};
    for (const auto& [x, y] : lifCells) {
        setBit(static_cast<int>(x), static_cast<int>(y));
    }
    for (const int side : {120, 121, 200, 481, 4096}) {
        SCOPED_TRACE(side);
        useSide(side);
        grid.fill(CELL_DEAD);  // every interior cell must be written
        layLifImage(grid, image, side);
        const std::int64_t offset = (side - 120) / 2;
        Cells expected;
        for (const auto& [x, y] : lifCells) {
            expected.insert({x + offset, y + offset});
        }
        EXPECT_EQ(liveCellsOf(grid), expected);
        int dead = 0;
        for (int x = 1; x <= side; ++x) {
            for (int y = 1; y <= side; ++y) {
                dead += grid[x][y] == CELL_DEAD ? 1 : 0;
            }
        }
        EXPECT_EQ(dead, 0);
        EXPECT_EQ(grid[0][0], CELL_DEAD) << "the ring is not touched";
    }
}

}  // namespace
