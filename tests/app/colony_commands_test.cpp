// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit menu's moves and clearing, and Show Dead Cells, through the keys.

#include <cstring>

#include <functional>
#include <vector>

#include "storage/colony_memory.h"
#include "tests/app/program_fixture.h"
#include "tests/app/storage_fixture.h"

using program_test::cellPixel;
using program_test::ProgramTest;
using program_test::runUntilIdle;
using program_test::sendCommand;
using program_test::StatRequest;
using program_test::WHITE;
using program_test::RED;
using program_test::GREY;

namespace {

using StorageCommands = storage_test::StorageTest;

void press(WORD key, bool shift = false, bool control = false, bool alt = false) {
    headless::pressKey(mainWindow, key, shift, control, alt);
    runUntilIdle();
}

int cellsIn(CellState state) {
    int count = 0;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            count += currentGrid[x][y] == state;
        }
    }
    return count;
}

struct MoveRow {
    const char* name;
    WORD key;  // with Ctrl
    int liveX, liveY;  // where the live cell from (3, 1) goes
    int deadX, deadY;  // where the dead cell from (7, 2) goes
};

}  // namespace

TEST_F(ProgramTest, MovesGoThroughTheirKeysAndShiftsWrapUnderBlank) {
    constexpr MoveRow rows[] = {
        {"shift up", VK_UP, 3, 120, 7, 1},          {"shift down", VK_DOWN, 3, 2, 7, 3},
        {"shift left", VK_LEFT, 2, 1, 6, 2},        {"shift right", VK_RIGHT, 4, 1, 8, 2},
        {"flip vertically", VK_END, 3, 120, 7, 119}, {"flip horizontally", VK_NEXT, 118, 1, 114, 2},
        {"rotate ccw", VK_HOME, 1, 118, 2, 114},    {"rotate cw", VK_PRIOR, 120, 3, 119, 7},
    };
    settings.borderMode = BORDER_BLANK;
    for (const MoveRow& row : rows) {
        sendCommand(CMD_CLEAR_COLONY);
        putLiveCell(3, 1);
        putDeadCell(7, 2);
        runUntilIdle();
        program_test::takeStatisticsLog();

        press(row.key, false, true);
        EXPECT_EQ(currentGrid[row.liveX][row.liveY], CELL_LIVE) << row.name;
        EXPECT_EQ(currentGrid[row.deadX][row.deadY], CELL_DEAD) << row.name;
        EXPECT_EQ(cellsIn(CELL_LIVE), 1) << row.name;
        EXPECT_EQ(cellsIn(CELL_DEAD), 1) << row.name;
        EXPECT_EQ(cellPixel(row.liveX, row.liveY), RED) << row.name;
        EXPECT_EQ(cellPixel(row.deadX, row.deadY), GREY) << row.name;
        EXPECT_EQ(cellPixel(3, 1), currentGrid[3][1] == CELL_LIVE ? RED : WHITE) << row.name;
        EXPECT_STATISTICS(row.name, StatRequest{STAT_REFRESH_POPULATION, 0});
        EXPECT_EQ(settings.borderMode, BORDER_BLANK);
    }
}

TEST_F(ProgramTest, MoveInRunModeKeepsTheRunAndTheCount) {
    putLiveCell(5, 5);
    sendCommand(CMD_RUN_MODE);
    runUntilIdle();
    program_test::takeStatisticsLog();
    sendCommand(CMD_SHIFT_RIGHT, 1);
    runUntilIdle();
    EXPECT_EQ(settings.processMode, MODE_RUN);
    EXPECT_STATISTICS("shift while running", StatRequest{STAT_REFRESH_POPULATION, 0});
}

TEST_F(ProgramTest, ClearColonyInRunModeCommitsStopsAndResetsTheCount) {
    putLiveCell(5, 5);
    putLiveCell(6, 5);
    putLiveCell(7, 5);
    sendCommand(CMD_RUN_MODE);
    headless::advanceClock(1);
    runUntilIdle();
    ASSERT_EQ(settings.generationCount, 1u);
    program_test::takeStatisticsLog();

    press(VK_DELETE, false, true);
    EXPECT_EQ(cellsIn(CELL_EMPTY), universeSize() * universeSize());
    EXPECT_EQ(cellPixel(6, 5), WHITE);
    EXPECT_EQ(cellPixel(5, 5), WHITE) << "dead cells go too";
    EXPECT_EQ(settings.processMode, MODE_EDIT);
    EXPECT_TRUE(headless::menuItemChecked(mainWindow, CMD_EDIT_MODE));
    EXPECT_STATISTICS("Ctrl+Del while running", StatRequest{STAT_REFRESH_POPULATION, 0},
                      StatRequest{STAT_REFRESH_MODE, 0}, StatRequest{IDC_RESET_GENERATION, 0},
                      StatRequest{STAT_ADD_GENERATIONS, -1});
    EXPECT_EQ(settings.generationCount, 0u);
}

TEST_F(ProgramTest, ClearDeadCellsLeavesLiveCellsModeAndCount) {
    putLiveCell(5, 5);
    putDeadCell(6, 5);
    putDeadCell(120, 120);
    sendCommand(CMD_RUN_MODE);
    runUntilIdle();
    program_test::takeStatisticsLog();
    press(VK_DELETE);
    EXPECT_EQ(cellsIn(CELL_DEAD), 0);
    EXPECT_EQ(currentGrid[5][5], CELL_LIVE);
    EXPECT_EQ(cellPixel(6, 5), WHITE);
    EXPECT_EQ(settings.processMode, MODE_RUN);
    EXPECT_STATISTICS("Del", StatRequest{STAT_REFRESH_POPULATION, 0});
}

TEST_F(ProgramTest, ShowDeadCellsOffClearsThemAndOnBringsNoneBack) {
    putDeadCell(8, 8);
    putLiveCell(9, 9);
    runUntilIdle();
    program_test::takeStatisticsLog();
    press(VK_F11);
    EXPECT_EQ(settings.showDeadCells, 0);
    EXPECT_EQ(currentGrid[8][8], CELL_EMPTY);
    EXPECT_EQ(cellPixel(8, 8), WHITE);
    EXPECT_EQ(currentGrid[9][9], CELL_LIVE);
    EXPECT_STATISTICS("F11 off", StatRequest{STAT_REFRESH_POPULATION, 0});

    press(VK_F11);
    EXPECT_EQ(settings.showDeadCells, 1);
    EXPECT_EQ(currentGrid[8][8], CELL_EMPTY);
    EXPECT_STATISTICS("F11 on", );
}

// Every handler that goes on to another command hands on the high word and
// lParam it was given; only the save offered at closing starts afresh.
TEST_F(StorageCommands, HandlersPassOnTheHighWordAndLParamTheyReceived) {
    using storage_test::SentCommand;
    constexpr WPARAM HIGH = 1;
    constexpr LPARAM PARAM = 77;
    const SentCommand editMode{CMD_EDIT_MODE, HIGH, PARAM};
    struct Row {
        const char* name;
        std::function<void()> prepare;  // board, settings and scripted answers
        std::function<void(WPARAM, LPARAM)> handler;
        std::vector<SentCommand> sent;
    };
    const auto changedBoard = [] { putLiveCell(9, 9); };
    const Row rows[] = {
        {"Clear Colony", [] {}, clearColony, {editMode}},
        {"Show Dead Cells off", [] { settings.showDeadCells = 1; }, switchShowDeadCells,
         {{CMD_CLEAR_DEAD_CELLS, HIGH, PARAM}}},
        {"Show Dead Cells on", [] { settings.showDeadCells = 0; }, switchShowDeadCells, {}},
        {"Next Generation", [] {}, nextGeneration, {editMode}},
        {"Restore", [] {}, restoreColonyBeforeRun, {editMode}},
        {"Push", [] {}, pushColony, {}},
        {"Pop", [] {}, popColony, {editMode}},
        {"Paste", [] {}, pasteColony, {editMode}},
        {"Exchange", [] {}, exchangeColony, {editMode}},
        {"Open, dialog cancelled", [] { headless::answerNextFileDialog(std::nullopt); }, openColonyFile, {editMode}},
        {"Open, changed, Yes",
         [&] {
             changedBoard();
             headless::answerNextMessageBox(IDYES);
             headless::answerNextFileDialog(std::nullopt);
         },
         openColonyFile,
         {{CMD_SAVE, HIGH, PARAM}, editMode}},
        {"Save while untitled", [] {}, saveColonyFile, {{CMD_SAVE_AS, HIGH, PARAM}}},
        {"Save As, named", [&] { headless::answerNextFileDialog(folder.file("named.lif")); }, saveColonyFileAs,
         {{CMD_SAVE, HIGH, PARAM}}},
        {"closing, changed, Yes",
         [&] {
             changedBoard();
             headless::answerNextMessageBox(IDYES);
         },
         [](WPARAM, LPARAM) { closeMainWindow(mainWindow); },
         {{CMD_SAVE, INTERNAL_NOTIFY, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        row.prepare();
        const auto sent = storage_test::commandsSentBy([&] { row.handler(MAKEWPARAM(0, HIGH), PARAM); });
        EXPECT_EQ(sent, row.sent);
    }
}
