// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/border_halo.h"

#include <cassert>

namespace {

// The interior column or row a ring index copies; c itself inside 1..N.
int mirroredIndex(BorderMode mode, int c) {
    if (c >= 1 && c <= universeSize()) {
        return c;
    }
    const bool low = c == 0;
    switch (mode) {
        case BORDER_WARP: return low ? universeSize() : 1;
        case BORDER_REFLECT_EVEN: return low ? 1 : universeSize();
        case BORDER_REFLECT_ODD: return low ? 2 : universeSize() - 1;
        case BORDER_BLANK: break;
    }
    return 0;
}

}  // namespace

CellState haloCell(BorderMode mode, int x, int y) {
    assert(isRingCell(x, y));
    if (mode != BORDER_WARP && mode != BORDER_REFLECT_EVEN && mode != BORDER_REFLECT_ODD) {
        return CELL_EMPTY;
    }
    return currentGrid[mirroredIndex(mode, x)][mirroredIndex(mode, y)];
}
