// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/board_zoom.h"

#include <algorithm>
#ifdef LIFE_TEST_HOOKS
#include <cstdlib>
#endif

#include "app/board_scroll.h"
#include "app/border_view.h"
#include "app/commands.h"
#include "app/key_pointer.h"
#include "app/shell.h"
#include "process/board_view.h"
#include "process/cell_drawing.h"
#include "process/held_cells.h"
#include "universe/cell_grid.h"

namespace {

// From the window's outer rectangle to its client area: a 4-pixel sizing
// border at the sides and bottom, 42 pixels above.
constexpr int FRAME_WIDTH = MAX_WINDOW_WIDTH - BOARD_EXTENT;
constexpr int FRAME_HEIGHT = MAX_WINDOW_HEIGHT - BOARD_EXTENT;
constexpr int WHEEL_NOTCH = 120;

// The zoom and side the window's size limits were last told for.
int limitsZoom = ZOOM_ACTUAL_SIZE;
int limitsSide = 120;
// The client area, bars included, when the zoom or side last changed: a
// zoom never shrinks the window.
SIZE keptClient{BOARD_EXTENT, BOARD_EXTENT};

// The board's pixels: the client area less the ring's cells, when it shows.
SIZE boardPixels(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int ring = borderSizeAllowance();
    return SIZE{std::max<LONG>(0, client.right - ring), std::max<LONG>(0, client.bottom - ring)};
}

// The view moved: every pixel of the board shows something else.
void viewMoved() {
    ++boardViewMoves;
    forgetHeldCells();  // the repaint draws every cell as it is now
    InvalidateRect(mainWindow, nullptr, TRUE);
    updateBoardScrollBars(mainWindow);
}

// Board pixel of the editing pointer, and whether it is over the board.
bool pointerOnBoard(POINT* pixel) {
    const POINT client = clientPointOf(editingPointer());
    pixel->x = client.x - boardOffset();
    pixel->y = client.y - boardOffset();
    return pixel->x >= 0 && pixel->y >= 0 && pixel->x < boardView.width && pixel->y < boardView.height;
}

// Zoom to `zoom` keeping the cell at board pixel `anchor` where it is.
void zoomAbout(int zoom, POINT anchor) {
    zoom = std::clamp(zoom, ZOOM_CLOSEST, ZOOM_FARTHEST);
    if (zoom == boardView.zoom) {
        return;
    }
    fitBoardView(mainWindow);
    zoomViewAbout(boardView, zoom, anchor.x, anchor.y);
    viewMoved();
}

// About the pointer's cell while the pointer is over the board, else the board's centre.
void zoomAboutPointer(int zoom) {
    POINT anchor{};
    if (!pointerOnBoard(&anchor)) {
        anchor = POINT{boardView.width / 2, boardView.height / 2};
    }
    zoomAbout(zoom, anchor);
}

// A line: one cell, or the cells that one pixel shows.
int lineCells() { return zoomCellsPerPixel(boardView.zoom); }

}  // namespace

void scrollByCells(int columns, int rows) {
    fitBoardView(mainWindow);
    if (panView(boardView, columns, rows)) {
        viewMoved();
    }
}

void zoomIn() { zoomAboutPointer(boardView.zoom - 1); }
void zoomOut() { zoomAboutPointer(boardView.zoom + 1); }
void zoomActualSize() { zoomAboutPointer(ZOOM_ACTUAL_SIZE); }

void zoomToFit() {
    fitBoardView(mainWindow);
    const int side = universeSize();
    int zoom = ZOOM_CLOSEST;
    while (zoom < ZOOM_FARTHEST &&
           (universeExtent(zoom, side) > boardView.width || universeExtent(zoom, side) > boardView.height)) {
        ++zoom;
    }
    if (zoom != boardView.zoom || boardView.originColumn != 1 || boardView.originRow != 1) {
        boardView.zoom = zoom;
        boardView.originColumn = boardView.originRow = 1;
        fitView(boardView, boardView.width, boardView.height, side);
        viewMoved();
    }
}

void scrollByLines(int across, int down) { scrollByCells(across * lineCells(), down * lineCells()); }

void scrollByPages(int across, int down) {
    fitBoardView(mainWindow);
    const int columns = std::max(1, cellsAcross(boardView.zoom, boardView.width));
    const int rows = std::max(1, cellsAcross(boardView.zoom, boardView.height));
    scrollByCells(across * columns, down * rows);
}

void wheelTurned(int delta, WPARAM keys, POINT screen, bool across) {
    const int notches = delta / WHEEL_NOTCH;
    if (notches == 0) {
        return;
    }
    if ((keys & MK_CONTROL) != 0 && !across) {
        const POINT client = clientPointOf(screen);
        zoomAbout(boardView.zoom - notches, POINT{client.x - boardOffset(), client.y - boardOffset()});
        return;
    }
    // The wheel turned away from the user shows what lies above (or left).
    UINT perNotch = WHEEL_SCROLL_LINES;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    const int lines = -notches * static_cast<int>(perNotch);
    if (across || (keys & MK_SHIFT) != 0) {
        scrollByLines(across ? -lines : lines, 0);
    } else {
        scrollByLines(0, lines);
    }
}

void fitBoardView(HWND window) {
    const SIZE board = boardPixels(window);
    if (board.cx == boardView.width && board.cy == boardView.height && universeSize() == boardView.side &&
        boardView.zoom == limitsZoom) {
        return;  // fitted already: every move of the view fits it as it moves
    }
    const BoardView before = boardView;
    fitView(boardView, board.cx, board.cy, universeSize());
    if (before.originColumn != boardView.originColumn || before.originRow != boardView.originRow ||
        before.marginX != boardView.marginX || before.marginY != boardView.marginY) {
        ++boardViewMoves;
        forgetHeldCells();
        InvalidateRect(window, nullptr, TRUE);
    }
    if (before.width != boardView.width || before.height != boardView.height || before.side != boardView.side ||
        before.originColumn != boardView.originColumn || before.originRow != boardView.originRow) {
        updateBoardScrollBars(window);
    }
    if (boardView.zoom != limitsZoom || boardView.side != limitsSide) {
        // The window's largest size follows the zoom and the universe: a
        // placement asks the limits anew, where the frame is kept to them.
        limitsZoom = boardView.zoom;
        limitsSide = boardView.side;
        RECT outer{};
        GetWindowRect(window, &outer);
        const int ring = borderSizeAllowance();
        keptClient = SIZE{outer.right - outer.left - FRAME_WIDTH - ring, outer.bottom - outer.top - FRAME_HEIGHT - ring};
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

SIZE largestBoardClient() {
    const int side = universeSize();
    if (side == 120 && boardView.zoom == ZOOM_ACTUAL_SIZE) {
        return SIZE{BOARD_EXTENT, BOARD_EXTENT};
    }
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // As large as the board at this zoom, and never smaller than the window
    // was when the zoom changed: the universe sits in the middle of the rest.
    const int extent = universeExtent(boardView.zoom, side);
    const LONG width = std::min<LONG>(std::max<LONG>({extent, keptClient.cx, BOARD_EXTENT}), work.right - work.left - FRAME_WIDTH);
    const LONG height = std::min<LONG>(std::max<LONG>({extent, keptClient.cy, BOARD_EXTENT}), work.bottom - work.top - FRAME_HEIGHT);
    return SIZE{std::max<LONG>(width, MIN_WINDOW_WIDTH - FRAME_WIDTH),
                std::max<LONG>(height, MIN_WINDOW_HEIGHT - FRAME_HEIGHT)};
}

void shownBoardCells(int* firstColumn, int* lastColumn, int* firstRow, int* lastRow) {
    if (mainWindow != nullptr) {
        fitBoardView(mainWindow);
    }
    const ViewCells cells = viewCells(boardView);
    *firstColumn = cells.firstColumn;
    *lastColumn = cells.lastColumn;
    *firstRow = cells.firstRow;
    *lastRow = cells.lastRow;
}

void resetBoardZoom() {
    boardView = BoardView{};
    limitsZoom = ZOOM_ACTUAL_SIZE;
    limitsSide = 120;
    keptClient = SIZE{BOARD_EXTENT, BOARD_EXTENT};
    resetBoardScrollBars();
}

#ifdef LIFE_TEST_HOOKS
void takeTestUniverseSize() {
    const char* text = std::getenv("LIFE_TEST_UNIVERSE_SIZE");
    const long side = text == nullptr ? 0 : std::strtol(text, nullptr, 10);
    if (side >= MIN_UNIVERSE_SIZE && side <= MAX_UNIVERSE_SIZE) {
        setUniverseSize(static_cast<int>(side));
        fitBoardView(mainWindow);
    }
}
#endif
