// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/lif_colony.h"

#include <cassert>

#include "storage/colony_image.h"

void layLifImage(CellGrid& grid, const std::uint8_t* image, int side) {
    assert(side >= LIF_SIDE);
    for (int x = 1; x <= side; ++x) {
        for (int y = 1; y <= side; ++y) {
            grid[x][y] = CELL_EMPTY;
        }
    }
    const int offset = lifOffset(side);
    for (int x = 1; x <= LIF_SIDE; ++x) {
        const std::uint8_t* column = image + IMAGE_COLUMN_BYTES * static_cast<std::size_t>(x - 1);
        for (int y = 1; y <= LIF_SIDE; ++y) {
            if (((column[(y - 1) / 8] >> ((y - 1) % 8)) & 1) != 0) {
                grid[x + offset][y + offset] = CELL_LIVE;
            }
        }
    }
}
