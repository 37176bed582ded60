// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/border_view.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/shell.h"
#include "process/board_view.h"
#include "process/cell_drawing.h"
#include "process/statistics_post.h"
#include "resources/resource_ids.h"
#include "universe/border_halo.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

bool borderShown = false;

namespace {

// What each ring cell shows now: true for a tinted (live) cell. Only live
// cells are tinted, because only they count for the edge cells.
// Only ring cells are kept: index x for the top and bottom rows, y for the
// left and right columns, 0..N + 1.
std::vector<bool> drawnTop, drawnBottom, drawnLeft, drawnRight;

std::vector<bool>::reference drawnLive(int x, int y) {
    const int last = universeSize() + 1;
    auto& line = y == 0 ? drawnTop : y == last ? drawnBottom : x == 0 ? drawnLeft : drawnRight;
    return line[static_cast<std::size_t>(y == 0 || y == last ? x : y)];
}
bool redrawDue = false;  // a toggle, a paint, a new colour or a new side: draw every ring cell

// The records follow the universe's side. What was drawn for another side
// says nothing of what the pixels show now, so every ring cell is drawn anew.
void followSide() {
    const auto cells = static_cast<std::size_t>(universeSize() + 2);
    if (drawnTop.size() != cells) {
        for (auto* side : {&drawnTop, &drawnBottom, &drawnLeft, &drawnRight}) {
            side->assign(cells, false);
        }
        redrawDue = true;
    }
}
int drawnColourId = 0;
HBRUSH tintBrush = nullptr;
HBRUSH emptyBrush = nullptr;

constexpr unsigned CELL_COLOURS[] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00,
                                     0xC0C0C0, 0xFF00FF, 0xFF0000, 0xFFFF00};

HBRUSH brushOf(unsigned rgb) {
    return CreateSolidBrush(RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8 & 0xFF),
                                static_cast<BYTE>(rgb & 0xFF)));
}

void drawRingCell(int x, int y, bool live) {
    // Where a pixel shows several cells the ring has no pixel of its own.
    if (zoomCellsPerPixel(boardView.zoom) == 1) {
        const RECT square = viewCellRect(boardView, x, y);
        FillRect(windowDC, &square, live ? tintBrush : emptyBrush);
    }
    drawnLive(x, y) = live;
}

// Where the ring put the windows, to put them back exactly as they were.
RECT rectBeforeRing{};       // the main window before it grew
RECT rectWithRing{};         // the main window as it grew
RECT statisticsMovedTo{};    // the Statistics window, where it was moved aside
POINT statisticsShift{};     // and by how much; 0, 0 when it stayed

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT clientOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    return RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
}

// `low` as near to `wanted` as keeps [low, low + size) inside [first, last);
// where it cannot, the first edge wins.
LONG keptInside(LONG wanted, LONG size, LONG first, LONG last) { return std::max(std::min(wanted, last - size), first); }

void moveStatistics(LONG dx, LONG dy) {
    RECT outer{};
    GetWindowRect(statisticsWindow, &outer);
    SetWindowPos(statisticsWindow, nullptr, outer.left + dx, outer.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A Statistics window beside the board (right of it, or below) keeps its gap
// to the grown window: it moves by what that edge moved.
void moveStatisticsAside(HWND window, const RECT& grown) {
    statisticsShift = POINT{0, 0};
    if (settings.statisticsOpen != 1) {
        return;
    }
    const RECT board = clientOnScreen(window);
    const RECT statistics = clientOnScreen(statisticsWindow);
    RECT outer{};
    GetWindowRect(statisticsWindow, &outer);
    const bool besideRows = outer.bottom > grown.top && outer.top < grown.bottom;
    const bool besideColumns = outer.right > grown.left && outer.left < grown.right;
    if (statistics.left >= board.right && besideRows) {
        statisticsShift.x = std::max(LONG{0}, grown.right - rectBeforeRing.right);
    } else if (statistics.top >= board.bottom && besideColumns) {
        statisticsShift.y = std::max(LONG{0}, grown.bottom - rectBeforeRing.bottom);
    }
    if (statisticsShift.x != 0 || statisticsShift.y != 0) {
        moveStatistics(statisticsShift.x, statisticsShift.y);
        GetWindowRect(statisticsWindow, &statisticsMovedTo);
    }
}

// One cell more on each side: up and left where the work area has room, so
// that the universe's cells stay where they were; else right and down, as
// far as keeps the whole window on the work area.
void growForRing(HWND window) {
    GetWindowRect(window, &rectBeforeRing);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const LONG width = rectBeforeRing.right - rectBeforeRing.left + 2 * CELL_PITCH;
    const LONG height = rectBeforeRing.bottom - rectBeforeRing.top + 2 * CELL_PITCH;
    const LONG left = keptInside(rectBeforeRing.left - CELL_PITCH, width, work.left, work.right);
    const LONG top = keptInside(rectBeforeRing.top - CELL_PITCH, height, work.top, work.bottom);
    const RECT grown{left, top, left + width, top + height};
    moveStatisticsAside(window, grown);
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER);
    GetWindowRect(window, &rectWithRing);
}

// Back where it was before the ring, if nobody moved it since; else one cell
// less on each side, the universe's cells staying where they are.
void shrinkAfterRing(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    if (sameRect(outer, rectWithRing)) {
        outer = rectBeforeRing;
    } else {
        outer = RECT{outer.left + CELL_PITCH, outer.top + CELL_PITCH, outer.right - CELL_PITCH,
                     outer.bottom - CELL_PITCH};
    }
    SetWindowPos(window, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER);
    if (settings.statisticsOpen == 1 && (statisticsShift.x != 0 || statisticsShift.y != 0)) {
        RECT statistics{};
        GetWindowRect(statisticsWindow, &statistics);
        if (sameRect(statistics, statisticsMovedTo)) {
            moveStatistics(-statisticsShift.x, -statisticsShift.y);
        }
    }
    statisticsShift = POINT{0, 0};
}

}  // namespace

unsigned borderTint(int liveBitmapId) {
    const int index = liveBitmapId - BMP_CELL_BLACK;
    const unsigned base = index >= 0 && index < 8 ? CELL_COLOURS[index] : 0x000000;
    unsigned tint = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned channel = base >> shift & 0xFF;
        tint |= (channel + 0xFF + 1) / 2 << shift;
    }
    return tint;
}

int boardOffset() { return borderShown ? CELL_PITCH : 0; }

int borderSizeAllowance() { return borderShown ? 2 * CELL_PITCH : 0; }

void toggleBorderShown(HWND window) {
    borderShown = !borderShown;
    CheckMenuItem(mainMenu, CMD_SHOW_BORDER, MF_BYCOMMAND | (borderShown ? MF_CHECKED : MF_UNCHECKED));
    SetViewportOrgEx(windowDC, boardOffset(), boardOffset(), nullptr);
    if (borderShown) {
        growForRing(window);
    } else {
        shrinkAfterRing(window);
    }
    // Every cell moved within the client area.
    InvalidateRect(window, nullptr, TRUE);
    redrawDue = true;
}

void borderViewPainted() { redrawDue = borderShown; }

void refreshBorderView() {
    if (!borderShown) {
        return;
    }
    if (tintBrush == nullptr || drawnColourId != settings.liveCellBitmapId) {
        if (tintBrush != nullptr) {
            DeleteObject(tintBrush);
        }
        tintBrush = brushOf(borderTint(settings.liveCellBitmapId));
        drawnColourId = settings.liveCellBitmapId;
        redrawDue = true;
    }
    if (emptyBrush == nullptr) {
        emptyBrush = brushOf(0xFFFFFF);
    }
    followSide();
    const auto mode = static_cast<BorderMode>(settings.borderMode);
    const bool all = redrawDue;
    auto visit = [mode, all](int x, int y) {
        const bool live = haloCell(mode, x, y) == CELL_LIVE;
        if (all || live != drawnLive(x, y)) {
            drawRingCell(x, y, live);
        }
    };
    const int LAST = gridSize() - 1;
    for (int x = 0; x <= LAST; ++x) {  // the top and bottom rows with the corners
        visit(x, 0);
        visit(x, LAST);
    }
    for (int y = 1; y < LAST; ++y) {  // the left and right columns between them
        visit(0, y);
        visit(LAST, y);
    }
    redrawDue = false;
}

void resetBorderView() {
    borderShown = false;
    for (auto* side : {&drawnTop, &drawnBottom, &drawnLeft, &drawnRight}) {
        side->clear();
    }
    redrawDue = false;
    drawnColourId = 0;
    tintBrush = nullptr;  // the layer's objects went with it
    emptyBrush = nullptr;
    rectBeforeRing = rectWithRing = statisticsMovedTo = RECT{};
    statisticsShift = POINT{};
}
