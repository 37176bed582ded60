// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The step of large universes: a 50% soup on a torus (Warp), Conway's rule,
// at sides 1024 and 4096, stepped by the program's bit-plane step, against
// the floor: a minimal bit-sliced kernel on the same column layout, written
// plainly here (each word's eight neighbours summed with full adders, the
// live plane only, no dead cells, no counts), built once for the baseline
// x86-64 and once for AVX2.
//
// Each case is timed per generation. The bit-sliced kernels take the same
// time whatever the cells hold, so the soup is laid once and left to run.
// `big/plane-1000/...` times 1,000 generations from the soup, laid afresh
// outside the timing before each, for the comparison with bgolly
// (bench/golly_compare). `big/grid-step/...` and `big/grid-batch32/...` are
// the step through the byte grids, as the program calls it for now. At the
// end a table of ratios is printed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "universe/cell_grid.h"
#include "universe/cell_plane.h"
#include "universe/generation.h"
#include "universe/plane_step.h"
#include "universe/settings.h"
#include "universe/step_kernel.h"

namespace {

using Word = std::uint64_t;

CellPlane makeSoup(int side) {
    std::mt19937_64 random(20270104u + static_cast<unsigned>(side));
    CellPlane plane(side);
    for (int x = 1; x <= side; ++x) {
        for (int w = 0; w < plane.wordsPerColumn(); ++w) {
            const int rows = side - 64 * w;
            const Word mask = rows >= 64 ? ~Word{0} : (Word{1} << rows) - 1;
            plane.column(x)[w] = random() & mask;  // each bit live with probability 1/2
        }
    }
    return plane;
}

GenerationRule conwayOnTorus(bool showDeadCells) {
    GenerationRule rule{};
    rule.birthTable[3] = 1;
    rule.surviveTable[2] = 1;
    rule.surviveTable[3] = 1;
    rule.borderMode = BORDER_WARP;
    rule.neighborhood = NEIGHBORHOOD_CONWAY;
    rule.showDeadCells = showDeadCells ? 1 : 0;
    return rule;
}

// ---- The floor ----------------------------------------------------------------------

// One generation of Conway's rule on a torus whose side is a multiple of 64.
[[gnu::always_inline]] inline void floorStep(const CellPlane& from, CellPlane& to) {
    const int side = from.side();
    const int words = from.wordsPerColumn();
    for (int x = 1; x <= side; ++x) {
        const Word* l = from.column(x == 1 ? side : x - 1);
        const Word* m = from.column(x);
        const Word* r = from.column(x == side ? 1 : x + 1);
        Word* out = to.column(x);
        for (int w = 0; w < words; ++w) {
            const int up = w == 0 ? words - 1 : w - 1;
            const int down = w == words - 1 ? 0 : w + 1;
            // The eight neighbours, each moved into the cell's bit.
            const Word n1 = (l[w] << 1) | (l[up] >> 63);
            const Word n2 = l[w];
            const Word n3 = (l[w] >> 1) | (l[down] << 63);
            const Word n4 = (m[w] << 1) | (m[up] >> 63);
            const Word n5 = (m[w] >> 1) | (m[down] << 63);
            const Word n6 = (r[w] << 1) | (r[up] >> 63);
            const Word n7 = r[w];
            const Word n8 = (r[w] >> 1) | (r[down] << 63);
            // Three full adders and a half adder give the ones and four twos...
            const Word a = n1 ^ n2 ^ n3;
            const Word ca = (n1 & n2) | (n3 & (n1 ^ n2));
            const Word b = n4 ^ n5 ^ n6;
            const Word cb = (n4 & n5) | (n6 & (n4 ^ n5));
            const Word c = n7 ^ n8;
            const Word cc = n7 & n8;
            const Word ones = a ^ b ^ c;
            const Word cd = (a & b) | (c & (a ^ b));
            // ...whose sum is 2 or 3 (a two, not four or more) for a count of 2..7.
            const Word p = ca ^ cb ^ cc;
            const Word q = (ca & cb) | (cc & (ca ^ cb));
            const Word twos = p ^ cd;
            const Word fours = q | (p & cd);
            // Live next: a count of 3, or of 2 on a live cell.
            out[w] = twos & ~fours & (ones | m[w]);
        }
    }
}

[[gnu::flatten]] void floorStepBaseline(const CellPlane& from, CellPlane& to) { floorStep(from, to); }
#ifdef __x86_64__
[[gnu::flatten, gnu::target("avx2")]] void floorStepAvx2(const CellPlane& from, CellPlane& to) {
    floorStep(from, to);
}
#else
void floorStepAvx2(const CellPlane& from, CellPlane& to) { floorStep(from, to); }
#endif

// The floor and the program agree, or the figures mean nothing.
bool floorAgrees(int side) {
    CellPlane live = makeSoup(side);
    CellPlane dead(side);
    CellPlane floorLive = live;
    CellPlane floorNext(side);
    PlaneStepper stepper;
    const GenerationRule rule = conwayOnTorus(false);
    for (int generation = 0; generation < 20; ++generation) {
        stepper.run(rule, 1, live, dead);
        floorStepAvx2(floorLive, floorNext);
        std::swap(floorLive, floorNext);
        if (!(floorLive == live)) {
            std::fprintf(stderr, "minimal kernel: side %d differs at generation %d\n", side, generation + 1);
            return false;
        }
    }
    return true;
}

// ---- The cases --------------------------------------------------------------------

enum class Stepper { plane, planeAvx2, planeBaseline, planeReport, floorBaseline, floorAvx2 };

void runGenerations(benchmark::State& state, int side, Stepper stepper, bool showDeadCells) {
    forceBaselineStepKernel(stepper == Stepper::planeBaseline);
    PlaneStepper::forceAvx2(stepper == Stepper::planeAvx2);
    const GenerationRule rule = conwayOnTorus(showDeadCells);
    PlaneStepper planes;
    CellPlane live = makeSoup(side);
    CellPlane dead(side);
    CellPlane nextLive(side);
    CellPlane nextDead(side);
    CellPlane changed(side);
    GenerationCounts counts{};
    for (auto _ : state) {
        switch (stepper) {
            case Stepper::plane:
            case Stepper::planeAvx2:
            case Stepper::planeBaseline: planes.run(rule, 1, live, dead); break;
            case Stepper::planeReport:
                // As a shown generation takes it: the changed cells and the counts too.
                planes.step(rule, live, dead, nextLive, nextDead, &changed, &counts);
                std::swap(live, nextLive);
                std::swap(dead, nextDead);
                break;
            case Stepper::floorBaseline:
                floorStepBaseline(live, nextLive);
                std::swap(live, nextLive);
                break;
            case Stepper::floorAvx2:
                floorStepAvx2(live, nextLive);
                std::swap(live, nextLive);
                break;
        }
        benchmark::DoNotOptimize(live.interior());
        benchmark::ClobberMemory();
    }
    state.counters["live"] = static_cast<double>(live.count());
    if (stepper != Stepper::floorBaseline && stepper != Stepper::floorAvx2) {
        state.SetLabel(PlaneStepper::kernelName());
    }
    forceBaselineStepKernel(false);
    PlaneStepper::forceAvx2(false);
}

// 1,000 generations from the soup, as bgolly runs them.
void runThousand(benchmark::State& state, int side) {
    const GenerationRule rule = conwayOnTorus(false);
    const CellPlane soup = makeSoup(side);
    PlaneStepper planes;
    CellPlane live(side);
    CellPlane dead(side);
    for (auto _ : state) {
        state.PauseTiming();
        live = soup;
        dead.clear();
        state.ResumeTiming();
        planes.run(rule, 1000, live, dead);
        benchmark::DoNotOptimize(live.interior());
        benchmark::ClobberMemory();
    }
    state.counters["live"] = static_cast<double>(live.count());
}

// The step as the program takes it while byte grids are the truth: the soup
// in currentGrid, packed into planes, stepped and unpacked on every call,
// one generation (with the change report the board draws from) or a batch of 32.
void runGridSteps(benchmark::State& state, int side, int batch) {
    settings = initialSettings();
    settings.showDeadCells = 0;
    setUniverseSize(side);
    const CellPlane soup = makeSoup(side);
    for (int x = 1; x <= side; ++x) {
        for (int y = 1; y <= side; ++y) {
            currentGrid[x][y] = soup.test(x, y) ? CELL_LIVE : CELL_EMPTY;
        }
    }
    CellPlane changed(side);
    CellPlane live(side);
    for (auto _ : state) {
        if (batch == 1) {
            fillBorderRing(BORDER_WARP);
            computeNextGridInPlace(changed, live);
        } else {
            stepGenerationsUnshown(batch);
        }
        benchmark::ClobberMemory();
    }
    setUniverseSize(DEFAULT_UNIVERSE_SIZE);
}

constexpr int SIDES[] = {1024, 4096};

// Appended piece by piece: GCC 12 warns wrongly about a chain of + here.
std::string caseName(const char* name, int side) {
    std::string full = "big/";
    full += name;
    full += '/';
    full += std::to_string(side);
    return full;
}

bool registerCases() {
    for (const int side : SIDES) {
        if (!floorAgrees(side)) {
            return false;
        }
        const struct {
            const char* name;
            Stepper stepper;
            bool dead;
        } cases[] = {{"plane/dead-off", Stepper::plane, false},
                     {"plane/dead-on", Stepper::plane, true},
                     {"plane-report/dead-on", Stepper::planeReport, true},
                     {"plane-avx2/dead-off", Stepper::planeAvx2, false},
                     {"plane-baseline/dead-off", Stepper::planeBaseline, false},
                     {"floor/baseline", Stepper::floorBaseline, false},
                     {"floor/avx2", Stepper::floorAvx2, false}};
        for (const auto& c : cases) {
            benchmark::RegisterBenchmark(caseName(c.name, side).c_str(), runGenerations, side, c.stepper, c.dead)
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark(caseName("plane-1000", side).c_str(), runThousand, side)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(caseName("grid-step", side).c_str(), runGridSteps, side, 1)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(caseName("grid-batch32", side).c_str(), runGridSteps, side, 32)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}

// The usual table, then each side's step against the floor: the program's
// step over the faster build of the minimal kernel, and the baseline builds
// of both against each other; with repetitions, the medians.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (single || median)) {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-6s %-28s %12s %12s %8s %7s\n", "side", "case", "us/gen", "floor us/gen", "ratio", "target");
        for (const int side : SIDES) {
            const double floorBaseline = get(caseName("floor/baseline", side));
            const double floorAvx2 = get(caseName("floor/avx2", side));
            const double floor = floorBaseline > 0 && floorAvx2 > 0 ? std::min(floorBaseline, floorAvx2)
                                                                    : std::max(floorBaseline, floorAvx2);
            const struct {
                const char* name;
                double floor;
                const char* target;
            } rows[] = {{"plane/dead-off", floor, "1.5"},
                        {"plane/dead-on", floor, "-"},
                        {"plane-report/dead-on", floor, "-"},
                        {"plane-avx2/dead-off", floor, "1.5"},
                        {"plane-baseline/dead-off", floorBaseline, "-"}};
            for (const auto& row : rows) {
                const double time = get(caseName(row.name, side));
                if (time <= 0 || row.floor <= 0) {
                    continue;
                }
                std::printf("%-6d %-28s %12.1f %12.1f %8.2f %7s\n", side, row.name, time, row.floor,
                            time / row.floor, row.target);
            }
        }
    }

  private:
    double get(const std::string& name) const {
        const auto it = times_.find(name);
        return it == times_.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> times_;
};

// ---- The soup for bgolly ------------------------------------------------------------

// `plane` as an RLE pattern on the torus of its side: rows are lines,
// columns the cells along them.
bool writeRle(const CellPlane& plane, const char* path) {
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        return false;
    }
    const int side = plane.side();
    std::fprintf(file, "x = %d, y = %d, rule = B3/S23:T%d,%d\n", side, side, side, side);
    std::string line;
    const auto put = [&](int run, char tag) {
        char piece[16];
        const int length = run > 1 ? std::snprintf(piece, sizeof piece, "%d%c", run, tag)
                                   : std::snprintf(piece, sizeof piece, "%c", tag);
        if (line.size() + static_cast<std::size_t>(length) > 70) {
            std::fprintf(file, "%s\n", line.c_str());
            line.clear();
        }
        line.append(piece, static_cast<std::size_t>(length));
    };
    int blankRows = 0;
    for (int y = 1; y <= side; ++y) {
        int x = 1;
        bool any = false;
        while (x <= side) {
            const bool live = plane.test(x, y);
            int run = 0;
            while (x <= side && plane.test(x, y) == live) {
                ++run;
                ++x;
            }
            if (live || x <= side) {  // a row's last dead cells go unwritten
                if (!any && blankRows > 0) {
                    put(blankRows, '$');
                    blankRows = 0;
                }
                any = true;
                put(run, live ? 'o' : 'b');
            }
        }
        ++blankRows;
    }
    put(1, '!');
    std::fprintf(file, "%s\n", line.c_str());
    return std::fclose(file) == 0;
}

// --write-soup=SIDE,PATH writes the soup of that side; --write-run=SIDE,GENERATIONS,PATH
// the soup after that many generations of the plane step (for bgolly to check).
// Returns -1 when neither was asked for.
int writeAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        int side = 0;
        int generations = 0;
        char path[4096] = {};
        if (std::sscanf(argv[i], "--write-soup=%d,%4095s", &side, path) == 2) {
            generations = 0;
        } else if (std::sscanf(argv[i], "--write-run=%d,%d,%4095s", &side, &generations, path) == 3) {
        } else {
            continue;
        }
        if (side < MIN_UNIVERSE_SIZE || side > MAX_UNIVERSE_SIZE || generations < 0) {
            std::fprintf(stderr, "side %d or generations %d out of range\n", side, generations);
            return 1;
        }
        CellPlane live = makeSoup(side);
        CellPlane dead(side);
        PlaneStepper planes;
        planes.run(conwayOnTorus(false), generations, live, dead);
        return writeRle(live, path) ? 0 : 1;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int written = writeAsked(argc, argv); written >= 0) {
        return written;
    }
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
