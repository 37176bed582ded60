// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board's pixels: grid lines, cell colours, Show Grid and repaints.

#include <random>
#include <string>
#include <utility>

#include "platform/presenter.h"
#include "tests/app/program_fixture.h"
#include "universe/generation.h"

using program_test::cellPixel;
using program_test::ProgramTest;
using program_test::runUntilIdle;
using program_test::sendCommand;
using program_test::WHITE;
using program_test::BLACK;
using program_test::RED;
using program_test::GREY;

namespace {

bool onGridLine(int pixel) { return pixel % CELL_PITCH == CELL_SIZE; }

// Every pixel of the board as it should look, from currentGrid.
std::uint32_t expectedPixel(int x, int y, bool grid) {
    if (onGridLine(x) || onGridLine(y)) {
        return grid ? BLACK : WHITE;
    }
    const CellState state = currentGrid[x / CELL_PITCH + 1][y / CELL_PITCH + 1];
    return state == CELL_LIVE ? RED : state == CELL_DEAD ? GREY : WHITE;
}

// Counts the board pixels that differ from what currentGrid says, within a rectangle.
int wrongPixels(bool grid, RECT area = {0, 0, BOARD_EXTENT, BOARD_EXTENT}) {
    int wrong = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            wrong += headless::pixel(mainWindow, x, y) != expectedPixel(x, y, grid);
        }
    }
    return wrong;
}

}  // namespace

TEST_F(ProgramTest, BoardStartsWhiteWithBlackGridLines) {
    EXPECT_EQ(wrongPixels(true), 0);
    EXPECT_EQ(headless::pixel(mainWindow, 0, 0), WHITE);
    EXPECT_EQ(headless::pixel(mainWindow, 5, 0), BLACK);
    EXPECT_EQ(headless::pixel(mainWindow, 0, 713), BLACK);
    EXPECT_EQ(headless::pixel(mainWindow, 718, 718), WHITE);
}

TEST_F(ProgramTest, PutOperationsDrawTheCellAndStoreIt) {
    putLiveCell(1, 1);
    putDeadCell(120, 120);
    putLiveCell(60, 7);
    putEmptyCell(60, 7);
    EXPECT_EQ(currentGrid[1][1], CELL_LIVE);
    EXPECT_EQ(currentGrid[120][120], CELL_DEAD);
    EXPECT_EQ(currentGrid[60][7], CELL_EMPTY);
    EXPECT_EQ(cellPixel(1, 1), RED);
    EXPECT_EQ(cellPixel(120, 120), GREY);
    EXPECT_EQ(cellPixel(60, 7), WHITE);
    EXPECT_EQ(wrongPixels(true), 0) << "each cell is exactly its 5 x 5 square, the lines are untouched";
}

TEST_F(ProgramTest, F12HidesAndShowsTheLinesAtOnceAndLeavesTheCells) {
    putLiveCell(2, 3);
    putDeadCell(4, 5);
    headless::pressKey(mainWindow, VK_F12);
    runUntilIdle();
    EXPECT_EQ(settings.showGrid, 0);
    EXPECT_EQ(wrongPixels(false), 0);
    headless::pressKey(mainWindow, VK_F12);
    runUntilIdle();
    EXPECT_EQ(settings.showGrid, 1);
    EXPECT_EQ(wrongPixels(true), 0);
}

TEST_F(ProgramTest, ExposedRectangleIsRepaintedFromTheGrid) {
    putLiveCell(10, 10);
    putDeadCell(11, 10);
    putLiveCell(30, 30);
    // Cells that the lost region cuts at each of its four edges.
    putLiveCell(13, 12);
    putDeadCell(9, 9);
    putLiveCell(13, 9);
    putDeadCell(9, 12);
    // Lose the pixels of a region, as a covering window would.
    const RECT lost{50, 50, 75, 70};
    for (int y = lost.top; y < lost.bottom; ++y) {
        for (int x = lost.left; x < lost.right; ++x) {
            mainWindow->surface.pixels[static_cast<std::size_t>(y * mainWindow->surface.width + x)] = 0x123456;
        }
    }
    for (bool grid : {true, false}) {
        if (!grid) {
            sendCommand(CMD_SHOW_GRID);
        }
        platform::clientExposed(mainWindow, lost);
        runUntilIdle();
        EXPECT_EQ(wrongPixels(grid, lost), 0) << "grid " << grid;
        EXPECT_EQ(cellPixel(10, 10), RED);
        EXPECT_EQ(cellPixel(11, 10), GREY);
    }
    EXPECT_EQ(wrongPixels(false), 0) << "nothing outside was disturbed";
}

TEST_F(ProgramTest, ReplacedBitmapIsReleasedOnlyOnceNothingHoldsIt) {
    putLiveCell(1, 1);  // leaves the live bitmap selected into the memory context
    HBITMAP old = liveCellBitmap;
    ASSERT_GT(old->selections, 0);
    replaceCellBitmap(&liveCellBitmap, BMP_CELL_BLUE);
    EXPECT_TRUE(old->deleted) << "released, since it was first taken out of the memory context";
    EXPECT_FALSE(liveCellBitmap->deleted);
    drawLiveCell(2, 2);
    EXPECT_EQ(cellPixel(2, 2), 0x0000FFu);
    EXPECT_EQ(cellPixel(1, 1), RED) << "replacing draws nothing by itself";

    // A bitmap that cannot be loaded leaves the one in use.
    HBITMAP blue = liveCellBitmap;
    replaceCellBitmap(&liveCellBitmap, 999);
    EXPECT_EQ(liveCellBitmap, blue);
    EXPECT_FALSE(blue->deleted);

    // Dead and live cells may share a colour; each slot keeps a bitmap that is not released.
    replaceCellBitmap(&deadCellBitmap, BMP_CELL_BLUE);
    replaceCellBitmap(&deadCellBitmap, BMP_CELL_GREEN);
    EXPECT_FALSE(liveCellBitmap->deleted);
    EXPECT_FALSE(deadCellBitmap->deleted);
    drawDeadCell(3, 3);
    drawLiveCell(4, 4);
    EXPECT_EQ(cellPixel(3, 3), 0x00FF00u);
    EXPECT_EQ(cellPixel(4, 4), 0x0000FFu);
}

namespace {

std::vector<std::uint32_t> boardPixels() {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(BOARD_EXTENT) * BOARD_EXTENT);
    for (int y = 0; y < BOARD_EXTENT; ++y) {
        for (int x = 0; x < BOARD_EXTENT; ++x) {
            pixels.push_back(headless::pixel(mainWindow, x, y));
        }
    }
    return pixels;
}

void resizeClient(int width, int height) {
    platform::windowResizedByUser(mainWindow, RECT{0, 0, width + 8, height + 46}, RECT{4, 42, 0, 0}, width, height,
                                  false);
    runUntilIdle();
}

}  // namespace

// The commit hands the board its changed cells many at a time, sorted by
// state, from the step's report or from comparing the grids. Whatever the
// path, the board and the grid must end as the three puts leave them one
// cell at a time: every state turning into every other, dead cells shown
// and not, the whole board and a client that hides part of it.
TEST_F(ProgramTest, ManyCellsAtOnceEndAsOneCellAtATime) {
    const BoardLink batched = boardLink;
    ASSERT_NE(batched.drawCells, nullptr);
    BoardLink single = batched;
    single.drawCells = nullptr;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> anyState(CELL_LIVE, CELL_EMPTY);
    const auto randomGrid = [&](CellGrid& grid) {
        for (int x = 1; x <= universeSize(); ++x) {
            for (int y = 1; y <= universeSize(); ++y) {
                grid[x][y] = static_cast<CellState>(anyState(random));
            }
        }
    };
    for (const auto& [width, height] : {std::pair{719, 719}, std::pair{400, 301}}) {
        resizeClient(width, height);
        for (const int showDead : {1, 0}) {
            settings.showDeadCells = showDead;
            randomGrid(currentGrid);
            boardLink = single;
            paintBoard(mainWindow);  // start both runs from the same screen
            InvalidateRect(mainWindow, nullptr, TRUE);
            runUntilIdle();
            CellGrid start;
            start = currentGrid;
            CellGrid commits[2];
            randomGrid(commits[0]);
            randomGrid(commits[1]);

            std::vector<std::uint32_t> screens[2];
            CellGrid grids[2];
            for (int run = 0; run < 2; ++run) {
                boardLink = run == 0 ? single : batched;
                currentGrid = start;
                for (int round = 0; round < 2; ++round) {
                    for (int generation = 0; generation < 3; ++generation) {
                        stepGeneration();
                    }
                    nextGrid = commits[round];
                    commitNextGrid();
                }
                runUntilIdle();
                screens[run] = boardPixels();
                grids[run] = currentGrid;
                currentGrid = start;
                InvalidateRect(mainWindow, nullptr, TRUE);
                runUntilIdle();
            }
            const std::string context =
                std::to_string(width) + " x " + std::to_string(height) + ", dead " + std::to_string(showDead);
            EXPECT_TRUE(grids[0] == grids[1]) << context;
            EXPECT_TRUE(screens[0] == screens[1]) << context;
        }
    }
    boardLink = batched;
}

// The commit's cells wait until the board is next used. A single cell drawn
// then (an edit while running) copies its own bitmap, though the held cells
// were drawn in between with others; and a held cell edited before it was
// drawn ends in the edit's state.
TEST_F(ProgramTest, HeldCellsAreDrawnBeforeTheNextDrawAndLeaveItsBitmapAlone) {
    settings.showDeadCells = 1;
    nextGrid = currentGrid;
    nextGrid[10][10] = CELL_LIVE;
    nextGrid[20][20] = CELL_DEAD;
    nextGrid[30][30] = CELL_LIVE;
    commitNextGrid();
    putEmptyCell(10, 10);  // held as live; the edit empties it
    putLiveCell(40, 40);
    EXPECT_EQ(cellPixel(10, 10), WHITE);
    EXPECT_EQ(cellPixel(20, 20), GREY);
    EXPECT_EQ(cellPixel(30, 30), RED);
    EXPECT_EQ(cellPixel(40, 40), RED);
    EXPECT_EQ(wrongPixels(true), 0);
}
