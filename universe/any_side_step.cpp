// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/any_side_step.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "universe/generation.h"
#include "universe/settings.h"

namespace {

int liveAt(const CellGrid& grid, int x, int y) { return grid[x][y] == CELL_LIVE ? 1 : 0; }

int neighbours(const CellGrid& g, int x, int y) {
    switch (settings.neighborhood) {
        case NEIGHBORHOOD_VON_NEUMANN:
            return liveAt(g, x, y - 1) + liveAt(g, x - 1, y) + liveAt(g, x + 1, y) + liveAt(g, x, y + 1);
        case NEIGHBORHOOD_DIAGONAL:
            return liveAt(g, x - 1, y - 1) + liveAt(g, x + 1, y - 1) + liveAt(g, x - 1, y + 1) + liveAt(g, x + 1, y + 1);
        default:
            return liveAt(g, x - 1, y - 1) + liveAt(g, x + 1, y - 1) + liveAt(g, x - 1, y + 1) +
                   liveAt(g, x + 1, y + 1) + liveAt(g, x, y - 1) + liveAt(g, x - 1, y) + liveAt(g, x + 1, y) +
                   liveAt(g, x, y + 1);
    }
}

CellState nextState(const CellGrid& g, int x, int y) {
    const int n = neighbours(g, x, y);
    const CellState now = g[x][y];
    const std::int32_t entry = now == CELL_LIVE ? settings.surviveTable[n] : settings.birthTable[n];
    if (entry != 0) {
        return CELL_LIVE;
    }
    return now == CELL_EMPTY || settings.showDeadCells == 0 ? CELL_EMPTY : CELL_DEAD;
}

CellPlane changedScratch;
CellPlane liveScratch;

}  // namespace

void computeAnySide(CellGrid& out, CellGrid* alsoCurrent, CellPlane& changed, CellPlane& live) {
    const int side = universeSize();
    out.follow();
    changed.resize(side);
    live.resize(side);
    for (int x = 1; x <= side; ++x) {
        for (int y = 1; y <= side; ++y) {
            const CellState next = nextState(currentGrid, x, y);
            out[x][y] = next;
            if (next != currentGrid[x][y]) {
                changed.set(x, y, true);
            }
            if (next == CELL_LIVE) {
                live.set(x, y, true);
            }
        }
    }
    if (alsoCurrent != nullptr) {
        for (int x = 1; x <= side; ++x) {
            std::memcpy((*alsoCurrent)[x] + 1, out[x] + 1, static_cast<std::size_t>(side));
        }
    }
}

void computeGenerationsAnySide(int count, GenerationCounts* counts) {
    long long before = counts != nullptr ? liveCellCount(currentGrid) : 0;
    for (int generation = 0; generation < count; ++generation) {
        if (generation > 0) {
            fillBorderRing(static_cast<BorderMode>(settings.borderMode));
        }
        computeAnySide(nextGrid, &currentGrid, changedScratch, liveScratch);
        if (counts != nullptr) {
            // A changed cell that is live now was born; the rest of the change
            // in population is the cells that stopped being live.
            long long births = 0;
            const std::size_t words = liveScratch.interiorWords();
            for (std::size_t i = 0; i < words; ++i) {
                births += std::popcount(changedScratch.interior()[i] & liveScratch.interior()[i]);
            }
            const long long now = liveScratch.count();
            counts[generation] = GenerationCounts{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(births),
                                                  static_cast<std::uint32_t>(before + births - now)};
            before = now;
        }
    }
}
