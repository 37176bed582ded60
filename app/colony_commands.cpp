// The Edit menu's moves and clearing, and Show Dead Cells.

#include "app/commands.h"
#include "app/shell.h"
#include "dialogs/statistics.h"
#include "resources/resource_ids.h"
#include "universe/generation.h"
#include "universe/settings.h"
#include "universe/transforms.h"

// New cell (x, y) takes old cell (a + b x + c y, d + e x + f y). The shifts
// read the ring, which the remap fills by wrap-around, so they always wrap.
void shiftColonyUp() { remapColony(0, 1, 0, 1, 0, 1); }
void shiftColonyDown() { remapColony(0, 1, 0, -1, 0, 1); }
void shiftColonyLeft() { remapColony(1, 1, 0, 0, 0, 1); }
void shiftColonyRight() { remapColony(-1, 1, 0, 0, 0, 1); }
void flipColonyVertically() { remapColony(0, 1, 0, 121, 0, -1); }
void flipColonyHorizontally() { remapColony(121, -1, 0, 0, 0, 1); }
void rotateColonyCounterclockwise() { remapColony(121, 0, -1, 0, 1, 0); }
void rotateColonyClockwise() { remapColony(0, 0, 1, 121, -1, 0); }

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
