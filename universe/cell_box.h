// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rectangle of cells and what the Edit menu's region commands do inside
// one. Every operation writes all interior cells of its target from the
// source grid (they may not be the same grid), so the caller commits the
// result as any many-cell change; nothing here draws.

#include <cstdint>

#include "universe/cell_grid.h"

// Columns left..right and rows top..bottom, both ends inclusive.
struct CellBox {
    int left;
    int top;
    int right;
    int bottom;
};

// The box with two opposite corners (x0, y0) and (x1, y1), given in any
// order, cut to the universe. Empty (see boxIsEmpty) when it misses it.
CellBox boxFromCorners(int x0, int y0, int x1, int y1);
// The box cut to columns and rows 1..120.
CellBox clipBox(const CellBox& box);
bool boxIsEmpty(const CellBox& box);
bool boxContains(const CellBox& box, int x, int y);
inline CellBox wholeUniverse() { return CellBox{1, 1, universeSize(), universeSize()}; }

// ---- The selection: the rectangle the Edit menu's region commands work on ----
extern bool hasSelection;  // a rectangle is selected
extern CellBox selection;  // that rectangle, inside the universe, while hasSelection

int liveCellsInBox(const CellGrid& grid, const CellBox& box);

// target := source with every cell of the box (or every cell outside it) empty.
void clearBox(CellGrid& target, const CellGrid& source, const CellBox& box);
void clearOutsideBox(CellGrid& target, const CellGrid& source, const CellBox& box);
// target := source with every cell of the box live.
void fillBox(CellGrid& target, const CellGrid& source, const CellBox& box);
// target := source with the box mirrored about its own centre line; cells
// keep their states, dead ones included.
void flipBoxLeftRight(CellGrid& target, const CellGrid& source, const CellBox& box);
void flipBoxTopBottom(CellGrid& target, const CellGrid& source, const CellBox& box);

// Where a box lands when it turns a quarter about its centre: width and
// height swapped, the centre kept, cut to the universe. Where the two sizes
// differ in parity the half cell goes right and down for a box wider than
// tall, left and up for one taller than wide: two turns give the box back.
CellBox turnedBox(const CellBox& box);
// target := source with the box's cells emptied and its contents written
// turned a quarter into turnedBox(box), replacing what was there; cells that
// would land beyond the universe are lost. Returns turnedBox(box).
CellBox rotateBoxClockwise(CellGrid& target, const CellGrid& source, const CellBox& box);
CellBox rotateBoxAnticlockwise(CellGrid& target, const CellGrid& source, const CellBox& box);

// target := source with every cell of the box emptied and then made live
// with chance percent / 100, from a generator seeded with `seed`.
void randomFillBox(CellGrid& target, const CellGrid& source, const CellBox& box, int percent, std::uint64_t seed);
