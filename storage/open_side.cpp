// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/open_side.h"

#include "process/handles.h"
#include "storage/colony_memory.h"
#include "universe/cell_grid.h"

namespace {

void (*sideTaker)(int side) = nullptr;

}  // namespace

void setOpenSideTaker(void (*take)(int side)) { sideTaker = take; }

void takeSideForOpen(int side) {
    if (side == universeSize()) {
        return;
    }
    if (sideTaker != nullptr) {
        sideTaker(side);
        return;
    }
    resizeColonyImages(universeSize(), side);
    setUniverseSize(side);
    // The commit that follows draws only what differs from the emptied grid:
    // the old colony's pixels are repainted away as a whole.
    InvalidateRect(mainWindow, nullptr, TRUE);
}
