// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/colony_memory.h"

#include <cstring>

#include "process/handles.h"
#include "process/statistics_post.h"
#include "resources/resource_ids.h"
#include "storage/colony_image.h"
#include "universe/cell_grid.h"
#include "universe/generation.h"

namespace {

// After the commit: leave Run Mode, then (all but Paste) start counting again.
void finishColonyCommand(WPARAM wParam, LPARAM lParam, bool resetGeneration) {
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(CMD_EDIT_MODE, HIWORD(wParam)), lParam);
    if (resetGeneration) {
        postStatisticsRequest(IDC_RESET_GENERATION, 0);
    }
}

}  // namespace

void restoreColonyBeforeRun(WPARAM wParam, LPARAM lParam) {
    unpackColony(beforeRunImage);
    commitNextGrid();
    finishColonyCommand(wParam, lParam, true);
}

void pushColony(WPARAM, LPARAM) { packColony(memoryImage); }

void popColony(WPARAM wParam, LPARAM lParam) {
    unpackColony(memoryImage);
    commitNextGrid();
    finishColonyCommand(wParam, lParam, true);
}

void pasteColony(WPARAM wParam, LPARAM lParam) {
    unpackColony(memoryImage);
    // The memory's live cells go on top; everywhere else the board stays, dead cells included.
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (nextGrid[x][y] != CELL_LIVE) {
                nextGrid[x][y] = currentGrid[x][y];
            }
        }
    }
    commitNextGrid();
    finishColonyCommand(wParam, lParam, false);
}

void exchangeColony(WPARAM wParam, LPARAM lParam) {
    std::memcpy(ioImage, memoryImage, colonyImageSize());
    packColony(memoryImage);
    unpackColony(ioImage);
    commitNextGrid();
    finishColonyCommand(wParam, lParam, true);
}
