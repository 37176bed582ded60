// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/board_scroll.h"

#include <algorithm>

#include "app/board_zoom.h"
#include "process/board_view.h"

namespace {

bool barsUsed = false;  // a bar was ever set: from then on they are kept up to date
bool updating = false;  // showing a bar resizes the client area, which fits the view again

// The bar of one axis: the range is the universe's cells, the page the whole
// cells in view, the position the view's first cell. A page as large as the
// range hides the bar.
void setBar(HWND window, int bar, int first, int pixels) {
    const int side = boardView.side;
    const bool needed = universeExtent(boardView.zoom, side) > pixels && viewCanPan(boardView);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 1;
    info.nMax = side;
    info.nPage = needed ? static_cast<UINT>(std::max(1, cellsAcross(boardView.zoom, pixels))) : static_cast<UINT>(side);
    info.nPos = needed ? first : 1;
    SetScrollInfo(window, bar, &info, TRUE);
}

// Where the thumb is while it is dragged: all 32 bits of it.
int trackPosition(HWND window, int bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    return GetScrollInfo(window, bar, &info) ? info.nTrackPos : 1;
}

}  // namespace

void updateBoardScrollBars(HWND window) {
    if (updating || (!barsUsed && !viewCanPan(boardView))) {
        return;
    }
    updating = true;
    barsUsed = true;
    // A bar shown on one axis narrows the other: twice settles both.
    for (int pass = 0; pass < 2; ++pass) {
        fitBoardView(window);
        setBar(window, SB_HORZ, boardView.originColumn, boardView.width);
        setBar(window, SB_VERT, boardView.originRow, boardView.height);
    }
    fitBoardView(window);
    updating = false;
}

void boardScrolled(HWND window, int bar, WPARAM action) {
    const bool across = bar == SB_HORZ;
    const auto lines = [across](int count) { across ? scrollByLines(count, 0) : scrollByLines(0, count); };
    const auto pages = [across](int count) { across ? scrollByPages(count, 0) : scrollByPages(0, count); };
    const int first = across ? boardView.originColumn : boardView.originRow;
    switch (LOWORD(action)) {
    case SB_LINEUP: lines(-1); break;
    case SB_LINEDOWN: lines(1); break;
    case SB_PAGEUP: pages(-1); break;
    case SB_PAGEDOWN: pages(1); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        const int to = trackPosition(window, bar) - first;
        across ? scrollByCells(to, 0) : scrollByCells(0, to);
        break;
    }
    case SB_TOP: across ? scrollByCells(1 - first, 0) : scrollByCells(0, 1 - first); break;
    case SB_BOTTOM:
        across ? scrollByCells(boardView.side - first, 0) : scrollByCells(0, boardView.side - first);
        break;
    default: break;
    }
}

void boardWheelTurned(WPARAM wParam, LPARAM lParam, bool across) {
    const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    wheelTurned(GET_WHEEL_DELTA_WPARAM(wParam), GET_KEYSTATE_WPARAM(wParam), screen, across);
}

bool boardScrollBarsChanging() { return updating; }

void resetBoardScrollBars() {
    barsUsed = false;
    updating = false;
}
