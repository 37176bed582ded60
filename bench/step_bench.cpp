// How long one generation takes: the shipped step and commit against the
// plain cell-by-cell loop, on a 50% random soup with Conway's rule and no
// board (client area 0 x 0), for every border mode, neighbourhood and dead
// marking; and packing and unpacking the colony image.
//
// Each case is timed per generation. The soup is laid down afresh every
// eight generations so that it stays near 50% live (a thinned-out soup would
// flatter the branchy reference loop); that copy, about 0.3 us, is timed
// with the generation it precedes, for every case alike. Pausing the timer
// instead would cost more than the step itself.
// At the end the ratio of each reference case to its step case is printed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "bench/reference_step.h"
#include "storage/colony_image.h"
#include "universe/board_link.h"
#include "universe/cell_grid.h"
#include "universe/generation.h"
#include "universe/settings.h"

namespace {

constexpr int GENERATIONS_PER_SOUP = 8;

CellGrid soup;

void makeSoup() {
    std::mt19937 random(20240611u);
    std::bernoulli_distribution isLive(0.5);
    std::memset(soup, CELL_EMPTY, sizeof soup);
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        for (int y = 1; y <= UNIVERSE_SIZE; ++y) {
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
};

void prepare(const Mode& mode) {
    settings = initialSettings();
    settings.borderMode = mode.border;
    settings.neighborhood = mode.neighborhood;
    settings.showDeadCells = mode.showDeadCells ? 1 : 0;
    boardLink = {};
    std::memcpy(currentGrid, soup, sizeof currentGrid);
}

enum class Stepper { shipped, baseline, reference };

void runSteps(benchmark::State& state, Mode mode, Stepper stepper) {
    prepare(mode);
    forceBaselineStepKernel(stepper == Stepper::baseline);
    int sinceSoup = 0;
    for (auto _ : state) {
        if (sinceSoup == GENERATIONS_PER_SOUP) {
            std::memcpy(currentGrid, soup, sizeof currentGrid);
            sinceSoup = 0;
        }
        if (stepper == Stepper::reference) {
            reference::stepGeneration();
        } else {
            stepGeneration();
        }
        benchmark::ClobberMemory();
        ++sinceSoup;
    }
    if (stepper != Stepper::reference) {
        state.SetLabel(stepKernelName());
    }
    forceBaselineStepKernel(false);
}

void packImage(benchmark::State& state) {
    std::memcpy(currentGrid, soup, sizeof currentGrid);
    for (auto _ : state) {
        packColony(ioImage);
        benchmark::DoNotOptimize(ioImage);
        benchmark::ClobberMemory();
    }
}

void unpackImage(benchmark::State& state) {
    std::memcpy(currentGrid, soup, sizeof currentGrid);
    packColony(ioImage);
    for (auto _ : state) {
        unpackColony(ioImage);
        benchmark::DoNotOptimize(nextGrid);
        benchmark::ClobberMemory();
    }
}

void registerCases() {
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
    } steppers[] = {{Stepper::shipped, "step"}, {Stepper::reference, "reference"}, {Stepper::baseline, "baseline"}};

    for (const auto& border : borders) {
        for (const auto& neighborhood : neighborhoods) {
            for (bool dead : {true, false}) {
                const Mode mode{border.mode, border.name, neighborhood.kind, neighborhood.name, dead};
                for (const auto& stepper : steppers) {
                    const std::string name = std::string(stepper.name) + "/" + border.name + "/" +
                                             neighborhood.name + (dead ? "/dead-on" : "/dead-off");
                    benchmark::RegisterBenchmark(name.c_str(), runSteps, mode, stepper.stepper)
                        ->Unit(benchmark::kNanosecond);
                }
            }
        }
    }
    benchmark::RegisterBenchmark("pack", packImage)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("unpack", unpackImage)->Unit(benchmark::kNanosecond);
}

// Prints the usual table, then each reference time divided by the step time
// of the same mode (and by the baseline kernel's time); with repetitions,
// the medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // One time per case: the run itself, or the median when repeated.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(single || median)) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            const auto slash = name.find('/');
            if (slash != std::string::npos) {
                times_[name.substr(slash + 1)][name.substr(0, slash)] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-36s %12s %12s %12s %9s %9s\n", "mode", "step ns", "baseline ns", "reference ns",
                    "ref/step", "ref/base");
        for (const auto& [mode, byStepper] : times_) {
            const auto get = [&](const char* key) {
                const auto it = byStepper.find(key);
                return it == byStepper.end() ? 0.0 : it->second;
            };
            const double step = get("step");
            const double baseline = get("baseline");
            const double reference = get("reference");
            std::printf("%-36s %12.0f %12.0f %12.0f %9.1f %9.1f\n", mode.c_str(), step, baseline, reference,
                        step > 0 ? reference / step : 0.0, baseline > 0 ? reference / baseline : 0.0);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    makeSoup();
    registerCases();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
