// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing in symmetry: a cell and its mirror images about the universe's
// centre: column and row c mirror to N + 1 - c, so at 120 x 120 the centre
// lies between columns 60 and 61 and between rows 60 and 61.

#include <cstdint>

enum DrawingSymmetry : std::int32_t {
    SYMMETRY_NONE = 0,
    SYMMETRY_LEFT_RIGHT = 1,  // mirrored across the vertical centre line
    SYMMETRY_TOP_BOTTOM = 2,  // mirrored across the horizontal centre line
    SYMMETRY_FOUR_FOLD = 3,   // both mirrors
    SYMMETRY_EIGHT_FOLD = 4,  // both mirrors and the diagonal through the centre
};

// The cell itself first, then each distinct image; a cell on a mirror line
// is its own image there, so there are 1 to 8 of them.
struct CellImages {
    int count;
    int x[8];
    int y[8];
};

CellImages symmetryImages(DrawingSymmetry symmetry, int x, int y);

extern DrawingSymmetry drawingSymmetry;  // the choice of the Drawing Symmetry items; none at start
