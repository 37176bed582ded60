// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colony memory and the before-run restore.

#include "platform/windowing.h"

void restoreColonyBeforeRun(WPARAM wParam, LPARAM lParam);  // CMD_RESTORE_BEFORE_RUN
void pushColony(WPARAM wParam, LPARAM lParam);              // CMD_PUSH_COLONY
void popColony(WPARAM wParam, LPARAM lParam);               // CMD_POP_COLONY
void pasteColony(WPARAM wParam, LPARAM lParam);             // CMD_PASTE_COLONY
void exchangeColony(WPARAM wParam, LPARAM lParam);          // CMD_EXCHANGE_COLONY

// The memory and the before-run colony carried from a universe of side
// `fromSide` to one of `toSide`, kept centred as the board's colony is: what
// falls outside a smaller universe is gone. Their images take the new layout.
void resizeColonyImages(int fromSide, int toSide);
