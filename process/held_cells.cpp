#include "process/held_cells.h"

#include <bit>
#include <cstdint>

#include "process/cell_drawing.h"
#include "process/handles.h"

namespace {

BoardRows held{};
bool anyHeld = false;

HBITMAP bitmapOf(CellState state) {
    return state == CELL_LIVE ? liveCellBitmap : state == CELL_DEAD ? deadCellBitmap : emptyCellBitmap;
}

// Called by the layer before the board's surface is next used. It may come
// in the middle of another draw on the board, which has selected its own
// bitmap into memoryDC and is about to copy it: memoryDC is given back as it was.
void drawHeldCells(HWND /*window*/) {
    if (!anyHeld) {
        return;
    }
    anyHeld = false;
    // Every cell at most once per state; kept here so that drawing does not allocate.
    static POINT places[3][UNIVERSE_SIZE * UNIVERSE_SIZE];
    int counts[3] = {};
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        const LONG left = (x - 1) * CELL_PITCH;
        const std::uint64_t halves[2] = {held[x].low, held[x].high};
        held[x] = ColumnRows{};
        for (int half = 0; half < 2; ++half) {
            for (std::uint64_t rows = halves[half]; rows != 0; rows &= rows - 1) {
                const int y = 1 + 64 * half + std::countr_zero(rows);
                const int state = currentGrid[x][y];
                if (state >= 0 && state < 3) {
                    places[state][counts[state]++] = POINT{left, (y - 1) * CELL_PITCH};
                }
            }
        }
    }
    HGDIOBJ before = nullptr;
    for (const CellState state : {CELL_LIVE, CELL_DEAD, CELL_EMPTY}) {
        if (counts[state] == 0) {
            continue;
        }
        HGDIOBJ replaced = SelectObject(memoryDC, bitmapOf(state));
        if (replaced == nullptr) {
            continue;  // memoryDC holds what it held: draw nothing wrong
        }
        if (before == nullptr) {
            before = replaced;
        }
        BitBltToPlaces(windowDC, places[state], counts[state], CELL_SIZE, CELL_SIZE, memoryDC, 0, 0, SRCCOPY);
    }
    if (before != nullptr) {
        SelectObject(memoryDC, before);
    }
}

}  // namespace

void holdCells(const BoardRows& cells, int columns) {
    std::uint64_t any = 0;
    for (int x = 1; x <= columns; ++x) {
        held[x].low |= cells[x].low;
        held[x].high |= cells[x].high;
        any |= cells[x].low | cells[x].high;
    }
    if (any == 0) {
        return;
    }
    anyHeld = true;
    if (DeferDrawing(mainWindow, drawHeldCells) == FALSE) {
        drawHeldCells(mainWindow);  // nothing would call it: draw now
    }
}

void forgetHeldCells() {
    for (ColumnRows& column : held) {
        column = ColumnRows{};
    }
    anyHeld = false;
}
