// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The step of bit planes against a plain loop over bytes, one cell at a time,
// on universes of sides that are and are not multiples of 64, under every
// border mode, neighbourhood and dead marking, with every build of the
// kernel; and at 120 against the byte step itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "universe/cell_grid.h"
#include "universe/cell_plane.h"
#include "universe/generation.h"
#include "universe/plane_step.h"
#include "universe/settings.h"
#include "universe/step_kernel.h"
#include "universe_fixture.h"

namespace {

struct RuleCase {
    const char* name;
    std::int32_t birth[RULE_TABLE_SIZE];
    std::int32_t survive[RULE_TABLE_SIZE];
};

// Entries other than 1 are there on purpose: any non-zero entry counts as set.
// Birth on 0 lights every empty cell, the rows past the side too if the
// kernel let them.
constexpr RuleCase RULES[] = {
    {"B3S23", {0, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 0, 0, 0, 0, 0}},
    {"B36S23", {0, 0, 0, 1, 0, 0, 1, 0, 0}, {0, 0, 1, 1, 0, 0, 0, 0, 0}},
    {"B2S", {0, 0, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"B1357S1357", {0, 1, 0, 7, 0, -1, 0, 1, 0}, {0, 1, 0, 1, 0, 2, 0, 1, 0}},
    {"B0S8", {1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {"B2S012345678", {0, 0, 1, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
};
constexpr int RULE_COUNT = static_cast<int>(std::size(RULES));

constexpr BorderMode BORDERS[] = {BORDER_WARP, BORDER_BLANK, BORDER_REFLECT_EVEN, BORDER_REFLECT_ODD};
constexpr NeighborhoodKind NEIGHBORHOODS[] = {NEIGHBORHOOD_CONWAY, NEIGHBORHOOD_VON_NEUMANN, NEIGHBORHOOD_DIAGONAL};

std::string borderName(BorderMode mode) {
    switch (mode) {
        case BORDER_WARP: return "Warp";
        case BORDER_BLANK: return "Blank";
        case BORDER_REFLECT_EVEN: return "ReflectEven";
        case BORDER_REFLECT_ODD: return "ReflectOdd";
    }
    return "Unknown";
}

std::string neighborhoodName(NeighborhoodKind kind) {
    switch (kind) {
        case NEIGHBORHOOD_CONWAY: return "Conway";
        case NEIGHBORHOOD_VON_NEUMANN: return "VonNeumann";
        case NEIGHBORHOOD_DIAGONAL: return "Diagonal";
    }
    return "Unknown";
}

GenerationRule makeRule(const RuleCase& rules, BorderMode border, NeighborhoodKind neighborhood, bool showDead) {
    GenerationRule rule{};
    std::memcpy(rule.birthTable, rules.birth, sizeof rule.birthTable);
    std::memcpy(rule.surviveTable, rules.survive, sizeof rule.surviveTable);
    rule.borderMode = border;
    rule.neighborhood = neighborhood;
    rule.showDeadCells = showDead ? 1 : 0;
    return rule;
}

// ---- The reference: bytes, a ring, one cell at a time ---------------------------

struct ByteUniverse {
    int side = 0;
    std::vector<CellState> cells;  // (side + 2) columns of side + 2 rows, the ring included

    explicit ByteUniverse(int n) : side(n), cells(static_cast<std::size_t>((n + 2) * (n + 2)), CELL_EMPTY) {}
    CellState& at(int x, int y) { return cells[static_cast<std::size_t>(x * (side + 2) + y)]; }
    CellState at(int x, int y) const { return cells[static_cast<std::size_t>(x * (side + 2) + y)]; }
};

// The interior cell a ring coordinate stands for, 0 for none.
int ringSource(int c, int side, BorderMode mode) {
    if (c >= 1 && c <= side) {
        return c;
    }
    switch (mode) {
        case BORDER_WARP: return c == 0 ? side : 1;
        case BORDER_REFLECT_EVEN: return c == 0 ? 1 : side;
        case BORDER_REFLECT_ODD: return c == 0 ? 2 : side - 1;
        case BORDER_BLANK: return 0;
    }
    return 0;
}

void fillRing(ByteUniverse& u, BorderMode mode) {
    const int n = u.side;
    for (int x = 0; x <= n + 1; ++x) {
        for (int y = 0; y <= n + 1; ++y) {
            if (x >= 1 && x <= n && y >= 1 && y <= n) {
                continue;
            }
            const int sx = ringSource(x, n, mode);
            const int sy = ringSource(y, n, mode);
            u.at(x, y) = sx == 0 || sy == 0 ? CELL_EMPTY : u.at(sx, sy);
        }
    }
}

int isLive(CellState state) { return state == CELL_LIVE ? 1 : 0; }

GenerationCounts referenceStep(ByteUniverse& u, const GenerationRule& rule) {
    fillRing(u, static_cast<BorderMode>(rule.borderMode));
    ByteUniverse next(u.side);
    GenerationCounts counts{};
    const int stride = u.side + 2;  // the cell to the left is one column, a stride, back
    for (int x = 1; x <= u.side; ++x) {
        for (int y = 1; y <= u.side; ++y) {
            const CellState* cell = u.cells.data() + x * stride + y;
            const int orthogonal = isLive(cell[-1]) + isLive(cell[-stride]) + isLive(cell[stride]) + isLive(cell[1]);
            const int diagonal = isLive(cell[-stride - 1]) + isLive(cell[stride - 1]) + isLive(cell[-stride + 1]) +
                                 isLive(cell[stride + 1]);
            const int n = rule.neighborhood == NEIGHBORHOOD_VON_NEUMANN ? orthogonal
                          : rule.neighborhood == NEIGHBORHOOD_DIAGONAL  ? diagonal
                                                                        : orthogonal + diagonal;
            const CellState was = *cell;
            const std::int32_t entry = was == CELL_LIVE ? rule.surviveTable[n] : rule.birthTable[n];
            CellState now = CELL_DEAD;
            if (entry != 0) {
                now = CELL_LIVE;
            } else if (was == CELL_EMPTY || rule.showDeadCells == 0) {
                now = CELL_EMPTY;
            }
            next.cells[static_cast<std::size_t>(x * stride + y)] = now;
            counts.population += now == CELL_LIVE ? 1 : 0;
            counts.births += now == CELL_LIVE && was != CELL_LIVE ? 1 : 0;
            counts.deaths += now != CELL_LIVE && was == CELL_LIVE ? 1 : 0;
        }
    }
    u = std::move(next);
    return counts;
}

// ---- Colonies ----------------------------------------------------------------------

enum class Colony { soup, edges };

// A soup of live and dead cells everywhere, or only within three cells of the
// edges, where the ring decides: the interior stays quiet there, so what the
// border does is not lost in the soup's noise.
ByteUniverse makeColony(int side, Colony colony, unsigned seed) {
    std::mt19937_64 random(seed);
    ByteUniverse u(side);
    std::uint64_t bits = 0;
    int left = 0;  // four bits of `bits` a cell: 7 in 16 live, 3 in 16 dead
    for (int x = 1; x <= side; ++x) {
        for (int y = 1; y <= side; ++y) {
            const int edge = std::min(std::min(x, y), std::min(side + 1 - x, side + 1 - y));
            if (colony == Colony::edges && edge > 3) {
                continue;
            }
            if (left == 0) {
                bits = random();
                left = 16;
            }
            const auto roll = static_cast<int>(bits & 15);
            bits >>= 4;
            --left;
            u.at(x, y) = roll < 7 ? CELL_LIVE : roll < 10 ? CELL_DEAD : CELL_EMPTY;
        }
    }
    return u;
}

// The cells of `u` in `state` (or, with `other`, those whose state differs
// from the same cell of `other`) as a plane, a word at a time.
CellPlane planeOf(const ByteUniverse& u, CellState state, const ByteUniverse* other = nullptr) {
    CellPlane plane(u.side);
    const int stride = u.side + 2;
    for (int x = 1; x <= u.side; ++x) {
        const CellState* column = u.cells.data() + x * stride;
        const CellState* otherColumn = other != nullptr ? other->cells.data() + x * stride : nullptr;
        std::uint64_t* words = plane.column(x);
        for (int y = 1; y <= u.side; ++y) {
            const bool set = otherColumn != nullptr ? column[y] != otherColumn[y] : column[y] == state;
            words[(y - 1) / 64] |= std::uint64_t{set} << ((y - 1) % 64);
        }
    }
    return plane;
}

void toPlanes(const ByteUniverse& u, CellPlane& live, CellPlane& dead) {
    live = planeOf(u, CELL_LIVE);
    dead = planeOf(u, CELL_DEAD);
}

// Planes of the expected bytes, so that a difference is found by comparing
// planes (which also holds the bits past the side to 0) and then named.
struct ExpectedPlanes {
    CellPlane live;
    CellPlane dead;
};

ExpectedPlanes expectedPlanes(const ByteUniverse& u) { return {planeOf(u, CELL_LIVE), planeOf(u, CELL_DEAD)}; }

CellPlane changedPlane(const ByteUniverse& before, const ByteUniverse& after) {
    return planeOf(before, CELL_LIVE, &after);
}

// The first cell where two planes differ, or the word past the side that does.
std::string firstDifference(const CellPlane& got, const CellPlane& want) {
    if (got.side() != want.side()) {
        return "side " + std::to_string(got.side()) + " instead of " + std::to_string(want.side());
    }
    for (int x = 0; x <= got.side(); ++x) {
        for (int w = 0; w < got.wordsPerColumn(); ++w) {
            const std::uint64_t diff = got.column(x)[w] ^ want.column(x)[w];
            if (diff != 0) {
                const int y = 1 + 64 * w + std::countr_zero(diff);
                return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")" +
                       (y > got.side() ? " past the side" : "");
            }
        }
    }
    return "";
}

#define EXPECT_PLANE_EQ(got, want) EXPECT_EQ(firstDifference(got, want), "") << #got

void expectCountsEq(const GenerationCounts& got, const GenerationCounts& want, int generation) {
    EXPECT_EQ(got.population, want.population) << "generation " << generation;
    EXPECT_EQ(got.births, want.births) << "generation " << generation;
    EXPECT_EQ(got.deaths, want.deaths) << "generation " << generation;
}

// ---- The oracle -----------------------------------------------------------------------

struct OracleCase {
    int side;
    BorderMode border;
    NeighborhoodKind neighborhood;
    bool showDead;
    int rule;         // into RULES
    int generations;  // run() this many; step() one
};

std::string caseName(const OracleCase& c) {
    return "N" + std::to_string(c.side) + "_" + borderName(c.border) + "_" + neighborhoodName(c.neighborhood) +
           (c.showDead ? "_dead_" : "_nodead_") + RULES[c.rule].name;
}

// Every border, neighbourhood and dead marking at each side. The small sides
// take every rule; 1000 one rule a case, in turn; 4096 a few cases of one or
// two generations, enough for its masks and rings, to stay fast under the
// sanitizers.
std::vector<OracleCase> oracleCases() {
    std::vector<OracleCase> cases;
    int turn = 0;
    for (const int side : {120, 121, 200, 1000}) {
        for (const BorderMode border : BORDERS) {
            for (const NeighborhoodKind neighborhood : NEIGHBORHOODS) {
                for (const bool showDead : {true, false}) {
                    if (side == 1000) {
                        cases.push_back({side, border, neighborhood, showDead, turn++ % RULE_COUNT, 2});
                        continue;
                    }
                    for (int rule = 0; rule < RULE_COUNT; ++rule) {
                        cases.push_back({side, border, neighborhood, showDead, rule, 3});
                    }
                }
            }
        }
    }
    for (const BorderMode border : BORDERS) {
        cases.push_back({4096, border, NEIGHBORHOOD_CONWAY, border != BORDER_BLANK, 0, 2});
    }
    cases.push_back({4096, BORDER_REFLECT_ODD, NEIGHBORHOOD_VON_NEUMANN, true, 1, 1});
    cases.push_back({4096, BORDER_WARP, NEIGHBORHOOD_DIAGONAL, false, 4, 1});
    return cases;
}

void PrintTo(const OracleCase& c, std::ostream* out) { *out << caseName(c); }

class PlaneStepOracle : public ::testing::TestWithParam<OracleCase> {
  protected:
    void TearDown() override {
        forceBaselineStepKernel(false);
        PlaneStepper::forceAvx2(false);
    }
};

// Each build of the kernel (those the processor runs: the chosen one stands
// in for any it lacks).
struct KernelChoice {
    const char* name;
    bool baseline;
    bool avx2;
};
constexpr KernelChoice KERNELS[] = {{"chosen", false, false}, {"avx2", false, true}, {"baseline", true, false}};

TEST_P(PlaneStepOracle, StepAndRunEqualThePlainLoop) {
    const OracleCase& c = GetParam();
    const GenerationRule rule = makeRule(RULES[c.rule], c.border, c.neighborhood, c.showDead);
    for (const Colony colony : {Colony::soup, Colony::edges}) {
        if (c.side == 4096 && colony == Colony::edges) {
            continue;  // the soup reaches every edge too; one colony keeps this size quick
        }
        SCOPED_TRACE(colony == Colony::soup ? "soup" : "edges");
        const ByteUniverse start = makeColony(c.side, colony, static_cast<unsigned>(c.side * 131 + c.rule));
        std::vector<ByteUniverse> expected{start};
        std::vector<GenerationCounts> expectedCounts;
        for (int g = 0; g < c.generations; ++g) {
            ByteUniverse next = expected.back();
            expectedCounts.push_back(referenceStep(next, rule));
            expected.push_back(next);
        }
        const ExpectedPlanes first = expectedPlanes(expected[1]);
        const ExpectedPlanes last = expectedPlanes(expected.back());
        const CellPlane firstChanged = changedPlane(start, expected[1]);
        const CellPlane allChanged = changedPlane(start, expected.back());
        CellPlane startLive;
        CellPlane startDead;
        toPlanes(start, startLive, startDead);

        for (const KernelChoice& kernel : KERNELS) {
            if (c.side == 4096 && kernel.baseline) {
                continue;
            }
            SCOPED_TRACE(kernel.name);
            forceBaselineStepKernel(kernel.baseline);
            PlaneStepper::forceAvx2(kernel.avx2);
            PlaneStepper stepper;
            CellPlane live = startLive;
            CellPlane dead = startDead;

            // Outputs full of stale bits: the step writes every word.
            CellPlane nextLive(c.side);
            CellPlane nextDead(c.side);
            CellPlane changed(c.side);
            for (CellPlane* plane : {&nextLive, &nextDead, &changed}) {
                std::memset(plane->interior(), 0xA5, plane->interiorWords() * sizeof(std::uint64_t));
            }
            GenerationCounts counts{};
            stepper.step(rule, live, dead, nextLive, nextDead, &changed, &counts);
            EXPECT_PLANE_EQ(nextLive, first.live);
            EXPECT_PLANE_EQ(nextDead, first.dead);
            EXPECT_PLANE_EQ(changed, firstChanged);
            expectCountsEq(counts, expectedCounts[0], 0);

            std::vector<GenerationCounts> runCounts(static_cast<std::size_t>(c.generations));
            stepper.run(rule, c.generations, live, dead, &changed, runCounts.data());
            EXPECT_PLANE_EQ(live, last.live);
            EXPECT_PLANE_EQ(dead, last.dead);
            EXPECT_PLANE_EQ(changed, allChanged);
            for (int g = 0; g < c.generations; ++g) {
                expectCountsEq(runCounts[static_cast<std::size_t>(g)], expectedCounts[static_cast<std::size_t>(g)], g);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, PlaneStepOracle, ::testing::ValuesIn(oracleCases()),
                         [](const ::testing::TestParamInfo<OracleCase>& param) { return caseName(param.param); });

// run() without changes or counts, an odd and an even number of generations
// (the planes end in the stepper's buffers or the caller's), and none at
// all; with dead cells not kept, the dead cells of the start are cleared.
TEST(PlaneStepRun, ManyGenerationsWithoutReportEqualOneAtATime) {
    const ByteUniverse start = makeColony(333, Colony::soup, 7u);
    for (const bool showDead : {true, false}) {
        const GenerationRule rule = makeRule(RULES[0], BORDER_WARP, NEIGHBORHOOD_CONWAY, showDead);
        PlaneStepper stepper;  // one for all: its buffers change hands between calls
        for (const int count : {0, 5, 6, 1}) {
            SCOPED_TRACE(std::to_string(count) + (showDead ? " dead" : " nodead"));
            ByteUniverse expected = start;
            for (int g = 0; g < count; ++g) {
                referenceStep(expected, rule);
            }
            const ExpectedPlanes want = expectedPlanes(expected);
            CellPlane live;
            CellPlane dead;
            toPlanes(start, live, dead);
            stepper.run(rule, count, live, dead);
            EXPECT_PLANE_EQ(live, want.live);
            EXPECT_PLANE_EQ(dead, want.dead);
        }
    }
}

// ---- At 120, the byte step itself ----------------------------------------------------

class PlaneStepAt120 : public UniverseTest {};

TEST_F(PlaneStepAt120, EqualsTheByteStep) {
    for (const BorderMode border : BORDERS) {
        for (const NeighborhoodKind neighborhood : NEIGHBORHOODS) {
            for (const bool showDead : {true, false}) {
                for (const RuleCase& rules : RULES) {
                    SCOPED_TRACE(borderName(border) + " " + neighborhoodName(neighborhood) +
                                 (showDead ? " dead " : " nodead ") + rules.name);
                    const GenerationRule rule = makeRule(rules, border, neighborhood, showDead);
                    applyGenerationRule(rule);
                    const ByteUniverse start = makeColony(DEFAULT_UNIVERSE_SIZE, Colony::soup, 99u);
                    for (int x = 1; x <= DEFAULT_UNIVERSE_SIZE; ++x) {
                        for (int y = 1; y <= DEFAULT_UNIVERSE_SIZE; ++y) {
                            currentGrid[x][y] = start.at(x, y);
                        }
                    }
                    fillBorderRing(border);
                    ChangedColumns byteChanged(DEFAULT_UNIVERSE_SIZE);
                    BoardRows byteLive(DEFAULT_UNIVERSE_SIZE);
                    computeNextGridInPlace(byteChanged, byteLive);
                    ByteUniverse after(DEFAULT_UNIVERSE_SIZE);
                    for (int x = 1; x <= DEFAULT_UNIVERSE_SIZE; ++x) {
                        for (int y = 1; y <= DEFAULT_UNIVERSE_SIZE; ++y) {
                            after.at(x, y) = nextGrid[x][y];
                        }
                    }
                    const ExpectedPlanes want = expectedPlanes(after);

                    PlaneStepper stepper;
                    CellPlane live;
                    CellPlane dead;
                    toPlanes(start, live, dead);
                    CellPlane nextLive;
                    CellPlane nextDead;
                    CellPlane changed;
                    stepper.step(rule, live, dead, nextLive, nextDead, &changed);
                    EXPECT_PLANE_EQ(nextLive, want.live);
                    EXPECT_PLANE_EQ(nextDead, want.dead);
                    EXPECT_PLANE_EQ(nextLive, byteLive);
                    EXPECT_PLANE_EQ(changed, byteChanged);
                }
            }
        }
    }
}

// The counts of the byte step's batches, generation by generation.
TEST_F(PlaneStepAt120, CountsEqualTheByteBatch) {
    const GenerationRule rule = makeRule(RULES[1], BORDER_REFLECT_ODD, NEIGHBORHOOD_CONWAY, true);
    applyGenerationRule(rule);
    const ByteUniverse start = makeColony(DEFAULT_UNIVERSE_SIZE, Colony::soup, 5u);
    for (int x = 1; x <= DEFAULT_UNIVERSE_SIZE; ++x) {
        for (int y = 1; y <= DEFAULT_UNIVERSE_SIZE; ++y) {
            currentGrid[x][y] = start.at(x, y);
        }
    }
    constexpr int count = 20;
    GenerationCounts byteCounts[count];
    stepGenerationsUnshown(count, byteCounts);
    PlaneStepper stepper;
    CellPlane live;
    CellPlane dead;
    toPlanes(start, live, dead);
    GenerationCounts planeCounts[count];
    stepper.run(rule, count, live, dead, nullptr, planeCounts);
    for (int g = 0; g < count; ++g) {
        expectCountsEq(planeCounts[g], byteCounts[g], g);
    }
}

}  // namespace
