// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options, Universe Size: the universe takes another side, its colony kept centred.

#include "platform/windowing.h"

void changeUniverseSize(WPARAM wParam, LPARAM lParam);  // CMD_UNIVERSE_SIZE

// The universe made side `side`, empty, with the memory and the before-run
// colony carried over centred and the board, the window and the Statistics
// window told; the caller then brings the colony (undo and redo of a size
// change, which keep the colony of each side).
void showUniverseSide(int side);
