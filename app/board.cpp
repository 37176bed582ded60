// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board: cells drawn at once on the window's own context, repaints from
// currentGrid, and the grid lines.

#include "app/board.h"

#include <algorithm>

#include "app/board_overlays.h"
#include "app/board_zoom.h"
#include "app/border_view.h"
#include "app/key_pointer.h"
#include "app/selection.h"
#include "app/shell.h"
#include "process/board_view.h"
#include "process/held_cells.h"
#include "process/view_drawing.h"
#include "process/statistics_post.h"
#include "resources/resource_ids.h"
#include "universe/board_link.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

namespace {

// Pixel positions of the 119 grid lines: 5, 11, ..., 713.
constexpr int FIRST_LINE = CELL_SIZE;
constexpr int LAST_LINE = BOARD_EXTENT - CELL_PITCH;

void line(int fromX, int fromY, int toX, int toY) {
    MoveToEx(windowDC, fromX, fromY, nullptr);
    LineTo(windowDC, toX, toY);
}

void mainClientSize(int* width, int* height) {
    RECT client{};
    GetClientRect(mainWindow, &client);
    *width = client.right;
    *height = client.bottom;
}

// The commit's many cells of one state: held back until the board is next
// shown, then drawn in the state they have then; the commit stores them.
void drawManyCells(CellState /*state*/, const BoardRows& cells, int columns) { holdCells(cells, columns); }

}  // namespace

void createBoardResources(HWND window) {
    forgetHeldCells();
    forgetViewedBrushes();
    windowDC = GetDC(window);
    memoryDC = CreateCompatibleDC(windowDC);
    deadCellBitmap = LoadBitmapA(appInstance, settings.deadCellBitmapId);
    liveCellBitmap = LoadBitmapA(appInstance, settings.liveCellBitmapId);
    emptyCellBitmap = LoadBitmapA(appInstance, BMP_EMPTY_CELL);
}

void releaseBoardResources(HWND window) {
    forgetHeldCells();
    ReleaseDC(window, windowDC);
    DeleteDC(memoryDC);
}

void connectBoardLink() {
    boardLink.clientSize = mainClientSize;
    boardLink.shownCells = shownBoardCells;
    boardLink.putLiveCell = putLiveCell;
    boardLink.putDeadCell = putDeadCell;
    boardLink.putEmptyCell = putEmptyCell;
    boardLink.postStatistics = postStatisticsRequest;
    boardLink.drawCells = drawManyCells;
}

void putLiveCell(int x, int y) {
    drawLiveCell(x, y);
    setCellLive(x, y);
    noteCellRedrawn(x, y);
}

void putDeadCell(int x, int y) {
    drawDeadCell(x, y);
    setCellDead(x, y);
    noteCellRedrawn(x, y);
}

void putEmptyCell(int x, int y) {
    drawEmptyCell(x, y);
    setCellEmpty(x, y);
    noteCellRedrawn(x, y);
}

void paintBoard(HWND window) {
    PAINTSTRUCT paint{};
    windowDC = BeginPaint(window, &paint);
    // The update rectangle comes in client pixels; the cells go by the
    // context's origin, which the ring moves.
    const int offset = boardOffset();
    const int left = paint.rcPaint.left - offset;
    const int top = paint.rcPaint.top - offset;
    const int right = paint.rcPaint.right - offset;
    const int bottom = paint.rcPaint.bottom - offset;
    if (!isPlainView(boardView)) {
        paintViewedBoard(RECT{left, top, right, bottom});
        const ViewCells cells = viewCells(boardView);
        paintBoardOverlays(cells.firstColumn, cells.lastColumn, cells.firstRow, cells.lastRow);
        paintKeyPointer();
        paintSelection();
        borderViewPainted();
        EndPaint(window, &paint);
        return;
    }

    if (settings.showGrid == 1) {
        SelectObject(windowDC, GetStockObject(BLACK_PEN));
        for (int x = left / CELL_PITCH * CELL_PITCH + FIRST_LINE; x <= (right + 1) / CELL_PITCH * CELL_PITCH - 1;
             x += CELL_PITCH) {
            line(x, top, x, bottom + 1);
        }
        for (int y = top / CELL_PITCH * CELL_PITCH + FIRST_LINE; y <= (bottom + 1) / CELL_PITCH * CELL_PITCH - 1;
             y += CELL_PITCH) {
            line(left, y, right + 1, y);
        }
    }

    // Every cell whose square meets the update rectangle; never a ring cell.
    const int firstColumn = std::max(1, (left + 7) / CELL_PITCH);
    const int lastColumn = std::min(universeSize(), (right + 7) / CELL_PITCH);
    const int firstRow = std::max(1, (top + 7) / CELL_PITCH);
    const int lastRow = std::min(universeSize(), (bottom + 7) / CELL_PITCH);
    for (int x = firstColumn; x <= lastColumn; ++x) {
        for (int y = firstRow; y <= lastRow; ++y) {
            if (currentGrid[x][y] == CELL_DEAD) {
                drawDeadCell(x, y);
            } else if (currentGrid[x][y] == CELL_LIVE) {
                drawLiveCell(x, y);
            }
        }
    }
    paintBoardOverlays(firstColumn, lastColumn, firstRow, lastRow);
    paintKeyPointer();
    paintSelection();
    borderViewPainted();
    EndPaint(window, &paint);
}

void toggleGrid() {
    if (settings.showGrid == 1) {
        CheckMenuItem(mainMenu, CMD_SHOW_GRID, MF_BYCOMMAND | MF_UNCHECKED);
        settings.showGrid = 0;
        SelectObject(windowDC, GetStockObject(WHITE_PEN));
    } else {
        CheckMenuItem(mainMenu, CMD_SHOW_GRID, MF_BYCOMMAND | MF_CHECKED);
        settings.showGrid = 1;
        SelectObject(windowDC, GetStockObject(BLACK_PEN));
    }
    // Drawn over in white to hide them: nothing is invalidated.
    if (!isPlainView(boardView)) {
        drawViewedGridLines(GetStockObject(settings.showGrid == 1 ? BLACK_PEN : WHITE_PEN));
        return;
    }
    for (int k = FIRST_LINE; k <= LAST_LINE; k += CELL_PITCH) {
        line(k, 0, k, BOARD_EXTENT);
        line(0, k, BOARD_EXTENT, k);
    }
}
