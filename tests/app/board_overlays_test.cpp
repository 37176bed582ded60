// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The View popup on the board: forecast marks and compare tints drawn over
// the cells and checked pixel by pixel against the model, the toggles'
// check marks, and drawing in symmetry as one action.

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "app/board_overlays.h"
#include "app/drawing_symmetry.h"
#include "tests/app/program_fixture.h"
#include "universe/forecast.h"
#include "universe/neighbour_count.h"

using program_test::GREY;
using program_test::pointAtCell;
using program_test::ProgramTest;
using program_test::RED;
using program_test::runUntilIdle;
using program_test::sendCommand;
using program_test::WHITE;

namespace {

using Cells = std::set<std::pair<int, int>>;

std::uint32_t stateColour(int x, int y) {
    const CellState state = currentGrid[x][y];
    return state == CELL_LIVE ? RED : state == CELL_DEAD ? GREY : WHITE;
}

bool liveInMemory(int x, int y) {
    return (memoryImage[15 * (x - 1) + (y - 1) / 8] >> ((y - 1) % 8) & 1) != 0;
}

// Every cell of the board: its middle pixel shows the forecast mark (by the
// plain per-cell rule), its corner pixel the compare tint, else the cell's colour.
int wrongCells(bool forecast, bool compare) {
    int wrong = 0;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            std::uint32_t middle = stateColour(x, y);
            std::uint32_t corner = middle;
            const bool liveNow = currentGrid[x][y] == CELL_LIVE;
            const bool liveNext = nextCellState(x, y) == CELL_LIVE;
            if (forecast && liveNow != liveNext) {
                middle = liveNext ? BORN_MARK_COLOUR : DYING_MARK_COLOUR;
            }
            if (compare && liveNow != liveInMemory(x, y)) {
                corner = liveNow ? BOARD_ONLY_COLOUR : MEMORY_ONLY_COLOUR;
            }
            const int left = (x - 1) * CELL_PITCH;
            const int top = (y - 1) * CELL_PITCH;
            const bool bad = headless::pixel(mainWindow, left + 2, top + 2) != middle ||
                             headless::pixel(mainWindow, left, top) != corner ||
                             headless::pixel(mainWindow, left + 4, top + 4) != corner;
            wrong += bad ? 1 : 0;
        }
    }
    return wrong;
}

void placeAt(int x, int y) {
    pointAtCell(x, y);
    sendCommand(CMD_KEY_PLACE);
}

bool checked(UINT id) { return headless::menuItemChecked(mainWindow, id); }

std::string field(int id) {
    char text[64] = {};
    GetDlgItemTextA(statisticsWindow, id, text, sizeof text);
    return text;
}

void moveOverCell(int x, int y) {
    pointAtCell(x, y);
    headless::mouseMessage(mainWindow, WM_MOUSEMOVE, 0, (x - 1) * CELL_PITCH + 2, (y - 1) * CELL_PITCH + 2);
    runUntilIdle();
}

TEST_F(ProgramTest, ViewTogglesStartOffAndCheckWhenOn) {
    for (UINT id : {CMD_SHOW_BORDER, CMD_SHOW_NEXT_GENERATION, CMD_COMPARE_MEMORY}) {
        EXPECT_FALSE(checked(id)) << id;
        EXPECT_FALSE(headless::menuItemRadio(mainWindow, id)) << id << ": a toggle, a plain check";
        sendCommand(static_cast<WORD>(id));
        EXPECT_TRUE(checked(id)) << id;
        sendCommand(static_cast<WORD>(id));
        EXPECT_FALSE(checked(id)) << id;
    }
    EXPECT_TRUE(checked(CMD_SYMMETRY_NONE));
    sendCommand(CMD_SYMMETRY_EIGHT_FOLD);
    for (UINT id = CMD_SYMMETRY_NONE; id <= CMD_SYMMETRY_EIGHT_FOLD; ++id) {
        EXPECT_EQ(checked(id), id == CMD_SYMMETRY_EIGHT_FOLD) << id;
        EXPECT_TRUE(headless::menuItemRadio(mainWindow, id)) << id << ": one item of a choice";
    }
}

TEST_F(ProgramTest, ForecastMarksFollowEditsStepsAndGoWhenTurnedOff) {
    sendCommand(CMD_SHOW_NEXT_GENERATION);
    for (int y : {59, 60, 61}) {
        placeAt(60, y);
    }
    placeAt(1, 1);  // a lone cell on the corner dies; under Warp its ring is the far corners
    placeAt(120, 120);
    EXPECT_EQ(wrongCells(true, false), 0) << "after the edits";
    EXPECT_EQ(headless::pixel(mainWindow, 59 * 6 - 6 + 2, 59 * 6 + 2), BORN_MARK_COLOUR);  // (59, 60)

    for (int generation = 1; generation <= 3; ++generation) {
        sendCommand(CMD_NEXT_GENERATION);
        runUntilIdle();
        EXPECT_EQ(wrongCells(true, false), 0) << "after step " << generation;
    }
    settings.borderMode = BORDER_BLANK;  // as the Rules dialog would set it
    sendCommand(CMD_SCROLL_LINE_UP);     // any message brings the marks up to date
    EXPECT_EQ(wrongCells(true, false), 0) << "after a new border";

    sendCommand(CMD_SHOW_NEXT_GENERATION);
    EXPECT_EQ(wrongCells(false, false), 0) << "after turning it off";
}

TEST_F(ProgramTest, CompareTintsTheCellsInOnlyOneOfBoardAndMemory) {
    placeAt(10, 10);
    placeAt(11, 10);
    sendCommand(CMD_PUSH_COLONY);
    sendCommand(CMD_COMPARE_MEMORY);
    EXPECT_EQ(wrongCells(false, true), 0) << "board equal to memory";

    placeAt(20, 20);                   // on the board only
    pointAtCell(10, 10);
    sendCommand(CMD_KEY_ERASE);        // in memory only
    EXPECT_EQ(headless::pixel(mainWindow, 19 * 6, 19 * 6), BOARD_ONLY_COLOUR);
    EXPECT_EQ(headless::pixel(mainWindow, 9 * 6, 9 * 6), MEMORY_ONLY_COLOUR);
    EXPECT_EQ(wrongCells(false, true), 0) << "after the edits";

    sendCommand(CMD_SHOW_NEXT_GENERATION);  // both at once
    sendCommand(CMD_NEXT_GENERATION);
    runUntilIdle();
    EXPECT_EQ(wrongCells(true, true), 0) << "both overlays, after a step";
    sendCommand(CMD_PUSH_COLONY);
    EXPECT_EQ(wrongCells(true, true), 0) << "after a new push";

    // A repaint of the board brings the marks back with the cells.
    const RECT lost{0, 0, 200, 200};
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            mainWindow->surface.pixels[static_cast<std::size_t>(y * mainWindow->surface.width + x)] = 0x123456;
        }
    }
    placeAt(12, 12);
    platform::clientExposed(mainWindow, lost);
    runUntilIdle();
    EXPECT_EQ(wrongCells(true, true), 0) << "after a repaint";
}

// The Statistics window's lines: the pointer's cell by the next step while
// Show Next Generation is on, the two compare sets while Compare is on,
// following edits without a pointer move, blank once off.
TEST_F(ProgramTest, StatisticsLinesShowThePointersCellAndTheCompareSets) {
    ASSERT_NE(statisticsWindow, nullptr);
    for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {12, 10}}) {
        putLiveCell(x, y);
    }
    moveOverCell(11, 11);
    EXPECT_EQ(field(IDC_NEIGHBOURS), "") << "nothing while the toggles are off";
    sendCommand(CMD_SHOW_NEXT_GENERATION);
    runUntilIdle();
    EXPECT_EQ(field(IDC_NEIGHBOURS), "Neighbours: 3");
    EXPECT_EQ(field(IDC_NEXT_STATE), "Next: Live");
    moveOverCell(11, 10);
    EXPECT_EQ(field(IDC_NEIGHBOURS), "Neighbours: 2");
    EXPECT_EQ(field(IDC_NEXT_STATE), "Next: Live");
    putLiveCell(11, 9);
    putLiveCell(10, 9);
    sendCommand(CMD_SHOW_GRID);  // any message: the line follows the edit
    runUntilIdle();
    EXPECT_EQ(field(IDC_NEIGHBOURS), "Neighbours: 4");
    EXPECT_EQ(field(IDC_NEXT_STATE), "Next: Dead") << "crowded, and dead cells are shown";
    EXPECT_EQ(field(IDC_MEMORY_ONLY), "");

    sendCommand(CMD_SHOW_DEAD_CELLS);  // a dying cell empties now
    sendCommand(CMD_COMPARE_MEMORY);
    runUntilIdle();
    EXPECT_EQ(field(IDC_NEXT_STATE), "Next: Empty");
    EXPECT_EQ(field(IDC_MEMORY_ONLY), "Memory only: 0");
    EXPECT_EQ(field(IDC_BOARD_ONLY), "Board only: 5");
    sendCommand(CMD_PUSH_COLONY);
    putEmptyCell(10, 9);
    runUntilIdle();
    sendCommand(CMD_SHOW_GRID);
    runUntilIdle();
    EXPECT_EQ(field(IDC_MEMORY_ONLY), "Memory only: 1");
    EXPECT_EQ(field(IDC_BOARD_ONLY), "Board only: 0");

    sendCommand(CMD_SHOW_NEXT_GENERATION);
    sendCommand(CMD_COMPARE_MEMORY);
    runUntilIdle();
    for (int id : {IDC_NEIGHBOURS, IDC_NEXT_STATE, IDC_MEMORY_ONLY, IDC_BOARD_ONLY}) {
        EXPECT_EQ(field(id), "") << id;
    }
}

TEST_F(ProgramTest, SymmetricDrawingChangesEveryImageInOneAction) {
    settings.statisticsOpen = 1;
    sendCommand(CMD_SYMMETRY_FOUR_FOLD);
    pointAtCell(10, 20);
    sendCommand(CMD_KEY_PLACE);
    runUntilIdle();
    const Cells four = {{10, 20}, {111, 20}, {10, 101}, {111, 101}};
    for (const auto& [x, y] : four) {
        EXPECT_EQ(currentGrid[x][y], CELL_LIVE) << x << ", " << y;
        EXPECT_EQ(program_test::cellPixel(x, y), RED) << x << ", " << y;
    }
    EXPECT_STATISTICS("one population refresh for the whole action", {STAT_REFRESH_POPULATION, 0});

    // A toggle goes by the pointer's cell: (10, 20) is live, so all four empty,
    // (111, 20) too although it was made dead here.
    currentGrid[111][20] = CELL_DEAD;
    sendCommand(CMD_KEY_TOGGLE);
    for (const auto& [x, y] : four) {
        EXPECT_EQ(currentGrid[x][y], CELL_EMPTY) << x << ", " << y;
    }
    sendCommand(CMD_SYMMETRY_NONE);
    sendCommand(CMD_KEY_PLACE);
    EXPECT_EQ(currentGrid[10][20], CELL_LIVE);
    EXPECT_EQ(currentGrid[111][20], CELL_EMPTY);
}

// A drag in eight-fold symmetry changes eight cells per pointer cell; one
// undo takes all of them back, and one redo brings all of them again.
TEST_F(ProgramTest, SymmetricStrokeUndoesAndRedoesAsOneStep) {
    putLiveCell(60, 5);  // an earlier change that the undo must leave alone
    sendCommand(CMD_SYMMETRY_EIGHT_FOLD);
    pointAtCell(20, 30);
    headless::mouseMessage(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, 0, 0);
    runUntilIdle();  // each message acts where the pointer is when it is handled
    for (int x = 21; x <= 23; ++x) {
        pointAtCell(x, 30);
        headless::mouseMessage(mainWindow, WM_MOUSEMOVE, MK_LBUTTON, (x - 1) * 6 + 2, 29 * 6 + 2);
        runUntilIdle();
    }
    headless::mouseMessage(mainWindow, WM_LBUTTONUP, 0, 0, 0);
    runUntilIdle();
    Cells drawn;
    for (int x = 20; x <= 23; ++x) {
        const CellImages images = symmetryImages(SYMMETRY_EIGHT_FOLD, x, 30);
        for (int i = 0; i < images.count; ++i) {
            drawn.insert({images.x[i], images.y[i]});
        }
    }
    ASSERT_EQ(drawn.size(), 32U);
    auto countLive = [&drawn] {
        int live = 0;
        for (const auto& [x, y] : drawn) {
            live += currentGrid[x][y] == CELL_LIVE ? 1 : 0;
        }
        return live;
    };
    EXPECT_EQ(countLive(), 32);
    sendCommand(CMD_UNDO);
    EXPECT_EQ(countLive(), 0) << "one undo takes back every image of the stroke";
    EXPECT_EQ(currentGrid[60][5], CELL_LIVE);
    sendCommand(CMD_REDO);
    EXPECT_EQ(countLive(), 32) << "one redo brings them all back";
}

// ---- Universes of other sides ----

// Each compare set can hold every cell: past a 16-bit word from 256 x 256 on.
TEST_F(ProgramTest, CompareCountsOfEveryCellAtLargerSides) {
    for (const int n : {121, 300, 1000}) {
        setUniverseSize(n);
        for (int x = 1; x <= n; ++x) {
            for (int y = 1; y <= n; ++y) {
                currentGrid[x][y] = CELL_LIVE;
            }
        }
        std::memset(memoryImage, 0, sizeof memoryImage);
        sendCommand(CMD_COMPARE_MEMORY);
        runUntilIdle();
        const std::string all = std::to_string(n * n);
        EXPECT_EQ(field(IDC_MEMORY_ONLY), "Memory only: 0") << "N = " << n;
        EXPECT_EQ(field(IDC_BOARD_ONLY), "Board only: " + all) << "N = " << n;
        sendCommand(CMD_PUSH_COLONY);
        sendCommand(CMD_CLEAR_COLONY);
        runUntilIdle();
        EXPECT_EQ(field(IDC_MEMORY_ONLY), "Memory only: " + all) << "N = " << n;
        EXPECT_EQ(field(IDC_BOARD_ONLY), "Board only: 0") << "N = " << n;
        sendCommand(CMD_COMPARE_MEMORY);
        runUntilIdle();
    }
}

// The forecast and the pointer's line of it at the far edges, where the
// ring of a side past 120 lies; under Warp the corners count each other.
TEST_F(ProgramTest, ForecastAtTheFarCornersOfLargerSides) {
    for (const int n : {121, 200, 1000}) {
        setUniverseSize(n);
        sendCommand(CMD_SHOW_NEXT_GENERATION);
        // An L of three cells around the corner (n, n): under Warp its
        // fourth cell (1, 1) is born from across both edges.
        for (auto [x, y] : {std::pair{n, n}, {n, 1}, {1, n}}) {
            currentGrid[x][y] = CELL_LIVE;
        }
        moveOverCell(1, 1);
        EXPECT_EQ(forecastMark(1, 1), MARK_BORN) << "N = " << n;
        EXPECT_EQ(field(IDC_NEIGHBOURS), "Neighbours: 3") << "N = " << n;
        EXPECT_EQ(field(IDC_NEXT_STATE), "Next: Live") << "N = " << n;
        moveOverCell(n, n);
        EXPECT_EQ(field(IDC_NEIGHBOURS), "Neighbours: 2") << "N = " << n;
        for (int x : {1, 2, n - 1, n}) {
            for (int y : {1, 2, n - 1, n}) {
                const bool liveNow = currentGrid[x][y] == CELL_LIVE;
                const bool liveNext = nextCellState(x, y) == CELL_LIVE;
                const ForecastMark expected = liveNow == liveNext ? MARK_NONE : liveNext ? MARK_BORN : MARK_DYING;
                EXPECT_EQ(forecastMark(x, y), expected) << "N = " << n << ", cell " << x << ", " << y;
            }
        }
        sendCommand(CMD_NEXT_GENERATION);
        runUntilIdle();
        EXPECT_EQ(currentGrid[1][1], CELL_LIVE) << "the step takes the forecast's generation, N = " << n;
        sendCommand(CMD_SHOW_NEXT_GENERATION);
        runUntilIdle();
    }
}

}  // namespace
