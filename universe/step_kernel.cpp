#include "universe/step_kernel.h"

#include <cstdint>
#include <cstring>

#include "universe/cell_grid.h"
#include "universe/generation.h"
#include "universe/settings.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LIFE_HAVE_AVX2_KERNEL 1
#endif

// Where the time goes: a byte a cell makes the plain step read nine bytes and
// branch for every one of the 14,400 cells. Here each column is turned into
// bit planes, so that one 64-bit operation works on 64 cells, and the
// neighbour counts are summed with full adders. The byte grids stay the
// truth: the planes are built from currentGrid (ring included) on every step
// and the result is written back as bytes into nextGrid.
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

alignas(64) Word livePlane[GRID_SIZE][2];   // bit set: the cell is CELL_LIVE
alignas(64) Word emptyPlane[GRID_SIZE][2];  // bit set: the cell is CELL_EMPTY

bool baselineForced = false;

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

[[gnu::always_inline]] inline Word upper(Word w) { return w << 1; }
[[gnu::always_inline]] inline Word lower(Word w) { return w >> 1; }

// The count as four bit planes, weights 1, 2, 4, 8.
struct Count {
    Word bit[4];
};

[[gnu::always_inline]] inline Word majority(Word a, Word b, Word c) { return (a & b) | (c & (a ^ b)); }

[[gnu::always_inline]] inline Count sumOfFour(Word a, Word b, Word c, Word d) {
    const Word s = a ^ b ^ c;
    const Word carry = majority(a, b, c);
    const Word k = s & d;
    return {{s ^ d, carry ^ k, carry & k, 0}};
}

// The ones and twos of a column's three vertical cells.
struct ColumnSum {
    Word ones;
    Word twos;
};

[[gnu::always_inline]] inline ColumnSum columnSum(Word w) {
    const Word a = upper(w);
    const Word c = lower(w);
    return {a ^ w ^ c, majority(a, w, c)};
}

[[gnu::always_inline]] inline Count sumOfBlock(ColumnSum l, ColumnSum m, ColumnSum r) {
    const Word ones = l.ones ^ m.ones ^ r.ones;
    const Word carry = majority(l.ones, m.ones, r.ones);
    const Count twos = sumOfFour(l.twos, m.twos, r.twos, carry);
    return {{ones, twos.bit[0], twos.bit[1], twos.bit[2]}};
}

[[gnu::always_inline]] inline Word applyRule(const StepRule& rule, const Count& count, Word live) {
    const Word notLive = ~live;
    Word born = 0;
    for (int t = 0; t < rule.termCount; ++t) {
        const RuleTerm& term = rule.terms[t];
        const Word match = (count.bit[0] ^ term.flip[0]) & (count.bit[1] ^ term.flip[1]) &
                           (count.bit[2] ^ term.flip[2]) & (count.bit[3] ^ term.flip[3]);
        born |= match & ((live & term.whenLive) | (notLive & term.whenNotLive));
    }
    return born;
}

// ---- Moving between bytes and bits -------------------------------------------

// Portable: eight bytes a 64-bit word.
struct ByteWordIo {
    // Bit k set where byte k equals `value`.
    [[gnu::always_inline]] static Word packEqual(const CellState* bytes, std::uint8_t value) {
        constexpr Word low7 = 0x7F7F7F7F7F7F7F7FULL;
        const Word pattern = 0x0101010101010101ULL * value;
        Word bits = 0;
        for (int group = 0; group < 8; ++group) {
            Word w;
            std::memcpy(&w, bytes + 8 * group, 8);
            w ^= pattern;
            // High bit of each byte set where the byte is zero, with no carry between bytes.
            const Word zero = ~(((w & low7) + low7) | w) & ~low7;
            // Gather the eight high bits into one byte, byte 0 to bit 0.
            bits |= (((zero >> 7) * 0x0102040810204080ULL) >> 56) << (8 * group);
        }
        return bits;
    }
    [[gnu::always_inline]] static void packColumn(int x, bool withEmpty) {
        for (int half = 0; half < 2; ++half) {
            const CellState* bytes = currentGrid[x] + HALF_BASE[half];
            livePlane[x][half] = packEqual(bytes, CELL_LIVE);
            if (withEmpty) {
                emptyPlane[x][half] = packEqual(bytes, CELL_EMPTY);
            }
        }
    }
    // Byte k := 1 where bit k is set, else 0, for eight bits.
    [[gnu::always_inline]] static Word spread(Word bits) {
        const Word x = ((bits & 0xFF) * 0x0101010101010101ULL) & 0x8040201008040201ULL;
        return (((x + 0x7F7F7F7F7F7F7F7FULL) & 0x8080808080808080ULL) >> 7);
    }
    [[gnu::always_inline]] static void writePiece(CellState* out, Word dead, Word empty) {
        for (int group = 0; group < 4; ++group) {
            const Word bytes = spread(dead >> (8 * group)) | spread(empty >> (8 * group)) << 1;
            std::memcpy(out + 8 * group, &bytes, 8);
        }
    }
};

#ifdef LIFE_HAVE_AVX2_KERNEL
// 32 bytes a vector register.
struct Avx2Io {
    [[gnu::target("avx2")]] static Word packEqual(const CellState* bytes, std::uint8_t value) {
        const __m256i pattern = _mm256_set1_epi8(static_cast<char>(value));
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
        const auto loBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, pattern)));
        const auto hiBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, pattern)));
        return Word{loBits} | Word{hiBits} << 32;
    }
    [[gnu::target("avx2")]] static void packColumn(int x, bool withEmpty) {
        for (int half = 0; half < 2; ++half) {
            const CellState* bytes = currentGrid[x] + HALF_BASE[half];
            livePlane[x][half] = packEqual(bytes, CELL_LIVE);
            if (withEmpty) {
                emptyPlane[x][half] = packEqual(bytes, CELL_EMPTY);
            }
        }
    }
    // Byte k := 0xFF where bit k is set, else 0, for 32 bits.
    [[gnu::target("avx2")]] static __m256i spread(Word bits) {
        const __m256i select = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                                2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
        const __m256i bitOfByte = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
        const __m256i copies = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(bits))), select);
        return _mm256_cmpeq_epi8(_mm256_and_si256(copies, bitOfByte), bitOfByte);
    }
    [[gnu::target("avx2")]] static void writePiece(CellState* out, Word dead, Word empty) {
        const __m256i bytes = _mm256_or_si256(_mm256_and_si256(spread(dead), _mm256_set1_epi8(CELL_DEAD)),
                                              _mm256_and_si256(spread(empty), _mm256_set1_epi8(CELL_EMPTY)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
    }
};
#endif

// ---- The kernel ----------------------------------------------------------------

enum class Counting { block, orthogonal, diagonal };

template <class Io>
[[gnu::always_inline]] inline void packPlanes() {
    Io::packColumn(0, false);
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        Io::packColumn(x, true);
    }
    Io::packColumn(GRID_SIZE - 1, false);
}

template <class Io>
[[gnu::always_inline]] inline void writeColumn(int x, const Word (&born)[2], const StepRule& rule) {
    Word dead[2];
    Word empty[2];
    for (int half = 0; half < 2; ++half) {
        // A cell that is not live after the step is empty if it was empty or
        // if dead cells are not kept, dead otherwise.
        const Word becomesEmpty = emptyPlane[x][half] | rule.noDeadCells;
        dead[half] = ~born[half] & ~becomesEmpty;
        empty[half] = ~born[half] & becomesEmpty;
    }
    for (const OutputPiece& piece : OUTPUT_PIECES) {
        const int shift = piece.firstRow - HALF_BASE[piece.half];
        Io::writePiece(nextGrid[x] + piece.firstRow, dead[piece.half] >> shift, empty[piece.half] >> shift);
    }
}

template <class Io, Counting counting>
[[gnu::always_inline]] inline void computeWith(const StepRule& rule) {
    packPlanes<Io>();
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        Word born[2];
        for (int half = 0; half < 2; ++half) {
            const Word left = livePlane[x - 1][half];
            const Word middle = livePlane[x][half];
            const Word right = livePlane[x + 1][half];
            Count count;
            if constexpr (counting == Counting::block) {
                count = sumOfBlock(columnSum(left), columnSum(middle), columnSum(right));
            } else if constexpr (counting == Counting::orthogonal) {
                count = sumOfFour(upper(middle), lower(middle), left, right);
            } else {
                count = sumOfFour(upper(left), lower(left), upper(right), lower(right));
            }
            born[half] = applyRule(rule, count, middle);
        }
        writeColumn<Io>(x, born, rule);
    }
}

template <class Io>
[[gnu::always_inline]] inline void computeAll(const StepRule& rule) {
    switch (settings.neighborhood) {
        case NEIGHBORHOOD_VON_NEUMANN:
            computeWith<Io, Counting::orthogonal>(rule);
            break;
        case NEIGHBORHOOD_DIAGONAL:
            computeWith<Io, Counting::diagonal>(rule);
            break;
        default:
            computeWith<Io, Counting::block>(rule);
            break;
    }
}

[[gnu::flatten]] void computeBaseline(const StepRule& rule) { computeAll<ByteWordIo>(rule); }

#ifdef LIFE_HAVE_AVX2_KERNEL
[[gnu::target("avx2"), gnu::flatten]] void computeAvx2(const StepRule& rule) { computeAll<Avx2Io>(rule); }
#endif

bool useAvx2() {
#ifdef LIFE_HAVE_AVX2_KERNEL
    return !baselineForced && __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace

void computeNextGrid() {
    const bool countsSelf = settings.neighborhood != NEIGHBORHOOD_VON_NEUMANN &&
                            settings.neighborhood != NEIGHBORHOOD_DIAGONAL;
    const StepRule rule = makeRule(countsSelf);
#ifdef LIFE_HAVE_AVX2_KERNEL
    if (useAvx2()) {
        computeAvx2(rule);
        return;
    }
#endif
    computeBaseline(rule);
}

void forceBaselineStepKernel(bool force) { baselineForced = force; }

const char* stepKernelName() { return useAvx2() ? "avx2" : "baseline"; }
