// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speeds on the headless clock, Step N Generations, and the run that stops
// once its colony has settled.

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/settle.h"
#include "app/speed.h"
#include "platform/presenter.h"
#include "process/player_state.h"
#include "tests/app/program_fixture.h"

using program_test::ProgramTest;
using program_test::runUntilIdle;
using program_test::sendCommand;
using program_test::StatRequest;

namespace {

using Cells = std::vector<std::pair<int, int>>;

void place(const Cells& cells) {
    for (auto [x, y] : cells) {
        putLiveCell(x, y);
    }
}

void runFor(int milliseconds) {
    for (int i = 0; i < milliseconds; ++i) {
        headless::advanceClock(1);
        runUntilIdle();
    }
}

std::string controlText(int id) {
    char text[64] = {};
    GetDlgItemTextA(statisticsWindow, id, text, sizeof text);
    return text;
}

const Cells BLINKER{{60, 59}, {60, 60}, {60, 61}};
const Cells BLOCK{{10, 10}, {11, 10}, {10, 11}, {11, 11}};
const Cells GLIDER{{20, 20}, {21, 21}, {19, 22}, {20, 22}, {21, 22}};
const Cells R_PENTOMINO{{61, 59}, {62, 59}, {60, 60}, {61, 60}, {61, 61}};

// Conway's rule on the 120 x 120 torus, written plainly: the generation at
// which the live cells first repeat an earlier state of the last 1,000, and
// the period, or (first empty generation, 0).
std::pair<int, int> modelSettle(const Cells& start) {
    using Board = std::vector<std::uint8_t>;
    Board board(static_cast<std::size_t>(universeSize() * universeSize()), 0);
    const auto at = [](int x, int y) {
        return static_cast<std::size_t>(((x + universeSize()) % universeSize()) * universeSize() +
                                        (y + universeSize()) % universeSize());
    };
    for (auto [x, y] : start) {
        board[at(x - 1, y - 1)] = 1;
    }
    std::map<Board, int> seen{{board, 0}};
    for (int g = 1; g < 100000; ++g) {
        Board next(board.size(), 0);
        bool any = false;
        for (int x = 0; x < universeSize(); ++x) {
            for (int y = 0; y < universeSize(); ++y) {
                int n = 0;
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dy = -1; dy <= 1; ++dy) {
                        if (dx != 0 || dy != 0) {
                            n += board[at(x + dx, y + dy)];
                        }
                    }
                }
                const bool live = board[at(x, y)] != 0 ? (n == 2 || n == 3) : n == 3;
                next[at(x, y)] = live ? 1 : 0;
                any |= live;
            }
        }
        board.swap(next);
        if (!any) {
            return {g, 0};
        }
        auto found = seen.find(board);
        if (found != seen.end() && g - found->second <= 1000) {
            return {g, g - found->second};
        }
        seen[board] = g;
    }
    return {-1, -1};
}

}  // namespace

TEST_F(ProgramTest, SlowerSpeedsStretchTheTimerAndFasterOnesComputeSeveralATick) {
    struct Row {
        int keyPresses;  // > 0 faster, < 0 slower
        int milliseconds;
        std::uint32_t generations;
    };
    constexpr Row rows[] = {
        {0, 10, 10}, {-1, 10, 5}, {-2, 10, 2}, {-3, 30, 3}, {1, 5, 10}, {3, 4, 32}, {10, 2, 2048},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "presses " << row.keyPresses);
        sendCommand(CMD_NORMAL_SPEED, 1);
        sendCommand(CMD_CLEAR_COLONY, 1);
        runUntilIdle();
        place(BLINKER);
        for (int i = 0; i < (row.keyPresses < 0 ? -row.keyPresses : row.keyPresses); ++i) {
            headless::pressKey(mainWindow, row.keyPresses < 0 ? VK_OEM_MINUS : VK_ADD, false, true);
        }
        runUntilIdle();
        sendCommand(CMD_RUN_MODE, 1);
        runFor(row.milliseconds);
        sendCommand(CMD_EDIT_MODE, 1);
        runUntilIdle();
        EXPECT_EQ(settings.generationCount, row.generations);
        // The blinker's phase agrees with the count: nothing was skipped.
        EXPECT_EQ(currentGrid[60][59] == CELL_LIVE, row.generations % 2 == 0);
    }
}

TEST_F(ProgramTest, FastTicksDrawOnlyTheirLastGenerationAndPostOnce) {
    place(BLINKER);
    sendCommand(CMD_FASTER, 1);  // 2 a tick
    sendCommand(CMD_FASTER, 1);  // 4 a tick
    sendCommand(CMD_RUN_MODE, 1);
    runUntilIdle();
    program_test::takeStatisticsLog();
    runFor(1);
    EXPECT_STATISTICS("one fast tick", StatRequest{STAT_REFRESH_POPULATION, 0}, StatRequest{STAT_ADVANCE_GENERATIONS, 4});
    // After four generations the blinker stands as it began: the board shows it so.
    EXPECT_EQ(program_test::cellPixel(60, 59), program_test::RED);
    EXPECT_EQ(program_test::cellPixel(59, 60), program_test::GREY) << "(59, 60) has died";
    EXPECT_EQ(program_test::cellPixel(61, 61), program_test::WHITE) << "never live";
    EXPECT_EQ(controlText(IDC_SPEED_TEXT), "Speed: 4 a tick");
}

// Many generations a tick are computed in the bit planes: the board that the
// tick leaves shows every cell as the colony has it, dead cells included.
TEST_F(ProgramTest, ABatchOfManyGenerationsLeavesTheBoardAsTheColony) {
    place({{60, 60}, {61, 60}, {59, 61}, {60, 61}, {60, 62}});  // the R-pentomino, which grows for a long time
    for (int i = 0; i < 10; ++i) {
        sendCommand(CMD_FASTER, 1);
    }
    sendCommand(CMD_RUN_MODE, 1);
    runFor(3);
    sendCommand(CMD_EDIT_MODE, 1);
    runUntilIdle();
    ASSERT_GT(settings.generationCount, 1000u);
    int live = 0;
    int dead = 0;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            const CellState state = currentGrid[x][y];
            live += state == CELL_LIVE ? 1 : 0;
            dead += state == CELL_DEAD ? 1 : 0;
            const std::uint32_t expected = state == CELL_LIVE   ? program_test::RED
                                           : state == CELL_DEAD ? program_test::GREY
                                                                : program_test::WHITE;
            ASSERT_EQ(program_test::cellPixel(x, y), expected) << "cell (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(live, 50);
    EXPECT_GT(dead, 50);
}

// A tick of the fastest speed keeps to its budget on larger universes too:
// with the clock moving 1 ms at each read, a tick stops at its tenth look.
// At 120 x 120 that is after 1,280 generations, so all 1,024 are computed as
// before; a look comes after about as many cells on larger universes, at
// 1000 x 1000 after each generation.
TEST_F(ProgramTest, FastTicksLookAtTheClockAfterAsManyCellsAtEverySide) {
    const struct {
        int side;
        LPARAM generations;
    } rows[] = {{120, 1024}, {200, 460}, {1000, 10}};
    for (const auto& row : rows) {
        setUniverseSize(row.side);
        place(BLINKER);
        for (int i = 0; i < 10; ++i) {
            sendCommand(CMD_FASTER, 1);
        }
        sendCommand(CMD_RUN_MODE, 1);
        runUntilIdle();
        program_test::takeStatisticsLog();
        headless::advanceClockOnEveryRead(1);
        headless::advanceClock(1);
        const auto message = headless::takeMessage();
        ASSERT_TRUE(message && message->message == WM_TIMER) << "N = " << row.side;
        program_test::dispatch(*message);
        headless::advanceClockOnEveryRead(0);
        // The requests of that one tick; later ticks may follow in the log.
        for (int i = 0; i < 2; ++i) {
            if (const auto request = headless::takeMessage()) {
                program_test::dispatch(*request);
            }
        }
        const auto log = program_test::takeStatisticsLog();
        ASSERT_EQ(log.size(), 2u) << "N = " << row.side << ": " << program_test::describe(log);
        EXPECT_EQ(log[1], (StatRequest{STAT_ADVANCE_GENERATIONS, row.generations})) << "N = " << row.side;
        sendCommand(CMD_EDIT_MODE, 1);
        sendCommand(CMD_NORMAL_SPEED, 1);
        runUntilIdle();
    }
}

TEST_F(ProgramTest, SpeedLineFollowsTheKeys) {
    runUntilIdle();
    EXPECT_EQ(controlText(IDC_SPEED_TEXT), "Speed: normal");

    headless::pressKey(mainWindow, VK_SUBTRACT, false, true);
    runUntilIdle();
    EXPECT_EQ(controlText(IDC_SPEED_TEXT), "Speed: 1 per 2 ms");
    headless::pressKey(mainWindow, '0', false, true);
    runUntilIdle();
    EXPECT_EQ(controlText(IDC_SPEED_TEXT), "Speed: normal");
    EXPECT_EQ(controlText(IDC_RULE_TEXT), "Rule: B3/S23");
    EXPECT_EQ(controlText(IDC_NEIGHBORHOOD_TEXT), "Neighbours: Conway");
    EXPECT_EQ(controlText(IDC_BORDER_TEXT), "Border: Warp");
}

TEST_F(ProgramTest, StepNGenerationsComputesAndCountsThemAll) {
    place(BLINKER);
    headless::onNextModalDialog([](HWND dialog) {
        EXPECT_EQ(headless::focusedControl(dialog), IDC_STEP_COUNT) << "the field has the focus on open";
        EXPECT_TRUE(platform::controlTextEdited(dialog, IDC_STEP_COUNT, "250001"));
        platform::dialogKeyPressed(dialog, VK_RETURN);  // Enter presses Step from the field
    });
    headless::pressKey(mainWindow, 'G', false, true);
    runUntilIdle();
    for (int i = 0; i < 1000 && settings.generationCount != 250001u; ++i) {
        runFor(1);
    }
    EXPECT_EQ(settings.generationCount, 250001u);
    EXPECT_EQ(currentGrid[59][60], CELL_LIVE) << "an odd count leaves the blinker horizontal";
    EXPECT_EQ(settings.processMode, MODE_EDIT);
    sendCommand(CMD_UNDO, 1);
    runUntilIdle();
    EXPECT_EQ(settings.generationCount, 0u) << "the whole Step N is one undo step";
    EXPECT_EQ(currentGrid[60][59], CELL_LIVE);
}

// Step N on larger tori: a glider moves one cell diagonally every four
// generations, so after 4 N it stands where it began, having crossed both
// far edges; the count and the undo step are the whole Step N.
TEST_F(ProgramTest, StepNCarriesAGliderRoundLargerToriBackToItsPlace) {
    // 4 N generations of N x N cells each: sides that keep the test short.
    for (const int n : {121, 200}) {
        setUniverseSize(n);
        // Near the far corner, heading down and right.
        const Cells glider{{n - 2, n - 3}, {n - 1, n - 2}, {n - 3, n - 1}, {n - 2, n - 1}, {n - 1, n - 1}};
        place(glider);
        const std::string count = std::to_string(4 * n);
        headless::onNextModalDialog([&count](HWND dialog) {
            EXPECT_TRUE(platform::controlTextEdited(dialog, IDC_STEP_COUNT, count.c_str()));
            platform::dialogKeyPressed(dialog, VK_RETURN);
        });
        headless::pressKey(mainWindow, 'G', false, true);
        runUntilIdle();
        for (int i = 0; i < 1000 && settings.generationCount != static_cast<std::uint32_t>(4 * n); ++i) {
            runFor(1);
        }
        EXPECT_EQ(settings.generationCount, static_cast<std::uint32_t>(4 * n)) << "N = " << n;
        int live = 0;
        for (int x = 1; x <= n; ++x) {
            for (int y = 1; y <= n; ++y) {
                live += currentGrid[x][y] == CELL_LIVE ? 1 : 0;
            }
        }
        EXPECT_EQ(live, 5) << "N = " << n;
        for (auto [x, y] : glider) {
            EXPECT_EQ(currentGrid[x][y], CELL_LIVE) << "N = " << n << ", cell " << x << ", " << y;
        }
        sendCommand(CMD_UNDO, 1);
        runUntilIdle();
        EXPECT_EQ(settings.generationCount, 0u) << "N = " << n;
        sendCommand(CMD_CLEAR_COLONY, 1);
        runUntilIdle();
    }
}

// What the field takes: a count outside 1..1,000,000 or none at all is
// refused with a message, and the dialog stays with the field selected.
TEST_F(ProgramTest, StepNGenerationsFieldRefusesCountsOutOfRange) {
    struct Row {
        const char* typed;
        bool refused;
    };
    const Row rows[] = {{"", true}, {"0", true}, {"1000001", true}, {"1", false}, {"1000000", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        bool stayed = false;
        headless::onNextModalDialog([&](HWND dialog) {
            EXPECT_TRUE(platform::controlTextEdited(dialog, IDC_STEP_COUNT, row.typed));
            if (row.refused) {
                headless::answerNextMessageBox(IDOK);
            }
            platform::controlClicked(dialog, IDOK);
            stayed = IsWindow(dialog) && !dialog->dialogEnded;
            if (stayed) {
                const platform::ControlRecord& field = dialog->controls[static_cast<std::size_t>(dialog->focus)];
                EXPECT_EQ(field.id, IDC_STEP_COUNT);
                EXPECT_EQ(field.selectionStart, 0);
                EXPECT_EQ(field.selectionEnd, static_cast<int>(field.text.size()));
                platform::dialogKeyPressed(dialog, VK_ESCAPE);
            }
        });
        const std::size_t boxesBefore = headless::messageBoxCalls().size();
        sendCommand(CMD_STEP_GENERATIONS, 1);
        runUntilIdle();
        cancelStepGenerations();
        EXPECT_EQ(stayed, row.refused);
        ASSERT_EQ(headless::messageBoxCalls().size(), boxesBefore + (row.refused ? 1u : 0u));
        if (row.refused) {
            EXPECT_EQ(headless::messageBoxCalls().back().text, "Type a number of generations from 1 to 1,000,000.");
        }
    }
    headless::onNextModalDialog([](HWND dialog) {
        EXPECT_FALSE(platform::controlTextEdited(dialog, IDC_STEP_COUNT, "12a")) << "digits only";
        EXPECT_FALSE(platform::controlTextEdited(dialog, IDC_STEP_COUNT, "12345678")) << "seven digits at most";
        char shown[16] = {};
        GetDlgItemTextA(dialog, IDC_STEP_COUNT, shown, sizeof shown);
        EXPECT_STREQ(shown, "1000000") << "the last count chosen, kept";
        platform::dialogKeyPressed(dialog, VK_ESCAPE);
    });
    sendCommand(CMD_STEP_GENERATIONS, 1);
    runUntilIdle();
}

// At 120 x 120 and at 200 x 200, whose columns end in a part of a word: the
// model's torus is the universe's, so the glider's return and a blinker
// across the far corner come at that side's generations.
TEST_F(ProgramTest, StopWhenSettledEndsTheRunAtTheRepeatAndSaysWhy) {
    struct Row {
        const char* name;
        Cells cells;
        int speedUps;
    };
    sendCommand(CMD_STOP_WHEN_SETTLED, 1);
    EXPECT_TRUE(headless::menuItemChecked(mainWindow, CMD_STOP_WHEN_SETTLED));
    for (const int side : {120, 200}) {
        if (side != universeSize()) {
            setUniverseSize(side);
        }
        const int n = side;
        std::vector<Row> rows = {
            {"blinker", BLINKER, 0}, {"block", BLOCK, 0}, {"glider on the torus", GLIDER, 10},
            {"empty board", {}, 0}, {"blinker, fast", BLINKER, 4},
            {"blinker across the far corner", {{n, n}, {1, n}, {2, n}}, 0},
            {"block across the far corner", {{n, n}, {1, n}, {n, 1}, {1, 1}}, 0},
        };
        if (side == DEFAULT_UNIVERSE_SIZE) {
            rows.push_back({"R-pentomino", R_PENTOMINO, 10});
        }
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.name << " at side " << side);
            sendCommand(CMD_NORMAL_SPEED, 1);
            sendCommand(CMD_CLEAR_COLONY, 1);
            runUntilIdle();
            settings.showDeadCells = 0;  // the model knows live and empty only; dead cells would not change the verdict
            for (auto [x, y] : row.cells) {
                setCellLive(x, y);
            }
            for (int i = 0; i < row.speedUps; ++i) {
                sendCommand(CMD_FASTER, 1);
            }
            const auto [generation, period] = row.cells.empty() ? std::pair{0, 0} : modelSettle(row.cells);
            sendCommand(CMD_RUN_MODE, 1);
            for (int i = 0; i < 5000 && settings.processMode == MODE_RUN; ++i) {
                runFor(1);
            }
            EXPECT_EQ(settings.processMode, MODE_EDIT);
            EXPECT_EQ(settings.generationCount, static_cast<std::uint32_t>(generation));
            EXPECT_EQ(controlText(IDC_SETTLED_TEXT),
                      period == 0 ? std::string("Died out") : "Settled: period " + std::to_string(period));
            settings.showDeadCells = 1;
        }
    }
    sendCommand(CMD_SHIFT_UP, 1);
    runUntilIdle();
    EXPECT_EQ(controlText(IDC_SETTLED_TEXT), "") << "the next change takes the reason away";
}

// A colony that changes every word of its plane each generation: at 1000 x
// 1000 the budget holds fewer changes than a window of generations, and the
// check looks over the ones it holds, exactly to its oldest.
TEST_F(ProgramTest, SettledCheckOfALargeChangingColonyLooksAsFarBackAsItsBudget) {
    setUniverseSize(1000);
    forgetSettledStates();
    const auto soup = [](int seed) {
        std::mt19937 cells(static_cast<std::mt19937::result_type>(seed));
        for (int x = 1; x <= universeSize(); ++x) {
            for (int y = 1; y <= universeSize(); ++y) {
                currentGrid[x][y] = (cells() & 1) != 0 ? CELL_LIVE : CELL_EMPTY;
            }
        }
    };
    constexpr int STATES = 300;
    for (int t = 0; t < STATES; ++t) {
        soup(t);
        ASSERT_EQ(checkSettled(), NOT_SETTLED) << "state " << t;
    }
    const std::int64_t looked = settleStatesLookedAt();
    const std::int64_t planeBytes = 1000 * 16 * 8;
    EXPECT_LT(looked, STATES) << "the budget is below " << STATES << " changes of a soup";
    EXPECT_GE(looked, static_cast<std::int64_t>(SETTLE_BUDGET_BYTES) / planeBytes - 2);
    struct Row {
        const char* name;
        int state;
        int verdict;
    };
    const Row rows[] = {
        {"the newest", STATES - 1, 1},
        {"one of the middle", STATES - 37, 37},
        {"the oldest looked at", STATES - static_cast<int>(looked), static_cast<int>(looked)},
        {"one older than the oldest looked at", STATES - static_cast<int>(looked) - 1, NOT_SETTLED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        soup(row.state);
        EXPECT_EQ(checkSettled(), row.verdict);
        if (row.verdict == NOT_SETTLED) {
            break;  // remembered now: the rows after it would count from it
        }
    }
}

TEST_F(ProgramTest, SettledCheckIsOffByDefault) {
    EXPECT_FALSE(headless::menuItemChecked(mainWindow, CMD_STOP_WHEN_SETTLED));
    place(BLOCK);
    sendCommand(CMD_RUN_MODE, 1);
    runFor(5);
    EXPECT_EQ(settings.processMode, MODE_RUN);
    EXPECT_EQ(settings.generationCount, 5u);
}
