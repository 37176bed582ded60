// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Open gives the universe the side a pattern file asks for. The colony on
// the board is replaced by the file's, but the colony memory and the
// before-run colony outlive the Open: they move to the new side kept
// centred, as they do when the user changes the side.

// How the side is shown once taken (the window's limits, the selection):
// the main window's, set at its creation; without it only the universe,
// the images and the board's repaint follow.
void setOpenSideTaker(void (*take)(int side));

// The universe at side `side`, emptied, the memory and before-run colony
// carried, the board to be repainted whole. Nothing when the side is the
// universe's already.
void takeSideForOpen(int side);
