// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Universe Size dialog: the side of the square universe, picked from the
// usual sides or typed.

#include "platform/windowing.h"

// lParam of WM_INITDIALOG: the side the box starts at.
INT_PTR UniverseSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Asks for a side from MIN_UNIVERSE_SIZE to MAX_UNIVERSE_SIZE, starting at
// `side`; 0 when cancelled.
int askUniverseSide(int side);
