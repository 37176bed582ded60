// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long one generation takes: the shipped step and commit against the
// plain cell-by-cell loop, on a 50% random soup with Conway's rule and no
// board (client area 0 x 0), for every border mode, neighbourhood and dead
// marking; the same drawn into the real board against the limits of
// bench/board_bench.cpp; and packing and unpacking the colony image.
//
// Each case is timed per generation. The soup is laid down afresh every 8
// generations (near 50% live all along) or every 1,000 (as it runs for the
// user); that copy, about 0.3 us, is timed with the generation it precedes,
// for every case alike. Pausing the timer instead would cost more than the
// step itself. At the end the ratios are printed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "bench/bench_cases.h"
#include "bench/reference_step.h"
#include "storage/colony_image.h"
#include "universe/board_link.h"
#include "universe/cell_grid.h"
#include "universe/forecast.h"
#include "universe/generation.h"
#include "universe/settings.h"

namespace {

CellGrid soup;

}  // namespace

const CellGrid* benchSoup() { return &soup; }

namespace {

void makeSoup() {
    std::mt19937 random(20240611u);
    std::bernoulli_distribution isLive(0.5);
    soup.fill(static_cast<CellState>(CELL_EMPTY));
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            soup[x][y] = isLive(random) ? CELL_LIVE : CELL_EMPTY;
        }
    }
}

struct Mode {
    BorderMode border;
    const char* borderName;
    NeighborhoodKind neighborhood;
    const char* neighborhoodName;
    bool showDeadCells;
    int layPeriod;  // generations between two lays of the soup
};

void prepare(const Mode& mode) {
    settings = initialSettings();
    settings.borderMode = mode.border;
    settings.neighborhood = mode.neighborhood;
    settings.showDeadCells = mode.showDeadCells ? 1 : 0;
    boardLink = {};
    currentGrid = soup;
}

// `forecast`: the step while the next generation is shown, as the board runs
// it then: the step takes the forecast, and the forecast of the generation
// after it is computed at once.
enum class Stepper { shipped, baseline, reference, forecast };

void runSteps(benchmark::State& state, Mode mode, Stepper stepper) {
    prepare(mode);
    forceBaselineStepKernel(stepper == Stepper::baseline);
    int sinceSoup = 0;
    for (auto _ : state) {
        if (sinceSoup == mode.layPeriod) {
            currentGrid = soup;
            sinceSoup = 0;
        }
        if (stepper == Stepper::reference) {
            reference::stepGeneration();
        } else {
            stepGeneration();
            if (stepper == Stepper::forecast) {
                refreshForecast();
            }
        }
        benchmark::ClobberMemory();
        ++sinceSoup;
    }
    if (stepper != Stepper::reference) {
        state.SetLabel(stepKernelName());
    }
    forceBaselineStepKernel(false);
    discardForecast();
}

// A batch of the faster speeds: 31 generations in the bit planes and the
// last one a plain step, as a tick computes them; the soup is laid again
// every 1,024 generations.
constexpr int BATCH = 32;

void runBatches(benchmark::State& state, Mode mode) {
    prepare(mode);
    int sinceSoup = 0;
    for (auto _ : state) {
        if (sinceSoup >= mode.layPeriod) {
            currentGrid = soup;
            sinceSoup = 0;
        }
        stepGenerationsUnshown(BATCH - 1);
        stepGeneration();
        benchmark::ClobberMemory();
        sinceSoup += BATCH;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * BATCH);  // generations
    state.SetLabel(stepKernelName());
}

void packImage(benchmark::State& state) {
    currentGrid = soup;
    for (auto _ : state) {
        packColony(ioImage);
        benchmark::DoNotOptimize(ioImage);
        benchmark::ClobberMemory();
    }
}

void unpackImage(benchmark::State& state) {
    currentGrid = soup;
    packColony(ioImage);
    for (auto _ : state) {
        unpackColony(ioImage);
        benchmark::DoNotOptimize(nextGrid);
        benchmark::ClobberMemory();
    }
}

bool registerCases() {
    const struct {
        BorderMode mode;
        const char* name;
    } borders[] = {{BORDER_WARP, "warp"},
                   {BORDER_BLANK, "blank"},
                   {BORDER_REFLECT_EVEN, "reflect-even"},
                   {BORDER_REFLECT_ODD, "reflect-odd"}};
    const struct {
        NeighborhoodKind kind;
        const char* name;
    } neighborhoods[] = {{NEIGHBORHOOD_CONWAY, "conway"},
                         {NEIGHBORHOOD_VON_NEUMANN, "von-neumann"},
                         {NEIGHBORHOOD_DIAGONAL, "diagonal"}};
    const struct {
        Stepper stepper;
        const char* name;
    } steppers[] = {{Stepper::shipped, "step"}, {Stepper::reference, "reference"}, {Stepper::baseline, "baseline"},
                  {Stepper::forecast, "forecast"}};

    for (const auto& border : borders) {
        for (const auto& neighborhood : neighborhoods) {
            for (bool dead : {true, false}) {
                for (int layPeriod : {SOUP_RELAID, SOUP_RUNNING}) {
                    const Mode mode{border.mode, border.name, neighborhood.kind, neighborhood.name, dead, layPeriod};
                    for (const auto& stepper : steppers) {
                        const std::string name = std::string(stepper.name) + "/" + border.name + "/" +
                                                 neighborhood.name + (dead ? "/dead-on" : "/dead-off") + "/lay-" +
                                                 std::to_string(layPeriod);
                        benchmark::RegisterBenchmark(name.c_str(), runSteps, mode, stepper.stepper)
                            ->Unit(benchmark::kNanosecond);
                    }
                }
            }
        }
    }
    for (const auto& border : borders) {
        for (bool dead : {true, false}) {
            const Mode mode{border.mode, border.name, NEIGHBORHOOD_CONWAY, "conway", dead, 1024};
            const std::string name = std::string("batch32/") + border.name + "/conway" + (dead ? "/dead-on" : "/dead-off");
            benchmark::RegisterBenchmark(name.c_str(), runBatches, mode)->Unit(benchmark::kNanosecond);
        }
    }
    benchmark::RegisterBenchmark("pack", packImage)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("unpack", unpackImage)->Unit(benchmark::kNanosecond);
    return registerBoardCases();
}

// Prints the usual table, then each reference time divided by the step time
// of the same mode (and by the baseline kernel's time), and each board case
// divided by its limit; with repetitions, the medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // One time per case: the run itself, or the median when repeated.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (single || median)) {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        printStepTable();
        printBoardTable();
    }

private:
    double get(const std::string& name) const {
        const auto it = times_.find(name);
        return it == times_.end() ? 0.0 : it->second;
    }
    static double ratio(double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; }

    void printStepTable() const {
        std::map<std::string, int> modes;
        for (const auto& [name, time] : times_) {
            const auto slash = name.find('/');
            const std::string stepper = name.substr(0, slash);
            if (slash != std::string::npos &&
                (stepper == "step" || stepper == "reference" || stepper == "baseline" || stepper == "forecast")) {
                modes[name.substr(slash + 1)] = 0;
            }
        }
        if (modes.empty()) {
            return;
        }
        std::printf("\n%-46s %12s %12s %12s %9s %9s %12s %12s\n", "mode", "step ns", "baseline ns",
                    "reference ns", "ref/step", "ref/base", "forecast ns", "on top ns");
        for (const auto& [mode, unused] : modes) {
            const double step = get("step/" + mode);
            const double baseline = get("baseline/" + mode);
            const double reference = get("reference/" + mode);
            const double forecast = get("forecast/" + mode);
            std::printf("%-46s %12.0f %12.0f %12.0f %9.1f %9.1f %12.0f %12.0f\n", mode.c_str(), step, baseline,
                        reference, ratio(reference, step), ratio(reference, baseline), forecast, forecast - step);
        }
    }

    void printBoardTable() const {
        const struct {
            const char* boardCase;
            const char* limit;
            double target;
        } rows[] = {{"board/soup/lay-8", "limit/kernel/lay-8", 4.0},
                    {"board/soup/lay-1000", "limit/kernel/lay-1000", 4.0},
                    {"board/blocks", "limit/kernel/lay-1000", 4.0},
                    {"board/all-change", "limit/pixels/all-change", 1.5},
                    {"limit/pixels-one-call/all-change", "limit/pixels/all-change", 0.0}};
        bool header = false;
        for (const auto& row : rows) {
            const double board = get(row.boardCase);
            const double limit = get(row.limit);
            if (board <= 0 || limit <= 0) {
                continue;
            }
            if (!header) {
                std::printf("\n%-32s %10s  %-24s %10s %7s %7s\n", "board case", "ns", "against", "ns", "ratio",
                            "target");
                header = true;
            }
            char target[16] = "-";  // none for a limit against a limit
            if (row.target > 0) {
                std::snprintf(target, sizeof target, "%.1f", row.target);
            }
            std::printf("%-32s %10.0f  %-24s %10.0f %7.2f %7s\n", row.boardCase, board, row.limit, limit,
                        ratio(board, limit), target);
        }
    }

    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    makeSoup();
    if (!registerCases()) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
