// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The forecast: the marks against the plain step, the step taking the
// forecast's result, and a forecast that an edit or a new rule made stale.

#include "universe/forecast.h"

#include <cstring>
#include <random>
#include <string>

#include "bench/reference_step.h"
#include "universe_fixture.h"
#include "universe/neighbour_count.h"

namespace {

// Compares the forecast with a separate reference step, both working on the shared currentGrid,
// nextGrid and settings. allModes() supplies the combinations of border, neighbourhood and dead
// marking, and the fixture copies one into settings before the parameterized test body runs.
// Because the reference step overwrites the shared grids, the tests keep the start and the
// expected result in grids of their own and put the start back before stepping again. The other
// two tests begin from a blinker: one changes a cell or setting after a refresh, the other checks
// exact cells.
struct ModeCase {
    BorderMode border;
    NeighborhoodKind neighborhood;
    bool showDeadCells;
};

std::vector<ModeCase> allModes() {
    std::vector<ModeCase> cases;
    for (BorderMode border : {BORDER_WARP, BORDER_BLANK, BORDER_REFLECT_EVEN, BORDER_REFLECT_ODD}) {
        for (NeighborhoodKind kind : {NEIGHBORHOOD_CONWAY, NEIGHBORHOOD_VON_NEUMANN, NEIGHBORHOOD_DIAGONAL}) {
            for (bool dead : {true, false}) {
                cases.push_back({border, kind, dead});
            }
        }
    }
    return cases;
}

// GoogleTest needs each suffix to be unique and made of letters, digits and underscores, so the
// enums go in as numbers.
std::string caseName(const ::testing::TestParamInfo<ModeCase>& info) {
    return "border" + std::to_string(info.param.border) + "_neighbourhood" + std::to_string(info.param.neighborhood) +
           (info.param.showDeadCells ? "_deadOn" : "_deadOff");
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModeCase.
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << "border " << c.border << ", neighbourhood " << c.neighborhood << (c.showDeadCells ? ", dead on" : ", dead off");
}

class ForecastTest : public UniverseTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    void SetUp() override {
        // The base runs first, so nothing it sets can overwrite the modes of this case.
        UniverseTest::SetUp();
        settings.borderMode = GetParam().border;
        settings.neighborhood = GetParam().neighborhood;
        settings.showDeadCells = GetParam().showDeadCells ? 1 : 0;
    }
};

// A few generations of a soup with some dead cells, under B36/S23 so that
// more counts matter. At each: every mark, neighbour count and next state
// against the plain step; then the step takes the forecast and must end
// where the plain step ends.
TEST_P(ForecastTest, MarksCountsAndTakenStepMatchThePlainStep) {
    setRule({3, 6}, {2, 3});
    // Dead marking is left out of the seed, so the on and off cases of one border and
    // neighbourhood draw the same soup.
    std::mt19937 random(99u + static_cast<unsigned>(GetParam().border * 10 + GetParam().neighborhood));
    fillSoup(random, 0.35);
    if (settings.showDeadCells == 1) {
        placeCells({{5, 5}, {60, 1}, {1, 60}, {120, 120}}, CELL_DEAD);
    }
    static CellGrid start, expected;
    for (int generation = 0; generation < 6; ++generation) {
        for (bool baseline : {true, false}) {
            // The order true, false means a completed loop ends with the baseline no longer
            // forced.
            forceBaselineStepKernel(baseline);
            start = currentGrid;
            reference::fillBorderRing(static_cast<BorderMode>(settings.borderMode));
            reference::computeNextGrid();
            expected = nextGrid;

            // Both passes start from the same colony and rule, so without this the second could be
            // checked against a forecast the other kernel made.
            discardForecast();
            refreshForecast();
            ASSERT_TRUE(forecastIsCurrent());
            for (int x = 1; x <= universeSize(); ++x) {
                for (int y = 1; y <= universeSize(); ++y) {
                    ASSERT_EQ(currentGrid[x][y], start[x][y]) << "the forecast changed the colony";
                    const bool liveNow = start[x][y] == CELL_LIVE;
                    const bool liveNext = expected[x][y] == CELL_LIVE;
                    // Empty and dead both count as not live here, so a dead cell that stays dead
                    // wants MARK_NONE.
                    const ForecastMark want = liveNow == liveNext ? MARK_NONE : liveNext ? MARK_BORN : MARK_DYING;
                    ASSERT_EQ(forecastMark(x, y), want) << "cell (" << x << ", " << y << ")";
                    ASSERT_EQ(liveNeighbourCount(x, y), reference::countNeighbours(x, y))
                        << "cell (" << x << ", " << y << ")";
                    ASSERT_EQ(nextCellState(x, y), expected[x][y]) << "cell (" << x << ", " << y << ")";
                }
            }
            // What the step takes: the same generation, and the changed cells
            // its commit will draw.
            static ChangedColumns taken;
            static BoardRows takenLive;
            // The reference left the right answer in nextGrid; filling it with live cells keeps a
            // takeForecast() that writes nothing from passing.
            nextGrid.fill(static_cast<CellState>(CELL_LIVE));
            ASSERT_TRUE(takeForecast(taken, takenLive));
            for (int x = 1; x <= universeSize(); ++x) {
                for (int y = 1; y <= universeSize(); ++y) {
                    ASSERT_EQ(nextGrid[x][y], expected[x][y]) << "cell (" << x << ", " << y << ")";
                    // Rows start at 1 but bits at 0: y = 64 is bit 63 of word 0, y = 65 is bit 0
                    // of word 1.
                    const std::uint64_t word = taken.column(x)[(y - 1) / 64];
                    const bool reported = (word >> ((y - 1) % 64) & 1) != 0;
                    ASSERT_EQ(reported, start[x][y] != expected[x][y]) << "cell (" << x << ", " << y << ")";
                    const std::uint64_t liveWord = takenLive.column(x)[(y - 1) / 64];
                    ASSERT_EQ((liveWord >> ((y - 1) % 64) & 1) != 0, expected[x][y] == CELL_LIVE)
                        << "live cell (" << x << ", " << y << ")";
                }
            }
            stepGeneration();
            for (int x = 1; x <= universeSize(); ++x) {
                // Starting at row 1 and comparing one side's length leaves out both ring rows,
                // whose contents may differ.
                ASSERT_EQ(std::memcmp(currentGrid[x] + 1, expected[x] + 1, static_cast<std::size_t>(universeSize())), 0) << "column " << x;
            }
            // Only the first pass is undone; the second pass's result becomes the next
            // generation's start.
            if (baseline) {
                currentGrid = start;  // the same generation with the other kernel
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ForecastTest, ::testing::ValuesIn(allModes()), caseName);

// What makes a forecast stale, and that the step then computes its own.
TEST_F(UniverseTest, AnEditOrANewRuleMakesTheForecastStale) {
    const CellSet blinker = {{60, 59}, {60, 60}, {60, 61}};
    // The changes write straight to the globals and call no forecast function. Each must differ
    // from what the reset and the blinker leave, or nothing would become stale.
    const struct {
        const char* change;
        void (*apply)();
    } rows[] = {
        {"a cell placed", [] { currentGrid[10][10] = CELL_LIVE; }},
        {"a live cell made dead", [] { currentGrid[60][59] = CELL_DEAD; }},
        {"birth table", [] { settings.birthTable[2] = 1; }},
        {"survive table", [] { settings.surviveTable[1] = 1; }},
        {"border mode", [] { settings.borderMode = BORDER_BLANK; }},
        {"neighbourhood", [] { settings.neighborhood = NEIGHBORHOOD_DIAGONAL; }},
        {"dead marking", [] { settings.showDeadCells = 0; }},
    };
    for (const auto& row : rows) {
        resetUniverse();
        placeCells(blinker);
        refreshForecast();
        // Without this check, a forecast that was never current would pass the staleness check
        // below.
        ASSERT_TRUE(forecastIsCurrent()) << row.change;
        row.apply();
        EXPECT_FALSE(forecastIsCurrent()) << row.change;

        static CellGrid start, expected;
        start = currentGrid;
        reference::stepGeneration();
        expected = currentGrid;
        // The reference stepped currentGrid itself, so the edited start goes back before the real
        // step. With the survive table row, a step using the old forecast would kill the blinker's
        // ends, which have one neighbour and now survive.
        currentGrid = start;
        stepGeneration();
        for (int x = 1; x <= universeSize(); ++x) {
            ASSERT_EQ(std::memcmp(currentGrid[x] + 1, expected[x] + 1, static_cast<std::size_t>(universeSize())), 0)
                << row.change << ", column " << x;
        }
    }
}

// The blinker's marks by name: the ends die, the sides are born.
TEST_F(UniverseTest, BlinkerMarksItsEndsDyingAndItsSidesBorn) {
    placeCells({{60, 59}, {60, 60}, {60, 61}});
    refreshForecast();
    CellSet born;
    CellSet dying;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (forecastMark(x, y) == MARK_BORN) {
                born.insert({x, y});
            } else if (forecastMark(x, y) == MARK_DYING) {
                dying.insert({x, y});
            }
        }
    }
    // Comparing whole sets also fails on any extra mark elsewhere. The centre has 2 live
    // neighbours and survives, so it is in neither set.
    EXPECT_EQ(born, (CellSet{{59, 60}, {61, 60}}));
    EXPECT_EQ(dying, (CellSet{{60, 59}, {60, 61}}));
    EXPECT_EQ(liveNeighbourCount(60, 60), 2);
    EXPECT_EQ(liveNeighbourCount(59, 60), 3);
    // The end has 1 live neighbour and dies; it becomes dead rather than empty because dead
    // marking is on here.
    EXPECT_EQ(nextCellState(60, 59), CELL_DEAD);
}

}  // namespace
