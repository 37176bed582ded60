// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Editing the colony with the mouse buttons and the keys, in Edit Mode only.

#include "app/board.h"
#include "app/board_statistics.h"
#include "app/border_view.h"
#include "app/commands.h"
#include "app/drawing_symmetry.h"
#include "app/history.h"
#include "app/key_pointer.h"
#include "app/selection.h"
#include "app/shell.h"
#include "dialogs/statistics.h"
#include "process/board_view.h"
#include "resources/resource_ids.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

namespace {

// From the window's outer corner to the client area: a 4-pixel sizing
// border, and 42 pixels below the top edge.
constexpr int CLIENT_LEFT = 4;
constexpr int CLIENT_TOP = 42;

bool insideUniverse(int column, int row) {
    return column >= 1 && column <= universeSize() && row >= 1 && row <= universeSize();
}

bool actionChanges(std::int32_t action, int column, int row) {
    const CellState state = currentGrid[column][row];
    switch (action) {
    case ACTION_PLACE_CELL: return state != CELL_LIVE;
    case ACTION_ERASE_CELL: return state != CELL_EMPTY;
    case ACTION_TOGGLE_CELL: return true;
    default: return false;
    }
}

void applyActionAt(std::int32_t action, int column, int row) {
    if (actionChanges(action, column, row)) {
        noteCellEdit();
    }
    switch (action) {
    case ACTION_PLACE_CELL: putLiveCell(column, row); break;
    case ACTION_ERASE_CELL: putEmptyCell(column, row); break;
    case ACTION_TOGGLE_CELL:
        if (currentGrid[column][row] == CELL_LIVE) {
            putEmptyCell(column, row);
        } else {
            putLiveCell(column, row);
        }
        break;
    default: break;
    }
}

// The cell and its images under the drawing symmetry. They change within
// the stroke that the press or key started, so they are undone together.
// A toggle goes by the pointer's cell and does the same to every image, so
// a drawing stays symmetric where it was not before.
void applyActionWithImages(std::int32_t action, int column, int row) {
    const CellImages images = symmetryImages(drawingSymmetry, column, row);
    if (action == ACTION_TOGGLE_CELL && images.count > 1) {
        action = currentGrid[column][row] == CELL_LIVE ? ACTION_ERASE_CELL : ACTION_PLACE_CELL;
    }
    for (int i = 0; i < images.count; ++i) {
        applyActionAt(action, images.x[i], images.y[i]);
    }
}

}  // namespace

void applyCellAction(std::int32_t action) {
    if (settings.processMode != MODE_EDIT) {
        return;
    }
    // The pointer where it is now, not where a message says it was.
    const POINT client = clientPointOf(editingPointer());
    // The ring, when it shows, widens the window by one cell on each side.
    int column = 0;
    int row = 0;
    viewCellAt(boardView, client.x - boardOffset(), client.y - boardOffset(), &column, &row);
    // Z, X and C act wherever the pointer is, also off the board: such a
    // position must not reach the ring or beyond the grid.
    if (insideUniverse(column, row)) {
        applyActionWithImages(action, column, row);
    }
    postStatisticsRequest(STAT_REFRESH_POPULATION, 0);
}

void startStroke(std::int32_t action) {
    beginStroke();
    applyCellAction(action);
}

void buttonPressed(std::int32_t action, LPARAM position) {
    realPointerPressed(position);
    if (selectionTakesPress(position)) {
        return;
    }
    startStroke(action);
}

POINT clientPointOf(POINT screen) {
    RECT outer{};
    GetWindowRect(mainWindow, &outer);
    return POINT{screen.x - outer.left - CLIENT_LEFT, screen.y - outer.top - CLIENT_TOP};
}

void mouseMoved(WPARAM buttons, LPARAM position) {
    if (!takeMouseMove(buttons, position)) {
        return;
    }
    if (selectionTakesMove(buttons, position)) {
        reportPointerCell(position);
        return;
    }
    if ((buttons & MK_LBUTTON) != 0) {
        applyCellAction(settings.leftButtonAction);
    } else if ((buttons & MK_MBUTTON) != 0) {
        applyCellAction(settings.middleButtonAction);
    } else if ((buttons & MK_RBUTTON) != 0) {
        applyCellAction(settings.rightButtonAction);
    }
    reportPointerCell(position);
}

void reportPointerCell(LPARAM position) {
    const int offset = boardOffset();  // the ring's cells come out as column or row 0
    int cellColumn = 0;
    int cellRow = 0;
    viewCellAt(boardView, LOWORD(static_cast<std::uintptr_t>(position)) - offset,
               HIWORD(static_cast<std::uintptr_t>(position)) - offset, &cellColumn, &cellRow);
    const WORD column = static_cast<WORD>(cellColumn);
    const WORD row = static_cast<WORD>(cellRow);
    postStatisticsRequest(STAT_CURSOR_POSITION, MAKELPARAM(column, row));
    describeBoardCell(mainWindow, column, row);
    notePointerCell(column, row);
}
