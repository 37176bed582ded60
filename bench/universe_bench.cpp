// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a large universe costs besides the step's kernel: its bytes to planes
// and back, a count of its live cells, and one whole single step as Run Mode
// takes it at every tick (ring, kernel, bytes, commit with no board).

#include <benchmark/benchmark.h>

#include <random>

#include "universe/board_link.h"
#include "universe/cell_grid.h"
#include "universe/generation.h"
#include "universe/grid_planes.h"
#include "universe/settings.h"

namespace {

void soupOfSide(int side) {
    setUniverseSize(side);
    settings = initialSettings();
    boardLink = {};
    std::mt19937 random(2027);
    for (int x = 1; x <= side; ++x) {
        for (int y = 1; y <= side; ++y) {
            currentGrid[x][y] = (random() & 1) != 0 ? CELL_LIVE : CELL_EMPTY;
        }
    }
}

void packPlanes(benchmark::State& state) {
    soupOfSide(static_cast<int>(state.range(0)));
    CellPlane live;
    CellPlane dead;
    for (auto _ : state) {
        benchmark::DoNotOptimize(packGridPlanes(currentGrid, live, dead));
        benchmark::ClobberMemory();
    }
    setUniverseSize(DEFAULT_UNIVERSE_SIZE);
}

void unpackPlanes(benchmark::State& state) {
    soupOfSide(static_cast<int>(state.range(0)));
    CellPlane live;
    CellPlane dead;
    packGridPlanes(currentGrid, live, dead);
    for (auto _ : state) {
        unpackGridPlanes(live, dead, nextGrid);
        benchmark::ClobberMemory();
    }
    setUniverseSize(DEFAULT_UNIVERSE_SIZE);
}

void countLive(benchmark::State& state) {
    soupOfSide(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(liveCellCount(currentGrid));
    }
    setUniverseSize(DEFAULT_UNIVERSE_SIZE);
}

void singleStep(benchmark::State& state) {
    soupOfSide(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        stepGeneration();
        benchmark::ClobberMemory();
    }
    setUniverseSize(DEFAULT_UNIVERSE_SIZE);
}

BENCHMARK(packPlanes)->Name("universe/pack")->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(unpackPlanes)->Name("universe/unpack")->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(countLive)->Name("universe/count")->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(singleStep)->Name("universe/single-step")->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace
