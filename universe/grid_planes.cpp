// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/grid_planes.h"

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __x86_64__
#include <immintrin.h>
#endif

#include "universe/generation.h"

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

#ifdef __x86_64__
// The step kernel's choice, which tests can turn to the baseline.
bool hasAvx2() { return stepKernelUsesAvx2(); }

// 32 cells a vector: the bytes compared with each state, their top bits gathered.
[[gnu::target("avx2")]] Word packWordAvx2(const CellState* cells, Word& deadBits) {
    const __m256i liveState = _mm256_set1_epi8(static_cast<char>(CELL_LIVE));
    const __m256i deadState = _mm256_set1_epi8(static_cast<char>(CELL_DEAD));
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cells));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cells + 32));
    const auto deadLow = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, deadState)));
    const auto deadHigh = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, deadState)));
    const auto liveLow = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, liveState)));
    const auto liveHigh = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, liveState)));
    deadBits = Word{deadLow} | Word{deadHigh} << 32;
    return Word{liveLow} | Word{liveHigh} << 32;
}

// 32 bits to 32 bytes: each byte takes the byte of the word its bit is in, and tests its own bit.
[[gnu::target("avx2")]] __m256i bitsToLanes(std::uint32_t bits) {
    const __m256i spreadBytes = _mm256_shuffle_epi8(
        _mm256_set1_epi32(static_cast<int>(bits)),
        _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3));
    const __m256i bitOfLane = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
    return _mm256_cmpeq_epi8(_mm256_and_si256(spreadBytes, bitOfLane), bitOfLane);  // 0xFF where set
}

[[gnu::target("avx2")]] void unpackWordAvx2(Word liveBits, Word deadBits, CellState* cells) {
    const __m256i empty = _mm256_set1_epi8(static_cast<char>(CELL_EMPTY));
    for (int half = 0; half < 2; ++half) {
        const auto liveHalf = static_cast<std::uint32_t>(liveBits >> (32 * half));
        const auto deadHalf = static_cast<std::uint32_t>(deadBits >> (32 * half)) & ~liveHalf;
        // Empty (2), less 2 where live, less 1 where dead.
        const __m256i liveLanes = _mm256_and_si256(bitsToLanes(liveHalf), empty);
        const __m256i deadLanes = _mm256_and_si256(bitsToLanes(deadHalf), _mm256_set1_epi8(1));
        const __m256i bytes = _mm256_sub_epi8(_mm256_sub_epi8(empty, liveLanes), deadLanes);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells + 32 * half), bytes);
    }
}

[[gnu::target("avx2,popcnt")]] long long countLiveAvx2(const CellGrid& grid) {
    const int side = grid.side();
    long long count = 0;
    for (int x = 1; x <= side; ++x) {
        const CellState* cells = grid[x] + 1;
        int y = 0;
        for (; y + 64 <= side; y += 64) {
            Word dead;
            count += std::popcount(packWordAvx2(cells + y, dead));
        }
        for (; y < side; ++y) {
            count += cells[y] == CELL_LIVE ? 1 : 0;
        }
    }
    return count;
}
#endif

}  // namespace

long long countGridLiveCells(const CellGrid& grid) {
#ifdef __x86_64__
    if (hasAvx2()) {
        return countLiveAvx2(grid);
    }
#endif
    const int side = grid.side();
    long long count = 0;
    for (int x = 1; x <= side; ++x) {
        const CellState* column = grid[x] + 1;
        int y = 0;
        for (; y + 8 <= side; y += 8) {
            Word bytes;
            std::memcpy(&bytes, column + y, 8);
            count += std::popcount(lanesEqual(bytes, CELL_LIVE));
        }
        for (; y < side; ++y) {
            count += column[y] == CELL_LIVE ? 1 : 0;
        }
    }
    return count;
}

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
#ifdef __x86_64__
            if (rows == 64 && hasAvx2()) {
                liveBits = packWordAvx2(cells + first, deadBits);
                row = 64;
            }
#endif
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
#ifdef __x86_64__
            if (rows == 64 && hasAvx2()) {
                unpackWordAvx2(liveWords[word], deadWords[word], cells + first);
                continue;
            }
#endif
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
