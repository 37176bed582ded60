// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The images of a cell under each drawing symmetry, about the centre that
// lies between columns and rows 60 and 61.

#include "app/drawing_symmetry.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "universe/cell_grid.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

Cells imagesOf(DrawingSymmetry symmetry, int x, int y) {
    const CellImages images = symmetryImages(symmetry, x, y);
    Cells cells;
    for (int i = 0; i < images.count; ++i) {
        cells.insert({images.x[i], images.y[i]});
    }
    EXPECT_EQ(static_cast<int>(cells.size()), images.count) << "an image listed twice";
    EXPECT_EQ(images.x[0], x);
    EXPECT_EQ(images.y[0], y);
    return cells;
}

TEST(DrawingSymmetry, ImagesAtTheCentreAnEdgeAndADiagonal) {
    const struct {
        const char* where;
        DrawingSymmetry symmetry;
        int x, y;
        Cells images;
    } rows[] = {
        {"off-centre, none", SYMMETRY_NONE, 10, 20, {{10, 20}}},
        {"off-centre, left-right", SYMMETRY_LEFT_RIGHT, 10, 20, {{10, 20}, {111, 20}}},
        {"off-centre, top-bottom", SYMMETRY_TOP_BOTTOM, 10, 20, {{10, 20}, {10, 101}}},
        {"off-centre, four-fold", SYMMETRY_FOUR_FOLD, 10, 20, {{10, 20}, {111, 20}, {10, 101}, {111, 101}}},
        {"off-centre, eight-fold",
         SYMMETRY_EIGHT_FOLD,
         10,
         20,
         {{10, 20}, {111, 20}, {10, 101}, {111, 101}, {20, 10}, {101, 10}, {20, 111}, {101, 111}}},
        // The four cells around the centre are one orbit.
        {"centre, left-right", SYMMETRY_LEFT_RIGHT, 60, 60, {{60, 60}, {61, 60}}},
        {"centre, four-fold", SYMMETRY_FOUR_FOLD, 61, 60, {{60, 60}, {61, 60}, {60, 61}, {61, 61}}},
        {"centre, eight-fold", SYMMETRY_EIGHT_FOLD, 60, 61, {{60, 60}, {61, 60}, {60, 61}, {61, 61}}},
        // Edges map onto the opposite edge, corners onto the corners.
        {"left edge, left-right", SYMMETRY_LEFT_RIGHT, 1, 5, {{1, 5}, {120, 5}}},
        {"top edge, top-bottom", SYMMETRY_TOP_BOTTOM, 7, 1, {{7, 1}, {7, 120}}},
        {"corner, eight-fold", SYMMETRY_EIGHT_FOLD, 120, 1, {{1, 1}, {120, 1}, {1, 120}, {120, 120}}},
        {"edge, eight-fold",
         SYMMETRY_EIGHT_FOLD,
         1,
         5,
         {{1, 5}, {120, 5}, {1, 116}, {120, 116}, {5, 1}, {5, 120}, {116, 1}, {116, 120}}},
        // On the diagonal the swap is the cell itself; on the other diagonal it is the opposite mirror.
        {"diagonal, eight-fold", SYMMETRY_EIGHT_FOLD, 10, 10, {{10, 10}, {111, 10}, {10, 111}, {111, 111}}},
        {"anti-diagonal, eight-fold", SYMMETRY_EIGHT_FOLD, 10, 111, {{10, 10}, {111, 10}, {10, 111}, {111, 111}}},
        {"diagonal, left-right", SYMMETRY_LEFT_RIGHT, 10, 10, {{10, 10}, {111, 10}}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(imagesOf(row.symmetry, row.x, row.y), row.images) << row.where;
    }
}

}  // namespace

// Past 120 the mirrors lie about the middle of N: between two columns for an
// even side, on one for an odd side, whose cells are their own images there.
TEST(DrawingSymmetry, ImagesAboutTheMiddleOfLargerSides) {
    const struct {
        int side;
        DrawingSymmetry symmetry;
        int x, y;
        Cells images;
    } rows[] = {
        {121, SYMMETRY_LEFT_RIGHT, 10, 20, {{10, 20}, {112, 20}}},
        {121, SYMMETRY_FOUR_FOLD, 61, 5, {{61, 5}, {61, 117}}},
        {121, SYMMETRY_EIGHT_FOLD, 61, 61, {{61, 61}}},
        {200, SYMMETRY_TOP_BOTTOM, 7, 100, {{7, 100}, {7, 101}}},
        {200, SYMMETRY_EIGHT_FOLD, 1, 2, {{1, 2}, {200, 2}, {1, 199}, {200, 199}, {2, 1}, {199, 1}, {2, 200}, {199, 200}}},
        {4096, SYMMETRY_FOUR_FOLD, 1, 4096, {{1, 4096}, {4096, 4096}, {1, 1}, {4096, 1}}},
        {4096, SYMMETRY_EIGHT_FOLD, 2048, 2049, {{2048, 2049}, {2049, 2049}, {2048, 2048}, {2049, 2048}}},
    };
    for (const auto& row : rows) {
        setUniverseSize(row.side);
        EXPECT_EQ(imagesOf(row.symmetry, row.x, row.y), row.images)
            << "N = " << row.side << ", symmetry " << row.symmetry << " at " << row.x << ", " << row.y;
    }
    setUniverseSize(DEFAULT_UNIVERSE_SIZE);
}
