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
// The top bit of each byte lane marks a CELL_LIVE (0) byte, exactly for every
// byte value; the multiply gathers lane k's bit into bit k.
inline std::uint8_t liveBitsOf(const CellState* cells) {
    constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7FULL;
    static_assert(CELL_LIVE == 0);
    std::uint64_t word;
    std::memcpy(&word, cells, 8);
    const std::uint64_t live = ~(((word & LOW7) + LOW7) | word | LOW7) >> 7;
    return static_cast<std::uint8_t>((live * 0x0102040810204080ULL) >> 56);
}

template <int Side>
void packColumns(std::uint8_t* image, int side) {
    const int n = Side != 0 ? Side : side;
    const std::size_t columnBytes = imageColumnBytes(n);
    const std::size_t whole = static_cast<std::size_t>(n / 8);
    for (int x = 1; x <= n; ++x) {
        std::uint8_t* column = image + columnBytes * static_cast<std::size_t>(x - 1);
        const CellState* cells = currentGrid[x] + 1;
        for (std::size_t byte = 0; byte < whole; ++byte) {
            column[byte] = liveBitsOf(cells + 8 * byte);
        }
        if (whole < columnBytes) {
            // The rows past the last whole byte; the ring row after them is no cell.
            unsigned bits = 0;
            for (int bit = 0; bit < n % 8; ++bit) {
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
        packColumns<DEFAULT_UNIVERSE_SIZE>(image, side);
    } else {
        packColumns<0>(image, side);
    }
}

namespace {

// Eight cells a byte of the image at once, with no branch on a cell: bit k of
// `bits` becomes byte k, CELL_LIVE (0) where it is set, CELL_EMPTY (2) where not.
inline std::uint64_t cellBytes(unsigned bits) {
    constexpr std::uint64_t LANES = 0x0101010101010101ULL;
    const std::uint64_t own = (bits * LANES) & 0x8040201008040201ULL;  // lane k keeps bit k
    const std::uint64_t live = ((own + 0x7F7F7F7F7F7F7F7FULL) >> 7) & LANES;
    static_assert(CELL_LIVE == 0 && CELL_EMPTY == 2);
    return (live ^ LANES) * CELL_EMPTY;
}

template <int Side>
void unpackColumns(const std::uint8_t* image, int side) {
    const int n = Side != 0 ? Side : side;
    const std::size_t columnBytes = imageColumnBytes(n);
    const std::size_t whole = static_cast<std::size_t>(n / 8);
    for (int x = 1; x <= n; ++x) {
        const std::uint8_t* column = image + columnBytes * static_cast<std::size_t>(x - 1);
        CellState* cells = nextGrid[x] + 1;
        for (std::size_t byte = 0; byte < whole; ++byte) {
            const std::uint64_t eight = cellBytes(column[byte]);
            std::memcpy(cells + 8 * byte, &eight, 8);
        }
        for (int y = static_cast<int>(8 * whole) + 1; y <= n; ++y) {
            const bool live = ((column[(y - 1) / 8] >> ((y - 1) % 8)) & 1) != 0;
            nextGrid[x][y] = live ? CELL_LIVE : CELL_EMPTY;
        }
    }
}

}  // namespace

void unpackColony(const std::uint8_t* image) {
    const int side = universeSize();
    if (side == DEFAULT_UNIVERSE_SIZE) {
        unpackColumns<DEFAULT_UNIVERSE_SIZE>(image, side);
    } else {
        unpackColumns<0>(image, side);
    }
}
