// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing the board through a view other than the board of old: cells as
// plain blocks of their colour (the bitmaps at actual size), and where one
// pixel shows several cells, the live colour when any of them lives, else
// the dead colour when any is dead, else white. The board of old keeps its
// own draws (process/cell_drawing.h), pixel for pixel as they always were.

#include "platform/windowing.h"
#include "universe/cell_grid.h"

// Draws cell (x, y) as if it were in `state`, the others as currentGrid
// holds them, as a block of its colour or the pixel that shows it; nothing
// where it is out of view. The put operations draw with the bitmaps at
// actual size instead.
void drawViewedCell(int x, int y, CellState state);
// Draws cell (x, y), or the pixel that shows it, as currentGrid holds it now.
void redrawViewedCell(int x, int y);
// The commit's held cells (rows by column), as currentGrid holds them now;
// a pixel that shows several of them is drawn once.
void drawViewedCells(const BoardRows& cells);
// WM_PAINT: the live and dead cells (blocks) meeting `area`, board pixels, and the
// grid lines there while they show. The area was erased to white.
void paintViewedBoard(const RECT& area);
// Show Grid: the lines between the cells in view, in `pen`.
void drawViewedGridLines(HGDIOBJ pen);
// The colour a state is drawn in, 0x00RRGGBB.
unsigned viewedStateColour(CellState state);
// The layer's objects went with the window: make them afresh.
void forgetViewedBrushes();
