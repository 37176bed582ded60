// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board as a view of the universe: an origin cell (the first column and
// row in view) and a zoom. Everything that draws a cell or maps the pointer
// goes through it, so zoom and pan never touch the engine. At actual size,
// origin 1, 1 and no margin it is exactly the board of old: cell (x, y) at
// pixel ((x - 1) * 6, (y - 1) * 6), 5 x 5, lines on pixels 5 mod 6.
//
// It sits below the board and the dialogs because the cell draws, which
// both of them call, place their cells through it.

#include "platform/windowing.h"

// Zoom levels, closest first: 24, 12, 6 (actual size), 3, 2 and 1 pixels a
// cell, then one pixel for 2 x 2, 4 x 4, 8 x 8 and 16 x 16 cells.
constexpr int ZOOM_LEVELS = 10;
constexpr int ZOOM_CLOSEST = 0;
constexpr int ZOOM_ACTUAL_SIZE = 2;
constexpr int ZOOM_FARTHEST = ZOOM_LEVELS - 1;

constexpr int zoomPitch(int zoom) {  // pixels from one cell to the next; 1 where a pixel holds several
    constexpr int pitches[ZOOM_LEVELS] = {24, 12, 6, 3, 2, 1, 1, 1, 1, 1};
    return pitches[zoom];
}
constexpr int zoomCellsPerPixel(int zoom) {  // cells a pixel shows along each axis
    constexpr int cells[ZOOM_LEVELS] = {1, 1, 1, 1, 1, 1, 2, 4, 8, 16};
    return cells[zoom];
}
// A grid line takes the last pixel of each pitch while a cell has 3 or more.
constexpr bool zoomHasGridLines(int zoom) { return zoomPitch(zoom) >= 3; }
// The cell's own square: its pitch less the line's pixel where there is one.
constexpr int zoomCellSquare(int zoom) { return zoomHasGridLines(zoom) ? zoomPitch(zoom) - 1 : zoomPitch(zoom); }

struct BoardView {
    int originColumn = 1;  // first column in view
    int originRow = 1;     // first row in view
    int zoom = ZOOM_ACTUAL_SIZE;
    int width = 0;         // the board's pixels across (the client area less the ring)
    int height = 0;        // and down
    int marginX = 0;       // pixels before column 1 where the universe is narrower than the board
    int marginY = 0;       // and before row 1 where it is shorter
    int side = 120;        // the universe's side the view was fitted to
};

// The cells in view: every cell whose square begins on the board, within the universe.
struct ViewCells {
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
};

// ---- The view of now -----------------------------------------------------------
extern BoardView boardView;  // the main window's; actual size at origin 1, 1 at start

// Pixels the universe takes along one axis at `zoom`: 719 for 120 cells at actual size.
int universeExtent(int zoom, int side);
// Cells fully on a board of `pixels` along one axis at `zoom`.
int cellsAcross(int zoom, int pixels);

// Sets the board's size and the universe's side, then keeps the view inside
// the universe: the origin clamped so that no column or row past the
// universe's is shown, and the universe centred along an axis where it is
// smaller than the board. A universe of 120 at actual size is the board of
// old: origin 1, 1 and no margin, whatever the window's size.
void fitView(BoardView& view, int width, int height, int side);

// True when the view is the board of old: 120 x 120 at actual size, origin
// 1, 1, no margin. Only then do the draws take the old fixed geometry.
bool isPlainView(const BoardView& view);

// True when some cell of the universe is out of view: only then does it pan.
bool viewCanPan(const BoardView& view);

// The pixels of cell (x, y): its square, right and bottom exclusive; where a
// pixel shows several cells, that pixel. Cells of the ring (0, side + 1)
// map as their neighbours' arithmetic gives.
RECT viewCellRect(const BoardView& view, int x, int y);

// The cell under board pixel (px, py). At actual size, origin 1, 1 and no
// margin: column (px + 6) div 6 and row (py + 6) div 6, truncating toward
// zero as the pointer rule has always done. Where a pixel shows several
// cells, the first of its block.
void viewCellAt(const BoardView& view, int px, int py, int* column, int* row);

// The same, rounding toward minus infinity also left of and above the view's
// first cell, for drags that leave the board.
void viewCellAtFloor(const BoardView& view, int px, int py, int* column, int* row);

// The board's pixels spanned by the universe along each axis, margins included:
// where the universe's last column and row end.
int viewUniverseRight(const BoardView& view);
int viewUniverseBottom(const BoardView& view);

// Counts the moves of the view (zoom, pan, a new fit), so that whatever
// remembers where it drew can tell its marks went with the repaint.
extern unsigned boardViewMoves;

// The cells in view; empty (last before first) when the board has no pixels.
ViewCells viewCells(const BoardView& view);

// True when cell (x, y) is in view.
bool cellInView(const BoardView& view, int x, int y);

// Moves the origin by whole cells and fits again; false when nothing moved.
bool panView(BoardView& view, int columns, int rows);

// The zoom `zoom` with the cell under board pixel (px, py) staying under it,
// fitted again.
void zoomViewAbout(BoardView& view, int zoom, int px, int py);
