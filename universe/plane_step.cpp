// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/plane_step.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#ifdef __x86_64__
#include <immintrin.h>
#endif

// Where the time goes: at 4096 x 4096 a generation is 16.7 million cells, a
// plane 2 MB, more than the caches nearest the core hold. So the step runs
// once over the universe, column by column, and keeps only a window of four
// columns close by: each column of the live plane is copied into the window
// with its ring bits (the rows above 1 and below N as the border mode fills
// them), its vertical sums (of the cell and its upper and lower neighbour)
// are taken once, and the count of a cell is the sum of the sums of its own
// column and of the two beside it, with full adders on 64 cells a word, four
// words a vector. The ring columns 0 and N + 1 are copied from the columns
// the border mode names, ring bits and all, so the corners come out as the
// byte grids' ring has them.
//
// A column of the window is written one column before its words are read
// back shifted by a word: read straight after their store, those loads would
// wait for the stores to reach the cache.
//
// Rows past N inside the last word of a column are computed like any other
// and masked off: N need not be a multiple of 64, and the stepped planes keep
// those bits 0. The window is padded to whole vectors; only the words of the
// planes themselves are stored.
//
// Three builds, chosen at run time as the byte step chooses: one for AVX2,
// one for AVX-512 (the same 256-bit code, its logic folded into ternary
// instructions, its counts one bit-count a vector), and a baseline one that
// any x86-64 runs. The frame, the rule and each column's counts are locals
// of the kernel's own: a store to a plane may alias any memory, and would
// otherwise have the compiler reload and store back whatever the loop
// reaches through a pointer.

namespace {

using Word = std::uint64_t;

// Four words: one AVX2 register, or two SSE2 ones. Every function that takes
// them is inlined into one of the builds below, so GCC's note about how such
// values would be passed between functions of different builds concerns no
// call here.
#pragma GCC diagnostic ignored "-Wpsabi"
using Lanes [[gnu::vector_size(32)]] = Word;
constexpr int LANE_WORDS = 4;

bool avx2Forced = false;  // set by tests to take the AVX2 build where AVX-512 would be chosen

[[gnu::always_inline]] inline Lanes loadLanes(const Word* words) {
    Lanes lanes;
    std::memcpy(&lanes, words, sizeof lanes);
    return lanes;
}
[[gnu::always_inline]] inline void storeLanes(Word* words, const Lanes& lanes) {
    std::memcpy(words, &lanes, sizeof lanes);
}
// The first `n` words only (the last vector of a column whose words are not
// a multiple of four): the plane ends there.
[[gnu::always_inline]] inline Lanes loadFirst(const Word* words, int n) {
    Lanes lanes{};
    for (int i = 0; i < n; ++i) {
        lanes[i] = words[i];
    }
    return lanes;
}
[[gnu::always_inline]] inline void storeFirst(Word* words, const Lanes& lanes, int n) {
    for (int i = 0; i < n; ++i) {
        words[i] = lanes[i];
    }
}

// ---- The window ---------------------------------------------------------------

// Where the scratch is, for one side.
struct Frame {
    int side;
    int words;     // of a plane's column
    int vectors;   // of a window column: words rounded up to whole vectors
    int slotWords; // a window column with a vector before and after it
    BorderMode mode;
    Word* window;  // four columns, column c in slot c % 4, word 0 at slot + LANE_WORDS
    Word* sums;    // four columns of vertical sums, ones then twos, vectors * 4 words each
    const Word* masks;  // the rows 1..side of each word of a column
};

[[gnu::always_inline]] inline Word* windowColumn(const Frame& f, int c) {
    return f.window + static_cast<std::size_t>(c & 3) * static_cast<std::size_t>(f.slotWords) + LANE_WORDS;
}
[[gnu::always_inline]] inline Word* sumOnes(const Frame& f, int c) {
    return f.sums + static_cast<std::size_t>(c & 3) * static_cast<std::size_t>(2 * LANE_WORDS * f.vectors);
}
[[gnu::always_inline]] inline Word* sumTwos(const Frame& f, int c) {
    return sumOnes(f, c) + LANE_WORDS * f.vectors;
}

// The column of the universe that column c (0..side + 1) holds during a
// step, or 0 when it holds no cell.
[[gnu::always_inline]] inline int sourceOf(int c, int side, BorderMode mode) {
    if (c >= 1 && c <= side) {
        return c;
    }
    const bool before = c == 0;
    switch (mode) {
        case BORDER_WARP: return before ? side : 1;
        case BORDER_REFLECT_EVEN: return before ? 1 : side;
        case BORDER_REFLECT_ODD: return before ? 2 : side - 1;
        case BORDER_BLANK: break;
    }
    return 0;
}

[[gnu::always_inline]] inline Word rowBit(const Word* column, int row) {
    return column[(row - 1) / 64] >> ((row - 1) % 64) & 1;
}

// Column c of the step into the window: its rows 1..side, row 0 as bit 63 of
// the word before, row side + 1 as the bit after row side.
[[gnu::always_inline]] inline void fillWindow(const Frame& f, const CellPlane& live, int c) {
    Word* out = windowColumn(f, c);
    const int padded = LANE_WORDS * f.vectors;
    const int source = sourceOf(c, f.side, f.mode);
    if (source == 0) {
        for (int w = -LANE_WORDS; w < padded + LANE_WORDS; w += LANE_WORDS) {
            storeLanes(out + w, Lanes{});
        }
        return;
    }
    const Word* in = live.column(source);
    const int whole = f.words / LANE_WORDS;
    for (int j = 0; j < whole; ++j) {
        storeLanes(out + LANE_WORDS * j, loadLanes(in + LANE_WORDS * j));
    }
    if (whole < f.vectors) {
        storeLanes(out + LANE_WORDS * whole, loadFirst(in + LANE_WORDS * whole, f.words - LANE_WORDS * whole));
    }
    storeLanes(out + padded, Lanes{});
    out[f.words - 1] &= f.masks[f.words - 1];
    int top = 0;
    int bottom = 0;
    switch (f.mode) {
        case BORDER_WARP: top = f.side; bottom = 1; break;
        case BORDER_REFLECT_EVEN: top = 1; bottom = f.side; break;
        case BORDER_REFLECT_ODD: top = 2; bottom = f.side - 1; break;
        case BORDER_BLANK: break;
    }
    out[-1] = top == 0 ? 0 : rowBit(in, top) << 63;
    if (bottom != 0) {
        out[f.side / 64] |= rowBit(in, bottom) << (f.side % 64);
    }
}

// Each cell's upper and lower neighbour moved into its own bit.
[[gnu::always_inline]] inline Lanes above(const Word* column, int j) {
    return (loadLanes(column + LANE_WORDS * j) << 1) | (loadLanes(column + LANE_WORDS * j - 1) >> 63);
}
[[gnu::always_inline]] inline Lanes below(const Word* column, int j) {
    return (loadLanes(column + LANE_WORDS * j) >> 1) | (loadLanes(column + LANE_WORDS * j + 1) << 63);
}

// The count as four bit planes, weights 1, 2, 4 and 8.
struct Count {
    Lanes bit[4];
};

[[gnu::always_inline]] inline Count sumOfFour(Lanes a, Lanes b, Lanes c, Lanes d) {
    const Lanes ab = a ^ b;
    const Lanes s = ab ^ c;
    const Lanes carry = (a & b) | (c & ab);
    const Lanes k = s & d;
    return {{s ^ d, carry ^ k, carry & k, Lanes{}}};
}

// The ones and twos of the three vertical cells of window column c.
[[gnu::always_inline]] inline void sumColumn(const Frame& f, int c) {
    const Word* column = windowColumn(f, c);
    Word* ones = sumOnes(f, c);
    Word* twos = sumTwos(f, c);
    for (int j = 0; j < f.vectors; ++j) {
        const Lanes up = above(column, j);
        const Lanes middle = loadLanes(column + LANE_WORDS * j);
        const Lanes down = below(column, j);
        const Lanes t = up ^ middle;
        storeLanes(ones + LANE_WORDS * j, t ^ down);
        storeLanes(twos + LANE_WORDS * j, (up & middle) | (down & t));
    }
}

// The 3 x 3 block's count from the sums of three columns.
[[gnu::always_inline]] inline Count sumOfBlock(const Frame& f, int x, int j) {
    const int at = LANE_WORDS * j;
    const Lanes lo = loadLanes(sumOnes(f, x - 1) + at);
    const Lanes mo = loadLanes(sumOnes(f, x) + at);
    const Lanes ro = loadLanes(sumOnes(f, x + 1) + at);
    const Lanes t = lo ^ mo;
    const Lanes carry = (lo & mo) | (ro & t);
    const Count twos = sumOfFour(loadLanes(sumTwos(f, x - 1) + at), loadLanes(sumTwos(f, x) + at),
                                 loadLanes(sumTwos(f, x + 1) + at), carry);
    return {{t ^ ro, twos.bit[0], twos.bit[1], twos.bit[2]}};
}

// ---- The rule ----------------------------------------------------------------

enum class Counting { block, orthogonal, diagonal };

// One count the rule takes: bit i of the count is taken as is where flip[i]
// is 0 and inverted where it is all ones, so that all four are set exactly
// for that count.
struct LaneTerm {
    Lanes flip[4];
};

// The counts of the rule in three runs: those that make every cell live,
// those that keep a live cell only, those that give birth only.
struct LaneRule {
    LaneTerm terms[16];
    int both = 0;
    int liveOnly = 0;
    int birthOnly = 0;
};

// The Conway neighbourhood is summed over the whole 3 x 3 block, the cell
// itself included, which saves subtracting it: a live cell with n live
// neighbours shows a count of n + 1. The other two count at most four.
LaneRule laneRule(const GenerationRule& rule, Counting counting) {
    const bool countsSelf = counting == Counting::block;
    bool liveTable[16] = {};
    bool notLiveTable[16] = {};
    const int highest = countsSelf ? RULE_TABLE_SIZE - 1 : 4;
    for (int n = 0; n <= highest; ++n) {
        liveTable[countsSelf ? n + 1 : n] = rule.surviveTable[n] != 0;
        notLiveTable[n] = rule.birthTable[n] != 0;
    }
    LaneRule lanes;
    int next = 0;
    const auto add = [&](bool wantLive, bool wantNotLive) {
        int added = 0;
        for (int k = 0; k < 16; ++k) {
            if (liveTable[k] == wantLive && notLiveTable[k] == wantNotLive) {
                for (int bit = 0; bit < 4; ++bit) {
                    lanes.terms[next].flip[bit] = Lanes{} + ((k >> bit & 1) != 0 ? Word{0} : ~Word{0});
                }
                ++next;
                ++added;
            }
        }
        return added;
    };
    lanes.both = add(true, true);
    lanes.liveOnly = add(true, false);
    lanes.birthOnly = add(false, true);
    return lanes;
}

// B3/S23 under the Conway neighbourhood, the rule nearly every colony runs:
// a block count of 3, or of 4 with the cell live. Counts of 8 and 9 look
// like 0 and 1 in the low three bits, so the fourth is not needed.
bool isConwayRule(const GenerationRule& rule, Counting counting) {
    if (counting != Counting::block) {
        return false;
    }
    for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
        if ((rule.birthTable[n] != 0) != (n == 3) || (rule.surviveTable[n] != 0) != (n == 2 || n == 3)) {
            return false;
        }
    }
    return true;
}

[[gnu::always_inline]] inline Lanes matchTerms(const LaneRule& rule, int first, int end, const Count& count) {
    Lanes any{};
    for (int t = first; t < end; ++t) {
        const LaneTerm& term = rule.terms[t];
        any |= (count.bit[0] ^ term.flip[0]) & (count.bit[1] ^ term.flip[1]) & (count.bit[2] ^ term.flip[2]) &
               (count.bit[3] ^ term.flip[3]);
    }
    return any;
}

template <bool conway>
[[gnu::always_inline]] inline Lanes applyRule(const LaneRule& rule, const Count& count, Lanes live) {
    if constexpr (conway) {
        const Lanes c0 = count.bit[0];
        const Lanes c1 = count.bit[1];
        const Lanes c2 = count.bit[2];
        return (c0 & c1 & ~c2) | (live & c2 & ~(c0 | c1));
    } else {
        const int liveEnd = rule.both + rule.liveOnly;
        const int birthEnd = liveEnd + rule.birthOnly;
        return matchTerms(rule, 0, rule.both, count) | (live & matchTerms(rule, rule.both, liveEnd, count)) |
               (~live & matchTerms(rule, liveEnd, birthEnd, count));
    }
}

// ---- Counting the cells ---------------------------------------------------------

struct NoTally {
    static constexpr bool counts = false;
    [[gnu::always_inline]] void add(const Lanes&, const Lanes&) {}
    [[gnu::always_inline]] void merge(const NoTally&) {}
    GenerationCounts result() const { return {}; }
};

[[gnu::always_inline]] inline int lanesPopulation(const Lanes& lanes) {
    return std::popcount(lanes[0]) + std::popcount(lanes[1]) + std::popcount(lanes[2]) + std::popcount(lanes[3]);
}

// A word at a time: a popcount instruction where the build has one.
struct ScalarTally {
    static constexpr bool counts = true;
    int population = 0;
    int births = 0;
    int deaths = 0;
    [[gnu::always_inline]] void add(const Lanes& born, const Lanes& was) {
        population += lanesPopulation(born);
        births += lanesPopulation(born & ~was);
        deaths += lanesPopulation(was & ~born);
    }
    [[gnu::always_inline]] void merge(const ScalarTally& part) {
        population += part.population;
        births += part.births;
        deaths += part.deaths;
    }
    GenerationCounts result() const {
        return {static_cast<std::uint32_t>(population), static_cast<std::uint32_t>(births),
                static_cast<std::uint32_t>(deaths)};
    }
};

#ifdef __x86_64__
#define LIFE_PLANE_POPCOUNT_TARGET "avx2,popcnt,avx512f,avx512vl,avx512vpopcntdq"
// Four words an instruction, where the processor counts bits in vectors.
struct VectorTally {
    static constexpr bool counts = true;
    Lanes population{};
    Lanes births{};
    Lanes deaths{};
    [[gnu::target(LIFE_PLANE_POPCOUNT_TARGET)]] static Lanes bits(const Lanes& lanes) {
        return reinterpret_cast<Lanes>(_mm256_popcnt_epi64(reinterpret_cast<__m256i>(lanes)));
    }
    [[gnu::target(LIFE_PLANE_POPCOUNT_TARGET)]] void add(const Lanes& born, const Lanes& was) {
        population += bits(born);
        births += bits(born & ~was);
        deaths += bits(was & ~born);
    }
    [[gnu::always_inline]] void merge(const VectorTally& part) {
        population += part.population;
        births += part.births;
        deaths += part.deaths;
    }
    [[gnu::target(LIFE_PLANE_POPCOUNT_TARGET)]] GenerationCounts result() const {
        return {static_cast<std::uint32_t>(population[0] + population[1] + population[2] + population[3]),
                static_cast<std::uint32_t>(births[0] + births[1] + births[2] + births[3]),
                static_cast<std::uint32_t>(deaths[0] + deaths[1] + deaths[2] + deaths[3])};
    }
};
#endif

// ---- One generation --------------------------------------------------------------

// The planes a generation reads and writes; `nextDead` only while dead cells
// are kept, `changed` only when asked for.
struct Planes {
    const CellPlane* live;
    const CellPlane* dead;
    CellPlane* nextLive;
    CellPlane* nextDead;
    CellPlane* changed;
    bool scanDead;  // with dead cells not kept: look whether `dead` holds any, for run() to clear it
};

// Returns the dead cells of the column when scanned for, else 0.
template <Counting counting, bool conway, bool keepDead, bool wantChanged, class Tally>
[[gnu::always_inline]] inline Lanes stepColumn(const Frame& f, const LaneRule& rule, const Planes& p, int x,
                                              Tally& tally) {
    const Word* middleColumn = windowColumn(f, x);
    const Word* leftColumn = windowColumn(f, x - 1);
    const Word* rightColumn = windowColumn(f, x + 1);
    Word* liveOut = p.nextLive->column(x);
    const Word* deadIn = p.dead->column(x);
    Word* deadOut = keepDead ? p.nextDead->column(x) : nullptr;
    Word* changedOut = wantChanged ? p.changed->column(x) : nullptr;
    constexpr bool readsDead = keepDead || wantChanged;
    const int whole = f.words / LANE_WORDS;
    // The column's counts apart from the generation's, in registers: the
    // stores to the planes could alias anything the loop reaches through memory.
    Tally column;
    Lanes deadSeen{};
    for (int j = 0; j < f.vectors; ++j) {
        const int at = LANE_WORDS * j;
        const Lanes mask = loadLanes(f.masks + at);
        const Lanes middle = loadLanes(middleColumn + at) & mask;
        Count count;
        if constexpr (counting == Counting::block) {
            count = sumOfBlock(f, x, j);
        } else if constexpr (counting == Counting::orthogonal) {
            count = sumOfFour(above(middleColumn, j), below(middleColumn, j), loadLanes(leftColumn + at),
                              loadLanes(rightColumn + at));
        } else {
            count = sumOfFour(above(leftColumn, j), below(leftColumn, j), above(rightColumn, j),
                              below(rightColumn, j));
        }
        const Lanes born = applyRule<conway>(rule, count, middle) & mask;
        const bool full = j < whole;
        const int tail = f.words - at;
        if (full) {
            storeLanes(liveOut + at, born);
        } else {
            storeFirst(liveOut + at, born, tail);
        }
        if constexpr (!readsDead) {
            if (p.scanDead) {
                deadSeen |= full ? loadLanes(deadIn + at) : loadFirst(deadIn + at, tail);
            }
        } else {
            const Lanes dead = (full ? loadLanes(deadIn + at) : loadFirst(deadIn + at, tail)) & mask;
            Lanes nextDead{};
            if constexpr (keepDead) {
                // A cell that is not live stays dead, or dies, if it was dead or live.
                nextDead = ~born & (middle | dead);
                if (full) {
                    storeLanes(deadOut + at, nextDead);
                } else {
                    storeFirst(deadOut + at, nextDead, tail);
                }
            }
            if constexpr (wantChanged) {
                const Lanes changes = (middle ^ born) | (dead ^ nextDead);
                if (full) {
                    storeLanes(changedOut + at, changes);
                } else {
                    storeFirst(changedOut + at, changes, tail);
                }
            }
        }
        column.add(born, middle);
    }
    tally.merge(column);
    return deadSeen;
}

template <Counting counting, bool conway, bool keepDead, bool wantChanged, class Tally>
[[gnu::always_inline]] inline Lanes generation(const Frame& f, const LaneRule& rule, const Planes& p, Tally& tally) {
    Lanes deadSeen{};
    for (int c = 0; c <= 2; ++c) {
        fillWindow(f, *p.live, c);
    }
    if constexpr (counting == Counting::block) {
        sumColumn(f, 0);
        sumColumn(f, 1);
    }
    for (int x = 1; x <= f.side; ++x) {
        if (x + 2 <= f.side + 1) {
            fillWindow(f, *p.live, x + 2);
        }
        if constexpr (counting == Counting::block) {
            sumColumn(f, x + 1);
        }
        deadSeen |= stepColumn<counting, conway, keepDead, wantChanged>(f, rule, p, x, tally);
    }
    return deadSeen;
}

// ---- Many generations ------------------------------------------------------------

struct Job {
    const Frame* frame;
    const LaneRule* rule;
    Counting counting;
    bool conway;
    bool keepDead;
    int count;
    // Generation 0 reads `live`/`dead` and writes into set 0; each one after
    // reads the set the one before wrote and writes into the other set.
    const CellPlane* live;
    const CellPlane* dead;
    CellPlane* sets[2][2];      // [set][live, dead]
    CellPlane* changed;         // for a single generation only
    GenerationCounts* counts;   // or null
    bool* deadFound;            // unless null: with dead cells not kept, whether `dead` held any
};

template <Counting counting, bool conway, bool keepDead, bool wantChanged, class Tally>
[[gnu::always_inline]] inline int generationsWith(const Job& job) {
    // Copies of their own, for the same reason.
    const Frame frame = *job.frame;
    const LaneRule rule = *job.rule;
    Planes p{job.live, job.dead, nullptr, nullptr, job.changed, false};
    Lanes deadSeen{};
    int set = 0;
    for (int g = 0; g < job.count; ++g) {
        p.nextLive = job.sets[set][0];
        p.nextDead = job.sets[set][1];
        // Only the first generation reads the caller's dead plane.
        p.scanDead = !keepDead && job.deadFound != nullptr && g == 0;
        Tally tally;
        deadSeen |= generation<counting, conway, keepDead, wantChanged>(frame, rule, p, tally);
        if constexpr (Tally::counts) {
            job.counts[g] = tally.result();
        }
        p.live = p.nextLive;
        p.dead = p.nextDead;
        set ^= 1;
    }
    if (job.deadFound != nullptr) {
        *job.deadFound = (deadSeen[0] | deadSeen[1] | deadSeen[2] | deadSeen[3]) != 0;
    }
    return set ^ 1;
}

template <Counting counting, bool conway, bool keepDead, class Tally>
[[gnu::always_inline]] inline int generationsChanged(const Job& job) {
    if (job.changed != nullptr) {
        return generationsWith<counting, conway, keepDead, true, Tally>(job);
    }
    return generationsWith<counting, conway, keepDead, false, Tally>(job);
}

template <Counting counting, bool conway, class Tally>
[[gnu::always_inline]] inline int generationsDead(const Job& job) {
    if (job.keepDead) {
        return generationsChanged<counting, conway, true, Tally>(job);
    }
    return generationsChanged<counting, conway, false, Tally>(job);
}

template <class Tally>
[[gnu::always_inline]] inline int generationsTallied(const Job& job) {
    switch (job.counting) {
        case Counting::orthogonal: return generationsDead<Counting::orthogonal, false, Tally>(job);
        case Counting::diagonal: return generationsDead<Counting::diagonal, false, Tally>(job);
        case Counting::block: break;
    }
    if (job.conway) {
        return generationsDead<Counting::block, true, Tally>(job);
    }
    return generationsDead<Counting::block, false, Tally>(job);
}

[[gnu::always_inline]] inline int generationsAll(const Job& job) {
    if (job.counts != nullptr) {
        return generationsTallied<ScalarTally>(job);
    }
    return generationsTallied<NoTally>(job);
}

[[gnu::flatten]] int generationsBaseline(const Job& job) { return generationsAll(job); }

#ifdef __x86_64__
[[gnu::target("avx2,popcnt"), gnu::flatten]] int generationsAvx2(const Job& job) { return generationsAll(job); }

// Where the processor has AVX-512 (on 256-bit vectors here), the compiler
// merges two or three logic operations into one ternary instruction, and
// the counts take one bit-count instruction a vector.
[[gnu::target(LIFE_PLANE_POPCOUNT_TARGET), gnu::flatten]] int generationsAvx512(const Job& job) {
    if (job.counts != nullptr) {
        return generationsTallied<VectorTally>(job);
    }
    return generationsTallied<NoTally>(job);
}

bool hasAvx512() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512vpopcntdq");
}
#endif

enum class Build { baseline, avx2, avx512 };

Build buildOfNow() {
#ifdef __x86_64__
    if (stepKernelUsesAvx2()) {
        return hasAvx512() && !avx2Forced ? Build::avx512 : Build::avx2;
    }
#endif
    return Build::baseline;
}

// The set the last generation went to.
int runJob(const Job& job) {
    switch (buildOfNow()) {
#ifdef __x86_64__
        case Build::avx512: return generationsAvx512(job);
        case Build::avx2: return generationsAvx2(job);
#else
        case Build::avx512:
        case Build::avx2:
#endif
        case Build::baseline: break;
    }
    return generationsBaseline(job);
}

Counting countingOf(const GenerationRule& rule) {
    switch (rule.neighborhood) {
        case NEIGHBORHOOD_VON_NEUMANN: return Counting::orthogonal;
        case NEIGHBORHOOD_DIAGONAL: return Counting::diagonal;
        default: return Counting::block;
    }
}

// The window's vectors in words of a column: the words rounded up to whole vectors.
int paddedWords(int side) { return ((side + 63) / 64 + LANE_WORDS - 1) / LANE_WORDS * LANE_WORDS; }

// The window, the sums and the masks in `scratch`, as prepare() sized it. Laid
// afresh by each call, a few pointers and masks.
Frame layFrame(std::vector<Word>& scratch, int side, BorderMode mode) {
    const int words = (side + 63) / 64;
    const int padded = paddedWords(side);
    const int slotWords = padded + 2 * LANE_WORDS;
    const auto address = reinterpret_cast<std::uintptr_t>(scratch.data());
    Word* base = scratch.data() + ((32 - address % 32) % 32) / sizeof(Word);
    Word* masks = base + 4 * slotWords + 8 * padded;
    for (int w = 0; w < padded; ++w) {
        const int rows = side - 64 * w;
        masks[w] = rows >= 64 ? ~Word{0} : rows <= 0 ? 0 : (Word{1} << rows) - 1;
    }
    return {side, words, padded / LANE_WORDS, slotWords, mode, base, base + 4 * slotWords, masks};
}

// While dead cells are not kept the dead plane is nearly always clear
// already: looking costs half of clearing it (no line written back), which
// at 4096 would be a tenth of a generation.
void clearDead(CellPlane& dead) {
    const Word* words = dead.interior();
    const std::size_t total = dead.interiorWords();
    constexpr std::size_t block = 64;
    for (std::size_t start = 0; start < total; start += block) {
        const std::size_t end = std::min(total, start + block);
        Word any = 0;
        for (std::size_t i = start; i < end; ++i) {
            any |= words[i];
        }
        if (any != 0) {
            dead.clear();
            return;
        }
    }
}

}  // namespace

void PlaneStepper::prepare(int side) {
    if (side == side_) {
        return;
    }
    side_ = side;
    const int padded = paddedWords(side);
    const int slotWords = padded + 2 * LANE_WORDS;
    // Window, sums, masks, and a vector's worth of room to align them.
    scratch_.assign(static_cast<std::size_t>(4 * slotWords + 8 * padded + padded + LANE_WORDS), 0);
}

void PlaneStepper::step(const GenerationRule& rule, const CellPlane& live, const CellPlane& dead, CellPlane& nextLive,
                        CellPlane& nextDead, CellPlane* changed, GenerationCounts* counts) {
    assert(&nextLive != &live && &nextDead != &dead && &nextLive != &dead);
    const int side = live.side();
    assert(dead.side() == side);
    prepare(side);
    nextLive.ensureSide(side);
    nextDead.ensureSide(side);
    if (changed != nullptr) {
        changed->ensureSide(side);
    }
    const Frame frame = layFrame(scratch_, side, static_cast<BorderMode>(rule.borderMode));
    const Counting counting = countingOf(rule);
    const LaneRule lanes = laneRule(rule, counting);
    const bool keepDead = rule.showDeadCells != 0;
    Job job{&frame, &lanes, counting, isConwayRule(rule, counting), keepDead, 1, &live, &dead,
            {{&nextLive, &nextDead}, {nullptr, nullptr}}, changed, counts, nullptr};
    runJob(job);
    if (!keepDead) {
        clearDead(nextDead);
    }
}

void PlaneStepper::run(const GenerationRule& rule, int count, CellPlane& live, CellPlane& dead, CellPlane* changed,
                       GenerationCounts* counts) {
    if (count <= 0) {
        if (changed != nullptr) {
            changed->resize(live.side());
        }
        return;
    }
    if (count == 1 && changed != nullptr) {
        step(rule, live, dead, otherLive_, otherDead_, changed, counts);
        std::swap(live, otherLive_);
        std::swap(dead, otherDead_);
        return;
    }
    const int side = live.side();
    assert(dead.side() == side);
    if (changed != nullptr) {
        startLive_ = live;  // sized once: a copy into a plane of the same side allocates nothing
        startDead_ = dead;
    }
    // Generation 0 into the stepper's planes, then back and forth.
    prepare(side);
    otherLive_.ensureSide(side);
    otherDead_.ensureSide(side);
    const Frame frame = layFrame(scratch_, side, static_cast<BorderMode>(rule.borderMode));
    const Counting counting = countingOf(rule);
    const LaneRule lanes = laneRule(rule, counting);
    const bool keepDead = rule.showDeadCells != 0;
    bool deadFound = false;
    Job job{&frame, &lanes, counting, isConwayRule(rule, counting), keepDead, count, &live, &dead,
            {{&otherLive_, &otherDead_}, {&live, &dead}}, nullptr, counts, &deadFound};
    if (runJob(job) == 0) {
        std::swap(live, otherLive_);
        if (keepDead) {
            std::swap(dead, otherDead_);
        }
    }
    // Not kept, the dead plane is not stepped: the caller's stays, emptied if it held any.
    if (!keepDead && deadFound) {
        dead.clear();
    }
    if (changed != nullptr) {
        changed->ensureSide(side);
        Word* out = changed->interior();
        const Word* a = startLive_.interior();
        const Word* b = live.interior();
        const Word* c = startDead_.interior();
        const Word* d = dead.interior();
        for (std::size_t i = 0; i < changed->interiorWords(); ++i) {
            out[i] = (a[i] ^ b[i]) | (c[i] ^ d[i]);
        }
    }
}

void PlaneStepper::forceAvx2(bool force) { avx2Forced = force; }

const char* PlaneStepper::kernelName() {
    switch (buildOfNow()) {
        case Build::avx512: return "avx512";
        case Build::avx2: return "avx2";
        case Build::baseline: break;
    }
    return "baseline";
}
