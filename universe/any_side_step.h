// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The step of a universe whose side is not 120, behind the same calls as the
// 120 x 120 kernel (step_kernel.h), which hands such universes on to these.

#include "universe/cell_grid.h"

struct GenerationCounts;  // universe/generation.h

// As computeNextGridInPlace / computeNextGeneration: every interior cell of
// `out` from currentGrid (ring filled), the changed and live cells reported;
// the interior of `alsoCurrent`, unless null, is made equal to `out`.
void computeAnySide(CellGrid& out, CellGrid* alsoCurrent, CellPlane& changed, CellPlane& live);

// As computeGenerationsInPlanes.
void computeGenerationsAnySide(int count, GenerationCounts* counts);
