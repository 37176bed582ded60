// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interior of a byte grid as bit planes and back, for the step of
// universes whose side is not 120.

#include "universe/cell_grid.h"

// The live and the dead cells of the interior of `grid`, each plane made the
// grid's side. Returns whether any cell is dead.
bool packGridPlanes(const CellGrid& grid, CellPlane& live, CellPlane& dead);

// The interior of `grid` from the planes: CELL_LIVE where `live` is set,
// CELL_DEAD where `dead` is, CELL_EMPTY elsewhere. The ring is left alone.
// Only columns whose `only` words are not all 0 are written, unless `only` is null.
void unpackGridPlanes(const CellPlane& live, const CellPlane& dead, CellGrid& grid, const CellPlane* only = nullptr);

// The live cells of the interior of `grid`, 32 or 8 at a time.
long long countGridLiveCells(const CellGrid& grid);
