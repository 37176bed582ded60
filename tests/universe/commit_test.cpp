// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The commit and the step as the board and the Statistics window see them,
// through a board link that records every call.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/reference_step.h"
#include "resources/resource_ids.h"
#include "universe_fixture.h"

namespace {

struct Call {
    char kind;  // 'L', 'D', 'E' for the puts, 'P' for a post
    int a;      // x, or the request
    int b;      // y, or lParam
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
    return out << call.kind << "(" << call.a << ", " << call.b << ")";
}

std::vector<Call> calls;
int clientWidth = 0;
int clientHeight = 0;
int clientSizeQueries = 0;

// The real put operations draw and then store; storing is all a test can see.
void recordLive(int x, int y) { calls.push_back({'L', x, y}), setCellLive(x, y); }
void recordDead(int x, int y) { calls.push_back({'D', x, y}), setCellDead(x, y); }
void recordEmpty(int x, int y) { calls.push_back({'E', x, y}), setCellEmpty(x, y); }
void recordPost(std::uint16_t request, std::intptr_t lParam) {
    calls.push_back({'P', request, static_cast<int>(lParam)});
}
void reportClientSize(int* width, int* height) {
    ++clientSizeQueries;
    *width = clientWidth;
    *height = clientHeight;
}

class CommitTest : public UniverseTest {
protected:
    void SetUp() override {
        UniverseTest::SetUp();
        calls.clear();
        clientSizeQueries = 0;
        boardLink = {reportClientSize, recordLive, recordDead, recordEmpty, recordPost};
        settings.statisticsOpen = 1;
    }
    static void setClient(int width, int height) {
        clientWidth = width;
        clientHeight = height;
    }
};

void randomStates(CellGrid& grid, std::mt19937& random) {
    std::uniform_int_distribution<int> state(CELL_LIVE, CELL_EMPTY);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            grid[x][y] = static_cast<CellState>(state(random));
        }
    }
}

struct ClientCase {
    int width, height;
    int columns, rows;  // cells counted as shown
};

const ClientCase CLIENTS[] = {
    {0, 0, 0, 0},     {1, 1, 1, 1},       {6, 6, 1, 1},       {7, 13, 2, 3},     {719, 719, 120, 120},
    {270, 93, 45, 16}, {5000, 40, 120, 7}, {0, 719, 0, 120},  {719, 0, 120, 0},
};

TEST_F(CommitTest, DrawsExactlyTheChangedShownCellsInLoopOrder) {
    std::mt19937 random(3);
    for (const ClientCase& client : CLIENTS) {
        setClient(client.width, client.height);
        randomStates(currentGrid, random);
        randomStates(nextGrid, random);
        CellGrid before;
        before = currentGrid;

        calls.clear();
        clientSizeQueries = 0;
        commitNextGrid();
        const std::vector<Call> got = calls;
        const int queries = clientSizeQueries;
        CellGrid after;
        after = currentGrid;

        std::vector<Call> expected;
        for (int x = 1; x <= client.columns; ++x) {
            for (int y = 1; y <= client.rows; ++y) {
                if (nextGrid[x][y] != before[x][y]) {
                    const char kind = nextGrid[x][y] == CELL_LIVE ? 'L' : nextGrid[x][y] == CELL_DEAD ? 'D' : 'E';
                    expected.push_back({kind, x, y});
                }
            }
        }
        expected.push_back({'P', STAT_REFRESH_POPULATION, 0});
        EXPECT_EQ(got, expected) << "client " << client.width << " x " << client.height;
        EXPECT_EQ(queries, 1) << "client " << client.width << " x " << client.height;
        for (int x = 1; x <= universeSize(); ++x) {
            ASSERT_EQ(std::memcmp(after[x] + 1, nextGrid[x] + 1, static_cast<std::size_t>(universeSize())), 0) << "column " << x;
        }

        // The plain commit makes the same calls in the same order.
        currentGrid = before;
        calls.clear();
        reference::commitNextGrid();
        EXPECT_EQ(calls, got) << "client " << client.width << " x " << client.height;
    }
}

TEST_F(CommitTest, UnchangedColonyDrawsNothingAndStillAsksForARecount) {
    setClient(719, 719);
    std::mt19937 random(4);
    randomStates(currentGrid, random);
    nextGrid = currentGrid;
    commitNextGrid();
    EXPECT_EQ(calls, (std::vector<Call>{{'P', STAT_REFRESH_POPULATION, 0}}));
}

TEST_F(CommitTest, NothingIsPostedWhileStatisticsAreClosed) {
    setClient(719, 719);
    settings.statisticsOpen = 0;
    placeCells({{60, 59}, {60, 60}, {60, 61}});
    stepGeneration();
    for (const Call& call : calls) {
        EXPECT_NE(call.kind, 'P') << call;
    }
    EXPECT_EQ(calls.size(), 4u);  // two born, two died
}

TEST_F(CommitTest, StepPostsTheRecountThenOneGeneration) {
    setClient(0, 0);
    placeCells({{60, 59}, {60, 60}, {60, 61}});
    stepGeneration();
    EXPECT_EQ(calls, (std::vector<Call>{{'P', STAT_REFRESH_POPULATION, 0}, {'P', STAT_ADD_GENERATIONS, 1}}));
    EXPECT_EQ(cellsIn(CELL_LIVE), (CellSet{{59, 60}, {60, 60}, {61, 60}}));
}

TEST_F(CommitTest, BlinkerStepDrawsItsFourChangesInColumnOrder) {
    setClient(719, 719);
    placeCells({{60, 59}, {60, 60}, {60, 61}});
    stepGeneration();
    EXPECT_EQ(calls, (std::vector<Call>{{'L', 59, 60},
                                        {'D', 60, 59},
                                        {'D', 60, 61},
                                        {'L', 61, 60},
                                        {'P', STAT_REFRESH_POPULATION, 0},
                                        {'P', STAT_ADD_GENERATIONS, 1}}));
}

// The step draws from the kernel's own report of what changed; the report
// must name exactly the cells the plain step would draw, dead cells that
// turn empty included (they change no live bit), for both kernels.
TEST_F(CommitTest, StepDrawsWhatThePlainStepDraws) {
    const struct {
        int width, height;
    } clients[] = {{719, 719}, {270, 93}};
    for (bool baseline : {false, true}) {
        forceBaselineStepKernel(baseline);
        for (int showDead : {1, 0}) {
            for (const auto& client : clients) {
                setClient(client.width, client.height);
                settings.showDeadCells = showDead;
                std::mt19937 random(11);
                randomStates(currentGrid, random);
                for (int generation = 0; generation < 3; ++generation) {
                    CellGrid before;
                    before = currentGrid;
                    calls.clear();
                    stepGeneration();
                    const std::vector<Call> got = calls;
                    CellGrid after;
                    after = currentGrid;

                    currentGrid = before;
                    calls.clear();
                    reference::stepGeneration();
                    const std::string context = std::string(stepKernelName()) + ", dead " + std::to_string(showDead) +
                                                ", client " + std::to_string(client.width) + " x " +
                                                std::to_string(client.height) + ", generation " +
                                                std::to_string(generation);
                    ASSERT_EQ(got, calls) << context;
                    ASSERT_TRUE(after == currentGrid) << context;
                }
            }
        }
    }
}

TEST_F(UniverseTest, WithNoBoardEveryCellIsStoredAndNothingCalled) {
    std::mt19937 random(5);
    randomStates(nextGrid, random);
    settings.statisticsOpen = 1;  // open, but no link to post through
    commitNextGrid();
    for (int x = 1; x <= universeSize(); ++x) {
        ASSERT_EQ(std::memcmp(currentGrid[x] + 1, nextGrid[x] + 1, static_cast<std::size_t>(universeSize())), 0) << "column " << x;
    }
}

}  // namespace
