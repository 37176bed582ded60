// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/any_side_step.h"

#include <cstdint>
#include <cstring>

#include "universe/generation.h"
#include "universe/plane_step.h"
#include "universe/settings.h"

// The bytes of currentGrid are turned into a live and a dead plane, stepped
// there (universe/plane_step.h), and written back as bytes. The ring bytes
// are not read: the planes take the ring from the interior by the border
// mode, as fillBorderRing does. Eight cells go a word at a time each way.

namespace {

using Word = std::uint64_t;
constexpr Word LOW7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr Word ONES = 0x0101010101010101ULL;

// Byte k := 1 where byte k of `w` is zero, else 0, with no carry between bytes.
Word zeroBytes(Word w) { return (~(((w & LOW7) + LOW7) | w) & ~LOW7) >> 7; }
// Eight flags, one in the low bit of each byte, into one byte, byte 0 to bit 0.
Word gather(Word flags) { return (flags * 0x0102040810204080ULL) >> 56; }
// Byte k := 1 where bit k is set, else 0, for eight bits.
Word spread(Word bits) {
    const Word x = ((bits & 0xFF) * ONES) & 0x8040201008040201ULL;
    return ((x + LOW7) & ~LOW7) >> 7;
}

// The interior of `grid` as planes. Reading eight bytes past row N stays in
// the grid (the ring row, the next column); the bits they give are cut off.
void pack(const CellGrid& grid, CellPlane& live, CellPlane& dead) {
    const int side = grid.side();
    live.ensureSide(side);
    dead.ensureSide(side);
    const int words = live.wordsPerColumn();
    for (int x = 1; x <= side; ++x) {
        const CellState* column = grid[x] + 1;
        Word* liveWords = live.column(x);
        Word* deadWords = dead.column(x);
        for (int w = 0; w < words; ++w) {
            const int rows = side - 64 * w < 64 ? side - 64 * w : 64;
            Word liveBits = 0;
            Word deadBits = 0;
            for (int group = 0; 8 * group < rows; ++group) {
                Word bytes;
                std::memcpy(&bytes, column + 64 * w + 8 * group, 8);
                liveBits |= gather(zeroBytes(bytes)) << (8 * group);
                // Of the three states only CELL_DEAD (1) has its low bit set.
                deadBits |= gather(bytes & ONES) << (8 * group);
            }
            const Word mask = rows == 64 ? ~Word{0} : (Word{1} << rows) - 1;
            liveWords[w] = liveBits & mask;
            deadWords[w] = deadBits & mask;
        }
    }
}

// The planes into the interior of `grid` (and of `also`, unless null); the
// ring is left as it was.
void unpack(const CellPlane& live, const CellPlane& dead, CellGrid& grid, CellGrid* also) {
    const int side = live.side();
    for (int x = 1; x <= side; ++x) {
        const Word* liveWords = live.column(x);
        const Word* deadWords = dead.column(x);
        CellState* out = grid[x] + 1;
        for (int row = 0; row < side; row += 8) {
            const Word shift = static_cast<Word>(row % 64);
            const Word notLive = ~liveWords[row / 64] >> shift;
            const Word isDead = deadWords[row / 64] >> shift;
            // CELL_LIVE is 0, CELL_DEAD 1 and CELL_EMPTY 2: a cell that is not
            // live is 2, less 1 when it is dead.
            const Word bytes = spread(notLive) * CELL_EMPTY - spread(isDead & notLive);
            const int count = side - row < 8 ? side - row : 8;
            std::memcpy(out + row, &bytes, static_cast<std::size_t>(count));
        }
        if (also != nullptr) {
            std::memcpy((*also)[x] + 1, out, static_cast<std::size_t>(side));
        }
    }
}

PlaneStepper stepper;
CellPlane liveNow;   // currentGrid as planes
CellPlane deadNow;
CellPlane deadNext;  // the step's dead cells; its live ones go to the caller's plane

}  // namespace

void computeAnySide(CellGrid& out, CellGrid* alsoCurrent, CellPlane& changed, CellPlane& live) {
    out.follow();
    pack(currentGrid, liveNow, deadNow);
    stepper.step(currentGenerationRule(), liveNow, deadNow, live, deadNext, &changed);
    unpack(live, deadNext, out, alsoCurrent);
}

void computeGenerationsAnySide(int count, GenerationCounts* counts) {
    nextGrid.follow();
    pack(currentGrid, liveNow, deadNow);
    stepper.run(currentGenerationRule(), count, liveNow, deadNow, nullptr, counts);
    unpack(liveNow, deadNow, currentGrid, &nextGrid);
}
