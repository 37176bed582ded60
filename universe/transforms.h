// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving, turning and clearing the whole colony. Each builds the new colony
// in nextGrid and commits it, so only the cells that change are redrawn.

#include "universe/cell_grid.h"

// New cell (x, y) takes the state of old cell (a + b*x + c*y, d + e*x + f*y),
// read from currentGrid with its ring filled by wrap-around, so shifts by
// one always wrap whatever the border mode. Commits.
void remapColony(int a, int b, int c, int d, int e, int f);

// The coefficients of the Edit menu's eight moves, named once for the
// commands and their tests.
struct ColonyMove {
    int a, b, c, d, e, f;
};
inline constexpr ColonyMove MOVE_SHIFT_UP{0, 1, 0, 1, 0, 1};
inline constexpr ColonyMove MOVE_SHIFT_DOWN{0, 1, 0, -1, 0, 1};
inline constexpr ColonyMove MOVE_SHIFT_LEFT{1, 1, 0, 0, 0, 1};
inline constexpr ColonyMove MOVE_SHIFT_RIGHT{-1, 1, 0, 0, 0, 1};
// The flips and turns take column or row c to N + 1 - c, so their constant
// is the side of the universe of now plus one: 121 at 120 x 120.
inline ColonyMove moveFlipVertical() { return {0, 1, 0, universeSize() + 1, 0, -1}; }
inline ColonyMove moveFlipHorizontal() { return {universeSize() + 1, -1, 0, 0, 0, 1}; }
inline ColonyMove moveRotateCcw() { return {universeSize() + 1, 0, -1, 0, 1, 0}; }
inline ColonyMove moveRotateCw() { return {0, 0, 1, universeSize() + 1, -1, 0}; }

inline void remapColony(const ColonyMove& move) { remapColony(move.a, move.b, move.c, move.d, move.e, move.f); }

// Every interior cell of nextGrid := CELL_EMPTY. No commit.
void fillNextGridEmpty();

// nextGrid := currentGrid with every dead cell made empty. No commit.
void fillNextGridWithoutDeadCells();
