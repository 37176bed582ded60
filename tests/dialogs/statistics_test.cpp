// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Statistics window: its requests, what its fields show, its buttons and
// its life cycle, on the whole program with the start-up queue handled.

#include "tests/dialogs/dialog_driver.h"

using dialog_test::click;
using dialog_test::itemText;
using program_test::ProgramTest;
using program_test::runUntilIdle;
using program_test::sendCommand;
using program_test::StatRequest;

namespace {

std::string field(int id) { return itemText(statisticsWindow, id); }

void post(WORD request, LPARAM lParam = 0) {
    PostMessageA(statisticsWindow, WM_COMMAND, MAKEWPARAM(request, INTERNAL_NOTIFY), lParam);
}

void stepGenerations(int count) {
    for (int i = 0; i < count; ++i) {
        sendCommand(CMD_NEXT_GENERATION);
    }
    runUntilIdle();
}

class StatisticsTest : public ProgramTest {};

}  // namespace

TEST_F(StatisticsTest, StartUpShowsGenerationZeroEditModeAndEmptyCursor) {
    EXPECT_EQ(settings.statisticsOpen, 1);
    EXPECT_EQ(field(IDC_GENERATION), "0");
    EXPECT_EQ(field(IDC_POPULATION), "0");
    EXPECT_EQ(field(IDC_DENSITY), "0");
    EXPECT_EQ(field(IDC_MODE_TEXT), "Edit Mode");
    EXPECT_EQ(field(IDC_MODE_BUTTON), "Run Mode");
    EXPECT_EQ(field(IDC_CURSOR_X), "");
    EXPECT_EQ(field(IDC_CURSOR_Y), "");
}

TEST_F(StatisticsTest, GenerationCountArithmetic) {
    const struct {
        std::uint32_t start;
        LPARAM delta;
        const char* shown;
    } rows[] = {
        {0, 1, "1"},
        {999998, 1, "999999"},
        {999999, 1, "0"},
        {7, -7, "0"},
        {2, -5, "0"},  // below zero reads as a huge unsigned value
        {0, 1000000, "0"},
        {10, 999989, "999999"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start);
        settings.generationCount = row.start;
        post(STAT_ADD_GENERATIONS, row.delta);
        runUntilIdle();
        EXPECT_EQ(field(IDC_GENERATION), row.shown) << "delta " << row.delta;
        EXPECT_EQ(std::to_string(settings.generationCount), row.shown);
    }
}

TEST_F(StatisticsTest, StepAt999999WrapsToZero) {
    settings.generationCount = 999999;
    stepGenerations(1);
    EXPECT_EQ(field(IDC_GENERATION), "0");
}

TEST_F(StatisticsTest, PopulationCountsLiveInteriorCellsOnly) {
    const struct {
        int live;
        const char* density;
    } rows[] = {{143, "0"}, {144, "1"}, {7200, "50"}, {14400, "100"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.live);
        for (int i = 0; i < universeSize() * universeSize(); ++i) {
            currentGrid[i / universeSize() + 1][i % universeSize() + 1] = i < row.live ? CELL_LIVE : CELL_DEAD;
        }
        // The border ring is live after the reset: it must not be counted.
        currentGrid[0][5] = CELL_LIVE;
        currentGrid[121][121] = CELL_LIVE;
        post(STAT_REFRESH_POPULATION);
        runUntilIdle();
        EXPECT_EQ(field(IDC_POPULATION), std::to_string(row.live));
        EXPECT_EQ(field(IDC_DENSITY), row.density);
    }
    // The last rows of every column, where a column's count ends, and a
    // byte that is no cell state.
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            currentGrid[x][y] = y >= 105 ? CELL_LIVE : y == 1 ? static_cast<CellState>(0x80) : CELL_EMPTY;
        }
    }
    post(STAT_REFRESH_POPULATION);
    runUntilIdle();
    EXPECT_EQ(field(IDC_POPULATION), std::to_string(16 * universeSize()));
}

// Density over N x N, rounded down, and the ring at N + 1 not counted: one
// percent is 146.41 cells at 121, 400 at 200, 167,772.16 at 4096.
TEST_F(StatisticsTest, PopulationAndDensityOfLargerUniverses) {
    const struct {
        int side;
        int live;
        const char* density;
    } rows[] = {
        {121, 146, "0"},      {121, 147, "1"},          {121, 14641, "100"},    {200, 399, "0"},
        {200, 400, "1"},      {200, 39999, "99"},       {1000, 500000, "50"},   {4096, 167772, "0"},
        {4096, 167773, "1"},  {4096, 16777215, "99"},   {4096, 16777216, "100"},
    };
    for (const auto& row : rows) {
        if (universeSize() != row.side) {
            setUniverseSize(row.side);
        }
        const int n = row.side;
        for (int x = 1; x <= n; ++x) {
            for (int y = 1; y <= n; ++y) {
                currentGrid[x][y] = (x - 1) * n + (y - 1) < row.live ? CELL_LIVE : CELL_DEAD;
            }
        }
        currentGrid[0][5] = CELL_LIVE;
        currentGrid[n + 1][n + 1] = CELL_LIVE;
        post(STAT_REFRESH_POPULATION);
        runUntilIdle();
        EXPECT_EQ(field(IDC_POPULATION), std::to_string(row.live)) << "N = " << n;
        EXPECT_EQ(field(IDC_DENSITY), row.density) << "N = " << n << ", " << row.live << " live";
    }
}

TEST_F(StatisticsTest, CursorFieldsShowUnsignedWords) {
    post(STAT_CURSOR_POSITION, MAKELPARAM(7, 120));
    runUntilIdle();
    EXPECT_EQ(field(IDC_CURSOR_X), "7");
    EXPECT_EQ(field(IDC_CURSOR_Y), "120");
    post(STAT_CURSOR_POSITION, MAKELPARAM(0xFFFF, 0));
    runUntilIdle();
    EXPECT_EQ(field(IDC_CURSOR_X), "65535");
    EXPECT_EQ(field(IDC_CURSOR_Y), "0");
}

TEST_F(StatisticsTest, ResetInEditModePostsMinusTheCountOnly) {
    stepGenerations(3);
    EXPECT_EQ(field(IDC_GENERATION), "3");
    program_test::takeStatisticsLog();
    click(statisticsWindow, IDC_RESET_GENERATION);
    runUntilIdle();
    EXPECT_STATISTICS("Reset Generation in edit mode", {STAT_ADD_GENERATIONS, -3});
    EXPECT_EQ(field(IDC_GENERATION), "0");
}

TEST_F(StatisticsTest, ResetInRunModeStopsTheRun) {
    stepGenerations(2);
    sendCommand(CMD_RUN_MODE);
    runUntilIdle();
    program_test::takeStatisticsLog();
    click(statisticsWindow, IDC_RESET_GENERATION);
    EXPECT_EQ(settings.processMode, MODE_EDIT) << "the edit-mode command is sent, not posted";
    runUntilIdle();
    EXPECT_STATISTICS("Reset Generation in run mode", {STAT_ADD_GENERATIONS, -2}, {STAT_REFRESH_MODE, 0});
    EXPECT_EQ(field(IDC_GENERATION), "0");
    EXPECT_EQ(field(IDC_MODE_TEXT), "Edit Mode");
    EXPECT_EQ(field(IDC_MODE_BUTTON), "Run Mode");
}

TEST_F(StatisticsTest, ModeButtonTwiceStartsAndStopsARun) {
    click(statisticsWindow, IDC_MODE_BUTTON);
    EXPECT_EQ(settings.processMode, MODE_RUN);
    runUntilIdle();
    EXPECT_EQ(field(IDC_MODE_TEXT), "Run Mode");
    EXPECT_EQ(field(IDC_MODE_BUTTON), "Edit Mode");
    click(statisticsWindow, IDC_MODE_BUTTON);
    EXPECT_EQ(settings.processMode, MODE_EDIT);
    runUntilIdle();
    EXPECT_STATISTICS("mode button twice", {STAT_REFRESH_MODE, 0}, {STAT_REFRESH_MODE, 0});
    EXPECT_EQ(field(IDC_MODE_TEXT), "Edit Mode");
    EXPECT_EQ(field(IDC_MODE_BUTTON), "Run Mode");
}

TEST_F(StatisticsTest, NextGenerationInRunModeStepsOnceAndEndsTheRun) {
    putLiveCell(10, 10);
    putLiveCell(11, 10);
    putLiveCell(12, 10);
    sendCommand(CMD_RUN_MODE);
    runUntilIdle();
    program_test::takeStatisticsLog();
    click(statisticsWindow, CMD_NEXT_GENERATION);
    EXPECT_EQ(currentGrid[11][9], CELL_EMPTY) << "the step is posted to the owner, not run inside the click";
    runUntilIdle();
    EXPECT_STATISTICS("Next Generation in run mode", {STAT_REFRESH_POPULATION, 0}, {STAT_ADD_GENERATIONS, 1},
                      {STAT_REFRESH_MODE, 0});
    EXPECT_EQ(currentGrid[11][9], CELL_LIVE) << "the blinker turned";
    EXPECT_EQ(settings.processMode, MODE_EDIT);
    EXPECT_EQ(field(IDC_GENERATION), "1");
    EXPECT_EQ(field(IDC_POPULATION), "3");
}

TEST_F(StatisticsTest, OpeningTwiceChangesNothing) {
    HWND first = statisticsWindow;
    stepGenerations(4);
    program_test::takeStatisticsLog();
    sendCommand(CMD_STATISTICS);
    runUntilIdle();
    EXPECT_STATISTICS("second CMD_STATISTICS");
    EXPECT_EQ(statisticsWindow, first);
    EXPECT_EQ(field(IDC_GENERATION), "4");
}

TEST_F(StatisticsTest, CloseThenF10ShowsGenerationZero) {
    for (auto how : {dialog_test::Close::OkButton, dialog_test::Close::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(how));
        stepGenerations(5);
        const std::uint32_t countAtClose = settings.generationCount;
        HWND closed = statisticsWindow;
        dialog_test::close(statisticsWindow, how);
        runUntilIdle();
        EXPECT_EQ(settings.statisticsOpen, 0);
        EXPECT_FALSE(IsWindow(closed));
        program_test::takeStatisticsLog();

        stepGenerations(3);
        EXPECT_EQ(settings.generationCount, countAtClose) << "nothing is counted while closed";

        headless::pressKey(mainWindow, VK_F10);
        runUntilIdle();
        EXPECT_EQ(settings.statisticsOpen, 1);
        EXPECT_STATISTICS("F10 after Close", {STAT_REFRESH_POPULATION, 0},
                          {STAT_ADD_GENERATIONS, -static_cast<LPARAM>(countAtClose)}, {STAT_REFRESH_MODE, 0});
        EXPECT_EQ(field(IDC_GENERATION), "0");
        EXPECT_EQ(field(IDC_MODE_TEXT), "Edit Mode");
    }
}

TEST_F(StatisticsTest, RequestsQueuedBeforeCloseAreDroppedWithTheWindow) {
    post(STAT_ADD_GENERATIONS, 5);
    click(statisticsWindow, IDOK);
    runUntilIdle();
    EXPECT_EQ(settings.generationCount, 0u);
}

namespace {

RECT clientOnScreen(HWND window) {
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    RECT client{};
    GetClientRect(window, &client);
    return RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
}

std::tuple<LONG, LONG, LONG, LONG> asTuple(const RECT& rect) {
    return std::make_tuple(rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace

// 81 x 180 units of client (142 x 338 pixels at 7 x 15 base units); Statistics
// Details makes it 342 units tall (641 pixels) and back, the top edge and the
// fields staying where they were, also for a window opened while it is on.
TEST_F(StatisticsTest, TheWindowIsItsTemplateAndDetailsGrowItAndShrinkItBack) {
    const RECT start = clientOnScreen(statisticsWindow);
    EXPECT_EQ(asTuple(start), std::make_tuple(start.left, start.top, start.left + 142, start.top + 338));
    EXPECT_FALSE(headless::menuItemChecked(mainWindow, CMD_STATISTICS_DETAILS));
    const auto closeButton = [] {
        for (const auto& control : statisticsWindow->controls) {
            if (control.id == IDOK) {
                return control.rect;
            }
        }
        return RECT{};
    };
    const RECT closeAtStart = closeButton();

    sendCommand(CMD_STATISTICS_DETAILS);
    runUntilIdle();
    EXPECT_TRUE(headless::menuItemChecked(mainWindow, CMD_STATISTICS_DETAILS));
    EXPECT_EQ(asTuple(clientOnScreen(statisticsWindow)),
              std::make_tuple(start.left, start.top, start.left + 142, start.top + 641));
    EXPECT_EQ(asTuple(closeButton()), asTuple(closeAtStart));

    sendCommand(CMD_STATISTICS_DETAILS);
    runUntilIdle();
    EXPECT_FALSE(headless::menuItemChecked(mainWindow, CMD_STATISTICS_DETAILS));
    EXPECT_EQ(asTuple(clientOnScreen(statisticsWindow)), asTuple(start));

    sendCommand(CMD_STATISTICS_DETAILS);
    click(statisticsWindow, IDOK);
    runUntilIdle();
    sendCommand(CMD_STATISTICS);
    runUntilIdle();
    EXPECT_EQ(asTuple(clientOnScreen(statisticsWindow)),
              std::make_tuple(start.left, start.top, start.left + 142, start.top + 641))
        << "opened with the details on";
}

// The Run lines show the rule in force as soon as it changes, not at the next step.
TEST_F(StatisticsTest, RunLinesShowTheRuleInForceAtOnce) {
    runUntilIdle();
    EXPECT_EQ(field(IDC_BORDER_TEXT), "Border: Warp");
    dialog_test::runDialog(CMD_RULES, [](HWND dialog) {
        click(dialog, IDC_BORDER_REFLECT_ODD);
        click(dialog, IDC_NEIGHBORHOOD_CONWAY + 1);
        click(dialog, IDOK);
    });
    runUntilIdle();
    EXPECT_EQ(field(IDC_BORDER_TEXT), "Border: Reflect Odd");
    EXPECT_EQ(field(IDC_NEIGHBORHOOD_TEXT), "Neighbours: von Neumann");

    // An undo shows the rule it brings back.
    dialog_test::runDialog(CMD_RULES, [](HWND dialog) {
        click(dialog, IDC_BORDER_WARP + 1);  // Blank
        click(dialog, IDOK);
    });
    runUntilIdle();
    EXPECT_EQ(field(IDC_BORDER_TEXT), "Border: Blank");
    sendCommand(CMD_UNDO);
    runUntilIdle();
    EXPECT_EQ(settings.borderMode, BORDER_REFLECT_ODD);
    EXPECT_EQ(field(IDC_BORDER_TEXT), "Border: Reflect Odd");
}
