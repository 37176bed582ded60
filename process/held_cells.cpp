#include "process/held_cells.h"

#include <bit>
#include <cstdint>

#include "process/cell_drawing.h"
#include "process/handles.h"
#include "universe/cell_blocks.h"

namespace {

BoardRows held{};
bool anyHeld = false;

HBITMAP bitmapOf(CellState state) {
    return state == CELL_LIVE ? liveCellBitmap : state == CELL_DEAD ? deadCellBitmap : emptyCellBitmap;
}

// The rows of a column whose cell is in `state`. Sorting the held cells by
// a branch on each one's state mispredicts on a soup about every other cell.
ColumnRows rowsIn(const CellState* column, CellState state) {
#ifdef __SSE2__
    return stateRows(column, state);
#else
    ColumnRows rows{};
    for (int y = 1; y <= UNIVERSE_SIZE; ++y) {
        if (column[y] == state) {
            (y <= 64 ? rows.low : rows.high) |= std::uint64_t{1} << ((y - 1) % 64);
        }
    }
    return rows;
#endif
}

constexpr int FEW_CELLS = 8;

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
        const ColumnRows column = held[x];
        if ((column.low | column.high) == 0) {
            continue;
        }
        held[x] = ColumnRows{};
        if (std::popcount(column.low) + std::popcount(column.high) <= FEW_CELLS) {
            // A few cells: reading each one's state costs less than sorting the column.
            const std::uint64_t halves[2] = {column.low, column.high};
            for (int half = 0; half < 2; ++half) {
                for (std::uint64_t rows = halves[half]; rows != 0; rows &= rows - 1) {
                    const int y = 1 + 64 * half + std::countr_zero(rows);
                    const int state = currentGrid[x][y];
                    if (state >= 0 && state < 3) {
                        places[state][counts[state]++] = POINT{left, (y - 1) * CELL_PITCH};
                    }
                }
            }
            continue;
        }
        for (const CellState state : {CELL_LIVE, CELL_DEAD, CELL_EMPTY}) {
            const ColumnRows inState = rowsIn(currentGrid[x], state);
            const std::uint64_t halves[2] = {column.low & inState.low, column.high & inState.high};
            POINT* to = places[state] + counts[state];
            for (int half = 0; half < 2; ++half) {
                for (std::uint64_t rows = halves[half]; rows != 0; rows &= rows - 1) {
                    *to++ = POINT{left, (64 * half + std::countr_zero(rows)) * CELL_PITCH};
                }
            }
            counts[state] = static_cast<int>(to - places[state]);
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
