// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the engine reaches the board without knowing of windows. The program
// fills this in at start-up; with nothing filled in the client area is 0 x 0
// (every cell is stored, none drawn) and nothing is posted.

#include <cstdint>

#include "universe/cell_grid.h"

struct BoardLink {
    // Width and height of the main window's client area in pixels.
    void (*clientSize)(int* width, int* height) = nullptr;
    // Draw the cell, then store its state in currentGrid.
    void (*putLiveCell)(int x, int y) = nullptr;
    void (*putDeadCell)(int x, int y) = nullptr;
    void (*putEmptyCell)(int x, int y) = nullptr;
    // Hand a request to the Statistics window; called only while settings.statisticsOpen is 1.
    void (*postStatistics)(std::uint16_t request, std::intptr_t lParam) = nullptr;
    // Optional, for many cells at once: have every cell of columns
    // 1..columns whose row bit is set drawn with the look of `state`, at once
    // or before the board is next shown, and store nothing. When it is given
    // the commit draws through it and stores the cells itself: the board ends
    // as the three puts would leave it, though the cells are not drawn in
    // their order.
    void (*drawCells)(CellState state, const BoardRows& cells, int columns) = nullptr;
    // Optional: the columns and rows in view, first and last (last before
    // first when none). When it is given the commit draws the changed cells
    // in that range and the client size is not asked for.
    void (*shownCells)(int* firstColumn, int* lastColumn, int* firstRow, int* lastRow) = nullptr;
};

extern BoardLink boardLink;
