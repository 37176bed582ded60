// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/cell_drawing.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

#include "process/board_view.h"
#include "process/handles.h"
#include "process/view_drawing.h"
#include "universe/cell_grid.h"

HDC windowDC = nullptr;
HDC memoryDC = nullptr;
HBITMAP deadCellBitmap = nullptr;
HBITMAP liveCellBitmap = nullptr;
HBITMAP emptyCellBitmap = nullptr;

namespace {

// The cell bitmap memoryDC holds, as the last SelectObject that succeeded
// left it. A commit draws runs of cells of one kind, and selecting the same
// bitmap again changes nothing.
HDC selectedInto = nullptr;  // the memoryDC that holds it; another one holds none of ours yet
HBITMAP selectedCellBitmap = nullptr;

void selectCellBitmap(HBITMAP bitmap) {
    // SelectObject gives back the bitmap it replaced, or null when it failed
    // and memoryDC holds what it held.
    if (SelectObject(memoryDC, bitmap) != nullptr) {
        selectedInto = memoryDC;
        selectedCellBitmap = bitmap;
    }
}

void drawCell(HBITMAP bitmap, CellState state, int x, int y) {
    assert(isUniverseCell(x, y));
    int left = (x - 1) * CELL_PITCH;
    int top = (y - 1) * CELL_PITCH;
    if (!isPlainView(boardView)) {
        if (boardView.zoom != ZOOM_ACTUAL_SIZE) {
            drawViewedCell(x, y, state);
            return;
        }
        if (!cellInView(boardView, x, y)) {
            return;
        }
        const RECT square = viewCellRect(boardView, x, y);
        left = square.left;
        top = square.top;
    }
    if (bitmap != selectedCellBitmap || memoryDC != selectedInto) {
        selectCellBitmap(bitmap);
    }
    BitBlt(windowDC, left, top, CELL_SIZE, CELL_SIZE, memoryDC, 0, 0, SRCCOPY);
}

}  // namespace

void drawLiveCell(int x, int y) { drawCell(liveCellBitmap, CELL_LIVE, x, y); }
void drawDeadCell(int x, int y) { drawCell(deadCellBitmap, CELL_DEAD, x, y); }
void drawEmptyCell(int x, int y) { drawCell(emptyCellBitmap, CELL_EMPTY, x, y); }

void drawCells(HBITMAP bitmap, const BoardRows& cells, int columns) {
    // Every cell of the board at most once; kept here so that drawing does not
    // allocate. The board shows at most 120 x 120 cells at 6 pixels a cell.
    static POINT places[DEFAULT_UNIVERSE_SIZE * DEFAULT_UNIVERSE_SIZE];
    int count = 0;
    for (int x = 1; x <= std::min(columns, DEFAULT_UNIVERSE_SIZE); ++x) {
        const LONG left = (x - 1) * CELL_PITCH;
        const std::uint64_t halves[2] = {cells.column(x)[0], cells.column(x)[1] & ((std::uint64_t{1} << 56) - 1)};
        for (int half = 0; half < 2; ++half) {
            for (std::uint64_t rows = halves[half]; rows != 0; rows &= rows - 1) {
                places[count++] = POINT{left, (64 * half + std::countr_zero(rows)) * CELL_PITCH};
            }
        }
    }
    if (count == 0) {
        return;
    }
    if (bitmap != selectedCellBitmap || memoryDC != selectedInto) {
        selectCellBitmap(bitmap);
    }
    BitBltToPlaces(windowDC, places, count, CELL_SIZE, CELL_SIZE, memoryDC, 0, 0, SRCCOPY);
}

void replaceCellBitmap(HBITMAP* slot, int bitmapId) {
    HBITMAP replacement = LoadBitmapA(appInstance, bitmapId);
    if (replacement == nullptr) {
        return;  // keep drawing with the bitmap we have
    }
    HBITMAP old = *slot;
    *slot = replacement;
    // The old bitmap may still be selected into the memory context; select
    // the new one first, so the old one can really be released.
    selectCellBitmap(replacement);
    if (old != nullptr && old != replacement && old != liveCellBitmap && old != deadCellBitmap &&
        old != emptyCellBitmap) {
        DeleteObject(old);
    }
}
