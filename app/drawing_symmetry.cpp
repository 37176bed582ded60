// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drawing_symmetry.h"

#include "universe/cell_grid.h"

DrawingSymmetry drawingSymmetry = SYMMETRY_NONE;

namespace {

inline int mirror(int c) { return universeSize() + 1 - c; }

void addImage(CellImages& images, int x, int y) {
    for (int i = 0; i < images.count; ++i) {
        if (images.x[i] == x && images.y[i] == y) {
            return;
        }
    }
    images.x[images.count] = x;
    images.y[images.count] = y;
    ++images.count;
}

}  // namespace

CellImages symmetryImages(DrawingSymmetry symmetry, int x, int y) {
    CellImages images{};
    addImage(images, x, y);
    const bool leftRight = symmetry == SYMMETRY_LEFT_RIGHT || symmetry == SYMMETRY_FOUR_FOLD ||
                           symmetry == SYMMETRY_EIGHT_FOLD;
    const bool topBottom = symmetry == SYMMETRY_TOP_BOTTOM || symmetry == SYMMETRY_FOUR_FOLD ||
                           symmetry == SYMMETRY_EIGHT_FOLD;
    const bool diagonal = symmetry == SYMMETRY_EIGHT_FOLD;
    // The diagonal x = y passes through the centre, so swapping the
    // coordinates reflects across it; with both mirrors that gives all eight.
    for (int swap = 0; swap <= (diagonal ? 1 : 0); ++swap) {
        const int a = swap == 0 ? x : y;
        const int b = swap == 0 ? y : x;
        addImage(images, a, b);
        if (leftRight) {
            addImage(images, mirror(a), b);
        }
        if (topBottom) {
            addImage(images, a, mirror(b));
        }
        if (leftRight && topBottom) {
            addImage(images, mirror(a), mirror(b));
        }
    }
    return images;
}
