// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys' own pointer: on only once SetCursorPos has refused a key's move.
// Its outline sits on the grid lines around the cell, so that the cell's
// colour and the View marks inside it stay as they are.

#include "app/key_pointer.h"

#include "app/board_zoom.h"
#include "app/border_view.h"
#include "app/commands.h"
#include "app/shell.h"
#include "process/board_view.h"
#include "process/cell_drawing.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

namespace {

bool leading = false;    // the keys moved ours last; the real pointer has not moved since
POINT keyPointer{};      // screen position, as the system pointer's would be
LPARAM lastMove = 0;     // client point of the last WM_MOUSEMOVE
bool outlined = false;   // an outline is on the board now
int outlinedColumn = 0;
int outlinedRow = 0;
int outlinedGrid = 0;    // settings.showGrid when it was drawn: a grid toggle draws over it
unsigned outlinedViewMoves = 0;  // boardViewMoves when it was drawn: a move of the view repainted over it
HBRUSH outlineBrush = nullptr;

constexpr WPARAM BUTTONS = MK_LBUTTON | MK_MBUTTON | MK_RBUTTON;

// The square of the cell and the line around it, in the board's drawing coordinates.
RECT outlineBox(int column, int row) {
    const RECT square = viewCellRect(boardView, column, row);
    return RECT{square.left - 1, square.top - 1, square.right + 1, square.bottom + 1};
}

void fill(LONG left, LONG top, LONG right, LONG bottom) {
    const RECT strip{left, top, right, bottom};
    FillRect(windowDC, &strip, outlineBrush);
}

void drawOutline() {
    if (outlineBrush == nullptr) {
        outlineBrush = CreateSolidBrush(RGB(static_cast<BYTE>(KEY_POINTER_COLOUR >> 16),
                                            static_cast<BYTE>(KEY_POINTER_COLOUR >> 8 & 0xFF),
                                            static_cast<BYTE>(KEY_POINTER_COLOUR & 0xFF)));
    }
    const RECT box = outlineBox(outlinedColumn, outlinedRow);
    fill(box.left, box.top, box.right, box.top + 1);
    fill(box.left, box.bottom - 1, box.right, box.bottom);
    fill(box.left, box.top + 1, box.left + 1, box.bottom - 1);
    fill(box.right - 1, box.top + 1, box.right, box.bottom - 1);
    outlinedGrid = settings.showGrid;
    outlinedViewMoves = boardViewMoves;
}

// The paint puts back the lines and the cell as they are without the outline.
void eraseOutline() {
    const RECT box = outlineBox(outlinedColumn, outlinedRow);
    const int offset = boardOffset();  // the drawing coordinates start there in the client area
    const RECT area{box.left + offset, box.top + offset, box.right + offset, box.bottom + offset};
    InvalidateRect(mainWindow, &area, TRUE);
    outlined = false;
}

// The cell under ours, or false where it is off the universe.
bool keyPointerCell(int* column, int* row) {
    const POINT client = clientPointOf(keyPointer);
    viewCellAt(boardView, client.x - boardOffset(), client.y - boardOffset(), column, row);
    return isUniverseCell(*column, *row) && (isPlainView(boardView) || cellInView(boardView, *column, *row));
}


// A step that would take the pointer off the board along an axis moves the
// view under it instead, while there is more of the universe that way.
POINT followedByView(POINT from, POINT to, int dx, int dy) {
    if (!viewCanPan(boardView)) {
        return to;
    }
    const auto board = [](POINT screen) {
        const POINT client = clientPointOf(screen);
        return POINT{client.x - boardOffset(), client.y - boardOffset()};
    };
    const POINT at = board(from);
    const POINT next = board(to);
    if (at.x < 0 || at.y < 0 || at.x >= boardView.width || at.y >= boardView.height) {
        return to;
    }
    int panX = 0;
    int panY = 0;
    if (next.x < 0 || next.x >= boardView.width) {
        panX = dx;
        to.x = from.x;
    }
    if (next.y < 0 || next.y >= boardView.height) {
        panY = dy;
        to.y = from.y;
    }
    if (panX != 0 || panY != 0) {
        scrollByLines(panX, panY);
    }
    return to;
}

}  // namespace

void movePointer(int dx, int dy) {
    const POINT from = editingPointer();
    // One cell at 1 pixel or more a cell, else the cells of one pixel.
    const int step = zoomPitch(boardView.zoom);
    const POINT to = followedByView(from, POINT{from.x + step * dx, from.y + step * dy}, dx, dy);
    if (to.x == from.x && to.y == from.y) {
        // Only the view moved: the pointer is over another cell now.
        const POINT client = clientPointOf(to);
        RECT area{};
        GetClientRect(mainWindow, &area);
        if (client.x >= 0 && client.y >= 0 && client.x < area.right && client.y < area.bottom) {
            reportPointerCell(MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
        }
        return;
    }
    if (SetCursorPos(to.x, to.y)) {
        leading = false;  // the system's move reports the cell, as any move does
        return;
    }
    keyPointer = to;
    leading = true;
    // Reported as the system's move would be: only over the client area.
    const POINT client = clientPointOf(to);
    RECT area{};
    GetClientRect(mainWindow, &area);
    if (client.x >= 0 && client.y >= 0 && client.x < area.right && client.y < area.bottom) {
        reportPointerCell(MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
    }
}

POINT editingPointer() {
    if (leading) {
        return keyPointer;
    }
    POINT pointer{};
    GetCursorPos(&pointer);
    return pointer;
}

bool takeMouseMove(WPARAM buttons, LPARAM position) {
    const bool moved = position != lastMove || (buttons & BUTTONS) != 0;
    lastMove = position;
    if (leading && !moved) {
        return false;
    }
    leading = false;
    return true;
}

void realPointerPressed(LPARAM position) {
    if (leading) {
        leading = false;
        reportPointerCell(position);
    }
}

void refreshKeyPointer() {
    if (!leading && !outlined) {
        return;
    }
    int column = 0;
    int row = 0;
    const bool wanted = leading && keyPointerCell(&column, &row);
    if (outlined && (!wanted || column != outlinedColumn || row != outlinedRow)) {
        eraseOutline();
    }
    if (outlined && outlinedViewMoves != boardViewMoves) {
        outlined = false;  // the repaint of the moved view took it
    }
    if (wanted && (!outlined || outlinedGrid != settings.showGrid)) {
        outlinedColumn = column;
        outlinedRow = row;
        outlined = true;
        drawOutline();
    }
}

void paintKeyPointer() {
    if (outlined) {
        drawOutline();
    }
}

void resetKeyPointer() {
    leading = false;
    keyPointer = POINT{};
    lastMove = 0;
    outlined = false;
    outlinedColumn = 0;
    outlinedRow = 0;
    outlinedGrid = 0;
    outlineBrush = nullptr;  // the layer's objects went with it
}
