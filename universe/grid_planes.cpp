// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/grid_planes.h"

#include <cstdint>
#include <cstring>

namespace {

using Word = std::uint64_t;
constexpr Word LOW7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr Word LANES = 0x0101010101010101ULL;

// One bit a byte lane, lane k to bit k: the top bit of each lane is gathered.
inline unsigned gatherTops(Word tops) { return static_cast<unsigned>(((tops >> 7) * 0x0102040810204080ULL) >> 56); }

// The top bit of each byte lane set where the lane equals `state`, exact for every byte value.
inline Word lanesEqual(Word bytes, Word state) {
    const Word diff = bytes ^ (state * LANES);
    return ~(((diff & LOW7) + LOW7) | diff | LOW7);
}

// Byte k of the result is bit k of `bits`, as 0 or 1.
inline Word spread(unsigned bits) {
    const Word own = (Word{bits} * LANES) & 0x8040201008040201ULL;
    return ((own + LOW7) >> 7) & LANES;
}

}  // namespace

bool packGridPlanes(const CellGrid& grid, CellPlane& live, CellPlane& dead) {
    const int side = grid.side();
    live.ensureSide(side);
    dead.ensureSide(side);
    const int words = live.wordsPerColumn();
    Word anyDead = 0;
    for (int x = 1; x <= side; ++x) {
        const CellState* cells = grid[x] + 1;
        Word* liveWords = live.column(x);
        Word* deadWords = dead.column(x);
        for (int word = 0; word < words; ++word) {
            const int first = 64 * word;
            const int rows = side - first < 64 ? side - first : 64;
            Word liveBits = 0;
            Word deadBits = 0;
            int row = 0;
            for (; row + 8 <= rows; row += 8) {
                Word bytes;
                std::memcpy(&bytes, cells + first + row, 8);
                liveBits |= Word{gatherTops(lanesEqual(bytes, CELL_LIVE))} << row;
                deadBits |= Word{gatherTops(lanesEqual(bytes, CELL_DEAD))} << row;
            }
            for (; row < rows; ++row) {
                const CellState state = cells[first + row];
                liveBits |= Word{state == CELL_LIVE} << row;
                deadBits |= Word{state == CELL_DEAD} << row;
            }
            liveWords[word] = liveBits;
            deadWords[word] = deadBits;
            anyDead |= deadBits;
        }
    }
    return anyDead != 0;
}

void unpackGridPlanes(const CellPlane& live, const CellPlane& dead, CellGrid& grid, const CellPlane* only) {
    const int side = live.side();
    const int words = live.wordsPerColumn();
    for (int x = 1; x <= side; ++x) {
        const Word* liveWords = live.column(x);
        const Word* deadWords = dead.column(x);
        const Word* onlyWords = only != nullptr ? only->column(x) : nullptr;
        CellState* cells = grid[x] + 1;
        for (int word = 0; word < words; ++word) {
            if (onlyWords != nullptr && onlyWords[word] == 0) {
                continue;
            }
            const int first = 64 * word;
            const int rows = side - first < 64 ? side - first : 64;
            int row = 0;
            for (; row + 8 <= rows; row += 8) {
                const unsigned notLive = static_cast<unsigned>(~liveWords[word] >> row) & 0xFF;
                const unsigned isDead = static_cast<unsigned>(deadWords[word] >> row) & notLive;
                // CELL_LIVE 0, CELL_DEAD 1, CELL_EMPTY 2: not live is 2, less 1 when dead.
                const Word bytes = spread(notLive) * CELL_EMPTY - spread(isDead);
                std::memcpy(cells + first + row, &bytes, 8);
            }
            for (; row < rows; ++row) {
                const bool isLive = (liveWords[word] >> row & 1) != 0;
                const bool isDead = (deadWords[word] >> row & 1) != 0;
                cells[first + row] = isLive ? CELL_LIVE : isDead ? CELL_DEAD : CELL_EMPTY;
            }
        }
    }
}
