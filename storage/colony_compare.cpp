// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/colony_compare.h"

#include <cassert>
#include <cstddef>

#include "storage/colony_image.h"
#include "universe/cell_grid.h"

bool imageCellLive(const std::uint8_t* image, int x, int y) {
    assert(isUniverseCell(x, y));
    const std::size_t column = imageColumnBytes(universeSize()) * static_cast<std::size_t>(x - 1);
    return ((image[column + static_cast<std::size_t>((y - 1) / 8)] >> ((y - 1) % 8)) & 1) != 0;
}

CompareMark compareCell(const std::uint8_t* image, int x, int y) {
    const bool inImage = imageCellLive(image, x, y);
    const bool onBoard = currentGrid[x][y] == CELL_LIVE;
    if (inImage == onBoard) {
        return COMPARE_SAME;
    }
    return inImage ? COMPARE_MEMORY_ONLY : COMPARE_BOARD_ONLY;
}
