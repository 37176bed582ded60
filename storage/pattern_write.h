// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a pattern as RLE or plaintext (.cells) text. Both write the box
// of the live cells only, from its top-left cell. RLE also says where that
// cell is, so a colony opens again where it was; plaintext has no way to,
// so a colony whose box was centred opens again at the same place.

#include <string>

#include "storage/pattern.h"
#include "universe/settings.h"

// Lines of cell data are never longer than this.
constexpr std::size_t RLE_LINE_LIMIT = 70;

// `#CXRLE Pos=X,Y` for a placed pattern with cells (its box's top-left cell
// relative to universeCentre(side)), `#N` with the pattern's name if it has one,
// a `#C` line naming the program,
// `#C` lines for the pattern's comments and for whatever of `current`'s rule
// has no standard notation, the header `x = W, y = H, rule = ...` and the
// cells. A pattern without cells gives `x = 0, y = 0` and a lone `!`.
// The rule line's grid is a universe of `side`.
std::string writeRle(const Pattern& pattern, const Settings& current, int side = universeSize());

// `!Name:` with the pattern's name if it has one, `!` comment lines, then one
// row of '.' and 'O' a line, each without its trailing dead cells; a
// pattern without cells is one row of one '.'.
std::string writePlaintext(const Pattern& pattern);
