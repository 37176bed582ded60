// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Carrying a colony to a universe of another side, kept centred.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "universe/universe_resize.h"

namespace {

struct CellRow {
    int from;
    int to;
    CellPlace cell;
    std::optional<CellPlace> landing;  // nullopt: lost
};

TEST(UniverseResize, CellsMoveByHalfTheDifferenceOrAreLost) {
    const CellRow rows[] = {
        {120, 240, {1, 1}, CellPlace{61, 61}},
        {120, 240, {120, 120}, CellPlace{180, 180}},
        {240, 120, {61, 61}, CellPlace{1, 1}},
        {240, 120, {180, 180}, CellPlace{120, 120}},
        {240, 120, {60, 100}, std::nullopt},   // left of the middle
        {240, 120, {100, 181}, std::nullopt},  // below it
        {240, 120, {181, 61}, std::nullopt},   // right of it
        {120, 121, {1, 1}, CellPlace{1, 1}},   // an odd difference: the margin goes right and down
        {120, 121, {120, 120}, CellPlace{120, 120}},
        {121, 120, {121, 1}, std::nullopt},    // and comes off there again
        {121, 120, {1, 121}, std::nullopt},
        {121, 120, {120, 120}, CellPlace{120, 120}},
        {200, 121, {40, 40}, CellPlace{1, 1}},
        {200, 121, {39, 160}, std::nullopt},
        {200, 121, {160, 160}, CellPlace{121, 121}},
        {120, 4096, {60, 60}, CellPlace{2048, 2048}},
        {4096, 120, {1989, 2108}, CellPlace{1, 120}},
        {4096, 120, {1988, 2000}, std::nullopt},
        {1000, 1000, {1, 1000}, CellPlace{1, 1000}},
    };
    for (const CellRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " to " + std::to_string(row.to) + ", cell " +
                     std::to_string(row.cell.x) + "," + std::to_string(row.cell.y));
        EXPECT_EQ(centredCell(row.from, row.to, row.cell), row.landing);
    }
}

// Growing and then shrinking back puts every cell where it was, whichever
// sides: the offsets of the two ways are opposite.
TEST(UniverseResize, GrowingAndShrinkingBackKeepsEveryCell) {
    const int sides[] = {120, 121, 200, 1000, 4096};
    for (const int small : sides) {
        for (const int large : sides) {
            if (large < small) {
                continue;
            }
            SCOPED_TRACE(std::to_string(small) + " and " + std::to_string(large));
            EXPECT_EQ(centringOffset(large, small), -centringOffset(small, large));
            for (const CellPlace cell : {CellPlace{1, 1}, CellPlace{small, small}, CellPlace{1, small},
                                         CellPlace{small / 2, small / 2 + 1}}) {
                const std::optional<CellPlace> there = centredCell(small, large, cell);
                ASSERT_TRUE(there.has_value());
                EXPECT_EQ(centredCell(large, small, *there), cell);
            }
        }
    }
}

// A plane with cells at its corners, its middle and on both sides of a
// word's edge (rows 64 and 65), where a walk over words could slip.
CellPlane samplePlane(int side) {
    CellPlane plane(side);
    const std::vector<CellPlace> cells = {{1, 1}, {side, side}, {1, side}, {side, 1}, {side / 2, side / 2},
                                          {side / 2, 64},       {side / 2, 65},     {side / 3, side - 1}};
    for (const CellPlace cell : cells) {
        plane.set(cell.x, cell.y, true);
    }
    return plane;
}

TEST(UniverseResize, PlanesCarryTheirCellsAndCountTheLost) {
    struct Row {
        int from;
        int to;
    };
    const Row rows[] = {{120, 480}, {480, 120}, {200, 121}, {121, 200}, {130, 121}, {1000, 4096}, {4096, 1000},
                        {120, 120}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " to " + std::to_string(row.to));
        const CellPlane from = samplePlane(row.from);
        CellPlane expected(row.to);
        long long lost = 0;
        for (int x = 1; x <= row.from; ++x) {
            for (int y = 1; y <= row.from; ++y) {
                if (!from.test(x, y)) {
                    continue;
                }
                if (const std::optional<CellPlace> there = centredCell(row.from, row.to, CellPlace{x, y})) {
                    expected.set(there->x, there->y, true);
                } else {
                    ++lost;
                }
            }
        }
        EXPECT_EQ(cellsLostByResize(from, row.to), lost);
        EXPECT_EQ(lost > 0, row.to < row.from) << "the sample has cells at every edge";
        CellPlane to(7);  // any plane before: it takes the new side
        to.set(3, 3, true);
        resizeCentred(from, row.to, to);
        EXPECT_EQ(to.side(), row.to);
        EXPECT_TRUE(to == expected) << "whole words compared, so no bit past the side is set";
        EXPECT_EQ(to.count(), from.count() - lost);
    }
}

}  // namespace
