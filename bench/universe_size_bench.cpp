// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a change of the universe's side costs besides its questions: the count
// of the cells a smaller universe loses, the colony's planes carried centred,
// and the memory and before-run images carried the same way.

#include <benchmark/benchmark.h>

#include <random>

#include "storage/colony_image.h"
#include "storage/colony_memory.h"
#include "universe/universe_resize.h"

namespace {

// Half the cells set, at random.
CellPlane soupPlane(int side) {
    CellPlane plane(side);
    std::mt19937 random(2027);
    for (int x = 1; x <= side; ++x) {
        for (int y = 1; y <= side; ++y) {
            plane.set(x, y, (random() & 1) != 0);
        }
    }
    return plane;
}

void countLost(benchmark::State& state) {
    const CellPlane from = soupPlane(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(cellsLostByResize(from, static_cast<int>(state.range(1))));
    }
}
BENCHMARK(countLost)->Args({4096, 1920})->Args({480, 120})->Unit(benchmark::kMillisecond);

void carryPlane(benchmark::State& state) {
    const CellPlane from = soupPlane(static_cast<int>(state.range(0)));
    CellPlane to;
    for (auto _ : state) {
        resizeCentred(from, static_cast<int>(state.range(1)), to);
        benchmark::DoNotOptimize(to.interior());
    }
}
BENCHMARK(carryPlane)->Args({4096, 1920})->Args({1920, 4096})->Args({120, 4096})->Args({480, 120})
    ->Unit(benchmark::kMillisecond);

// The memory and the before-run image, both half full, there and back.
void carryImages(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::mt19937 random(2027);
    for (std::size_t i = 0; i < colonyImageSize(side); ++i) {
        memoryImage[i] = static_cast<std::uint8_t>(random());
        beforeRunImage[i] = static_cast<std::uint8_t>(random());
    }
    for (auto _ : state) {
        resizeColonyImages(side, side / 2);
        resizeColonyImages(side / 2, side);
    }
}
BENCHMARK(carryImages)->Arg(4096)->Arg(480)->Unit(benchmark::kMillisecond);

}  // namespace
