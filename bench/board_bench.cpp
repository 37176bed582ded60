// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The step as the user sees it: step and commit drawn through the layer into
// the main window's full board (719 x 719, every cell shown), on the layer's
// core with a presenter that only gathers the drawn area, as the real one
// does before its next frame: a soup laid afresh every 8 or 1,000
// generations, and as ash (the soup run 4,000 generations first and then
// never laid again, as a user's board looks after a while), every cell
// changing, 900 still blocks. Beside them, two limits written here:
//
// - a minimal bit-sliced kernel: the live plane only, Conway's rule under
//   Warp, computing the next plane and the mask of changed cells; no byte
//   grid, no drawing. No step that keeps bytes and draws can beat it.
// - raw pixels: a 5 x 5 fill per changed cell into a 720 x 720 32-bit image,
//   in the commit's order. When every cell changes, that is the cost of the
//   pixels themselves, not of the path to them; beside it the same fill
//   behind one function call per cell.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/board.h"
#include "app/shell.h"
#include "bench/bench_cases.h"
#include "platform/presenter.h"
#include "tests/support/quiet_presenter.h"
#include "process/board_view.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "universe/board_link.h"
#include "universe/cell_grid.h"
#include "universe/generation.h"
#include "universe/settings.h"

namespace {

// ---- A presenter that keeps only what a real one must ---------------------

class GatheringPresenter final : public test_support::QuietPresenter {
public:
    RECT drawn{};  // the union of everything drawn since the last look
    long notifications = 0;

    void surfaceDrawn(HWND, const platform::DrawnArea& drawnArea) override {
        const RECT& area = drawnArea.bounds;
        ++notifications;
        if (drawn.right <= drawn.left) {
            drawn = area;
            return;
        }
        drawn.left = std::min(drawn.left, area.left);
        drawn.top = std::min(drawn.top, area.top);
        drawn.right = std::max(drawn.right, area.right);
        drawn.bottom = std::max(drawn.bottom, area.bottom);
    }
};

GatheringPresenter gatherer;
BoardLink programBoardLink;  // as the program connected it at start-up

// The program started once on the gathering presenter, its start-up queue handled.
void startProgramOnce() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    platform::resetCore();
    platform::setPresenter(&gatherer);
    settings = initialSettings();
    startApplication(lifeResources(), SW_SHOWNORMAL);
    while (std::optional<MSG> message = platform::takeAvailableMessage()) {
        dispatchLoopMessage(&*message);
    }
    programBoardLink = boardLink;
}

// ---- Colonies -----------------------------------------------------------------

enum class Colony { soup, allChange, blocks, ash };

CellGrid blocks;  // 900 still 2 x 2 blocks on a 4-cell pitch
CellGrid ash;     // the soup after ASH_GENERATIONS: what a board looks like after a while of Run Mode
constexpr int ASH_GENERATIONS = 4000;
double ashChangesPerGeneration = 0;

// The soup run into settled ash under the program's start-up settings, with
// no board; then the cells it changes a generation, over 100 more.
void makeAsh() {
    settings = initialSettings();
    boardLink = {};
    currentGrid = *benchSoup();
    for (int generation = 0; generation < ASH_GENERATIONS; ++generation) {
        stepGeneration();
    }
    ash = currentGrid;
    long changes = 0;
    for (int generation = 0; generation < 100; ++generation) {
        CellGrid before;
        before = currentGrid;
        stepGeneration();
        for (int x = 1; x <= universeSize(); ++x) {
            for (int y = 1; y <= universeSize(); ++y) {
                changes += before[x][y] != currentGrid[x][y];
            }
        }
    }
    ashChangesPerGeneration = static_cast<double>(changes) / 100.0;
}

void makeBlocks() {
    blocks.fill(static_cast<CellState>(CELL_EMPTY));
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 30; ++j) {
            for (int dx = 0; dx < 2; ++dx) {
                for (int dy = 0; dy < 2; ++dy) {
                    blocks[4 * i + 2 + dx][4 * j + 2 + dy] = CELL_LIVE;
                }
            }
        }
    }
}

void layColony(Colony colony) {
    switch (colony) {
        case Colony::soup:
            currentGrid = *benchSoup();
            break;
        case Colony::allChange:
            currentGrid.fill(static_cast<CellState>(CELL_EMPTY));
            break;
        case Colony::blocks:
            currentGrid = blocks;
            break;
        case Colony::ash:
            currentGrid = ash;
            break;
    }
}

// Birth on 0 and no survival: with dead cells shown every cell turns live,
// then dead, then live again, so all 14,400 change at every step.
void everyCellChanges() {
    std::fill(std::begin(settings.birthTable), std::end(settings.birthTable), 0);
    std::fill(std::begin(settings.surviveTable), std::end(settings.surviveTable), 0);
    settings.birthTable[0] = 1;
}

// Step and commit into the board; taking the next message ends the drawing
// batch, as the program's loop does after every tick. The commit holds its
// cells back until the next frame, which draws them: every generation
// (`framePeriod` 1, each generation drawn as it comes), or every 16, as Run
// Mode does at 1 ms a generation and 60 frames a second.
void runBoardSteps(benchmark::State& state, Colony colony, int layPeriod, int framePeriod) {
    startProgramOnce();
    settings = initialSettings();
    boardLink = programBoardLink;
    if (colony == Colony::allChange) {
        everyCellChanges();
    }
    layColony(colony);
    gatherer.notifications = 0;
    long generations = 0;
    int sinceLay = 0;
    int sinceFrame = 0;
    for (auto _ : state) {
        if (sinceLay == layPeriod) {
            layColony(colony);
            sinceLay = 0;
        }
        stepGeneration();
        platform::takeAvailableMessage();
        if (++sinceFrame == framePeriod) {
            platform::drawDeferred(mainWindow);
            sinceFrame = 0;
        }
        benchmark::ClobberMemory();
        ++sinceLay;
        ++generations;
    }
    platform::drawDeferred(mainWindow);
    state.counters["notices/gen"] = static_cast<double>(gatherer.notifications) / static_cast<double>(generations);
    if (colony == Colony::ash) {
        state.counters["cells/gen"] = ashChangesPerGeneration;  // measured before the timing
    }
    boardLink = {};
}

// The same with the board zoomed: `zoomIns` of Zoom In (negative: Zoom
// Out) about the board's middle, the held cells drawn through the view: at
// 24 pixels a cell the 30 x 30 cells in view, at 2 x 2 cells a pixel each
// changed pixel worked out from its four cells.
void runZoomedBoardSteps(benchmark::State& state, Colony colony, int zoomIns, int framePeriod) {
    startProgramOnce();
    SetCursorPos(-100, -100);  // off the board: the zoom keeps the middle
    for (int step = 0; step < std::abs(zoomIns); ++step) {
        SendMessageA(mainWindow, WM_COMMAND, zoomIns > 0 ? CMD_ZOOM_IN : CMD_ZOOM_OUT, 0);
    }
    platform::takeAvailableMessage();
    platform::drawDeferred(mainWindow);
    runBoardSteps(state, colony, NEVER_RELAID, framePeriod);
    state.counters["cell px"] = zoomPitch(boardView.zoom);
    SendMessageA(mainWindow, WM_COMMAND, CMD_ACTUAL_SIZE, 0);
    platform::takeAvailableMessage();
    platform::drawDeferred(mainWindow);
}

// ---- The minimal bit-sliced kernel ----------------------------------------------

namespace minimal {

using Word = std::uint64_t;

// Rows 0..121 of one column: bit k of `low` is row k, bit k of `high` row 64 + k.
struct Column {
    Word low;
    Word high;
};

constexpr Word INTERIOR_LOW = ~Word{1};                       // rows 1..63
constexpr Word INTERIOR_HIGH = (Word{1} << (120 - 64 + 1)) - 1;  // rows 64..120

alignas(64) Column planes[2][DEFAULT_UNIVERSE_SIZE + 2];
alignas(64) Column changed[DEFAULT_UNIVERSE_SIZE + 2];
alignas(64) Column soupPlane[DEFAULT_UNIVERSE_SIZE + 2];  // the soup, packed once
int current = 0;

void pack(const CellGrid& grid, Column (&plane)[DEFAULT_UNIVERSE_SIZE + 2]) {
    for (int x = 0; x < gridSize(); ++x) {
        Column column{};
        for (int y = 1; y <= universeSize(); ++y) {
            if (grid[x][y] == CELL_LIVE) {
                (y < 64 ? column.low : column.high) |= Word{1} << (y % 64);
            }
        }
        plane[x] = column;
    }
}

// Laying the soup is a copy of its plane, as the byte cases copy its grid.
void laySoup() {
    std::memcpy(planes[0], soupPlane, sizeof soupPlane);
    current = 0;
}

inline Column above(Column c) { return {c.low << 1, c.high << 1 | c.low >> 63}; }  // bit r: row r - 1
inline Column below(Column c) { return {c.low >> 1 | c.high << 63, c.high >> 1}; }  // bit r: row r + 1

inline Word majority(Word a, Word b, Word c) { return (a & b) | (c & (a ^ b)); }

// Conway's rule on one word of rows, from the ones and twos of the three
// columns' vertical sums (the cell itself counted, so survival is 3 or 4).
inline Word nextWord(Word l1, Word l2, Word m1, Word m2, Word r1, Word r2, Word live) {
    const Word ones = l1 ^ m1 ^ r1;
    const Word carry = majority(l1, m1, r1);
    const Word s = l2 ^ m2 ^ r2;
    const Word c = majority(l2, m2, r2);
    const Word k = s & carry;
    const Word twos = s ^ carry;
    const Word fours = c ^ k;
    const Word eights = c & k;
    const Word three = ones & twos & ~fours;
    const Word four = ~ones & ~twos & fours;
    return ~eights & (three | (live & four));
}

void step() {
    Column* plane = planes[current];
    Column* next = planes[1 - current];
    // Warp ring: rows first, then whole columns, so the corners come out right.
    for (int x = 1; x <= universeSize(); ++x) {
        Column& c = plane[x];
        const Word row120 = c.high >> 56 & 1;
        const Word row1 = c.low >> 1 & 1;
        c.low = (c.low & ~Word{1}) | row120;
        c.high = (c.high & ~(Word{1} << 57)) | row1 << 57;
    }
    plane[0] = plane[universeSize()];
    plane[gridSize() - 1] = plane[1];

    Column sums1[DEFAULT_UNIVERSE_SIZE + 2];
    Column sums2[DEFAULT_UNIVERSE_SIZE + 2];
    for (int x = 0; x < gridSize(); ++x) {
        const Column a = above(plane[x]);
        const Column b = below(plane[x]);
        const Column m = plane[x];
        sums1[x] = {a.low ^ m.low ^ b.low, a.high ^ m.high ^ b.high};
        sums2[x] = {majority(a.low, m.low, b.low), majority(a.high, m.high, b.high)};
    }
    for (int x = 1; x <= universeSize(); ++x) {
        const Word low = nextWord(sums1[x - 1].low, sums2[x - 1].low, sums1[x].low, sums2[x].low, sums1[x + 1].low,
                                  sums2[x + 1].low, plane[x].low) &
                         INTERIOR_LOW;
        const Word high = nextWord(sums1[x - 1].high, sums2[x - 1].high, sums1[x].high, sums2[x].high,
                                   sums1[x + 1].high, sums2[x + 1].high, plane[x].high) &
                          INTERIOR_HIGH;
        next[x] = {low, high};
        changed[x] = {(plane[x].low ^ low) & INTERIOR_LOW, (plane[x].high ^ high) & INTERIOR_HIGH};
    }
    current = 1 - current;
}

// A limit that computed the wrong thing would prove nothing: follow the
// soup with both for a while and compare the live cells.
bool agreesWithTheStep() {
    settings = initialSettings();
    boardLink = {};
    currentGrid = *benchSoup();
    pack(*benchSoup(), soupPlane);
    laySoup();
    for (int generation = 0; generation < 200; ++generation) {
        stepGeneration();
        step();
        Column fromBytes[DEFAULT_UNIVERSE_SIZE + 2];
        pack(currentGrid, fromBytes);
        for (int x = 1; x <= universeSize(); ++x) {
            if (fromBytes[x].low != planes[current][x].low || fromBytes[x].high != planes[current][x].high) {
                std::fprintf(stderr, "minimal kernel: column %d differs at generation %d\n", x, generation + 1);
                return false;
            }
        }
    }
    return true;
}

}  // namespace minimal

void runMinimalKernel(benchmark::State& state, int layPeriod, const CellGrid* colony) {
    minimal::pack(*colony, minimal::soupPlane);
    minimal::laySoup();
    int sinceLay = 0;
    for (auto _ : state) {
        if (sinceLay == layPeriod) {
            minimal::laySoup();
            sinceLay = 0;
        }
        minimal::step();
        benchmark::DoNotOptimize(minimal::changed);
        benchmark::ClobberMemory();
        ++sinceLay;
    }
}

// ---- Raw pixels ----------------------------------------------------------------------

constexpr int IMAGE_SIDE = 720;

void runRawPixels(benchmark::State& state) {
    std::vector<std::uint32_t> image(static_cast<std::size_t>(IMAGE_SIDE) * IMAGE_SIDE, 0xFFFFFF);
    std::uint32_t colour = 0xFF0000;
    for (auto _ : state) {
        std::uint32_t* pixels = image.data();
        for (int x = 0; x < universeSize(); ++x) {
            for (int y = 0; y < universeSize(); ++y) {
                std::uint32_t* corner = pixels + static_cast<std::ptrdiff_t>(y * 6) * IMAGE_SIDE + x * 6;
                for (int row = 0; row < 5; ++row) {
                    std::fill_n(corner + static_cast<std::ptrdiff_t>(row) * IMAGE_SIDE, 5, colour);
                }
            }
        }
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
        colour ^= 0xFF0000 ^ 0xC0C0C0;  // live and dead in turn, as the all-change board
    }
}

// The same fill with one call per cell that the compiler may not inline:
// what any path that is a function call per cell pays before it checks or
// decides anything.
[[gnu::noinline]] void fillCell(std::uint32_t* pixels, int x, int y, std::uint32_t colour) {
    std::uint32_t* corner = pixels + static_cast<std::ptrdiff_t>(y * 6) * IMAGE_SIDE + x * 6;
    for (int row = 0; row < 5; ++row) {
        std::fill_n(corner + static_cast<std::ptrdiff_t>(row) * IMAGE_SIDE, 5, colour);
    }
}

void runRawPixelsOneCallEach(benchmark::State& state) {
    std::vector<std::uint32_t> image(static_cast<std::size_t>(IMAGE_SIDE) * IMAGE_SIDE, 0xFFFFFF);
    std::uint32_t colour = 0xFF0000;
    for (auto _ : state) {
        std::uint32_t* pixels = image.data();
        for (int x = 0; x < universeSize(); ++x) {
            for (int y = 0; y < universeSize(); ++y) {
                fillCell(pixels, x, y, colour);
            }
        }
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
        colour ^= 0xFF0000 ^ 0xC0C0C0;
    }
}

}  // namespace

// Generations between two frames in Run Mode: 1 ms each, 60 frames a second.
constexpr int RUN_FRAME = 16;

bool registerBoardCases() {
    if (!minimal::agreesWithTheStep()) {
        return false;
    }
    makeBlocks();
    makeAsh();
    const auto add = [](const char* name, auto&&... args) {
        benchmark::RegisterBenchmark(name, args...)->Unit(benchmark::kNanosecond);
    };
    add("board/soup/lay-8", runBoardSteps, Colony::soup, SOUP_RELAID, 1);
    add("board/soup/lay-1000", runBoardSteps, Colony::soup, SOUP_RUNNING, 1);
    add("board/all-change", runBoardSteps, Colony::allChange, NEVER_RELAID, 1);
    add("board/blocks", runBoardSteps, Colony::blocks, NEVER_RELAID, 1);
    add("board/ash", runBoardSteps, Colony::ash, NEVER_RELAID, 1);
    add("board-frame16/soup/lay-8", runBoardSteps, Colony::soup, SOUP_RELAID, RUN_FRAME);
    add("board-frame16/soup/lay-1000", runBoardSteps, Colony::soup, SOUP_RUNNING, RUN_FRAME);
    add("board-frame16/all-change", runBoardSteps, Colony::allChange, NEVER_RELAID, RUN_FRAME);
    add("board-frame16/ash", runBoardSteps, Colony::ash, NEVER_RELAID, RUN_FRAME);
    add("board-zoom24/ash", runZoomedBoardSteps, Colony::ash, 2, 1);
    add("board-zoom24-frame16/ash", runZoomedBoardSteps, Colony::ash, 2, RUN_FRAME);
    add("board-zoom2x2/ash", runZoomedBoardSteps, Colony::ash, -4, 1);
    add("board-zoom2x2/all-change", runZoomedBoardSteps, Colony::allChange, -4, 1);
    add("limit/kernel/lay-8", runMinimalKernel, SOUP_RELAID, benchSoup());
    add("limit/kernel/lay-1000", runMinimalKernel, SOUP_RUNNING, benchSoup());
    add("limit/kernel/ash", runMinimalKernel, NEVER_RELAID, &ash);
    add("limit/pixels/all-change", runRawPixels);
    add("limit/pixels-one-call/all-change", runRawPixelsOneCallEach);
    return true;
}
