// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long opening a 120 x 120 RLE pattern takes: reading the text into
// runs, centring the box and laying it into a grid, as Open does before the
// commit. The texts are written once by our own writer: a 50% random soup
// (many short runs, the slow case) and a checkerboard (a run for every live
// cell). Writing the soup is timed too, for Save.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "storage/pattern_read.h"
#include "storage/pattern_write.h"
#include "universe/settings.h"

namespace {

CellGrid source;
CellGrid target;

std::string colonyText(bool checkerboard) {
    std::mt19937 random(20240613u);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            const bool live = checkerboard ? (x + y) % 2 == 0 : random() % 2 == 0;
            source[x][y] = live ? CELL_LIVE : CELL_EMPTY;
        }
    }
    source[1][1] = source[120][120] = CELL_LIVE;  // the box is the whole universe
    return writeRle(patternFromGrid(source), initialSettings());
}

void openRle(benchmark::State& state, bool checkerboard) {
    const std::string text = colonyText(checkerboard);
    for (auto _ : state) {
        const PatternReadResult read = readPattern(text);
        layPattern(target, read.pattern, centrePattern(read.pattern));
        benchmark::DoNotOptimize(target);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

void openRleSoup(benchmark::State& state) { openRle(state, false); }
void openRleCheckerboard(benchmark::State& state) { openRle(state, true); }

void writeRleSoup(benchmark::State& state) {
    colonyText(false);
    for (auto _ : state) {
        std::string text = writeRle(patternFromGrid(source), initialSettings());
        benchmark::DoNotOptimize(text);
    }
}

}  // namespace

BENCHMARK(openRleSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(openRleCheckerboard)->Unit(benchmark::kMicrosecond);
BENCHMARK(writeRleSoup)->Unit(benchmark::kMicrosecond);
