// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speeds: slower ones stretch the run timer's interval; faster ones compute
// several generations a tick, storing all and drawing only the last, within
// a budget of time so that input still gets through between ticks.

#include "app/speed.h"

#include <algorithm>
#include <cstring>

#include "app/commands.h"
#include "app/history.h"
#include "app/settle.h"
#include "dialogs/statistics.h"
#include "dialogs/step_generations_dialog.h"
#include "process/handles.h"
#include "process/player_state.h"
#include "process/population_history.h"
#include "resources/resource_ids.h"
#include "universe/board_link.h"
#include "universe/cell_grid.h"
#include "universe/generation.h"

namespace {

CellGrid shownGrid;            // the colony as the board showed it when a batch began
std::int32_t runGroup = 0;     // the undo group of the run in progress
std::int64_t stepsLeft = 0;    // generations a Step N Generations has still to compute
std::int32_t stepGroup = 0;    // its undo group

// The board catches up in one commit: currentGrid goes back to what the
// board shows, nextGrid holds where the batch ended, and the commit draws the
// cells that differ, many of one state at once, and stores them. Whoever
// computed the batch tells the Statistics window.
void drawChangesSince(const CellGrid& shown) {
    const auto bytes = static_cast<std::size_t>(universeSize());
    for (int x = 1; x <= universeSize(); ++x) {
        std::memcpy(nextGrid[x] + 1, currentGrid[x] + 1, bytes);
        std::memcpy(currentGrid[x] + 1, shown[x] + 1, bytes);
    }
    const auto post = boardLink.postStatistics;
    boardLink.postStatistics = nullptr;
    commitNextGrid();
    boardLink.postStatistics = post;
}

// Generations between looks at the clock: 128 at 120 x 120, and on a larger
// universe as many as hold about as many cells, at least one, so that a tick
// keeps to its budget there too (at 4096 x 4096 one generation is 1,165 of
// 120 x 120).
constexpr std::int64_t CELLS_BETWEEN_CLOCK_LOOKS = std::int64_t{128} * DEFAULT_UNIVERSE_SIZE * DEFAULT_UNIVERSE_SIZE;
int generationsBetweenClockLooks() {
    const std::int64_t cells = std::int64_t{universeSize()} * universeSize();
    return static_cast<int>(std::clamp<std::int64_t>(CELLS_BETWEEN_CLOCK_LOOKS / cells, 1, 128));
}

// Each generation of the batch being computed, for the population record.
GenerationCounts batchCounts[GENERATION_SPAN_LIMIT];

// Up to `count` (at most GENERATION_SPAN_LIMIT) generations with the board
// link cut off, so each commit only stores and nobody is told; then the board
// catches up in one pass. Every generation, the last of a batch included,
// is computed in the bit planes, which count it into batchCounts; the last
// is a batch of its own, so that it fills the ring from the generation
// before as a plain step does. Returns how many were computed; `settled`
// gets the settled check's verdict.
int computeQuietly(int count, bool checkSettle, int* settled, std::uint64_t budgetMs) {
    count = std::min(count, GENERATION_SPAN_LIMIT);
    shownGrid = currentGrid;
    const BoardLink linked = boardLink;
    boardLink.clientSize = nullptr;
    boardLink.postStatistics = nullptr;
    const std::uint64_t start = GetTickCount64();
    const int batch = generationsBetweenClockLooks();
    *settled = NOT_SETTLED;
    int done = 0;
    while (done < count) {
        if (checkSettle) {
            // The settled check looks at every generation's colony.
            stepGenerationsUnshown(1, batchCounts + done);
            ++done;
            *settled = checkSettled();
            if (*settled != NOT_SETTLED) {
                break;
            }
        } else {
            const int inPlanes = std::min(batch, count - done - 1);
            stepGenerationsUnshown(inPlanes, batchCounts + done);
            done += inPlanes;
            if (done == count - 1) {
                stepGenerationsUnshown(1, batchCounts + done);
                ++done;
            }
        }
        // The clock is read once a batch: cheap, and well inside the budget.
        if (done % batch == 0 && GetTickCount64() - start >= budgetMs) {
            break;
        }
    }
    boardLink = linked;
    drawChangesSince(shownGrid);
    return done;
}

// The counts go with the request that counts the generations, which takes them.
void reportGenerations(int done) {
    if (settings.statisticsOpen == 1) {
        queueGenerationCounts(batchCounts, done);
    }
    postStatisticsRequest(STAT_REFRESH_POPULATION, 0);
    postStatisticsRequest(STAT_ADVANCE_GENERATIONS, done);
}

void setSpeed(int speed) {
    runSpeed = std::clamp(speed, SLOWEST_SPEED, FASTEST_SPEED);
    if (settings.processMode == MODE_RUN) {
        runTimer = SetTimer(mainWindow, RUN_TIMER_ID, runTimerInterval(), nullptr);
    }
    postStatisticsRequest(STAT_REFRESH_SPEED, 0);
}

}  // namespace

void resetSpeed() {
    runSpeed = NORMAL_SPEED;
    stepsLeft = 0;
}

void speedUp() { setSpeed(runSpeed + 1); }
void slowDown() { setSpeed(runSpeed - 1); }
void normalSpeed() { setSpeed(NORMAL_SPEED); }

UINT runTimerInterval() { return static_cast<UINT>(speedIntervalMs(runSpeed)); }

void beginRun() {
    runGroup = newGenerationGroup();
    forgetSettledStates();
}

void advanceRun() {
    const bool checkSettle = stopWhenSettled != 0;
    // The colony the run starts from (or that a move gave it) is a state seen too.
    if (checkSettle && remembersNoStates()) {
        const int settled = checkSettled();
        if (settled != NOT_SETTLED) {
            stopSettledRun(settled);
            return;
        }
    }
    const int perTick = speedGenerationsPerTick(runSpeed);
    beginGenerations(runGroup, perTick);
    if (perTick == 1) {
        stepGeneration();
        endGenerations(1);
        const int settled = checkSettle ? checkSettled() : NOT_SETTLED;
        if (settled != NOT_SETTLED) {
            stopSettledRun(settled);
        }
        return;
    }
    int settled = NOT_SETTLED;
    const int done = computeQuietly(perTick, checkSettle, &settled, TICK_BUDGET_MS);
    endGenerations(done);
    reportGenerations(done);
    if (settled != NOT_SETTLED) {
        stopSettledRun(settled);
    }
}

void stepOneGeneration() {
    beginGenerations(settings.processMode == MODE_RUN ? runGroup : newGenerationGroup(), 1);
    stepGeneration();
    endGenerations(1);
}

void stepGenerations() {
    const int count = askGenerationCount();
    if (count > 0) {
        startStepGenerations(count);
    }
}

void startStepGenerations(int count) {
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(CMD_EDIT_MODE, INTERNAL_NOTIFY), 0);
    stepsLeft = count;
    stepGroup = newGenerationGroup();
    SetTimer(mainWindow, STEP_TIMER_ID, 1, nullptr);
    stepGenerationsTick();
}

void stepGenerationsTick() {
    if (stepsLeft <= 0) {
        KillTimer(mainWindow, STEP_TIMER_ID);
        return;
    }
    const int chunk = static_cast<int>(std::min<std::int64_t>(stepsLeft, GENERATION_SPAN_LIMIT));
    beginGenerations(stepGroup, chunk);
    int settled = NOT_SETTLED;
    const int done = computeQuietly(chunk, false, &settled, TICK_BUDGET_MS);
    endGenerations(done);
    reportGenerations(done);
    stepsLeft -= done;
    if (stepsLeft <= 0) {
        KillTimer(mainWindow, STEP_TIMER_ID);
    }
}

void cancelStepGenerations() {
    if (stepsLeft > 0) {
        stepsLeft = 0;
        KillTimer(mainWindow, STEP_TIMER_ID);
    }
}

void computeGenerationsUnder(const GenerationRule& rule, int count) {
    const GenerationRule kept = currentGenerationRule();
    applyGenerationRule(rule);
    int settled = NOT_SETTLED;
    while (count > 0) {
        count -= computeQuietly(count, false, &settled, ~std::uint64_t{0});
    }
    applyGenerationRule(kept);
}
