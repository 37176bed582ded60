// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Editing with the mouse buttons, drags, the pointer keys and Z, X, C.

#include <string>

#include "tests/app/program_fixture.h"

using program_test::cellPixel;
using program_test::pointAtCell;
using program_test::pointAtClientPixel;
using program_test::ProgramTest;
using program_test::runUntilIdle;
using program_test::sendCommand;
using program_test::StatRequest;
using program_test::WHITE;
using program_test::RED;

namespace {

// A button press over cell (column, row), as the presenter delivers it.
void click(UINT message, int column, int row) {
    pointAtCell(column, row);
    headless::mouseMessage(mainWindow, message, 0, (column - 1) * CELL_PITCH + 2, (row - 1) * CELL_PITCH + 2);
    runUntilIdle();
}

// A move to client pixel (x, y) with `buttons` held.
void moveTo(WPARAM buttons, int x, int y) {
    pointAtClientPixel(x, y);
    headless::mouseMessage(mainWindow, WM_MOUSEMOVE, buttons, x, y);
    runUntilIdle();
}

StatRequest cursorAt(WORD column, WORD row) { return {STAT_CURSOR_POSITION, MAKELPARAM(column, row)}; }

}  // namespace

TEST_F(ProgramTest, ButtonsPlaceEraseAndToggleTheCellUnderThePointer) {
    click(WM_LBUTTONDOWN, 4, 9);
    EXPECT_EQ(currentGrid[4][9], CELL_LIVE);
    EXPECT_EQ(cellPixel(4, 9), RED);
    EXPECT_STATISTICS("left press", StatRequest{STAT_REFRESH_POPULATION, 0});

    click(WM_RBUTTONDOWN, 4, 9);
    EXPECT_EQ(currentGrid[4][9], CELL_EMPTY);
    EXPECT_EQ(cellPixel(4, 9), WHITE);

    click(WM_MBUTTONDOWN, 120, 120);
    EXPECT_EQ(currentGrid[120][120], CELL_LIVE);
    click(WM_MBUTTONDOWN, 120, 120);
    EXPECT_EQ(currentGrid[120][120], CELL_EMPTY);

    putDeadCell(7, 7);
    click(WM_MBUTTONDOWN, 7, 7);
    EXPECT_EQ(currentGrid[7][7], CELL_LIVE) << "toggling a dead cell makes it live";
    putDeadCell(8, 8);
    click(WM_RBUTTONDOWN, 8, 8);
    EXPECT_EQ(currentGrid[8][8], CELL_EMPTY) << "erasing a dead cell empties it";

    // The actions of the settings at the moment of the press.
    settings.leftButtonAction = ACTION_TOGGLE_CELL;
    click(WM_LBUTTONDOWN, 7, 7);
    EXPECT_EQ(currentGrid[7][7], CELL_EMPTY);
}

TEST_F(ProgramTest, PointerPixelMapsToTheCellOnItsLeftAndAbove) {
    struct Row {
        int x, y;
        int column, row;
    };
    constexpr Row rows[] = {{0, 0, 1, 1}, {4, 4, 1, 1}, {5, 5, 1, 1}, {6, 6, 2, 2}, {11, 17, 2, 3}, {718, 718, 120, 120}};
    for (const Row& row : rows) {
        sendCommand(CMD_CLEAR_COLONY);
        pointAtClientPixel(row.x, row.y);
        headless::mouseMessage(mainWindow, WM_LBUTTONDOWN, 0, row.x, row.y);
        runUntilIdle();
        EXPECT_EQ(currentGrid[row.column][row.row], CELL_LIVE) << "pixel " << row.x << ", " << row.y;
    }
}

TEST_F(ProgramTest, PointerOutsideTheUniverseChangesNoCellButStillRefreshes) {
    // Left of and above the board (on the frame), and past the window.
    const POINT outside[] = {{0, 0}, {-50, 200}, {2000, 300}, {300, 2000}, {-1, -1}};
    for (POINT point : outside) {
        for (int k = 0; k < gridSize(); ++k) {
            currentGrid[0][k] = currentGrid[k][0] = currentGrid[121][k] = currentGrid[k][121] = CELL_DEAD;
        }
        headless::setCursor(point);
        sendCommand(CMD_KEY_PLACE, 1);
        runUntilIdle();
        int live = 0;
        for (int x = 0; x < gridSize(); ++x) {
            for (int y = 0; y < gridSize(); ++y) {
                live += currentGrid[x][y] == CELL_LIVE;
            }
        }
        EXPECT_EQ(live, 0) << "pointer " << point.x << ", " << point.y;
        EXPECT_STATISTICS("Z off the board", StatRequest{STAT_REFRESH_POPULATION, 0});
    }
}

TEST_F(ProgramTest, DragInEditModePostsRefreshThenPositionAndLeftWins) {
    moveTo(MK_LBUTTON, 6, 0);
    moveTo(MK_LBUTTON | MK_RBUTTON, 12, 0);
    EXPECT_EQ(currentGrid[2][1], CELL_LIVE);
    EXPECT_EQ(currentGrid[3][1], CELL_LIVE) << "left before right";
    EXPECT_STATISTICS("drag", StatRequest{STAT_REFRESH_POPULATION, 0}, cursorAt(2, 1),
                      StatRequest{STAT_REFRESH_POPULATION, 0}, cursorAt(3, 1));

    putLiveCell(4, 1);
    moveTo(MK_MBUTTON | MK_RBUTTON, 18, 0);
    EXPECT_EQ(currentGrid[4][1], CELL_EMPTY) << "middle (toggle) before right (erase)";
    moveTo(MK_RBUTTON, 6, 0);
    EXPECT_EQ(currentGrid[2][1], CELL_EMPTY);
    program_test::takeStatisticsLog();

    moveTo(0, 5, 5);
    EXPECT_STATISTICS("move without a button", cursorAt(1, 1));
    moveTo(0, 6, 6);
    EXPECT_STATISTICS("move without a button", cursorAt(2, 2));
}

TEST_F(ProgramTest, RunModeRefusesEditingButReportsThePointer) {
    sendCommand(CMD_RUN_MODE);
    runUntilIdle();
    program_test::takeStatisticsLog();
    click(WM_LBUTTONDOWN, 3, 3);
    moveTo(MK_LBUTTON, 20, 20);
    for (WORD key : {WORD{'Z'}, WORD{'X'}, WORD{'C'}}) {
        pointAtCell(3, 3);
        headless::pressKey(mainWindow, key);
        runUntilIdle();
    }
    EXPECT_EQ(currentGrid[3][3], CELL_EMPTY);
    EXPECT_EQ(currentGrid[4][4], CELL_EMPTY);
    EXPECT_STATISTICS("editing while running", cursorAt(4, 4));
}

TEST_F(ProgramTest, PointerKeysMoveBySixPixelsInEitherMode) {
    struct Row {
        WORD key;
        int dx, dy;
    };
    constexpr Row rows[] = {
        {VK_END, -6, 6},  {VK_DOWN, 0, 6}, {VK_NEXT, 6, 6},   {VK_LEFT, -6, 0},
        {VK_RIGHT, 6, 0}, {VK_HOME, -6, -6}, {VK_UP, 0, -6}, {VK_PRIOR, 6, -6},
    };
    for (bool running : {false, true}) {
        sendCommand(running ? CMD_RUN_MODE : CMD_EDIT_MODE);
        for (const Row& row : rows) {
            headless::setCursor({300, 300});
            headless::pressKey(mainWindow, row.key);
            runUntilIdle();
            const POINT now = headless::cursor();
            EXPECT_EQ(now.x, 300 + row.dx) << "key " << row.key << " running " << running;
            EXPECT_EQ(now.y, 300 + row.dy) << "key " << row.key << " running " << running;
        }
    }
    EXPECT_STATISTICS("pointer keys post nothing themselves", StatRequest{STAT_REFRESH_MODE, 0});
}

TEST_F(ProgramTest, KeysZXAndCEditTheCellUnderThePointer) {
    pointAtCell(50, 60);
    headless::pressKey(mainWindow, 'Z');
    runUntilIdle();
    EXPECT_EQ(currentGrid[50][60], CELL_LIVE);
    EXPECT_EQ(cellPixel(50, 60), RED);
    headless::pressKey(mainWindow, 'Z');
    runUntilIdle();
    EXPECT_EQ(currentGrid[50][60], CELL_LIVE) << "placing on a live cell keeps it live";
    headless::pressKey(mainWindow, 'X');
    runUntilIdle();
    EXPECT_EQ(currentGrid[50][60], CELL_EMPTY);
    headless::pressKey(mainWindow, 'C');
    runUntilIdle();
    EXPECT_EQ(currentGrid[50][60], CELL_LIVE);
    headless::pressKey(mainWindow, 'C');
    runUntilIdle();
    EXPECT_EQ(currentGrid[50][60], CELL_EMPTY);
    // Keyboard editing alone: move right one cell and place.
    headless::pressKey(mainWindow, VK_RIGHT);
    headless::pressKey(mainWindow, 'Z');
    runUntilIdle();
    EXPECT_EQ(currentGrid[51][60], CELL_LIVE);
    EXPECT_STATISTICS("five keys and a move", StatRequest{STAT_REFRESH_POPULATION, 0},
                      StatRequest{STAT_REFRESH_POPULATION, 0}, StatRequest{STAT_REFRESH_POPULATION, 0},
                      StatRequest{STAT_REFRESH_POPULATION, 0}, StatRequest{STAT_REFRESH_POPULATION, 0},
                      StatRequest{STAT_REFRESH_POPULATION, 0});
}

// Assistive tools read the board's name, its size and the cell under the
// pointer (counted from 1, as the Statistics window counts it), and hear of
// each new cell once.
TEST_F(ProgramTest, TheBoardTellsAssistiveToolsTheCellUnderThePointer) {
    EXPECT_EQ(platform::accessibleText(mainWindow, PROPID_ACC_NAME), "Colony board");
    EXPECT_EQ(platform::accessibleText(mainWindow, PROPID_ACC_DESCRIPTION), "The universe, 120 x 120 cells.");
    const std::size_t before = headless::accessibleEvents().size();
    const struct {
        int x, y;
        const char* description;
    } moves[] = {
        {3 * CELL_PITCH + 2, 8 * CELL_PITCH + 2, "The universe, 120 x 120 cells. The pointer is on column 4, row 9."},
        {3 * CELL_PITCH + 4, 8 * CELL_PITCH + 0, "The universe, 120 x 120 cells. The pointer is on column 4, row 9."},
        {0, 119 * CELL_PITCH + 4, "The universe, 120 x 120 cells. The pointer is on column 1, row 120."},
        {120 * CELL_PITCH + 1, 0, "The universe, 120 x 120 cells."},  // beyond the last column
    };
    std::size_t expectedEvents = before;
    std::string last = platform::accessibleText(mainWindow, PROPID_ACC_DESCRIPTION);
    for (const auto& move : moves) {
        moveTo(0, move.x, move.y);
        EXPECT_EQ(platform::accessibleText(mainWindow, PROPID_ACC_DESCRIPTION), move.description)
            << "at client pixel " << move.x << ", " << move.y;
        if (last != move.description) {
            ++expectedEvents;
        }
        last = move.description;
        ASSERT_EQ(headless::accessibleEvents().size(), expectedEvents) << "at client pixel " << move.x << ", " << move.y;
        EXPECT_EQ(headless::accessibleEvents().back(), std::make_pair(mainWindow, EVENT_OBJECT_DESCRIPTIONCHANGE));
    }
}

// Past 120 the pointer's cell runs up to N, also where the board cannot show
// it yet (it still shows 120 x 120 at 6 pixels): the keys and the buttons act
// on any cell of the universe and on none beyond it, and the Statistics
// window shows the cell, 4096 included.
TEST_F(ProgramTest, EditingReachesEveryCellOfLargerSidesAndNoneBeyond) {
    const struct {
        int side;
        int column;
        int row;
        bool inside;
    } rows[] = {
        {121, 121, 121, true},   {121, 122, 5, false},  {121, 5, 122, false},   {200, 200, 1, true},
        {200, 1, 200, true},     {200, 201, 200, false}, {1000, 999, 1000, true}, {4096, 4096, 4096, true},
        {4096, 4097, 4096, false}, {4096, 1, 4097, false},
    };
    for (const auto& row : rows) {
        setUniverseSize(row.side);
        program_test::takeStatisticsLog();
        // Over the cell's middle; the Statistics window is told the cell by the move.
        const int x = (row.column - 1) * CELL_PITCH + 2;
        const int y = (row.row - 1) * CELL_PITCH + 2;
        moveTo(0, x, y);
        EXPECT_STATISTICS("the move", cursorAt(static_cast<WORD>(row.column), static_cast<WORD>(row.row)));
        char shown[16] = {};
        GetDlgItemTextA(statisticsWindow, IDC_CURSOR_X, shown, sizeof shown);
        EXPECT_EQ(std::string(shown), std::to_string(row.column)) << "N = " << row.side;
        GetDlgItemTextA(statisticsWindow, IDC_CURSOR_Y, shown, sizeof shown);
        EXPECT_EQ(std::string(shown), std::to_string(row.row)) << "N = " << row.side;

        sendCommand(CMD_KEY_PLACE);
        const bool inside = isUniverseCell(row.column, row.row);
        ASSERT_EQ(inside, row.inside) << "N = " << row.side;
        EXPECT_EQ(liveCellCount(currentGrid), row.inside ? 1 : 0) << "N = " << row.side << ", Z at " << row.column;
        if (row.inside) {
            EXPECT_EQ(currentGrid[row.column][row.row], CELL_LIVE) << "N = " << row.side;
            sendCommand(CMD_KEY_TOGGLE);
            EXPECT_EQ(currentGrid[row.column][row.row], CELL_EMPTY) << "C toggles it back, N = " << row.side;
            click(WM_RBUTTONDOWN, row.column, row.row);
            click(WM_LBUTTONDOWN, row.column, row.row);
            EXPECT_EQ(currentGrid[row.column][row.row], CELL_LIVE) << "a click places it, N = " << row.side;
        }
        runUntilIdle();
    }
}
