// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped step against the plain cell-by-cell step, on random soups,
// under every border mode, neighbourhood and dead marking, with both kernels.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/reference_step.h"
#include "universe_fixture.h"

namespace {

struct RuleCase {
    const char* name;
    std::int32_t birth[RULE_TABLE_SIZE];
    std::int32_t survive[RULE_TABLE_SIZE];
};

// Entries other than 1 are there on purpose: any non-zero entry counts as set.
constexpr RuleCase RULES[] = {
    {"B3S23", {0, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 0, 0, 0, 0, 0}},
    {"B1357S1357", {0, 1, 0, 7, 0, -1, 0, 1, 0}, {0, 1, 0, 1, 0, 2, 0, 1, 0}},
    {"B0", {1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"B36S23", {0, 0, 0, 1, 0, 0, 1, 0, 0}, {0, 0, 1, 1, 0, 0, 0, 0, 0}},
    {"none", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"B2S012345678", {0, 0, 1, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
};

struct OracleCase {
    BorderMode border;
    NeighborhoodKind neighborhood;
    const RuleCase* rule;
    bool showDeadCells;
};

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

std::vector<OracleCase> allCases() {
    std::vector<OracleCase> cases;
    for (BorderMode border : {BORDER_WARP, BORDER_BLANK, BORDER_REFLECT_EVEN, BORDER_REFLECT_ODD}) {
        for (NeighborhoodKind kind : {NEIGHBORHOOD_CONWAY, NEIGHBORHOOD_VON_NEUMANN, NEIGHBORHOOD_DIAGONAL}) {
            for (const RuleCase& rule : RULES) {
                for (bool dead : {true, false}) {
                    cases.push_back({border, kind, &rule, dead});
                }
            }
        }
    }
    return cases;
}

std::string describe(const OracleCase& c) {
    return borderName(c.border) + "_" + neighborhoodName(c.neighborhood) + "_" + c.rule->name +
           (c.showDeadCells ? "_DeadOn" : "_DeadOff");
}

std::string caseName(const ::testing::TestParamInfo<OracleCase>& info) { return describe(info.param); }

void PrintTo(const OracleCase& c, std::ostream* out) { *out << describe(c); }

// The first cell (index into the raw bytes) where two grids differ, or -1.
int firstDifference(const CellGrid& a, const CellGrid& b) {
    const auto* pa = a.data();
    const auto* pb = b.data();
    for (int i = 0; i < gridSize() * gridSize(); ++i) {
        if (pa[i] != pb[i]) {
            return i;
        }
    }
    return -1;
}

class StepOracleTest : public UniverseTest, public ::testing::WithParamInterface<OracleCase> {};

void useCase(const OracleCase& c) {
    settings.borderMode = c.border;
    settings.neighborhood = c.neighborhood;
    std::memcpy(settings.birthTable, c.rule->birth, sizeof(settings.birthTable));
    std::memcpy(settings.surviveTable, c.rule->survive, sizeof(settings.surviveTable));
    settings.showDeadCells = c.showDeadCells ? 1 : 0;
}

constexpr int GENERATIONS = 200;
constexpr int RESEED_EVERY = 50;  // rules that die out or fill up get a fresh soup now and then

TEST_P(StepOracleTest, MatchesThePlainStepCellByCell) {
    const OracleCase& c = GetParam();
    useCase(c);

    std::mt19937 random(12345u + static_cast<unsigned>(c.border * 100 + c.neighborhood));
    static CellGrid start, expectedCurrent, expectedNext;
    for (int generation = 0; generation < GENERATIONS; ++generation) {
        if (generation % RESEED_EVERY == 0) {
            fillSoup(random, generation == 0 ? 0.5 : 0.3);
            scrambleRing(random);
        }
        start = currentGrid;
        reference::stepGeneration();
        expectedCurrent = currentGrid;
        expectedNext = nextGrid;

        for (bool baseline : {true, false}) {
            currentGrid = start;
            forceBaselineStepKernel(baseline);
            stepGeneration();
            const int current = firstDifference(currentGrid, expectedCurrent);
            const int next = firstDifference(nextGrid, expectedNext);
            ASSERT_EQ(current, -1) << "generation " << generation << ", kernel " << stepKernelName()
                                   << ", currentGrid cell (" << current / gridSize() << ", " << current % gridSize()
                                   << ") is " << int(currentGrid.data()[current])
                                   << ", expected " << int(expectedCurrent.data()[current]);
            ASSERT_EQ(next, -1) << "generation " << generation << ", kernel " << stepKernelName()
                                << ", nextGrid cell (" << next / gridSize() << ", " << next % gridSize() << ")";
        }
    }
}

// Whether the interiors of two grids are the same.
bool sameInterior(const CellGrid& a, const CellGrid& b) {
    for (int x = 1; x <= universeSize(); ++x) {
        if (std::memcmp(a[x] + 1, b[x] + 1, static_cast<std::size_t>(universeSize())) != 0) {
            return false;
        }
    }
    return true;
}

// The faster speeds step in the bit planes up to the last generation of a
// batch: every count, from one to more than a batch, must end where as many
// single steps end, and with the last of them a plain step, in the very same
// bytes, ring included.
TEST_P(StepOracleTest, GenerationsInThePlanesEndWhereSingleStepsEnd) {
    const OracleCase& c = GetParam();
    useCase(c);

    std::mt19937 random(777u + static_cast<unsigned>(c.border * 100 + c.neighborhood));
    static CellGrid start, expectedCurrent, expectedNext;
    for (int count : {1, 2, 7, 45}) {
        fillSoup(random, 0.4);
        stepGeneration();  // so that the colony holds dead cells while they are kept
        scrambleRing(random);
        start = currentGrid;
        for (int i = 0; i < count; ++i) {
            stepGeneration();
        }
        expectedCurrent = currentGrid;
        expectedNext = nextGrid;
        for (bool baseline : {true, false}) {
            forceBaselineStepKernel(baseline);
            currentGrid = start;
            stepGenerationsUnshown(count);
            EXPECT_TRUE(sameInterior(currentGrid, expectedCurrent)) << count << " generations, " << stepKernelName();
            EXPECT_TRUE(sameInterior(nextGrid, expectedNext)) << count << " generations, " << stepKernelName();

            currentGrid = start;
            stepGenerationsUnshown(count - 1);
            stepGeneration();
            EXPECT_EQ(firstDifference(currentGrid, expectedCurrent), -1) << count << " generations, " << stepKernelName();
            EXPECT_EQ(firstDifference(nextGrid, expectedNext), -1) << count << " generations, " << stepKernelName();
        }
        forceBaselineStepKernel(false);
    }
}

// The counts the planes give for each generation of a batch, against the
// cells of the same generations stepped one at a time.
TEST_P(StepOracleTest, TheBatchCountsEachGenerationsPopulationBirthsAndDeaths) {
    const OracleCase& c = GetParam();
    useCase(c);
    std::mt19937 random(991u + static_cast<unsigned>(c.border * 100 + c.neighborhood));
    constexpr int COUNT = 40;
    static CellGrid start, before, end;
    GenerationCounts expected[COUNT];
    fillSoup(random, 0.4);
    stepGeneration();
    start = currentGrid;
    for (int g = 0; g < COUNT; ++g) {
        before = currentGrid;
        stepGeneration();
        expected[g] = GenerationCounts{0, 0, 0};
        for (int x = 1; x <= universeSize(); ++x) {
            for (int y = 1; y <= universeSize(); ++y) {
                const bool was = before[x][y] == CELL_LIVE;
                const bool is = currentGrid[x][y] == CELL_LIVE;
                expected[g].population += is;
                expected[g].births += is && !was;
                expected[g].deaths += was && !is;
            }
        }
    }
    end = currentGrid;
    for (int kernel = 0; kernel < 3; ++kernel) {
        forceBaselineStepKernel(kernel == 0);
        forceScalarGenerationCounts(kernel == 1);
        currentGrid = start;
        GenerationCounts counted[COUNT];
        stepGenerationsUnshown(COUNT, counted);
        EXPECT_TRUE(sameInterior(currentGrid, end)) << "counting changes nothing of the step";
        for (int g = 0; g < COUNT; ++g) {
            SCOPED_TRACE(testing::Message() << "generation " << g + 1 << ", " << stepKernelName() << " counts "
                                            << (kernel == 1 ? "scalar" : "fastest"));
            EXPECT_EQ(counted[g].population, expected[g].population);
            EXPECT_EQ(counted[g].births, expected[g].births);
            EXPECT_EQ(counted[g].deaths, expected[g].deaths);
        }
    }
    forceBaselineStepKernel(false);
    forceScalarGenerationCounts(false);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, StepOracleTest, ::testing::ValuesIn(allCases()), caseName);

}  // namespace

namespace {

TEST(StepKernelChoice, FastestKernelUnlessTheBaselineIsForced) {
    forceBaselineStepKernel(false);
    EXPECT_STREQ(stepKernelName(), __builtin_cpu_supports("avx2") ? "avx2" : "baseline");
    forceBaselineStepKernel(true);
    EXPECT_STREQ(stepKernelName(), "baseline");
    forceBaselineStepKernel(false);
}

}  // namespace
