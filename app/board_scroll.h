// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's scroll bars and the wheel: a bar shows along an axis only
// while the universe is larger than the board that way, and follows the
// view; with all of the universe in view there is none, as on the board of
// old.

#include "platform/windowing.h"

// WM_HSCROLL and WM_VSCROLL: the bar's line, page and thumb move the view.
void boardScrolled(HWND window, int bar, WPARAM action);
// WM_MOUSEWHEEL and WM_MOUSEHWHEEL.
void boardWheelTurned(WPARAM wParam, LPARAM lParam, bool across);
// Shows, hides and moves the bars to match the view; nothing while nothing
// is or was out of view.
void updateBoardScrollBars(HWND window);
// True while the bars are being set: the client area they give back or
// take is no resize of the user's, and the window keeps its size.
bool boardScrollBarsChanging();
// No bar shown: as at start.
void resetBoardScrollBars();
