// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/any_side_step.h"

#include "universe/generation.h"
#include "universe/grid_planes.h"
#include "universe/plane_step.h"
#include "universe/settings.h"

// The bytes of currentGrid are turned into a live and a dead plane, stepped
// there (universe/plane_step.h), and written back as bytes. The ring bytes
// are not read: the planes take the ring from the interior by the border
// mode, as fillBorderRing does.

namespace {

PlaneStepper stepper;
CellPlane liveNow;   // currentGrid as planes
CellPlane deadNow;
CellPlane deadNext;  // the step's dead cells; its live ones go to the caller's plane

}  // namespace

void computeAnySide(CellGrid& out, CellGrid* alsoCurrent, CellPlane& changed, CellPlane& live) {
    out.follow();
    packGridPlanes(currentGrid, liveNow, deadNow);
    stepper.step(currentGenerationRule(), liveNow, deadNow, live, deadNext, &changed);
    unpackGridPlanes(live, deadNext, out);
    if (alsoCurrent != nullptr) {
        // Its columns where nothing changed hold the new generation already.
        unpackGridPlanes(live, deadNext, *alsoCurrent, &changed);
    }
}

void computeGenerationsAnySide(int count, GenerationCounts* counts) {
    nextGrid.follow();
    packGridPlanes(currentGrid, liveNow, deadNow);
    stepper.run(currentGenerationRule(), count, liveNow, deadNow, nullptr, counts);
    unpackGridPlanes(liveNow, deadNow, currentGrid);
    unpackGridPlanes(liveNow, deadNow, nextGrid);
}
