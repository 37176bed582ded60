// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/step_kernel.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <utility>

#include "universe/cell_grid.h"
#include "universe/any_side_step.h"
#include "universe/generation.h"
#include "universe/settings.h"

#ifdef __x86_64__
#include <immintrin.h>
#endif

// Where the time goes: a byte a cell makes the plain step read nine bytes and
// branch for every one of the 14,400 cells. Here the live cells of each
// column are turned into bits, so that one 64-bit operation works on 64
// cells, and the neighbour counts are summed with full adders. The byte
// grids stay the truth: the bits are built from currentGrid (ring included)
// on every step, and the result is written back as bytes into nextGrid (and,
// for the step itself, into currentGrid), taking from the old bytes whether a
// cell that is not live was empty.
//
// The commit draws only the cells that change, and learns which from here:
// a cell changes when its live bit does, or when it was dead and empties
// because dead cells are not kept. Both come from bit planes the kernel
// holds anyway (the dead plane is built only while dead cells are not
// kept), a few operations a column instead of comparing 120 bytes.
//
// Two builds of the kernel: a baseline one that any processor runs, and one
// for AVX2, chosen at run time, that moves between bytes and bits 32 cells
// at a time.
//
// A column of 122 rows does not fit one word, so it is held as two
// overlapping halves of 64 rows each: half 0 holds rows 0..63 and yields
// rows 1..62, half 1 holds rows 58..121 and yields rows 59..120. Bit k of a
// half is row base + k, so the upper and lower neighbours are shifts by one.

namespace {

using Word = std::uint64_t;
constexpr Word ALL = ~Word{0};
constexpr int HALF_BASE[2] = {0, 58};

// Four 32-row pieces of output per column: (first row, half it comes from).
// The two pieces of each half overlap and write the same values.
struct OutputPiece {
    int firstRow;
    int half;
};
constexpr OutputPiece OUTPUT_PIECES[4] = {{1, 0}, {31, 0}, {63, 1}, {89, 1}};

// One product term of the rule: the count equals k (bit i of the count is
// taken as is where `flip[i]` is 0 and inverted where it is all ones), and
// the cell is live (`whenLive`) or not (`whenNotLive`).
struct RuleTerm {
    Word flip[4];
    Word whenLive;
    Word whenNotLive;
};

struct StepRule {
    RuleTerm terms[16];
    int termCount;
    Word noDeadCells;  // all ones when cells that die become empty
};

alignas(64) Word livePlane[(DEFAULT_UNIVERSE_SIZE + 2)][2];  // bit set: the cell is CELL_LIVE
alignas(64) Word deadPlane[(DEFAULT_UNIVERSE_SIZE + 2)][2];  // bit set: the cell is CELL_DEAD; built only while dead cells empty

bool baselineForced = false;  // set by tests and the benchmark to run the baseline kernel here too
bool scalarCountsForced = false;  // set by tests to count a word at a time where vectors could

// ---- Building the rule ----------------------------------------------------

// `liveTable[k]` and `notLiveTable[k]`: the entry looked up for a live or
// other cell whose count comes out as k.
StepRule makeRule(const bool (&liveTable)[16], const bool (&notLiveTable)[16]) {
    StepRule rule{};
    for (int k = 0; k < 16; ++k) {
        if (!liveTable[k] && !notLiveTable[k]) {
            continue;
        }
        RuleTerm& term = rule.terms[rule.termCount++];
        for (int bit = 0; bit < 4; ++bit) {
            term.flip[bit] = (k >> bit & 1) != 0 ? 0 : ALL;
        }
        term.whenLive = liveTable[k] ? ALL : 0;
        term.whenNotLive = notLiveTable[k] ? ALL : 0;
    }
    rule.noDeadCells = settings.showDeadCells == 0 ? ALL : 0;
    return rule;
}

// The Conway neighbourhood is summed over the whole 3 x 3 block, the cell
// itself included, which saves subtracting it: a live cell with n live
// neighbours shows a count of n + 1. The other two count at most four, so
// the entries above 4 are left out of the terms.
StepRule makeRule(bool countsSelf) {
    bool liveTable[16] = {};
    bool notLiveTable[16] = {};
    const int highestCount = countsSelf ? RULE_TABLE_SIZE - 1 : 4;
    for (int n = 0; n <= highestCount; ++n) {
        liveTable[countsSelf ? n + 1 : n] = settings.surviveTable[n] != 0;
        notLiveTable[n] = settings.birthTable[n] != 0;
    }
    return makeRule(liveTable, notLiveTable);
}

// ---- Counting --------------------------------------------------------------

// Two neighbouring columns at a time, both halves of each: four words that
// the compiler keeps in one AVX2 register, or two SSE2 ones. Every function
// that takes them is inlined in this file, so the warning about how such
// values would be passed between functions built for different processors
// does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
using Lanes [[gnu::vector_size(32)]] = Word;

// Each column's two halves trade places.
[[gnu::always_inline]] inline Lanes swapHalves(Lanes lanes) { return __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2); }

template <class T>
[[gnu::always_inline]] inline T upper(T w) {
    return w << 1;
}
template <class T>
[[gnu::always_inline]] inline T lower(T w) {
    return w >> 1;
}

// The count as four bit planes, weights 1, 2, 4, 8.
template <class T>
struct Count {
    T bit[4];
};

template <class T>
[[gnu::always_inline]] inline T majority(T a, T b, T c) {
    return (a & b) | (c & (a ^ b));
}

template <class T>
[[gnu::always_inline]] inline Count<T> sumOfFour(T a, T b, T c, T d) {
    const T s = a ^ b ^ c;
    const T carry = majority(a, b, c);
    const T k = s & d;
    return {{s ^ d, carry ^ k, carry & k, T{} & 0}};
}

// The ones and twos of a column's three vertical cells.
template <class T>
struct ColumnSum {
    T ones;
    T twos;
};

template <class T>
[[gnu::always_inline]] inline ColumnSum<T> columnSum(T w) {
    const T a = upper(w);
    const T c = lower(w);
    return {a ^ w ^ c, majority(a, w, c)};
}

template <class T>
[[gnu::always_inline]] inline Count<T> sumOfBlock(ColumnSum<T> l, ColumnSum<T> m, ColumnSum<T> r) {
    const T ones = l.ones ^ m.ones ^ r.ones;
    const T carry = majority(l.ones, m.ones, r.ones);
    const Count<T> twos = sumOfFour(l.twos, m.twos, r.twos, carry);
    return {{ones, twos.bit[0], twos.bit[1], twos.bit[2]}};
}

template <class T>
[[gnu::always_inline]] inline T applyRule(const StepRule& rule, const Count<T>& count, T live) {
    const T notLive = ~live;
    T born = T{} & 0;
    for (int t = 0; t < rule.termCount; ++t) {
        const RuleTerm& term = rule.terms[t];
        const T match = (count.bit[0] ^ term.flip[0]) & (count.bit[1] ^ term.flip[1]) &
                        (count.bit[2] ^ term.flip[2]) & (count.bit[3] ^ term.flip[3]);
        born |= match & ((live & term.whenLive) | (notLive & term.whenNotLive));
    }
    return born;
}

// ---- Moving between bytes and bits -------------------------------------------
//
// Going in, only the live plane is built. Coming out, each piece of 32 cells
// is written from the bits of the cells that are not live after the step and
// from the old bytes of the same cells: a cell that is not live becomes
// empty if it was empty or if dead cells are not kept, dead otherwise.

// Portable: eight bytes a 64-bit word.
struct ByteWordIo {
    static constexpr Word LOW7 = 0x7F7F7F7F7F7F7F7FULL;
    static constexpr Word ONES = 0x0101010101010101ULL;

    // Byte k := 1 where byte k of `w` is zero, else 0, with no carry between bytes.
    [[gnu::always_inline]] static Word zeroBytes(Word w) { return (~(((w & LOW7) + LOW7) | w) & ~LOW7) >> 7; }

    // Gather eight flags, one in the low bit of each byte, into one byte, byte 0 to bit 0.
    [[gnu::always_inline]] static Word gather(Word flags) { return (flags * 0x0102040810204080ULL) >> 56; }

    // Also or-s into `deadSeen` the low bits of the bytes, set only for CELL_DEAD.
    [[gnu::always_inline]] static Word packLive(const CellState* bytes, Word& deadSeen) {
        Word bits = 0;
        for (int group = 0; group < 8; ++group) {
            Word w;
            std::memcpy(&w, bytes + 8 * group, 8);
            bits |= gather(zeroBytes(w)) << (8 * group);
            deadSeen |= w & ONES;
        }
        return bits;
    }
    // Of the three states only CELL_DEAD (1) has its low bit set.
    [[gnu::always_inline]] static Word packDead(const CellState* bytes) {
        Word bits = 0;
        for (int group = 0; group < 8; ++group) {
            Word w;
            std::memcpy(&w, bytes + 8 * group, 8);
            bits |= gather(w & ONES) << (8 * group);
        }
        return bits;
    }
    // The live plane of column x; returns non-zero if the column holds a dead cell.
    [[gnu::always_inline]] static Word packColumn(const CellState* column, int x) {
        Word deadSeen = 0;
        for (int half = 0; half < 2; ++half) {
            livePlane[x][half] = packLive(column + HALF_BASE[half], deadSeen);
        }
        return deadSeen;
    }
    [[gnu::always_inline]] static void packDeadColumn(const CellState* column, int x) {
        for (int half = 0; half < 2; ++half) {
            deadPlane[x][half] = packDead(column + HALF_BASE[half]);
        }
    }
    // Byte k := 1 where bit k is set, else 0, for eight bits.
    [[gnu::always_inline]] static Word spread(Word bits) {
        const Word x = ((bits & 0xFF) * ONES) & 0x8040201008040201ULL;
        return (((x + LOW7) & ~LOW7) >> 7);
    }
    struct Piece {
        Word group[4];
    };
    [[gnu::always_inline]] static Piece makePiece(const CellState* old, Word notLive, Word noDeadCells) {
        Piece piece;
        if (noDeadCells != 0) {  // every cell that is not live is empty: the old bytes do not matter
            for (int group = 0; group < 4; ++group) {
                piece.group[group] = spread(notLive >> (8 * group)) * CELL_EMPTY;
            }
            return piece;
        }
        for (int group = 0; group < 4; ++group) {
            Word was;
            std::memcpy(&was, old + 8 * group, 8);
            const Word becomesEmpty = zeroBytes(was ^ (ONES * CELL_EMPTY));
            const Word notLiveBytes = spread(notLive >> (8 * group));
            // CELL_DEAD is 1 and CELL_EMPTY is 2.
            piece.group[group] = notLiveBytes + (notLiveBytes & becomesEmpty);
        }
        return piece;
    }
    [[gnu::always_inline]] static void storePiece(CellState* out, const Piece& piece) {
        std::memcpy(out, piece.group, sizeof piece.group);
    }
    // The four pieces of column x from the bits of its cells that are not
    // live after the step.
    [[gnu::always_inline]] static void writePieces(const CellState* old, CellState* column, CellState* current, const Word (&notLive)[2],
                                                   Word noDeadCells) {
        Piece pieces[4];
        for (int i = 0; i < 4; ++i) {
            const OutputPiece& piece = OUTPUT_PIECES[i];
            const int shift = piece.firstRow - HALF_BASE[piece.half];
            pieces[i] = makePiece(old + piece.firstRow, notLive[piece.half] >> shift, noDeadCells);
        }
        for (int i = 0; i < 4; ++i) {
            storePiece(column + OUTPUT_PIECES[i].firstRow, pieces[i]);
        }
        if (current != nullptr) {
            for (int i = 0; i < 4; ++i) {
                storePiece(current + OUTPUT_PIECES[i].firstRow, pieces[i]);
            }
        }
    }
};

#ifdef __x86_64__
// 32 bytes a vector register.
struct Avx2Io {
    [[gnu::target("avx2")]] static Word packLive(const CellState* bytes, __m256i& deadSeen) {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
        const auto loBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, zero)));
        const auto hiBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, zero)));
        deadSeen = _mm256_or_si256(deadSeen, _mm256_or_si256(lo, hi));
        return Word{loBits} | Word{hiBits} << 32;
    }
    // Of the three states only CELL_DEAD (1) has its low bit set; shifted to
    // the top of each byte, the byte mask picks it up.
    [[gnu::target("avx2")]] static Word packDead(const CellState* bytes) {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
        const auto loBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(lo, 7)));
        const auto hiBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(hi, 7)));
        return Word{loBits} | Word{hiBits} << 32;
    }
    [[gnu::target("avx2")]] static Word packColumn(const CellState* column, int x) {
        __m256i deadSeen = _mm256_setzero_si256();
        for (int half = 0; half < 2; ++half) {
            livePlane[x][half] = packLive(column + HALF_BASE[half], deadSeen);
        }
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(deadSeen, 7)));
    }
    [[gnu::target("avx2")]] static void packDeadColumn(const CellState* column, int x) {
        for (int half = 0; half < 2; ++half) {
            deadPlane[x][half] = packDead(column + HALF_BASE[half]);
        }
    }
    // Byte k := 0xFF where bit k is set, else 0, for 32 bits.
    [[gnu::target("avx2")]] static __m256i spread(Word bits) {
        const __m256i select = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                                2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
        const __m256i bitOfByte = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
        const __m256i copies =
            _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(bits))), select);
        return _mm256_cmpeq_epi8(_mm256_and_si256(copies, bitOfByte), bitOfByte);
    }
    using Piece = __m256i;
    [[gnu::target("avx2")]] static Piece makePiece(const CellState* old, Word notLive, Word noDeadCells) {
        if (noDeadCells != 0) {  // every cell that is not live is empty: the old bytes do not matter
            return _mm256_and_si256(spread(notLive), _mm256_set1_epi8(CELL_EMPTY));
        }
        const __m256i was = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(old));
        const __m256i becomesEmpty = _mm256_cmpeq_epi8(was, _mm256_set1_epi8(CELL_EMPTY));
        // All ones is -1, so 1 - becomesEmpty is CELL_EMPTY (2) or CELL_DEAD (1).
        const __m256i state = _mm256_sub_epi8(_mm256_set1_epi8(1), becomesEmpty);
        return _mm256_and_si256(spread(notLive), state);
    }
    [[gnu::target("avx2")]] static void storePiece(CellState* out, const Piece& piece) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), piece);
    }
    // As ByteWordIo's. The pieces are vector registers: they are made and
    // stored here, in code built for AVX2, and never handed to code built
    // without it (the calling convention for them differs between the two).
    [[gnu::target("avx2")]] static void writePieces(const CellState* old, CellState* column, CellState* current, const Word (&notLive)[2],
                                                    Word noDeadCells) {
        Piece pieces[4];
        for (int i = 0; i < 4; ++i) {
            const OutputPiece& piece = OUTPUT_PIECES[i];
            const int shift = piece.firstRow - HALF_BASE[piece.half];
            pieces[i] = makePiece(old + piece.firstRow, notLive[piece.half] >> shift, noDeadCells);
        }
        for (int i = 0; i < 4; ++i) {
            storePiece(column + OUTPUT_PIECES[i].firstRow, pieces[i]);
        }
        if (current != nullptr) {
            for (int i = 0; i < 4; ++i) {
                storePiece(current + OUTPUT_PIECES[i].firstRow, pieces[i]);
            }
        }
    }
};
#endif

// ---- The kernel ----------------------------------------------------------------

enum class Counting { block, orthogonal, diagonal };

// The grids as the 120 x 120 kernel reads and writes them: column x at
// 122 * x from the first byte. Taken once a step, since every copy into a
// grid may alias the grid objects' own pointers.
constexpr std::ptrdiff_t KERNEL_STRIDE = DEFAULT_UNIVERSE_SIZE + 2;
struct KernelGrids {
    const CellState* current;
    CellState* out;
    CellState* also;  // currentGrid again for the step, or null
};

// The live plane; the dead plane too when it is needed and some cell is
// dead, which is rare while dead cells empty. Returns whether it was built.
template <class Io>
[[gnu::always_inline]] inline bool packPlanes(const CellState* grid, bool deadNeeded) {
    Word deadSeen = 0;
    for (int x = 0; x < (DEFAULT_UNIVERSE_SIZE + 2); ++x) {
        deadSeen |= Io::packColumn(grid + KERNEL_STRIDE * x, x);
    }
    if (!deadNeeded || deadSeen == 0) {
        return false;
    }
    for (int x = 0; x < (DEFAULT_UNIVERSE_SIZE + 2); ++x) {
        Io::packDeadColumn(grid + KERNEL_STRIDE * x, x);
    }
    return true;
}

// Columns first and first + 1 at once, both halves of each: the cells whose
// live bit changes, and those that were dead and empty now.
[[gnu::always_inline]] inline Lanes changedLanes(int first, Lanes born, Lanes wasLive, bool deadEmpties) {
    Lanes half = born ^ wasLive;
    if (deadEmpties) {
        Lanes dead;
        std::memcpy(&dead, deadPlane[first], sizeof dead);
        half |= dead & ~born;
    }
    return half;
}

// Rows 1..120 of the two columns in the lanes, stored into rows[0] and
// rows[1]: half 0 of a column holds rows 1..62 (bit k is
// row k), half 1 rows 63..120 (bit k is row 58 + k). Kept in the vector
// registers: taking the four words out one by one costs more than this.
[[gnu::always_inline]] inline void storeUniverseRows(Word* rows, Lanes halves) {
    constexpr Word ROWS_1_TO_62 = (Word{1} << 62) - 1;
    constexpr Word ROWS_65_TO_120 = (Word{1} << 56) - 1;
    constexpr Word ROWS_63_64 = Word{3} << 62;
    const Lanes swapped = swapHalves(halves);
    const Lanes result = ((halves >> 1) & Lanes{ROWS_1_TO_62, 0, ROWS_1_TO_62, 0}) |
                         ((halves >> 7) & Lanes{0, ROWS_65_TO_120, 0, ROWS_65_TO_120}) |
                         ((swapped << 57) & Lanes{ROWS_63_64, 0, ROWS_63_64, 0});
    static_assert(sizeof(ColumnRows) * 2 == sizeof result);
    std::memcpy(rows, &result, sizeof result);
}

// A column in which nothing changes is copied: a settled board spends most
// of its step on such columns, and a copy is a fraction of the work of
// building bytes from bits. Copying unchanged pieces of 32 cells instead
// made the step slower: their branches mispredict in a soup.
//
// With `alsoCurrent` the column is stored into currentGrid as well, which
// saves the commit reading it back from `out` (the stored bytes are still on
// their way to the cache then, and that copy cost a quarter of the step).
// The packing has read all of currentGrid before, and all four pieces read
// their old bytes before any is stored, since the pieces overlap.
template <class Io>
[[gnu::always_inline]] inline void writeColumn(const KernelGrids& grids, int x, Word bornLow, Word bornHigh,
                                               const StepRule& rule, Word anyChange) {
    const std::ptrdiff_t at = KERNEL_STRIDE * x;
    if (anyChange == 0) {
        std::memcpy(grids.out + at + 1, grids.current + at + 1, DEFAULT_UNIVERSE_SIZE);
        return;
    }
    const Word notLive[2] = {~bornLow, ~bornHigh};
    Io::writePieces(grids.current + at, grids.out + at, grids.also != nullptr ? grids.also + at : nullptr, notLive,
                    rule.noDeadCells);
}

// Columns first to first + 1: the four words from livePlane[first + offset].
[[gnu::always_inline]] inline Lanes loadLanes(int first, int offset) {
    Lanes lanes;
    std::memcpy(&lanes, livePlane[first + offset], sizeof lanes);
    return lanes;
}

template <class Io, Counting counting>
[[gnu::always_inline]] inline void computeWith(const StepRule& rule, CellGrid& out, CellGrid* alsoCurrent, ChangedColumns& changed,
                                               BoardRows& live) {
    const KernelGrids grids{currentGrid.data(), out.data(), alsoCurrent != nullptr ? alsoCurrent->data() : nullptr};
    const bool deadEmpties = packPlanes<Io>(grids.current, rule.noDeadCells != 0);
    // Taken once: the stores below are copies, which may alias the planes' own pointers.
    Word* const changedRows = changed.column(0);
    Word* const liveRows = live.column(0);
    for (int x = 1; x <= DEFAULT_UNIVERSE_SIZE; x += 2) {
        const Lanes left = loadLanes(x, -1);
        const Lanes middle = loadLanes(x, 0);
        const Lanes right = loadLanes(x, 1);
        Count<Lanes> count;
        if constexpr (counting == Counting::block) {
            count = sumOfBlock(columnSum(left), columnSum(middle), columnSum(right));
        } else if constexpr (counting == Counting::orthogonal) {
            count = sumOfFour(upper(middle), lower(middle), left, right);
        } else {
            count = sumOfFour(upper(left), lower(left), upper(right), lower(right));
        }
        const Lanes born = applyRule(rule, count, middle);
        const Lanes changes = changedLanes(x, born, middle, deadEmpties);
        storeUniverseRows(changedRows + 2 * x, changes);
        storeUniverseRows(liveRows + 2 * x, born);
        writeColumn<Io>(grids, x, born[0], born[1], rule, changes[0] | changes[1]);
        writeColumn<Io>(grids, x + 1, born[2], born[3], rule, changes[2] | changes[3]);
    }
}

template <class Io>
[[gnu::always_inline]] inline void computeAll(const StepRule& rule, CellGrid& out, CellGrid* alsoCurrent, ChangedColumns& changed,
                                              BoardRows& live) {
    switch (settings.neighborhood) {
        case NEIGHBORHOOD_VON_NEUMANN:
            computeWith<Io, Counting::orthogonal>(rule, out, alsoCurrent, changed, live);
            break;
        case NEIGHBORHOOD_DIAGONAL:
            computeWith<Io, Counting::diagonal>(rule, out, alsoCurrent, changed, live);
            break;
        default:
            computeWith<Io, Counting::block>(rule, out, alsoCurrent, changed, live);
            break;
    }
}

[[gnu::flatten]] void computeBaseline(const StepRule& rule, CellGrid& out, CellGrid* alsoCurrent,
                                      ChangedColumns& changed, BoardRows& live) {
    computeAll<ByteWordIo>(rule, out, alsoCurrent, changed, live);
}

#ifdef __x86_64__
[[gnu::target("avx2"), gnu::flatten]] void computeAvx2(const StepRule& rule, CellGrid& out,
                                                      CellGrid* alsoCurrent, ChangedColumns& changed,
                                                      BoardRows& live) {
    computeAll<Avx2Io>(rule, out, alsoCurrent, changed, live);
}
#endif

// The vertical sums of every column, ring included, for the Conway
// neighbourhood: each is needed by three columns, and taking it once
// instead of three times is a third of the counting.
alignas(64) Word columnOnes[(DEFAULT_UNIVERSE_SIZE + 2)][2];
alignas(64) Word columnTwos[(DEFAULT_UNIVERSE_SIZE + 2)][2];

[[gnu::always_inline]] inline void sumColumns(const Word (*plane)[2]) {
    for (int x = 0; x < (DEFAULT_UNIVERSE_SIZE + 2); x += 2) {
        Lanes lanes;
        std::memcpy(&lanes, plane[x], sizeof lanes);
        const ColumnSum<Lanes> sum = columnSum(lanes);
        std::memcpy(columnOnes[x], &sum.ones, sizeof sum.ones);
        std::memcpy(columnTwos[x], &sum.twos, sizeof sum.twos);
    }
}

// Columns first and first + 1 of the sums taken above.
[[gnu::always_inline]] inline ColumnSum<Lanes> summedLanes(int first) {
    ColumnSum<Lanes> sum;
    std::memcpy(&sum.ones, columnOnes[first], sizeof sum.ones);
    std::memcpy(&sum.twos, columnTwos[first], sizeof sum.twos);
    return sum;
}

// The rule with each word already in all four lanes: the many generations
// of a batch would otherwise broadcast every term's words for every pair of
// columns.
struct LaneTerm {
    Lanes flip[4];
    Lanes whenLive;
    Lanes whenNotLive;
};

struct LaneRule {
    LaneTerm terms[16];
    int termCount;
};

[[gnu::always_inline]] inline LaneRule laneRule(const StepRule& rule) {
    LaneRule lanes{};
    lanes.termCount = rule.termCount;
    for (int t = 0; t < rule.termCount; ++t) {
        const RuleTerm& term = rule.terms[t];
        for (int bit = 0; bit < 4; ++bit) {
            lanes.terms[t].flip[bit] = Lanes{} + term.flip[bit];
        }
        lanes.terms[t].whenLive = Lanes{} + term.whenLive;
        lanes.terms[t].whenNotLive = Lanes{} + term.whenNotLive;
    }
    return lanes;
}

[[gnu::always_inline]] inline Lanes applyLaneRule(const LaneRule& rule, const Count<Lanes>& count, Lanes live) {
    const Lanes notLive = ~live;
    Lanes born{};
    for (int t = 0; t < rule.termCount; ++t) {
        const LaneTerm& term = rule.terms[t];
        const Lanes match = (count.bit[0] ^ term.flip[0]) & (count.bit[1] ^ term.flip[1]) &
                            (count.bit[2] ^ term.flip[2]) & (count.bit[3] ^ term.flip[3]);
        born |= match & ((live & term.whenLive) | (notLive & term.whenNotLive));
    }
    return born;
}

// ---- Many generations in the planes ------------------------------------------
//
// The faster speeds compute many generations a tick and show only the last.
// Those in between need no bytes, no report and no ring of bytes: the planes
// are packed once, stepped with their ring filled in bits just as
// fillBorderRing fills the bytes, and written back as bytes once. That takes
// away most of what a step costs beyond the counting itself.

// The next planes; the two sets take turns with livePlane and deadPlane.
alignas(64) Word otherLivePlane[(DEFAULT_UNIVERSE_SIZE + 2)][2];
alignas(64) Word otherDeadPlane[(DEFAULT_UNIVERSE_SIZE + 2)][2];

// The halves of two columns as the count leaves them (rows 1..62 of half 0,
// rows 59..120 of half 1 valid) made whole again: the rows each half shares
// with the other, and its ring row as the border mode fills it.
[[gnu::always_inline]] inline Lanes wholeHalves(Lanes born, BorderMode mode) {
    constexpr Word ROWS_1_TO_62 = ((Word{1} << 62) - 1) << 1;
    constexpr Word TOP = Word{1} << 63;
    const Lanes other = swapHalves(born);
    // Half 0's row 63 is half 1's bit 5; half 1's row 58 is half 0's bit 58.
    Lanes whole = (born & ROWS_1_TO_62) | ((other << 58) & Lanes{TOP, 0, TOP, 0}) |
                  ((other >> 58) & Lanes{0, 1, 0, 1});
    // Row 0 is half 0's bit 0 and row 121 half 1's bit 63; row 1 is half 0's
    // bit 1, row 2 its bit 2, row 119 half 1's bit 61 and row 120 its bit 62.
    switch (mode) {
        case BORDER_WARP:  // row 0 takes row 120, row 121 takes row 1
            whole |= ((other >> 62) & Lanes{1, 0, 1, 0}) | ((other << 62) & Lanes{0, TOP, 0, TOP});
            break;
        case BORDER_REFLECT_EVEN:  // row 0 takes row 1, row 121 takes row 120
            whole |= ((whole >> 1) & Lanes{1, 0, 1, 0}) | ((whole << 1) & Lanes{0, TOP, 0, TOP});
            break;
        case BORDER_REFLECT_ODD:  // row 0 takes row 2, row 121 takes row 119
            whole |= ((whole >> 2) & Lanes{1, 0, 1, 0}) | ((whole << 2) & Lanes{0, TOP, 0, TOP});
            break;
        case BORDER_BLANK:
            break;
    }
    return whole;
}

// The ring's columns, whole (their ring rows included, so the corners come
// out as fillBorderRing makes them).
void fillRingColumns(Word (*plane)[2], BorderMode mode) {
    constexpr int last = (DEFAULT_UNIVERSE_SIZE + 2) - 1;
    const auto copy = [plane](int to, int from) {
        plane[to][0] = plane[from][0];
        plane[to][1] = plane[from][1];
    };
    switch (mode) {
        case BORDER_WARP:
            copy(last, 1);
            copy(0, DEFAULT_UNIVERSE_SIZE);
            break;
        case BORDER_BLANK:
            plane[0][0] = plane[0][1] = plane[last][0] = plane[last][1] = 0;
            break;
        case BORDER_REFLECT_EVEN:
            copy(last, DEFAULT_UNIVERSE_SIZE);
            copy(0, 1);
            break;
        case BORDER_REFLECT_ODD:
            copy(last, DEFAULT_UNIVERSE_SIZE - 1);
            copy(0, 2);
            break;
    }
}

// Columns first and first + 1 of `plane`. Not a lambda: a lambda would not be
// built for the processor of the kernel that calls it, and would hand the
// lanes back in another way than that kernel takes them.
[[gnu::always_inline]] inline Lanes planeLanes(const Word (*plane)[2], int first) {
    Lanes lanes;
    std::memcpy(&lanes, plane[first], sizeof lanes);
    return lanes;
}

// One generation from the planes `from` into `to`. The dead plane matters only
// for the bytes written at the end, and only while dead cells are kept: a cell
// that is not live is dead if it was live or dead, else empty.
// The interior rows of each half, as the two halves of a column yield them:
// rows 1..62 from half 0, rows 63..120 (bits 5..62) from half 1.
constexpr Word YIELD_MASK_LOW = ALL << 1 >> 1 & ~Word{1};
constexpr Word YIELD_MASK_HIGH = ALL << 1 >> 1 & ~Word{0x1F};

constexpr Lanes YIELD_MASKS = Lanes{YIELD_MASK_LOW, YIELD_MASK_HIGH, YIELD_MASK_LOW, YIELD_MASK_HIGH};

[[gnu::always_inline]] inline int lanesPopulation(const Lanes& lanes) {
    const Lanes yielded = lanes & YIELD_MASKS;
    return std::popcount(yielded[0]) + std::popcount(yielded[1]) + std::popcount(yielded[2]) +
           std::popcount(yielded[3]);
}

// Live cells and cells whose live bit flipped, of one generation; the
// vector tally sums them a lane each and adds the lanes at the end.
struct PlaneCounts {
    int live = 0;
    int flipped = 0;
    Lanes liveLanes{};
    Lanes flippedLanes{};
};

// How a generation's cells are counted, two columns at a time: not at all,
// a word at a time, or four words at a time where the processor can.
// The lanes go by reference and the plain tallies inline: a vector passed by
// value between code built for different processors is passed differently.
struct NoTally {
    static constexpr bool counts = false;
    [[gnu::always_inline]] static void add(PlaneCounts&, const Lanes&, const Lanes&) {}
    [[gnu::always_inline]] static void finish(PlaneCounts&) {}
};

struct ScalarTally {
    static constexpr bool counts = true;
    [[gnu::always_inline]] static void add(PlaneCounts& tally, const Lanes& born, const Lanes& was) {
        tally.live += lanesPopulation(born);
        tally.flipped += lanesPopulation(born ^ was);
    }
    [[gnu::always_inline]] static void finish(PlaneCounts&) {}
};

#ifdef __x86_64__
#define LIFE_VECTOR_POPCOUNT_TARGET "avx2,popcnt,avx512f,avx512vl,avx512vpopcntdq"
struct VectorTally {
    static constexpr bool counts = true;
    [[gnu::target(LIFE_VECTOR_POPCOUNT_TARGET)]] static void add(PlaneCounts& tally, const Lanes& born,
                                                                 const Lanes& was) {
        tally.liveLanes += reinterpret_cast<Lanes>(_mm256_popcnt_epi64(reinterpret_cast<__m256i>(born & YIELD_MASKS)));
        tally.flippedLanes +=
            reinterpret_cast<Lanes>(_mm256_popcnt_epi64(reinterpret_cast<__m256i>((born ^ was) & YIELD_MASKS)));
    }
    [[gnu::target(LIFE_VECTOR_POPCOUNT_TARGET)]] static void finish(PlaneCounts& tally) {
        const Lanes live = tally.liveLanes;
        const Lanes flipped = tally.flippedLanes;
        tally.live = static_cast<int>(live[0] + live[1] + live[2] + live[3]);
        tally.flipped = static_cast<int>(flipped[0] + flipped[1] + flipped[2] + flipped[3]);
    }
};
#endif

template <Counting counting, class Tally>
[[gnu::always_inline]] inline void planeGeneration(const LaneRule& rule, BorderMode mode, bool keepDead,
                                                   const Word (*fromLive)[2], const Word (*fromDead)[2],
                                                   Word (*toLive)[2], Word (*toDead)[2], PlaneCounts& counts) {
    if constexpr (counting == Counting::block) {
        sumColumns(fromLive);
    }
    for (int x = 1; x <= DEFAULT_UNIVERSE_SIZE; x += 2) {
        const Lanes left = planeLanes(fromLive, x - 1);
        const Lanes middle = planeLanes(fromLive, x);
        const Lanes right = planeLanes(fromLive, x + 1);
        Count<Lanes> count;
        if constexpr (counting == Counting::block) {
            count = sumOfBlock(summedLanes(x - 1), summedLanes(x), summedLanes(x + 1));
        } else if constexpr (counting == Counting::orthogonal) {
            count = sumOfFour(upper(middle), lower(middle), left, right);
        } else {
            count = sumOfFour(upper(left), lower(left), upper(right), lower(right));
        }
        const Lanes born = applyLaneRule(rule, count, middle);
        Tally::add(counts, born, middle);
        const Lanes whole = wholeHalves(born, mode);
        std::memcpy(toLive[x], &whole, sizeof whole);
        if (keepDead) {
            const Lanes dead = ~born & (middle | planeLanes(fromDead, x));
            std::memcpy(toDead[x], &dead, sizeof dead);
        }
    }
    Tally::finish(counts);
    fillRingColumns(toLive, mode);
}

// Bytes from the planes, into the interior of both grids, eight rows at a time.
// The rows of both halves are taken as the step's report takes them.
void unpackPlanes(const Word (*live)[2], const Word (*dead)[2], bool keepDead) {
    ColumnRows liveColumns[DEFAULT_UNIVERSE_SIZE + 2];
    ColumnRows deadColumns[DEFAULT_UNIVERSE_SIZE + 2] = {};
    for (int x = 1; x <= DEFAULT_UNIVERSE_SIZE; x += 2) {
        storeUniverseRows(&liveColumns[x].low, planeLanes(live, x));
        if (keepDead) {
            storeUniverseRows(&deadColumns[x].low, planeLanes(dead, x));
        }
    }
    // Taken once: a byte store may alias the grids' own pointers.
    const std::ptrdiff_t stride = currentGrid.stride();
    const std::ptrdiff_t nextStride = nextGrid.stride();
    CellState* current = currentGrid[1];
    CellState* next = nextGrid[1];
    for (int x = 1; x <= DEFAULT_UNIVERSE_SIZE; ++x, current += stride, next += nextStride) {
        const ColumnRows& liveRows = liveColumns[x];
        const ColumnRows& deadRows = deadColumns[x];
        for (int row = 1; row <= DEFAULT_UNIVERSE_SIZE; row += 8) {
            const bool low = row <= 64;
            const int shift = low ? row - 1 : row - 65;
            const Word notLive = ~(low ? liveRows.low : liveRows.high) >> shift;
            const Word isDead = (low ? deadRows.low : deadRows.high) >> shift;
            // CELL_LIVE is 0, CELL_DEAD 1 and CELL_EMPTY 2: a cell that is not
            // live is 2, less 1 when it is dead.
            const Word bytes = ByteWordIo::spread(notLive) * CELL_EMPTY - ByteWordIo::spread(isDead & notLive);
            std::memcpy(current + row, &bytes, 8);
            std::memcpy(next + row, &bytes, 8);
        }
    }
}

// The generations one after another, each one's counts into `counts` when counted.
template <Counting counting, class Tally>
[[gnu::always_inline]] inline void planeGenerationLoop(const LaneRule& lanes, BorderMode mode, bool keepDead,
                                                       int count, Word (*&live)[2], Word (*&dead)[2],
                                                       Word (*&nextLive)[2], Word (*&nextDead)[2],
                                                       GenerationCounts* counts) {
    int population = 0;
    if constexpr (Tally::counts) {
        for (int x = 1; x <= DEFAULT_UNIVERSE_SIZE; x += 2) {
            population += lanesPopulation(planeLanes(live, x));
        }
    }
    for (int generation = 0; generation < count; ++generation) {
        PlaneCounts made;
        planeGeneration<counting, Tally>(lanes, mode, keepDead, live, dead, nextLive, nextDead, made);
        if constexpr (Tally::counts) {
            // Flips are births plus deaths; the change of population is births less deaths.
            const int change = made.live - population;
            counts[generation] = GenerationCounts{static_cast<std::uint32_t>(made.live),
                                                  static_cast<std::uint32_t>((made.flipped + change) / 2),
                                                  static_cast<std::uint32_t>((made.flipped - change) / 2)};
            population = made.live;
        }
        std::swap(live, nextLive);
        std::swap(dead, nextDead);
    }
}

template <class Io, class Tally, Counting counting>
[[gnu::always_inline]] inline void planeGenerations(const StepRule& rule, int count, GenerationCounts* counts) {
    const auto mode = static_cast<BorderMode>(settings.borderMode);
    const bool keepDead = rule.noDeadCells == 0;
    const CellState* const grid = currentGrid.data();
    for (int x = 0; x < (DEFAULT_UNIVERSE_SIZE + 2); ++x) {
        Io::packColumn(grid + KERNEL_STRIDE * x, x);
        if (keepDead) {
            Io::packDeadColumn(grid + KERNEL_STRIDE * x, x);
        }
    }
    Word(*live)[2] = livePlane;
    Word(*dead)[2] = deadPlane;
    Word(*nextLive)[2] = otherLivePlane;
    Word(*nextDead)[2] = otherDeadPlane;
    const LaneRule lanes = laneRule(rule);
    if (counts != nullptr) {
        planeGenerationLoop<counting, Tally>(lanes, mode, keepDead, count, live, dead, nextLive, nextDead, counts);
    } else {
        planeGenerationLoop<counting, NoTally>(lanes, mode, keepDead, count, live, dead, nextLive, nextDead, counts);
    }
    unpackPlanes(live, dead, keepDead);
}

template <class Io, class Tally>
[[gnu::always_inline]] inline void planeGenerationsAll(const StepRule& rule, int count, GenerationCounts* counts) {
    switch (settings.neighborhood) {
        case NEIGHBORHOOD_VON_NEUMANN:
            planeGenerations<Io, Tally, Counting::orthogonal>(rule, count, counts);
            break;
        case NEIGHBORHOOD_DIAGONAL:
            planeGenerations<Io, Tally, Counting::diagonal>(rule, count, counts);
            break;
        default:
            planeGenerations<Io, Tally, Counting::block>(rule, count, counts);
            break;
    }
}

[[gnu::flatten]] void planeGenerationsBaseline(const StepRule& rule, int count, GenerationCounts* counts) {
    planeGenerationsAll<ByteWordIo, ScalarTally>(rule, count, counts);
}

#ifdef __x86_64__
// The counts of each generation are popcounts, one instruction a word here.
[[gnu::target("avx2,popcnt"), gnu::flatten]] void planeGenerationsAvx2(const StepRule& rule, int count,
                                                                       GenerationCounts* counts) {
    planeGenerationsAll<Avx2Io, ScalarTally>(rule, count, counts);
}

// And four words an instruction where the processor counts bits in vectors.
[[gnu::target(LIFE_VECTOR_POPCOUNT_TARGET), gnu::flatten]] void planeGenerationsCounted(const StepRule& rule,
                                                                                       int count,
                                                                                       GenerationCounts* counts) {
    planeGenerationsAll<Avx2Io, VectorTally>(rule, count, counts);
}

bool countsInVectors() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512vpopcntdq");
}
#endif

bool useAvx2() {
#ifdef __x86_64__
    return !baselineForced && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#else
    return false;
#endif
}

}  // namespace

namespace {

// The rule of the settings, counted as the neighbourhood counts.
StepRule ruleOfSettings() {
    return makeRule(settings.neighborhood != NEIGHBORHOOD_VON_NEUMANN && settings.neighborhood != NEIGHBORHOOD_DIAGONAL);
}

void compute(CellGrid& out, CellGrid* alsoCurrent, ChangedColumns& changed, BoardRows& live) {
    changed.ensureSide(universeSize());
    live.ensureSide(universeSize());
    if (universeSize() != DEFAULT_UNIVERSE_SIZE) {
        computeAnySide(out, alsoCurrent, changed, live);
        return;
    }
    assert(out.side() == DEFAULT_UNIVERSE_SIZE && currentGrid.side() == DEFAULT_UNIVERSE_SIZE);
    const StepRule rule = ruleOfSettings();
#ifdef __x86_64__
    if (useAvx2()) {
        computeAvx2(rule, out, alsoCurrent, changed, live);
        return;
    }
#endif
    computeBaseline(rule, out, alsoCurrent, changed, live);
}

}  // namespace

void computeNextGridInPlace(ChangedColumns& changed, BoardRows& live) { compute(nextGrid, &currentGrid, changed, live); }

void computeNextGeneration(CellGrid& out, ChangedColumns& changed, BoardRows& live) {
    compute(out, nullptr, changed, live);
}

void computeGenerationsInPlanes(int count, GenerationCounts* counts) {
    if (count <= 0) {
        return;
    }
    if (universeSize() != DEFAULT_UNIVERSE_SIZE) {
        computeGenerationsAnySide(count, counts);
        return;
    }
    const StepRule rule = ruleOfSettings();
#ifdef __x86_64__
    if (useAvx2()) {
        if (counts != nullptr && !scalarCountsForced && countsInVectors()) {
            planeGenerationsCounted(rule, count, counts);
        } else {
            planeGenerationsAvx2(rule, count, counts);
        }
        return;
    }
#endif
    planeGenerationsBaseline(rule, count, counts);
}

void forceBaselineStepKernel(bool force) { baselineForced = force; }

void forceScalarGenerationCounts(bool force) { scalarCountsForced = force; }

const char* stepKernelName() { return useAvx2() ? "avx2" : "baseline"; }

bool stepKernelUsesAvx2() { return useAvx2(); }
