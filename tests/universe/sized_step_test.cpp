// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The step of universes of other sides than 120, through the calls the
// program makes (stepGeneration, stepGenerationsUnshown), against the plain
// loop: sides that are and are not multiples of the kernel's word, every
// border mode and neighbourhood, dead cells on and off.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../../bench/reference_step.h"
#include "universe/generation.h"
#include "universe_fixture.h"

namespace {

struct SizedCase {
    int side;
    BorderMode border;
    NeighborhoodKind neighborhood;
    bool showDeadCells;
};

std::vector<SizedCase> sizedCases() {
    std::vector<SizedCase> cases;
    for (int side : {121, 200, 1000}) {
        for (BorderMode border : {BORDER_WARP, BORDER_BLANK, BORDER_REFLECT_EVEN, BORDER_REFLECT_ODD}) {
            for (NeighborhoodKind kind : {NEIGHBORHOOD_CONWAY, NEIGHBORHOOD_VON_NEUMANN, NEIGHBORHOOD_DIAGONAL}) {
                for (bool dead : {true, false}) {
                    cases.push_back({side, border, kind, dead});
                }
            }
        }
    }
    return cases;
}

std::string sizedName(const ::testing::TestParamInfo<SizedCase>& info) {
    const SizedCase& c = info.param;
    return "N" + std::to_string(c.side) + "_border" + std::to_string(c.border) + "_neighbours" +
           std::to_string(c.neighborhood) + (c.showDeadCells ? "_DeadOn" : "_DeadOff");
}

class SizedStepTest : public UniverseTest, public ::testing::WithParamInterface<SizedCase> {
  protected:
    void useCase() {
        const SizedCase& c = GetParam();
        setUniverseSize(c.side);
        settings.borderMode = c.border;
        settings.neighborhood = c.neighborhood;
        settings.showDeadCells = c.showDeadCells ? 1 : 0;
        // Rules whose neighbourhood of four still lets a soup live on.
        if (c.neighborhood == NEIGHBORHOOD_CONWAY) {
            setRule({3}, {2, 3});
        } else {
            setRule({1, 3}, {1, 2});
        }
    }
};

bool sameInterior(const CellGrid& a, const CellGrid& b, int* column) {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (a[x][y] != b[x][y]) {
                *column = x * 10000 + y;
                return false;
            }
        }
    }
    return true;
}

TEST_P(SizedStepTest, SingleStepsAndBatchesMatchThePlainLoop) {
    useCase();
    std::mt19937 random(4242u + static_cast<unsigned>(GetParam().side));
    fillSoup(random, 0.4);
    // A cell in each corner and on each edge, where the ring matters most.
    const int n = universeSize();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {n, n}, {1, n}, {n, 1}, {n / 2, 1}, {1, n / 2}}) {
        currentGrid[x][y] = CELL_LIVE;
    }
    const int generations = GetParam().side >= 1000 ? 3 : 6;
    CellGrid start = currentGrid;
    for (int generation = 0; generation < generations; ++generation) {
        reference::stepGeneration();
    }
    CellGrid expected = currentGrid;

    currentGrid = start;
    for (int generation = 0; generation < generations; ++generation) {
        stepGeneration();
    }
    int at = 0;
    EXPECT_TRUE(sameInterior(currentGrid, expected, &at)) << "single steps differ at column*10000+row " << at;

    currentGrid = start;
    std::vector<GenerationCounts> counts(static_cast<std::size_t>(generations));
    stepGenerationsUnshown(generations, counts.data());
    EXPECT_TRUE(sameInterior(currentGrid, expected, &at)) << "the batch differs at column*10000+row " << at;
    EXPECT_EQ(counts.back().population, static_cast<std::uint32_t>(liveCellCount(expected)));
}

INSTANTIATE_TEST_SUITE_P(Sides, SizedStepTest, ::testing::ValuesIn(sizedCases()), sizedName);

}  // namespace
