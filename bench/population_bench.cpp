// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The counts taken at every generation of a run: the Population window's
// sample, whether the window is open or not, on a soup and the generation
// after it in turn (so that births and deaths are counted on every call),
// and the Statistics window's recount of the population.

#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/bench_cases.h"
#include "process/population_history.h"
#include "universe/board_link.h"
#include "universe/generation.h"
#include "universe/settings.h"

namespace {

void populationSample(benchmark::State& state) {
    static CellGrid boards[2];
    settings = initialSettings();
    boardLink = {};  // no board: the step alone
    currentGrid = *benchSoup();
    boards[0] = currentGrid;
    stepGeneration();
    boards[1] = currentGrid;
    clearPopulationHistory();
    std::uint32_t generation = 0;
    for (auto _ : state) {
        recordPopulation(generation, boards[generation % 2]);
        ++generation;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(populationSample)->Name("population/sample");

void populationRecount(benchmark::State& state) {
    static CellGrid soup;
    soup = *benchSoup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(liveCellCount(soup));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(populationRecount)->Name("population/recount");

}  // namespace
