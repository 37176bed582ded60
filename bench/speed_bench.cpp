// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fastest speed and Step N Generations as the program runs them: the
// batch computed, the board drawn once, the history's entry, and the
// Statistics window handling what the batch posted (the generation count
// and the population record's samples), on the layer's core with a
// presenter that draws nothing.

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>

#include "app/shell.h"
#include "app/speed.h"
#include "bench/bench_cases.h"
#include "platform/presenter.h"
#include "process/handles.h"
#include "process/player_state.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "tests/support/quiet_presenter.h"
#include "universe/cell_grid.h"
#include "universe/generation.h"
#include "universe/settings.h"

namespace {

test_support::QuietPresenter quiet;

void handleQueued() {
    while (std::optional<MSG> message = platform::takeAvailableMessage()) {
        dispatchLoopMessage(&*message);
    }
}

// The program as it starts (or as another benchmark left it running), under
// the start-up rule, with the Statistics window open so that it is told.
void startProgram() {
    if (mainWindow == nullptr || !IsWindow(mainWindow)) {
        platform::resetCore();
        platform::setPresenter(&quiet);
        settings = initialSettings();
        startApplication(lifeResources(), SW_SHOWNORMAL);
    }
    const Settings start = initialSettings();
    std::memcpy(settings.birthTable, start.birthTable, sizeof(settings.birthTable));
    std::memcpy(settings.surviveTable, start.surviveTable, sizeof(settings.surviveTable));
    settings.borderMode = start.borderMode;
    settings.neighborhood = start.neighborhood;
    settings.showDeadCells = start.showDeadCells;
    if (settings.statisticsOpen == 0) {
        SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(CMD_STATISTICS, INTERNAL_NOTIFY), 0);
    }
    handleQueued();
}

// The soup is laid again every 16 ticks, so that the colony keeps changing.
constexpr int LAY_PERIOD = 16;

void layFreshSoup() {
    nextGrid = *benchSoup();
    commitNextGrid();
    handleQueued();
}

void runAtFastestSpeed(benchmark::State& state) {
    startProgram();
    layFreshSoup();
    runSpeed = FASTEST_SPEED;
    beginRun();
    std::int64_t generations = 0;
    std::uint32_t ticks = 0;
    for (auto _ : state) {
        if (++ticks % LAY_PERIOD == 0) {
            state.PauseTiming();
            layFreshSoup();
            state.ResumeTiming();
        }
        const std::uint32_t before = settings.generationCount;
        advanceRun();
        handleQueued();
        generations += (settings.generationCount + 1000000 - before) % 1000000;
    }
    runSpeed = NORMAL_SPEED;
    state.SetItemsProcessed(generations);
}
BENCHMARK(runAtFastestSpeed)->Name("speed/tick-1024")->Unit(benchmark::kMicrosecond);

// One Step N Generations of 10,000, batch after batch as its ticks come.
void stepTenThousand(benchmark::State& state) {
    startProgram();
    std::int64_t generations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        layFreshSoup();
        state.ResumeTiming();
        const std::uint32_t before = settings.generationCount;
        startStepGenerations(10000);
        handleQueued();
        for (int tick = 0; tick < 100 && settings.generationCount != (before + 10000) % 1000000; ++tick) {
            stepGenerationsTick();
            handleQueued();
        }
        generations += (settings.generationCount + 1000000 - before) % 1000000;
    }
    state.SetItemsProcessed(generations);
}
BENCHMARK(stepTenThousand)->Name("speed/step-10000")->Unit(benchmark::kMillisecond);

}  // namespace
