// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A colony carried from a universe of one side to one of another, kept
// centred: a larger universe gets a margin round it, a smaller one keeps its
// middle and loses what lies outside.

#include <optional>

#include "universe/cell_plane.h"

struct CellPlace {
    int x;  // column, 1..side
    int y;  // row, 1..side
    friend bool operator==(const CellPlace&, const CellPlace&) = default;
};

// How far every cell moves, on both axes: half the difference of the sides,
// truncated toward zero so that going back moves every cell back (120 to 121
// moves nothing, and 121 to 120 drops the last column and row).
constexpr int centringOffset(int fromSide, int toSide) { return (toSide - fromSide) / 2; }

// Where `cell` of a universe of side `fromSide` lies in one of side `toSide`;
// nullopt when it falls outside and is lost.
std::optional<CellPlace> centredCell(int fromSide, int toSide, CellPlace cell);

// The set cells of `plane` that a universe of side `toSide` would lose.
long long cellsLostByResize(const CellPlane& plane, int toSide);

// `to` becomes a plane of side `toSide` holding the set cells of `from`
// centred (`to` may not be `from`).
void resizeCentred(const CellPlane& from, int toSide, CellPlane& to);
