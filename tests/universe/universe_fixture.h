// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared set-up of the engine tests: a clean universe, start settings, no
// board, and small helpers to place and read cells.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <utility>

#include "universe/board_link.h"
#include "universe/cell_grid.h"
#include "universe/forecast.h"
#include "universe/generation.h"
#include "universe/settings.h"

using Cell = std::pair<int, int>;  // (column, row)
using CellSet = std::set<Cell>;

class UniverseTest : public ::testing::Test {
protected:
    void SetUp() override { resetUniverse(); }
    void TearDown() override { resetUniverse(); }

    static void resetUniverse() {
        settings = initialSettings();
        if (universeSize() != DEFAULT_UNIVERSE_SIZE) {
            setUniverseSize(DEFAULT_UNIVERSE_SIZE);
        }
        currentGrid.fill(static_cast<CellState>(0));
        nextGrid.fill(static_cast<CellState>(0));
        emptyCurrentGridInterior();
        boardLink = {};
        forceBaselineStepKernel(false);
        discardForecast();
    }
};

inline void placeCells(const CellSet& cells, CellState state = CELL_LIVE) {
    for (const auto& [x, y] : cells) {
        currentGrid[x][y] = state;
    }
}

inline CellSet cellsIn(CellState state) {
    CellSet cells;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (currentGrid[x][y] == state) {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

// Every interior cell live or empty at random, about `liveShare` of them live.
inline void fillSoup(std::mt19937& random, double liveShare) {
    std::bernoulli_distribution isLive(liveShare);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            currentGrid[x][y] = isLive(random) ? CELL_LIVE : CELL_EMPTY;
        }
    }
}

// Random states in the ring, so that a test shows the step never relies on what it held.
inline void scrambleRing(std::mt19937& random) {
    std::uniform_int_distribution<int> state(CELL_LIVE, CELL_EMPTY);
    for (int i = 0; i < gridSize(); ++i) {
        currentGrid[0][i] = static_cast<CellState>(state(random));
        currentGrid[gridSize() - 1][i] = static_cast<CellState>(state(random));
        currentGrid[i][0] = static_cast<CellState>(state(random));
        currentGrid[i][gridSize() - 1] = static_cast<CellState>(state(random));
    }
}

inline void setRule(std::initializer_list<int> birth, std::initializer_list<int> survive) {
    for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
        settings.birthTable[n] = 0;
        settings.surviveTable[n] = 0;
    }
    for (int n : birth) {
        settings.birthTable[n] = 1;
    }
    for (int n : survive) {
        settings.surviveTable[n] = 1;
    }
}
