// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's resident memory at 4096 x 4096 with the undo history full:
// the whole program on the layer's core (a presenter that shows nothing), a
// 50% soup, a run of 80 generations with Stop When Settled on (its ring of changes fills),
// Show Next Generation and Compare with Memory on (their grids are made),
// then one generation a step, each an undo step of two whole planes, until
// the history's budget keeps it from growing. Prints the history's entries
// and bytes with VmRSS and VmHWM from /proc/self/status as it goes, and the
// allocations the run's second 20 ticks made (none are wanted: nothing
// allocates a generation).
// "ash" lays still blocks every 16 cells with gliders and blinkers among
// them instead: the colony a long run leaves, whose steps change little.
//
//   history_memory [side] [steps] [soup|ash]     (4096, 120 and soup by default)
//
// Exit status 1 when VmHWM passes 300 MB at the end.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "app/history.h"
#include "app/settle.h"
#include "app/shell.h"
#include "app/speed.h"
#include "platform/presenter.h"
#include "process/handles.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "tests/support/quiet_presenter.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

std::atomic<long> allocations{0};

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

constexpr long LIMIT_KB = 300L * 1024;

test_support::QuietPresenter presenter;

long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) {
            return std::atol(line.c_str() + length + 1);
        }
    }
    return -1;
}

void report(const char* stage) {
    std::printf("%-28s entries %4d  history %7.1f MB  VmRSS %7.1f MB  VmHWM %7.1f MB\n", stage,
                historyEntryCount(), static_cast<double>(historyBytesHeld()) / (1024.0 * 1024.0),
                static_cast<double>(statusKb("VmRSS:")) / 1024.0, static_cast<double>(statusKb("VmHWM:")) / 1024.0);
    std::fflush(stdout);
}

void pump() {
    while (std::optional<MSG> message = platform::takeAvailableMessage()) {
        dispatchLoopMessage(&*message);
    }
}

void command(WORD id) {
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(id, 1), 0);
    pump();
}

}  // namespace

int main(int argc, char** argv) {
    const int side = argc > 1 ? std::atoi(argv[1]) : MAX_UNIVERSE_SIZE;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 120;
    const bool ash = argc > 3 && std::strcmp(argv[3], "ash") == 0;
    if (side < MIN_UNIVERSE_SIZE || side > MAX_UNIVERSE_SIZE || steps < 1 ||
        (argc > 3 && !ash && std::strcmp(argv[3], "soup") != 0)) {
        std::fprintf(stderr, "usage: history_memory [side %d..%d] [steps] [soup|ash]\n", MIN_UNIVERSE_SIZE,
                     MAX_UNIVERSE_SIZE);
        return 2;
    }
    platform::resetCore();
    platform::setPresenter(&presenter);
    settings = initialSettings();
    startApplication(lifeResources(), SW_SHOWNORMAL);
    pump();
    report("started at 120");

    setUniverseSize(side);
    std::mt19937 random(4096);
    for (int x = 1; x <= side; ++x) {
        for (int y = 1; y <= side; ++y) {
            if (!ash) {
                currentGrid[x][y] = (random() & 1) != 0 ? CELL_LIVE : CELL_EMPTY;
            } else {
                const int cx = (x - 1) % 16;
                const int cy = (y - 1) % 16;
                const int cell = ((x - 1) / 16 * 7 + (y - 1) / 16 * 13) % 97;
                const bool block = cx >= 6 && cx <= 7 && cy >= 6 && cy <= 7 && cell > 1;
                const bool blinker = cell == 0 && cx == 7 && cy >= 6 && cy <= 8;
                const bool glider = cell == 1 && ((cx == 7 && cy == 6) || (cx == 8 && cy == 7) ||
                                                  (cy == 8 && cx >= 6 && cx <= 8));
                currentGrid[x][y] = block || blinker || glider ? CELL_LIVE : CELL_EMPTY;
            }
        }
    }
    report(ash ? "ash laid" : "50% soup laid");

    command(CMD_SHOW_NEXT_GENERATION);
    command(CMD_COMPARE_MEMORY);
    command(CMD_STOP_WHEN_SETTLED);
    command(CMD_FASTER);  // two a tick: the batch keeps a grid of what the board shows
    command(CMD_RUN_MODE);
    long steady = 0;
    for (int tick = 0; tick < 40 && settings.processMode == MODE_RUN; ++tick) {
        if (tick == 20) {
            steady = allocations.load();
        }
        advanceRun();
        pump();
    }
    steady = allocations.load() - steady;
    command(CMD_EDIT_MODE);
    command(CMD_NORMAL_SPEED);
    std::printf("settled check looks back over %lld generations; %ld allocations in the run's last 20 ticks\n",
                static_cast<long long>(settleStatesLookedAt()), steady);
    report("after a run of 80");

    int lastCount = historyEntryCount();
    int still = 0;
    for (int step = 1; step <= steps && still < 10; ++step) {
        command(CMD_NEXT_GENERATION);
        still = historyEntryCount() == lastCount ? still + 1 : 0;
        lastCount = historyEntryCount();
        if (step % 10 == 0) {
            report(("after " + std::to_string(step) + " single steps").c_str());
        }
    }
    report(still >= 10 ? "history full" : "steps done");
    const long peak = statusKb("VmHWM:");
    std::printf("%s: VmHWM %.1f MB, limit %.0f MB\n", peak <= LIMIT_KB ? "within" : "OVER",
                static_cast<double>(peak) / 1024.0, static_cast<double>(LIMIT_KB) / 1024.0);
    return peak <= LIMIT_KB ? 0 : 1;
}
