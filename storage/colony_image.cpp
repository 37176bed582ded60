// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/colony_image.h"

#include <cstring>

#include "universe/cell_grid.h"

ColonyImage ioImage{};
ColonyImage memoryImage{};
ColonyImage beforeRunImage{};
ColonyImage savedImage{};

namespace {

// A byte of eight cells at a time, with no branch on a cell: a soup's cells
// are live at random, and a branch a cell would mispredict half the time.
// The bits past the side are those of the ring row, never live in a column's
// last byte: masked.
template <std::size_t ColumnBytes>
void packColumns(std::uint8_t* image, int side, std::size_t columnBytes) {
    const std::size_t bytes = ColumnBytes != 0 ? ColumnBytes : columnBytes;
    const int lastBits = side % 8;
    for (int x = 1; x <= side; ++x) {
        std::uint8_t* column = image + bytes * static_cast<std::size_t>(x - 1);
        const CellState* cells = &currentGrid[x][1];
        const std::size_t whole = lastBits == 0 ? bytes : bytes - 1;
        for (std::size_t byte = 0; byte < whole; ++byte) {
            unsigned bits = 0;
            for (unsigned bit = 0; bit < 8; ++bit) {
                bits |= static_cast<unsigned>(cells[8 * byte + bit] == CELL_LIVE) << bit;
            }
            column[byte] = static_cast<std::uint8_t>(bits);
        }
        if (lastBits != 0) {
            unsigned bits = 0;
            for (int bit = 0; bit < lastBits; ++bit) {
                bits |= static_cast<unsigned>(cells[8 * whole + static_cast<std::size_t>(bit)] == CELL_LIVE) << bit;
            }
            column[whole] = static_cast<std::uint8_t>(bits);
        }
    }
}

}  // namespace

void packColony(std::uint8_t* image) {
    const int side = universeSize();
    if (side == DEFAULT_UNIVERSE_SIZE) {
        static_assert(DEFAULT_UNIVERSE_SIZE == 8 * IMAGE_COLUMN_BYTES);
        packColumns<IMAGE_COLUMN_BYTES>(image, side, IMAGE_COLUMN_BYTES);
    } else {
        packColumns<0>(image, side, imageColumnBytes(side));
    }
}

void unpackColony(const std::uint8_t* image) {
    const int side = universeSize();
    const std::size_t columnBytes = imageColumnBytes(side);
    for (int x = 1; x <= side; ++x) {
        const std::uint8_t* column = image + columnBytes * static_cast<std::size_t>(x - 1);
        CellState* cells = nextGrid[x];
        for (int y = 1; y <= side; ++y) {
            const bool live = ((column[(y - 1) / 8] >> ((y - 1) % 8)) & 1) != 0;
            cells[y] = live ? CELL_LIVE : CELL_EMPTY;
        }
    }
}
