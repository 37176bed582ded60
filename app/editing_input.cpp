// Editing the colony with the mouse buttons and the keys, in Edit Mode only.

#include "app/board.h"
#include "app/commands.h"
#include "app/history.h"
#include "app/shell.h"
#include "dialogs/statistics.h"
#include "resources/resource_ids.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

namespace {

// From the window's outer corner to the board: a 4-pixel sizing border and a
// client area 42 pixels below the top edge.
constexpr int POINTER_COLUMN_OFFSET = 2;
constexpr int POINTER_ROW_OFFSET = -36;

bool insideUniverse(int column, int row) {
    return column >= 1 && column <= UNIVERSE_SIZE && row >= 1 && row <= UNIVERSE_SIZE;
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

}  // namespace

void applyCellAction(std::int32_t action) {
    if (settings.processMode != MODE_EDIT) {
        return;
    }
    // The pointer where it is now, not where a message says it was.
    RECT outer{};
    POINT pointer{};
    GetWindowRect(mainWindow, &outer);
    GetCursorPos(&pointer);
    const int column = (pointer.x - outer.left + POINTER_COLUMN_OFFSET) / CELL_PITCH;
    const int row = (pointer.y - outer.top + POINTER_ROW_OFFSET) / CELL_PITCH;
    // Z, X and C act wherever the pointer is, also off the board: such a
    // position must not reach the ring or beyond the grid.
    if (insideUniverse(column, row)) {
        applyActionAt(action, column, row);
    }
    postStatisticsRequest(STAT_REFRESH_POPULATION, 0);
}

void startStroke(std::int32_t action) {
    beginStroke();
    applyCellAction(action);
}

void movePointer(int dx, int dy) {
    POINT pointer{};
    GetCursorPos(&pointer);
    SetCursorPos(pointer.x + CELL_PITCH * dx, pointer.y + CELL_PITCH * dy);
}

void mouseMoved(WPARAM buttons, LPARAM position) {
    if ((buttons & MK_LBUTTON) != 0) {
        applyCellAction(settings.leftButtonAction);
    } else if ((buttons & MK_MBUTTON) != 0) {
        applyCellAction(settings.middleButtonAction);
    } else if ((buttons & MK_RBUTTON) != 0) {
        applyCellAction(settings.rightButtonAction);
    }
    const WORD column = static_cast<WORD>((LOWORD(static_cast<std::uintptr_t>(position)) + CELL_PITCH) / CELL_PITCH);
    const WORD row = static_cast<WORD>((HIWORD(static_cast<std::uintptr_t>(position)) + CELL_PITCH) / CELL_PITCH);
    postStatisticsRequest(STAT_CURSOR_POSITION, MAKELPARAM(column, row));
}
