#include "universe/generation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "resources/resource_ids.h"
#include "universe/board_link.h"
#include "universe/cell_grid.h"
#include "universe/step_kernel.h"

namespace {

// The row part of the ring for columns 1..120: row 0 takes `top`, row 121 takes `bottom`.
void fillRingRows(int top, int bottom) {
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        currentGrid[x][0] = currentGrid[x][top];
        currentGrid[x][GRID_SIZE - 1] = currentGrid[x][bottom];
    }
}

// A whole column, its ring rows included, so the corners come out right.
void copyColumn(int to, int from) { std::memcpy(currentGrid[to], currentGrid[from], GRID_SIZE); }

// A shown column: the changed cells are drawn (the put operation also stores
// them) in row order. Runs of eight equal bytes are skipped at once, since
// most cells of a running colony do not change from one step to the next.
void drawChangedCells(int x, int shownRows) {
    const CellState* next = nextGrid[x];
    const CellState* current = currentGrid[x];
    int y = 1;
    while (y <= shownRows) {
        if (y + 8 <= shownRows + 1 && std::memcmp(next + y, current + y, 8) == 0) {
            y += 8;
            continue;
        }
        const CellState now = next[y];
        if (now != current[y]) {
            if (now == CELL_DEAD) {
                boardLink.putDeadCell(x, y);
            } else if (now == CELL_LIVE) {
                boardLink.putLiveCell(x, y);
            } else if (now == CELL_EMPTY) {
                boardLink.putEmptyCell(x, y);
            }
        }
        ++y;
    }
}

void postStatistics(std::uint16_t request, std::intptr_t lParam) {
    if (settings.statisticsOpen == 1 && boardLink.postStatistics != nullptr) {
        boardLink.postStatistics(request, lParam);
    }
}

}  // namespace

void fillBorderRing(BorderMode mode) {
    constexpr int last = GRID_SIZE - 1;
    switch (mode) {
        case BORDER_WARP:
            fillRingRows(UNIVERSE_SIZE, 1);
            copyColumn(last, 1);
            copyColumn(0, UNIVERSE_SIZE);
            break;
        case BORDER_BLANK:
            std::memset(currentGrid[0], CELL_EMPTY, GRID_SIZE);
            std::memset(currentGrid[last], CELL_EMPTY, GRID_SIZE);
            for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
                currentGrid[x][0] = CELL_EMPTY;
                currentGrid[x][last] = CELL_EMPTY;
            }
            break;
        case BORDER_REFLECT_EVEN:
            fillRingRows(1, UNIVERSE_SIZE);
            copyColumn(last, UNIVERSE_SIZE);
            copyColumn(0, 1);
            break;
        case BORDER_REFLECT_ODD:
            fillRingRows(2, UNIVERSE_SIZE - 1);
            copyColumn(last, UNIVERSE_SIZE - 1);
            copyColumn(0, 2);
            break;
    }
}

void stepGeneration() {
    fillBorderRing(static_cast<BorderMode>(settings.borderMode));
    computeNextGrid();
    commitNextGrid();
    postStatistics(STAT_ADD_GENERATIONS, 1);
}

void commitNextGrid() {
    int width = 0;
    int height = 0;
    const bool boardReady = boardLink.clientSize != nullptr && boardLink.putLiveCell != nullptr &&
                            boardLink.putDeadCell != nullptr && boardLink.putEmptyCell != nullptr;
    if (boardReady) {
        boardLink.clientSize(&width, &height);
    }
    // A cell counts as shown when its 6-pixel slot begins inside the client area.
    const int shownColumns = std::clamp((width + 5) / 6, 0, UNIVERSE_SIZE);
    const int shownRows = std::clamp((height + 5) / 6, 0, UNIVERSE_SIZE);

    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        int firstStored = 1;
        if (x <= shownColumns) {
            drawChangedCells(x, shownRows);
            firstStored = shownRows + 1;
        }
        const int storedRows = UNIVERSE_SIZE + 1 - firstStored;
        if (storedRows > 0) {
            std::memcpy(currentGrid[x] + firstStored, nextGrid[x] + firstStored, static_cast<std::size_t>(storedRows));
        }
    }
    postStatistics(STAT_REFRESH_POPULATION, 0);
}
