// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit menu's moves and clearing, and Show Dead Cells.

#include "app/commands.h"
#include "app/shell.h"
#include "dialogs/statistics.h"
#include "resources/resource_ids.h"
#include "universe/generation.h"
#include "universe/settings.h"
#include "universe/transforms.h"

// The shifts read the ring, which the remap fills by wrap-around, so they always wrap.
void shiftColonyUp() { remapColony(MOVE_SHIFT_UP); }
void shiftColonyDown() { remapColony(MOVE_SHIFT_DOWN); }
void shiftColonyLeft() { remapColony(MOVE_SHIFT_LEFT); }
void shiftColonyRight() { remapColony(MOVE_SHIFT_RIGHT); }
void flipColonyVertically() { remapColony(moveFlipVertical()); }
void flipColonyHorizontally() { remapColony(moveFlipHorizontal()); }
void rotateColonyCounterclockwise() { remapColony(moveRotateCcw()); }
void rotateColonyClockwise() { remapColony(moveRotateCw()); }

void clearColony(WPARAM wParam, LPARAM lParam) {
    fillNextGridEmpty();
    commitNextGrid();
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(CMD_EDIT_MODE, HIWORD(wParam)), lParam);
    postStatisticsRequest(IDC_RESET_GENERATION, 0);
}

void clearDeadCells() {
    fillNextGridWithoutDeadCells();
    commitNextGrid();
}

void switchShowDeadCells(WPARAM wParam, LPARAM lParam) {
    if (settings.showDeadCells != 0) {
        CheckMenuItem(mainMenu, CMD_SHOW_DEAD_CELLS, MF_BYCOMMAND | MF_UNCHECKED);
        settings.showDeadCells = 0;
        SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(CMD_CLEAR_DEAD_CELLS, HIWORD(wParam)), lParam);
    } else {
        CheckMenuItem(mainMenu, CMD_SHOW_DEAD_CELLS, MF_BYCOMMAND | MF_CHECKED);
        settings.showDeadCells = 1;
    }
}
