// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive tools read of the board: what it is, its size, and the cell
// under the pointer counted as the Statistics window counts it (from 1),
// kept current as the pointer moves.

#include <cstdio>

#include "app/commands.h"
#include "platform/windowing.h"
#include "universe/cell_grid.h"

namespace {

int describedColumn = -1;  // the cell the description names now, -1 before the first
int describedRow = -1;

}  // namespace

void nameBoard(HWND window) {
    describedColumn = describedRow = -1;
    SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, "Colony board");
    describeBoardCell(window, 0, 0);
}

void describeBoardCell(HWND window, int column, int row) {
    if (column == describedColumn && row == describedRow) {
        return;  // a move within one cell says nothing new
    }
    describedColumn = column;
    describedRow = row;
    char text[160];
    if (isUniverseCell(column, row)) {
        std::snprintf(text, sizeof text,
                      "The universe, %d x %d cells. The pointer is on column %d, row %d.", universeSize(),
                      universeSize(), column, row);
    } else {
        std::snprintf(text, sizeof text, "The universe, %d x %d cells.", universeSize(), universeSize());
    }
    SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION, text);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}
