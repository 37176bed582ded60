// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generation step of a universe of any side (120..4096), held as bit
// planes: one for the live cells, one for the dead ones (CELL_DEAD, kept only
// while dead cells are shown). A cell in neither plane is empty; no cell is in
// both. Every result equals, cell for cell, what the byte step makes of the
// same colony with its ring filled by the border mode.

#include <cstdint>
#include <vector>

#include "universe/cell_plane.h"
#include "universe/generation.h"
#include "universe/settings.h"

class PlaneStepper {
  public:
    // One generation of `live` and `dead` into `nextLive` and `nextDead`
    // (made the same side; they must be other planes than the inputs).
    // Unless null, `changed` gets every cell whose state (live, dead or
    // empty) differs between the two generations, and `counts` the
    // generation's counts.
    void step(const GenerationRule& rule, const CellPlane& live, const CellPlane& dead, CellPlane& nextLive,
              CellPlane& nextDead, CellPlane* changed = nullptr, GenerationCounts* counts = nullptr);

    // `count` generations of `live` and `dead`, in place. Unless null,
    // `changed` gets every cell whose state differs between the first and
    // the last of them, and counts[0..count - 1] each generation's counts.
    // The planes' buffers may be traded with the stepper's own on the way.
    void run(const GenerationRule& rule, int count, CellPlane& live, CellPlane& dead, CellPlane* changed = nullptr,
             GenerationCounts* counts = nullptr);

    // Name of the build of the kernel the next step takes: "avx512",
    // "avx2" or "baseline"; forceBaselineStepKernel (universe/generation.h)
    // picks the baseline here too.
    static const char* kernelName();
    // The AVX2 build (counts a word at a time) where the AVX-512 one would be
    // chosen, for tests and the benchmark on machines that have it.
    static void forceAvx2(bool force);

  private:
    // Sized for one side and kept: no step allocates unless the side changes.
    void prepare(int side);

    int side_ = 0;
    std::vector<std::uint64_t> scratch_;  // the window of columns and their vertical sums, and the row masks
    CellPlane otherLive_;                 // where run() steps to, turn about with the caller's planes
    CellPlane otherDead_;
    CellPlane startLive_;  // the first generation of a run(), while its changes are asked for
    CellPlane startDead_;
};
