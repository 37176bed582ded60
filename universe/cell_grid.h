// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The universe: 120 x 120 cells kept in byte grids with a one-cell ring around
// the interior, so that every interior cell has all eight neighbours inside
// the array and the step needs no bounds test.

#include <cassert>
#include <cstdint>

constexpr int UNIVERSE_SIZE = 120;  // columns and rows of the universe
constexpr int MIN_UNIVERSE_SIZE = 120;      // the smallest side a universe may be given
constexpr int MAX_UNIVERSE_SIZE = 4096;     // and the largest

// The side N of the universe of now: columns and rows 1..N.
inline int universeSize() { return UNIVERSE_SIZE; }
constexpr int GRID_SIZE = 122;      // the universe with its border ring

// One byte a cell. Live is 0, so a zero-filled grid reads as all live.
enum CellState : std::uint8_t {
    CELL_LIVE = 0,   // a live cell
    CELL_DEAD = 1,   // a cell that was live and has died (only while dead cells are shown)
    CELL_EMPTY = 2,  // an empty space
};

// Cell (x, y) lies at byte 122 * x + y: the cells of one column are consecutive.
using CellGrid = CellState[GRID_SIZE][GRID_SIZE];

// Rows 1..120 of one column as bits: bit k of `low` is row 1 + k, bit k of
// `high` is row 65 + k.
struct ColumnRows {
    std::uint64_t low;
    std::uint64_t high;
};
using BoardRows = ColumnRows[UNIVERSE_SIZE + 1];  // by column; entry 0 unused

// ---- Process-wide grids -------------------------------------------------
extern CellGrid currentGrid;  // the colony shown, edited, counted and saved
extern CellGrid nextGrid;     // where a many-cell operation builds the new colony before the commit

// Sets every interior cell of currentGrid to CELL_EMPTY, column by column.
// Called once while the main window is created.
void emptyCurrentGridInterior();

// The live cells of the universe proper (the ring not counted).
int liveCellCount(const CellGrid& grid);

// True for a cell of the universe proper, not of the ring.
constexpr bool isUniverseCell(int x, int y) { return x >= 1 && x <= UNIVERSE_SIZE && y >= 1 && y <= UNIVERSE_SIZE; }

// Store one cell of currentGrid; nothing is drawn, counted or posted. The cell
// must be inside the universe (columns and rows 1..120): checked in debug
// builds. Inline: the board's put operations call them for every changed cell.
inline void setCellLive(int x, int y) {
    assert(isUniverseCell(x, y));
    currentGrid[x][y] = CELL_LIVE;
}
inline void setCellDead(int x, int y) {
    assert(isUniverseCell(x, y));
    currentGrid[x][y] = CELL_DEAD;
}
inline void setCellEmpty(int x, int y) {
    assert(isUniverseCell(x, y));
    currentGrid[x][y] = CELL_EMPTY;
}
