// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/universe_size.h"

#include <cstdio>

#include "app/commands.h"
#include "app/selection.h"
#include "dialogs/universe_size_dialog.h"
#include "process/handles.h"
#include "resources/resource_ids.h"
#include "storage/colony_memory.h"
#include "storage/file_commands.h"
#include "universe/cell_grid.h"
#include "universe/generation.h"
#include "universe/grid_planes.h"
#include "universe/universe_resize.h"

namespace {

// Yes to shrinking although `lost` live cells fall outside the new universe.
bool mayLoseCells(long long lost, int side) {
    char format[160];
    LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
    LoadStringA(appInstance, IDS_UNIVERSE_CELLS_LOST, format, sizeof format);
    std::snprintf(messageText, sizeof messageText, format, side, side, lost);
    return MessageBoxA(mainWindow, messageText, messageCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// The main window's size limits for the universe of now. Today's limits are
// those of the 120 x 120 board at 6 pixels a cell; the view of a larger
// universe sets its own, and is to be called from here.
void followWindowLimits() { clampWindowSize(mainWindow, SIZE_RESTORED); }

}  // namespace

void showUniverseSide(int side) {
    resizeColonyImages(universeSize(), side);
    setUniverseSize(side);
    // The cells of the old side are no longer where the board shows them.
    InvalidateRect(mainWindow, nullptr, TRUE);
    followWindowLimits();
    selectNone();
}

void changeUniverseSize(WPARAM wParam, LPARAM lParam) {
    const int oldSide = universeSize();
    const int side = askUniverseSide(oldSide);
    if (side == 0 || side == oldSide || !mayReplaceChangedColony(wParam, lParam)) {
        return;
    }
    CellPlane live;
    CellPlane dead;
    packGridPlanes(currentGrid, live, dead);
    if (const long long lost = cellsLostByResize(live, side); lost > 0 && !mayLoseCells(lost, side)) {
        return;
    }
    CellPlane keptLive;
    CellPlane keptDead;
    resizeCentred(live, side, keptLive);
    resizeCentred(dead, side, keptDead);
    showUniverseSide(side);
    unpackGridPlanes(keptLive, keptDead, nextGrid);
    commitNextGrid();
    // As the other commands that bring a colony: Edit Mode after, the generation count kept.
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(CMD_EDIT_MODE, HIWORD(wParam)), lParam);
}
