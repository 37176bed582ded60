// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/open_side.h"

#include <cstring>
#include <vector>

#include "process/handles.h"
#include "storage/colony_image.h"
#include "universe/cell_grid.h"

void carryColonyImage(std::uint8_t* image, int from, int to) {
    const std::size_t fromColumn = imageColumnBytes(from);
    const std::size_t toColumn = imageColumnBytes(to);
    const std::vector<std::uint8_t> old(image, image + colonyImageSize(from));
    std::memset(image, 0, colonyImageSize(to));
    const int shift = (to - from) / 2;
    for (int x = 1; x <= from; ++x) {
        const std::uint8_t* column = old.data() + fromColumn * static_cast<std::size_t>(x - 1);
        const int nx = x + shift;
        if (nx < 1 || nx > to) {
            continue;
        }
        // A byte at a time: a 4096 image is mostly empty bytes.
        for (std::size_t b = 0; b < fromColumn; ++b) {
            for (unsigned bits = column[b]; bits != 0; bits &= bits - 1) {
                const int y = 1 + static_cast<int>(8 * b) + __builtin_ctz(bits);
                const int ny = y + shift;
                if (y > from || ny < 1 || ny > to) {
                    continue;
                }
                std::uint8_t& byte =
                    image[toColumn * static_cast<std::size_t>(nx - 1) + static_cast<std::size_t>(ny - 1) / 8];
                byte = static_cast<std::uint8_t>(byte | (1u << ((ny - 1) % 8)));
            }
        }
    }
}

void takeSideForOpen(int side) {
    const int from = universeSize();
    if (side == from) {
        return;
    }
    carryColonyImage(memoryImage, from, side);
    carryColonyImage(beforeRunImage, from, side);
    setUniverseSize(side);
    // The commit that follows draws only what differs from the emptied grid:
    // the old colony's pixels are repainted away as a whole.
    InvalidateRect(mainWindow, nullptr, TRUE);
}
