// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Zoom and pan: the View items Zoom In, Zoom Out, Actual Size and Fit
// Universe, Ctrl+wheel, the scroll commands and the wheel. They move the
// board's view (process/board_view.h) and repaint the board; the colony
// is never touched. At 120 x 120 and actual size nothing is out of view
// and the scroll commands do nothing, as on the board of old.

#include "platform/windowing.h"

void zoomIn();           // CMD_ZOOM_IN
void zoomOut();          // CMD_ZOOM_OUT
void zoomActualSize();   // CMD_ACTUAL_SIZE
void zoomToFit();        // CMD_FIT_UNIVERSE

// CMD_SCROLL_LINE_* and CMD_SCROLL_PAGE_*: by a line (one cell, or the cells
// of one pixel) or by a page (the cells across the board), in steps of
// lines across and down.
void scrollByLines(int across, int down);
void scrollByCells(int columns, int rows);
void scrollByPages(int across, int down);

// A wheel turn of `delta` (120 a notch) at screen point `screen`: Ctrl
// zooms about the cell under it, Shift scrolls across, else down.
void wheelTurned(int delta, WPARAM keys, POINT screen, bool across);

// Fits the view to the client area as it is now (WM_SIZE, the ring, the
// universe's size); repaints the board when that moved the view.
void fitBoardView(HWND window);

// The greatest client area the window may have: the board at the current
// zoom, up to the work area, but never less than 719 x 719 nor than the
// window had when the zoom last changed, so that zooming out never shrinks
// it; at 120 x 120 and actual size exactly 719 x 719.
SIZE largestBoardClient();

// For the commit: the cells in view.
void shownBoardCells(int* firstColumn, int* lastColumn, int* firstRow, int* lastRow);

#ifdef LIFE_TEST_HOOKS
// Test builds only: LIFE_TEST_UNIVERSE_SIZE (120..4096) gives the universe
// that side at start-up, for the window tests of large universes.
void takeTestUniverseSize();
#endif

// Actual size at origin 1, 1: as at start.
void resetBoardZoom();
