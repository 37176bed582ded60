// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Open gives the universe the side a pattern file asks for. The colony on
// the board is replaced by the file's, but the colony memory and the
// before-run colony outlive the Open: they move to the new side kept
// centred, as they do when the user changes the side.

#include <cstdint>

// The live cells of an image packed at side `from`, moved by half the
// difference of the sides (truncated toward zero) into the same image
// packed at side `to`; cells that fall outside are dropped.
void carryColonyImage(std::uint8_t* image, int from, int to);

// The universe at side `side`, emptied, the memory and before-run colony
// carried, the board to be repainted whole. Nothing when the side is the
// universe's already.
void takeSideForOpen(int side);
