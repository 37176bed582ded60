// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/forecast.h"

#include <cassert>
#include <cstring>

#include "universe/cell_grid.h"
#include "universe/generation.h"
#include "universe/settings.h"

namespace {

bool kept = false;             // a forecast has been computed and not discarded
CellGrid basis;                // currentGrid, ring filled, when the forecast was computed
GenerationRule basisRule{};    // the settings it was computed under
CellGrid forecastGrid;         // the next generation (interior only)
ChangedColumns forecastReport{};
BoardRows forecastLive{};      // its live cells, as the kernel reported them

}  // namespace

bool forecastIsCurrent() {
    // Comparing the whole grid catches every edit, whoever made it, for about
    // the cost of one copy; the ring compares equal after the step's own fill.
    return kept && sameGenerationRule(basisRule, currentGenerationRule()) && basis == currentGrid;
}

void refreshForecast() {
    fillBorderRing(static_cast<BorderMode>(settings.borderMode));
    if (forecastIsCurrent()) {
        return;
    }
    forecastGrid.follow();
    computeNextGeneration(forecastGrid, forecastReport, forecastLive);
    basis = currentGrid;
    basisRule = currentGenerationRule();
    kept = true;
}

bool takeForecast(ChangedColumns& changed, BoardRows& live) {
    if (!kept || !forecastIsCurrent()) {
        return false;
    }
    // Interior rows only: nothing writes the ring of nextGrid.
    const int side = universeSize();
    for (int x = 1; x <= side; ++x) {
        std::memcpy(nextGrid[x] + 1, forecastGrid[x] + 1, static_cast<std::size_t>(side));
    }
    changed = forecastReport;
    live = forecastLive;
    return true;
}

void discardForecast() { kept = false; }

ForecastMark forecastMark(int x, int y) {
    assert(isUniverseCell(x, y));
    if (!kept || forecastGrid.side() != universeSize()) {
        return MARK_NONE;
    }
    const bool liveNow = currentGrid[x][y] == CELL_LIVE;
    const bool liveNext = forecastGrid[x][y] == CELL_LIVE;
    if (liveNow == liveNext) {
        return MARK_NONE;
    }
    return liveNext ? MARK_BORN : MARK_DYING;
}

const ChangedColumns& forecastChanges() { return forecastReport; }
