// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board as a view: the mapping between cells and pixels at every zoom,
// the origin kept inside the universe, the zoom and scroll commands, and
// the board's pixels where one pixel shows several cells.

#include <gtest/gtest.h>

#include <vector>

#include "app/board_zoom.h"
#include "app/selection.h"
#include "process/board_view.h"
#include "program_fixture.h"

using namespace program_test;

namespace {

BoardView fitted(int zoom, int originColumn, int originRow, int width, int height, int side) {
    BoardView view{};
    view.zoom = zoom;
    view.originColumn = originColumn;
    view.originRow = originRow;
    fitView(view, width, height, side);
    return view;
}

// ---- The mapping --------------------------------------------------------------------------

struct PixelRow {
    const char* name;
    int zoom;
    int origin;     // first column and row asked for
    int side;
    int px;         // board pixel, both axes
    int cell;       // the cell under it
    int left;       // the left of that cell's square
    int square;     // its width
};

// A board of 719 x 719 pixels throughout.
const PixelRow PIXEL_ROWS[] = {
    {"actual size: the first cell", ZOOM_ACTUAL_SIZE, 1, 120, 0, 1, 0, 5},
    {"actual size: a line pixel is the cell before it", ZOOM_ACTUAL_SIZE, 1, 120, 5, 1, 0, 5},
    {"actual size: the second cell", ZOOM_ACTUAL_SIZE, 1, 120, 6, 2, 6, 5},
    {"actual size: the last cell", ZOOM_ACTUAL_SIZE, 1, 120, 718, 120, 714, 5},
    {"actual size at 120 stays at origin 1", ZOOM_ACTUAL_SIZE, 50, 120, 6, 2, 6, 5},
    {"actual size at 200, panned", ZOOM_ACTUAL_SIZE, 50, 200, 6, 51, 6, 5},
    {"24 pixels", 0, 30, 120, 47, 31, 24, 23},
    {"24 pixels at the right edge of 120: origin clamped to 92", 0, 100, 120, 0, 92, 0, 23},
    {"12 pixels", 1, 10, 200, 25, 12, 24, 11},
    {"3 pixels at 120: centred", 3, 40, 120, 180, 1, 180, 2},
    {"3 pixels at 121: centred", 3, 1, 121, 181, 2, 181, 2},
    {"2 pixels at 1000: no lines", 4, 101, 1000, 3, 102, 2, 2},
    {"1 pixel at 1000", 5, 101, 1000, 3, 104, 3, 1},
    {"2 x 2 a pixel at 1000: centred", 6, 300, 1000, 112, 7, 112, 1},
    {"4 x 4 a pixel at 4096", 7, 1001, 4096, 10, 1041, 10, 1},
    {"16 x 16 a pixel at 4096: centred", 9, 1, 4096, 231, 1, 231, 1},
    {"2 x 2 a pixel at 4096, clamped", 6, 4000, 4096, 0, 4096 - 719 * 2 + 1, 0, 1},
};

TEST(BoardViewMapping, PixelsAndCellsByTheTable) {
    for (const PixelRow& row : PIXEL_ROWS) {
        SCOPED_TRACE(row.name);
        const BoardView view = fitted(row.zoom, row.origin, row.origin, 719, 719, row.side);
        int column = 0;
        int cellRow = 0;
        viewCellAt(view, row.px, row.px, &column, &cellRow);
        EXPECT_EQ(column, row.cell);
        EXPECT_EQ(cellRow, row.cell);
        const RECT square = viewCellRect(view, row.cell, row.cell);
        EXPECT_EQ(square.left, row.left);
        EXPECT_EQ(square.top, row.left);
        EXPECT_EQ(square.right - square.left, row.square);
    }
}

TEST(BoardViewMapping, ThePointerRuleOfOldAtActualSize) {
    const BoardView view = fitted(ZOOM_ACTUAL_SIZE, 1, 1, 719, 719, 120);
    ASSERT_TRUE(isPlainView(view));
    for (int px = -11; px <= 730; ++px) {
        int column = 0;
        int row = 0;
        viewCellAt(view, px, px, &column, &row);
        EXPECT_EQ(column, (px + 6) / 6) << "pixel " << px;
        EXPECT_EQ(row, (px + 6) / 6) << "pixel " << px;
    }
}

TEST(BoardViewMapping, EveryCellInViewMapsBackToItself) {
    for (const int side : {120, 121, 200, 1000, 4096}) {
        for (int zoom = ZOOM_CLOSEST; zoom <= ZOOM_FARTHEST; ++zoom) {
            SCOPED_TRACE(::testing::Message() << "side " << side << " zoom " << zoom);
            const BoardView view = fitted(zoom, side / 3, side / 2, 700, 500, side);
            const ViewCells cells = viewCells(view);
            ASSERT_LE(cells.firstColumn, cells.lastColumn);
            ASSERT_LE(cells.firstRow, cells.lastRow);
            EXPECT_LE(cells.lastColumn, side);
            EXPECT_LE(cells.lastRow, side);
            const int block = zoomCellsPerPixel(zoom);
            for (int x = cells.firstColumn; x <= cells.lastColumn; x += std::max(1, (cells.lastColumn - x) / 7)) {
                const int y = cells.firstRow + (x - cells.firstColumn) % (cells.lastRow - cells.firstRow + 1);
                const RECT square = viewCellRect(view, x, y);
                EXPECT_GE(square.left, 0);
                EXPECT_LT(square.left, view.width);
                int column = 0;
                int row = 0;
                viewCellAt(view, square.right - 1, square.bottom - 1, &column, &row);
                EXPECT_EQ(column, x - (x - view.originColumn) % block) << "column " << x;
                EXPECT_EQ(row, y - (y - view.originRow) % block) << "row " << y;
            }
        }
    }
}

TEST(BoardViewMapping, TheOriginStaysInsideTheUniverse) {
    struct Row {
        const char* name;
        int zoom;
        int origin;
        int side;
        int expectedOrigin;
        int expectedMargin;
    } rows[] = {
        {"below 1", 0, -40, 200, 1, 0},
        {"past the last page at 24", 0, 500, 200, 200 - 29 + 1, 0},
        {"121 at actual size pans by 2", ZOOM_ACTUAL_SIZE, 9, 121, 3, 0},
        {"120 at actual size never pans", ZOOM_ACTUAL_SIZE, 9, 120, 1, 0},
        {"120 at 2 pixels: centred", 4, 9, 120, 1, (719 - 240) / 2},
        {"4096 at 1 pixel", 5, 4096, 4096, 4096 - 719 + 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const BoardView view = fitted(row.zoom, row.origin, row.origin, 719, 719, row.side);
        EXPECT_EQ(view.originColumn, row.expectedOrigin);
        EXPECT_EQ(view.marginX, row.expectedMargin);
        EXPECT_EQ(viewCells(view).lastColumn, std::min(row.side, viewCells(view).lastColumn));
    }
    BoardView none = fitted(0, 1, 1, 0, 0, 200);
    EXPECT_LT(viewCells(none).lastColumn, viewCells(none).firstColumn) << "a board of no pixels shows no cell";
}

// ---- The commands on the program ----------------------------------------------------------

int cellUnderPointer() {
    RECT outer{};
    GetWindowRect(mainWindow, &outer);
    const POINT pointer = headless::cursor();
    int column = 0;
    int row = 0;
    viewCellAt(boardView, pointer.x - outer.left - 4, pointer.y - outer.top - 42, &column, &row);
    return column * 1000 + row;
}

std::vector<std::uint32_t> boardPixels() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < BOARD_EXTENT; ++y) {
        for (int x = 0; x < BOARD_EXTENT; ++x) {
            pixels.push_back(headless::pixel(mainWindow, x, y));
        }
    }
    return pixels;
}

TEST_F(ProgramTest, ZoomKeysStepThroughTheLevelsKeepingThePointersCell) {
    pointAtCell(30, 40);
    const WORD zoomIn[] = {VK_OEM_PLUS, VK_ADD};
    headless::pressKey(mainWindow, zoomIn[0]);
    runUntilIdle();
    EXPECT_EQ(boardView.zoom, 1);
    EXPECT_EQ(cellUnderPointer(), 30040);
    headless::pressKey(mainWindow, zoomIn[1]);
    headless::pressKey(mainWindow, zoomIn[1]);  // past the closest: stays
    runUntilIdle();
    EXPECT_EQ(boardView.zoom, ZOOM_CLOSEST);
    EXPECT_EQ(cellUnderPointer(), 30040);
    for (int presses = 0; presses < 12; ++presses) {
        headless::pressKey(mainWindow, presses % 2 == 0 ? VK_OEM_MINUS : VK_SUBTRACT);
    }
    runUntilIdle();
    EXPECT_EQ(boardView.zoom, ZOOM_FARTHEST);
    headless::pressKey(mainWindow, '1');
    runUntilIdle();
    EXPECT_TRUE(isPlainView(boardView)) << "actual size at 120 is the board of old";
}

TEST_F(ProgramTest, FitUniverseTakesTheClosestZoomThatShowsAllOfIt) {
    SetWindowPos(mainWindow, nullptr, 0, 0, 400 + 8, 400 + 46, SWP_NOMOVE | SWP_NOZORDER);
    runUntilIdle();
    sendCommand(CMD_FIT_UNIVERSE);
    runUntilIdle();
    EXPECT_EQ(boardView.zoom, 3) << "359 pixels fit in 400, 719 do not";
    EXPECT_EQ(boardView.marginX, (400 - 359) / 2);
    sendCommand(CMD_ZOOM_IN);
    sendCommand(CMD_ZOOM_IN);
    sendCommand(CMD_FIT_UNIVERSE);
    EXPECT_EQ(boardView.zoom, 3);
    EXPECT_EQ(boardView.originColumn, 1);
}

TEST_F(ProgramTest, ScrollCommandsChangeNothingAtActualSizeAndPanWhenZoomedIn) {
    settings.statisticsOpen = 1;
    for (int x = 1; x <= 120; x += 7) {
        setCellLive(x, x);
    }
    InvalidateRect(mainWindow, nullptr, TRUE);
    runUntilIdle();
    const std::vector<std::uint32_t> before = boardPixels();
    for (WORD command = CMD_SCROLL_LINE_UP; command <= CMD_SCROLL_PAGE_RIGHT; ++command) {
        sendCommand(command, 1);
        runUntilIdle();
    }
    EXPECT_TRUE(isPlainView(boardView));
    EXPECT_EQ(boardPixels(), before) << "the scroll commands leave the board of old as it was";

    headless::setCursor({0, 0});  // off the board: zoom about its middle
    sendCommand(CMD_ZOOM_IN);
    sendCommand(CMD_ZOOM_IN);
    runUntilIdle();
    const int column = boardView.originColumn;
    const int row = boardView.originRow;
    sendCommand(CMD_SCROLL_LINE_RIGHT);
    sendCommand(CMD_SCROLL_LINE_DOWN);
    EXPECT_EQ(boardView.originColumn, column + 1);
    EXPECT_EQ(boardView.originRow, row + 1);
    sendCommand(CMD_SCROLL_PAGE_LEFT);
    EXPECT_EQ(boardView.originColumn, std::max(1, column + 1 - 719 / 24));
    for (int page = 0; page < 6; ++page) {
        sendCommand(CMD_SCROLL_PAGE_RIGHT);
        sendCommand(CMD_SCROLL_PAGE_UP);
    }
    EXPECT_EQ(boardView.originColumn, 120 - 719 / 24 + 1) << "the last page ends with column 120";
    EXPECT_EQ(boardView.originRow, 1);
    runUntilIdle();
    // A cell of the last page is drawn where the view puts it, with its line after it.
    const RECT live = viewCellRect(boardView, 99, 1);
    EXPECT_EQ(headless::pixel(mainWindow, live.left + 11, live.top + 11), WHITE) << "(99, 1) is empty";
    setCellLive(99, 1);
    InvalidateRect(mainWindow, nullptr, TRUE);
    runUntilIdle();
    EXPECT_EQ(headless::pixel(mainWindow, live.left, live.top), RED);
    EXPECT_EQ(headless::pixel(mainWindow, live.right - 1, live.bottom - 1), RED);
    EXPECT_EQ(headless::pixel(mainWindow, live.right, live.top), BLACK) << "the line after it";
}

TEST_F(ProgramTest, APixelOfManyCellsIsLiveBeforeDeadBeforeEmpty) {
    headless::setCursor({0, 0});
    for (int presses = 0; presses < 4; ++presses) {
        sendCommand(CMD_ZOOM_OUT);  // 3, 2, 1, then 2 x 2 cells a pixel
    }
    runUntilIdle();
    ASSERT_EQ(zoomCellsPerPixel(boardView.zoom), 2);
    const int margin = boardView.marginX;
    ASSERT_EQ(margin, (719 - 60) / 2);
    // Pixel 0: a live cell; 1: a dead one; 2: nothing; 3: live and dead.
    putLiveCell(2, 2);
    putDeadCell(3, 1);
    putDeadCell(7, 2);
    putLiveCell(8, 1);
    const auto pixelAt = [margin](int i) { return headless::pixel(mainWindow, margin + i, margin); };
    EXPECT_EQ(pixelAt(0), RED);
    EXPECT_EQ(pixelAt(1), GREY);
    EXPECT_EQ(pixelAt(2), WHITE);
    EXPECT_EQ(pixelAt(3), RED);
    putEmptyCell(8, 1);  // the block keeps its dead cell
    EXPECT_EQ(pixelAt(3), GREY);
    // A repaint shows the same.
    InvalidateRect(mainWindow, nullptr, TRUE);
    runUntilIdle();
    EXPECT_EQ(pixelAt(0), RED);
    EXPECT_EQ(pixelAt(1), GREY);
    EXPECT_EQ(pixelAt(2), WHITE);
    EXPECT_EQ(pixelAt(3), GREY);
}

// Where a pixel holds several cells, a step fills only the pixels whose
// colour changes: a block whose cells change but which stays live is left
// as it is (a mark painted on it survives), the blocks that turn are drawn.
TEST_F(ProgramTest, AStepFillsOnlyThePixelsWhoseColourChanges) {
    headless::setCursor({0, 0});
    for (int presses = 0; presses < 4; ++presses) {
        sendCommand(CMD_ZOOM_OUT);  // 2 x 2 cells a pixel
    }
    runUntilIdle();
    ASSERT_EQ(zoomCellsPerPixel(boardView.zoom), 2);
    const int margin = boardView.marginX;
    // A vertical blinker across the blocks of pixels (5, 4) and (5, 5); it
    // turns into the blocks (4, 5) and (5, 5), and its top cell dies.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{11, 10}, {11, 11}, {11, 12}}) {
        putLiveCell(x, y);
    }
    runUntilIdle();
    const auto pixelAt = [margin](int i, int j) { return headless::pixel(mainWindow, margin + i, margin + j); };
    ASSERT_EQ(pixelAt(5, 5), RED);
    ASSERT_EQ(pixelAt(4, 5), WHITE);
    const RECT mark{margin + 5, margin + 5, margin + 6, margin + 6};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(windowDC, &mark, blue);
    DeleteObject(blue);
    ASSERT_EQ(pixelAt(5, 5), 0x0000FFu);
    sendCommand(CMD_NEXT_GENERATION);
    runUntilIdle();
    EXPECT_EQ(pixelAt(5, 5), 0x0000FFu) << "a block that stays live is not filled again";
    EXPECT_EQ(pixelAt(4, 5), RED) << "a block that comes to life is drawn";
    EXPECT_EQ(pixelAt(5, 4), GREY) << "a block whose live cell died is drawn";
}

TEST_F(ProgramTest, GridLinesShowAtThreePixelsACellAndNotAtTwo) {
    headless::setCursor({0, 0});
    sendCommand(CMD_ZOOM_OUT);
    runUntilIdle();
    const auto blackOnRow = [](int y) {
        int count = 0;
        for (int x = 0; x < BOARD_EXTENT; ++x) {
            count += headless::pixel(mainWindow, x, y) == BLACK ? 1 : 0;
        }
        return count;
    };
    const int middle = boardView.marginY + 3 * 10;  // a row of cells, not of lines
    EXPECT_EQ(blackOnRow(middle), 119) << "at 3 pixels: a line after each column but the last";
    sendCommand(CMD_SHOW_GRID);
    EXPECT_EQ(blackOnRow(middle), 0) << "Show Grid off draws them white at once";
    sendCommand(CMD_SHOW_GRID);
    EXPECT_EQ(blackOnRow(middle), 119);
    sendCommand(CMD_ZOOM_OUT);
    runUntilIdle();
    EXPECT_EQ(blackOnRow(boardView.marginY + 20), 0) << "at 2 pixels there are no lines";
}

TEST_F(ProgramTest, TheStepDrawsTheCellsInViewAndStoresTheOthers) {
    headless::setCursor({0, 0});
    sendCommand(CMD_ZOOM_IN);
    sendCommand(CMD_ZOOM_IN);  // 24 pixels, columns and rows 46..75
    runUntilIdle();
    ASSERT_EQ(boardView.originColumn, 46);
    for (const int at : {60, 10}) {  // a blinker in view, one out of it
        putLiveCell(at - 1, at);
        putLiveCell(at, at);
        putLiveCell(at + 1, at);
    }
    sendCommand(CMD_NEXT_GENERATION);
    runUntilIdle();
    EXPECT_EQ(currentGrid[10][9], CELL_LIVE);
    EXPECT_EQ(currentGrid[10][11], CELL_LIVE);
    EXPECT_EQ(currentGrid[9][10], CELL_DEAD);
    const auto middleOf = [](int x, int y) {
        const RECT square = viewCellRect(boardView, x, y);
        return headless::pixel(mainWindow, square.left + 11, square.top + 11);
    };
    EXPECT_EQ(middleOf(60, 59), RED);
    EXPECT_EQ(middleOf(60, 61), RED);
    EXPECT_EQ(middleOf(59, 60), GREY);
    EXPECT_EQ(middleOf(61, 60), GREY);
}

}  // namespace

namespace {

bool hasBar(int bar, SCROLLINFO* info) {
    *info = SCROLLINFO{};
    info->cbSize = sizeof *info;
    info->fMask = SIF_ALL;
    // A bar whose page holds its whole range is hidden.
    return GetScrollInfo(mainWindow, bar, info) == TRUE && info->nPage < static_cast<UINT>(info->nMax - info->nMin + 1);
}

TEST_F(ProgramTest, ScrollBarsShowOnlyWhileTheUniverseIsOutOfViewAndMoveIt) {
    SCROLLINFO info{};
    EXPECT_FALSE(hasBar(SB_HORZ, &info)) << "the board of old has no bar";
    SendMessageA(mainWindow, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    sendCommand(CMD_SCROLL_PAGE_DOWN);
    EXPECT_EQ(headless::scrollBarChanges(mainWindow), 0) << "nor is one ever set there";
    headless::setCursor({0, 0});
    sendCommand(CMD_ZOOM_IN);
    runUntilIdle();
    ASSERT_TRUE(hasBar(SB_HORZ, &info));
    EXPECT_EQ(info.nMin, 1);
    EXPECT_EQ(info.nMax, 120);
    EXPECT_EQ(info.nPos, boardView.originColumn);
    RECT client{};
    GetClientRect(mainWindow, &client);
    EXPECT_EQ(static_cast<int>(info.nPage), client.right / 12) << "the page is the whole cells in view";
    ASSERT_TRUE(hasBar(SB_VERT, &info));
    const int row = boardView.originRow;
    SendMessageA(mainWindow, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(boardView.originRow, row + 1);
    SendMessageA(mainWindow, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(boardView.originRow, 1);
    SendMessageA(mainWindow, WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(boardView.originColumn, 120 - client.right / 12 + 1);
    ASSERT_TRUE(hasBar(SB_HORZ, &info));
    EXPECT_EQ(info.nPos, boardView.originColumn) << "the bar follows the view";
    // The wheel: three rows a notch; with Shift, columns.
    SendMessageA(mainWindow, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(boardView.originRow, 4);
    SendMessageA(mainWindow, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(WHEEL_DELTA)), 0);
    EXPECT_EQ(boardView.originColumn, 120 - client.right / 12 + 1 - 3);
    sendCommand(CMD_ACTUAL_SIZE);
    runUntilIdle();
    EXPECT_FALSE(hasBar(SB_HORZ, &info));
    EXPECT_FALSE(hasBar(SB_VERT, &info));
    GetClientRect(mainWindow, &client);
    EXPECT_EQ(client.right, BOARD_EXTENT) << "the client area is the board of old again";
    EXPECT_EQ(client.bottom, BOARD_EXTENT);
}

}  // namespace

namespace {

RECT squareOf(int x, int y) { return viewCellRect(boardView, x, y); }

std::uint32_t middleOf(int x, int y) {
    const RECT square = squareOf(x, y);
    return headless::pixel(mainWindow, (square.left + square.right) / 2, (square.top + square.bottom) / 2);
}

TEST_F(ProgramTest, MarksAndTheSelectionFollowTheZoomedView) {
    headless::setCursor({0, 0});
    sendCommand(CMD_ZOOM_IN);  // 12 pixels a cell about the middle: columns and rows from 31
    runUntilIdle();
    ASSERT_EQ(boardView.originColumn, 31);
    for (const int y : {59, 60, 61}) {
        putLiveCell(60, y);
    }
    sendCommand(CMD_SHOW_NEXT_GENERATION);
    runUntilIdle();
    EXPECT_EQ(middleOf(59, 60), BORN_MARK_COLOUR) << "the born mark in the middle of the zoomed cell";
    EXPECT_EQ(middleOf(60, 59), DYING_MARK_COLOUR);
    const RECT born = squareOf(59, 60);
    EXPECT_EQ(headless::pixel(mainWindow, born.left, born.top), WHITE) << "the mark leaves the cell's edge";
    sendCommand(CMD_SHOW_NEXT_GENERATION);
    sendCommand(CMD_SELECT_ALL);
    sendCommand(CMD_ZOOM_OUT);
    sendCommand(CMD_ZOOM_OUT);  // 3 pixels a cell: the universe in the middle of the board
    runUntilIdle();
    ASSERT_EQ(boardView.marginX, 180);
    const int y = boardView.marginY + 100;
    EXPECT_EQ(headless::pixel(mainWindow, 179, y), SELECTION_COLOUR) << "the outline just left of column 1";
    EXPECT_EQ(headless::pixel(mainWindow, viewUniverseRight(boardView), y), SELECTION_COLOUR)
        << "and just right of column 120";
    EXPECT_EQ(headless::pixel(mainWindow, 178, y), WHITE);
    EXPECT_EQ(middleOf(60, 60), RED) << "the cells inside as they were";
}

TEST_F(ProgramTest, PointerKeysMoveTheViewWhenThePointerWouldLeaveTheBoard) {
    settings.statisticsOpen = 1;
    headless::setCursor({0, 0});
    sendCommand(CMD_ZOOM_IN);
    sendCommand(CMD_ZOOM_IN);  // 24 pixels a cell from column 46
    runUntilIdle();
    const int lastShown = viewCells(boardView).lastColumn;  // its square may run past the board's edge
    const RECT edge = squareOf(lastShown, 50);
    pointAtClientPixel(edge.left + 2, edge.top + 5);
    const POINT before = headless::cursor();
    takeStatisticsLog();
    sendCommand(CMD_POINTER_RIGHT);
    runUntilIdle();
    EXPECT_EQ(headless::cursor().x, before.x) << "the pointer stays; the view moves under it";
    EXPECT_EQ(boardView.originColumn, 47);
    const std::vector<StatRequest> posted = takeStatisticsLog();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), (StatRequest{STAT_CURSOR_POSITION, MAKELPARAM(static_cast<WORD>(lastShown + 1), 50)}))
        << describe(posted);
    sendCommand(CMD_POINTER_LEFT);
    runUntilIdle();
    EXPECT_EQ(headless::cursor().x, before.x - 24) << "inside the board the pointer moves a cell";
    EXPECT_EQ(boardView.originColumn, 47);
}

}  // namespace

namespace {

// A universe of another side for one test; 120 again after it, as every other test expects.
struct UniverseOfSide {
    explicit UniverseOfSide(int side) { setUniverseSize(side); }
    ~UniverseOfSide() { setUniverseSize(DEFAULT_UNIVERSE_SIZE); }
};

TEST_F(ProgramTest, At480TheStepDrawsEveryCellInViewAlsoPastColumn120) {
    const UniverseOfSide universe(480);
    headless::setWorkArea(RECT{0, 0, 1600, 1200});
    SetWindowPos(mainWindow, nullptr, 0, 0, 1000 + 8, 900 + 46, SWP_NOMOVE | SWP_NOZORDER);
    runUntilIdle();
    RECT client{};
    GetClientRect(mainWindow, &client);
    ASSERT_GT(client.right, 900) << "480 cells at actual size let the window grow past 719";
    ASSERT_EQ(boardView.originColumn, 1);
    for (const int x : {149, 150, 151}) {
        putLiveCell(x, 100);
    }
    sendCommand(CMD_NEXT_GENERATION);
    runUntilIdle();
    const auto pixelOf = [](int x, int y) { return headless::pixel(mainWindow, (x - 1) * 6 + 2, (y - 1) * 6 + 2); };
    EXPECT_EQ(pixelOf(150, 99), RED);
    EXPECT_EQ(pixelOf(150, 101), RED);
    EXPECT_EQ(pixelOf(149, 100), GREY);
    sendCommand(CMD_FIT_UNIVERSE);  // 480 pixels: one a cell, in the middle of the board
    runUntilIdle();
    EXPECT_EQ(boardView.zoom, 5);
    EXPECT_EQ(headless::pixel(mainWindow, boardView.marginX + 149, boardView.marginY + 98), RED);
    EXPECT_EQ(headless::pixel(mainWindow, boardView.marginX + 148, boardView.marginY + 99), GREY);
}

}  // namespace
