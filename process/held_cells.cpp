// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/held_cells.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "process/board_view.h"
#include "process/cell_drawing.h"
#include "process/handles.h"
#include "process/view_drawing.h"
#include "universe/cell_blocks.h"
#include "universe/generation.h"

namespace {

// The board shows at most 120 x 120 cells at 6 pixels a cell: the held cells
// are those of its columns and rows 1..120.
ColumnRows held[DEFAULT_UNIVERSE_SIZE + 1]{};
bool anyHeld = false;
bool anyHeldPlain = false;  // some of `held`, for the board of old
// Held while the board is zoomed or panned: cells of the whole universe,
// drawn through the view.
CellPlane heldInView;
bool anyHeldInView = false;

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
    for (int y = 1; y <= DEFAULT_UNIVERSE_SIZE; ++y) {
        if (column[y] == state) {
            (y <= 64 ? rows.low : rows.high) |= std::uint64_t{1} << ((y - 1) % 64);
        }
    }
    return rows;
#endif
}

constexpr int FEW_CELLS = 8;

// Each state's held cells as a lattice of the cells' places, one bit a cell,
// and which states have any. The held cells are taken.
struct HeldLattices {
    LatticeColumn lattice[3][DEFAULT_UNIVERSE_SIZE];
    bool any[3];
};

// Without POPCNT a count of bits is a library call, two a column here: the
// sorting is built twice and takes the step kernel's choice of processor.
[[gnu::always_inline]] inline void sortHeldCellsWith(HeldLattices& out) {
    auto& lattice = out.lattice;
    auto& any = out.any;
    for (int x = 1; x <= DEFAULT_UNIVERSE_SIZE; ++x) {
        const ColumnRows column = held[x];
        for (auto& state : lattice) {
            state[x - 1] = LatticeColumn{0, 0};
        }
        if ((column.low | column.high) == 0) {
            continue;
        }
        held[x] = ColumnRows{};
        if (std::popcount(column.low) + std::popcount(column.high) <= FEW_CELLS) {
            // A few cells: reading each one's state costs less than sorting the column.
            const std::uint64_t halves[2] = {column.low, column.high};
            for (int half = 0; half < 2; ++half) {
                for (std::uint64_t rows = halves[half]; rows != 0; rows &= rows - 1) {
                    const int row = std::countr_zero(rows);
                    const int state = currentGrid[x][1 + 64 * half + row];
                    if (state >= 0 && state < 3) {
                        (half == 0 ? lattice[state][x - 1].low : lattice[state][x - 1].high) |= std::uint64_t{1}
                                                                                                   << row;
                        any[state] = true;
                    }
                }
            }
            continue;
        }
        for (const CellState state : {CELL_LIVE, CELL_DEAD, CELL_EMPTY}) {
            const ColumnRows inState = rowsIn(currentGrid[x], state);
            const LatticeColumn cells{column.low & inState.low, column.high & inState.high};
            lattice[state][x - 1] = cells;
            any[state] = any[state] || (cells.low | cells.high) != 0;
        }
    }
}

void sortHeldCellsBaseline(HeldLattices& out) { sortHeldCellsWith(out); }

#ifdef __x86_64__
[[gnu::target("popcnt")]] void sortHeldCellsPopcnt(HeldLattices& out) { sortHeldCellsWith(out); }
#endif

void sortHeldCells(HeldLattices& out) {
#ifdef __x86_64__
    if (stepKernelUsesAvx2()) {
        sortHeldCellsPopcnt(out);
        return;
    }
#endif
    sortHeldCellsBaseline(out);
}

// Called by the layer before the board's surface is next used. It may come
// in the middle of another draw on the board, which has selected its own
// bitmap into memoryDC and is about to copy it: memoryDC is given back as it was.
void drawHeldCells(HWND /*window*/) {
    if (!anyHeld) {
        return;
    }
    anyHeld = false;
    if (anyHeldInView) {
        // Zoomed or panned: each held cell (or the pixel that shows it) through the view.
        anyHeldInView = false;
        drawViewedCells(heldInView);
        heldInView.clear();
    }
    if (!anyHeldPlain) {
        return;
    }
    anyHeldPlain = false;
    // Kept here so that drawing does not allocate.
    static HeldLattices sorted;
    sorted.any[0] = sorted.any[1] = sorted.any[2] = false;
    sortHeldCells(sorted);
    auto& lattice = sorted.lattice;
    const auto& any = sorted.any;
    HGDIOBJ before = nullptr;
    for (const CellState state : {CELL_LIVE, CELL_DEAD, CELL_EMPTY}) {
        if (!any[state]) {
            continue;
        }
        HGDIOBJ replaced = SelectObject(memoryDC, bitmapOf(state));
        if (replaced == nullptr) {
            continue;  // memoryDC holds what it held: draw nothing wrong
        }
        if (before == nullptr) {
            before = replaced;
        }
        BitBltToLattice(windowDC, 0, 0, CELL_PITCH, lattice[state], DEFAULT_UNIVERSE_SIZE, CELL_SIZE, CELL_SIZE, memoryDC, 0, 0,
                        SRCCOPY);
    }
    if (before != nullptr) {
        SelectObject(memoryDC, before);
    }
}

void holdCellsInView(const BoardRows& cells, int columns) {
    if (heldInView.side() != cells.side()) {
        heldInView.resize(cells.side());  // a new universe's size: once
    }
    const int words = cells.wordsPerColumn();
    CellPlane::Word any = 0;
    for (int x = 1; x <= std::min(columns, cells.side()); ++x) {
        const CellPlane::Word* from = cells.column(x);
        CellPlane::Word* to = heldInView.column(x);
        for (int word = 0; word < words; ++word) {
            to[word] |= from[word];
            any |= from[word];
        }
    }
    if (any == 0) {
        return;
    }
    anyHeld = true;
    anyHeldInView = true;
    if (DeferDrawing(mainWindow, drawHeldCells) == FALSE) {
        drawHeldCells(mainWindow);  // nothing would call it: draw now
    }
}

}  // namespace

void holdCells(const BoardRows& cells, int columns) {
    if (!isPlainView(boardView)) {
        holdCellsInView(cells, columns);
        return;
    }
    std::uint64_t any = 0;
    constexpr std::uint64_t ROWS_65_TO_120 = (std::uint64_t{1} << 56) - 1;
    for (int x = 1; x <= std::min(columns, DEFAULT_UNIVERSE_SIZE); ++x) {
        const std::uint64_t low = cells.column(x)[0];
        const std::uint64_t high = cells.column(x)[1] & ROWS_65_TO_120;
        held[x].low |= low;
        held[x].high |= high;
        any |= low | high;
    }
    if (any == 0) {
        return;
    }
    anyHeld = true;
    anyHeldPlain = true;
    if (DeferDrawing(mainWindow, drawHeldCells) == FALSE) {
        drawHeldCells(mainWindow);  // nothing would call it: draw now
    }
}

void forgetHeldCells() {
    for (ColumnRows& column : held) {
        column = ColumnRows{};
    }
    heldInView.clear();
    anyHeld = false;
    anyHeldPlain = false;
    anyHeldInView = false;
}
