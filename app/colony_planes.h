// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colony as two bit planes of the universe's side, live and dead cells.
// The history keeps both; the settled check compares live planes.

#include "universe/cell_plane.h"

// From the interior of currentGrid; the planes take the universe's side.
void packLivePlane(CellPlane& live);
void packPlanes(CellPlane& live, CellPlane& dead);
// Into the interior of nextGrid: live, dead, or empty where neither bit is
// set. The planes have the universe's side. No commit.
void unpackPlanes(const CellPlane& live, const CellPlane& dead);
