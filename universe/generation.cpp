// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/generation.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "resources/resource_ids.h"
#include "universe/board_link.h"
#include "universe/cell_grid.h"
#include "universe/forecast.h"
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

using Word = std::uint64_t;

// What the step's kernel reported, for the commit that follows it.
ChangedColumns stepChanges;
BoardRows stepLive;

// A step's report: the cells that changed, and which of them are live now;
// `stored` when the kernel has stored them into currentGrid already.
struct StepReport {
    const ChangedColumns& changed;
    const BoardRows& live;
    bool stored;
};

// A commit from anyone but the step has no report: compare eight bytes at a
// time (rows 1..120 are fifteen words) and look closer only at the words
// that differ, since most callers change few cells.
ChangedRows findChangedRows(int x) {
    constexpr Word LOW7 = 0x7F7F7F7F7F7F7F7FULL;
    Word rows[2] = {0, 0};
    for (int word = 0; word < UNIVERSE_SIZE / 8; ++word) {
        Word next;
        Word current;
        std::memcpy(&next, nextGrid[x] + 1 + 8 * word, 8);
        std::memcpy(&current, currentGrid[x] + 1 + 8 * word, 8);
        const Word diff = next ^ current;
        if (diff == 0) {
            continue;
        }
        // The low bit of each byte that differs, then the eight gathered into one byte.
        const Word differing = ((((diff & LOW7) + LOW7) | diff) & ~LOW7) >> 7;
        rows[word / 8] |= ((differing * 0x0102040810204080ULL) >> 56) << (8 * (word % 8));
    }
    return {rows[0], rows[1]};
}

// The rows in view (firstRow..lastRow) among the 64 rows from row first + 1.
struct ShownRows {
    int firstRow;
    int lastRow;
};
Word shownRowsMask(const ShownRows& shown, int first) {
    const int below = std::clamp(shown.lastRow - first, 0, 64);
    const int above = std::clamp(shown.firstRow - 1 - first, 0, 64);
    const Word upTo = below == 64 ? ~Word{0} : (Word{1} << below) - 1;
    const Word before = above == 64 ? ~Word{0} : (Word{1} << above) - 1;
    return upTo & ~before;
}

// A shown column: the changed cells are drawn (the put operation also stores
// them) in row order, found by walking the set bits of the column's report.
// `exact`: every cell in `changes` differs, as in the step's report (whose
// cells may be in currentGrid already).
void drawChangedCells(int x, const ShownRows& shownRows, const ChangedRows& changes, bool exact) {
    const CellState* next = nextGrid[x];
    const CellState* current = currentGrid[x];
    const Word words[2] = {changes.low & shownRowsMask(shownRows, 0), changes.high & shownRowsMask(shownRows, 64)};
    for (int half = 0; half < 2; ++half) {
        for (Word bits = words[half]; bits != 0; bits &= bits - 1) {
            const int y = 1 + 64 * half + std::countr_zero(bits);
            const CellState now = next[y];
            if (!exact && now == current[y]) {
                continue;
            }
            if (now == CELL_DEAD) {
                boardLink.putDeadCell(x, y);
            } else if (now == CELL_LIVE) {
                boardLink.putLiveCell(x, y);
            } else if (now == CELL_EMPTY) {
                boardLink.putEmptyCell(x, y);
            }
        }
    }
}

// The changed shown cells sorted by their new state, for a board that takes
// many cells at once. Kept here so that a commit does not allocate.
BoardRows changedTo[CELL_EMPTY + 1];
Word anyChangedTo[CELL_EMPTY + 1];

// Sorts the column's changed shown cells by new state without a branch per
// cell: in a soup live and dead follow each other at random.
void sortChangedCells(int x, const ShownRows& shownRows, const ChangedRows& changes) {
    const CellState* next = nextGrid[x];
    const CellState* current = currentGrid[x];
    const Word words[2] = {changes.low & shownRowsMask(shownRows, 0), changes.high & shownRowsMask(shownRows, 64)};
    Word sorted[4][2] = {};  // the last one gathers bytes that are no state
    for (int half = 0; half < 2; ++half) {
        for (Word bits = words[half]; bits != 0; bits &= bits - 1) {
            const int y = 1 + 64 * half + std::countr_zero(bits);
            const CellState now = next[y];
            const Word bit = (bits & (~bits + 1)) & (Word{0} - Word{now != current[y]});
            sorted[std::min<int>(now, 3)][half] |= bit;
        }
    }
    for (int state = CELL_LIVE; state <= CELL_EMPTY; ++state) {
        changedTo[state][x] = {sorted[state][0], sorted[state][1]};
        anyChangedTo[state] |= sorted[state][0] | sorted[state][1];
    }
}

// The same from the step's report: a changed cell that is not live now has
// died, or was dead and emptied, and so is dead while dead cells are shown
// and empty otherwise.
void sortSteppedCells(int x, const ShownRows& shownRows, const ChangedRows& changes, const ColumnRows& live) {
    const Word shown[2] = {changes.low & shownRowsMask(shownRows, 0), changes.high & shownRowsMask(shownRows, 64)};
    const int notLive = settings.showDeadCells == 0 ? CELL_EMPTY : CELL_DEAD;
    const int other = notLive == CELL_EMPTY ? CELL_DEAD : CELL_EMPTY;
    changedTo[CELL_LIVE][x] = {shown[0] & live.low, shown[1] & live.high};
    changedTo[notLive][x] = {shown[0] & ~live.low, shown[1] & ~live.high};
    changedTo[other][x] = {0, 0};
    anyChangedTo[CELL_LIVE] |= (shown[0] & live.low) | (shown[1] & live.high);
    anyChangedTo[notLive] |= (shown[0] & ~live.low) | (shown[1] & ~live.high);
}

void postStatistics(std::uint16_t request, std::intptr_t lParam) {
    if (settings.statisticsOpen == 1 && boardLink.postStatistics != nullptr) {
        boardLink.postStatistics(request, lParam);
    }
}

// Brings nextGrid onto the board. `reported` holds the kernel's report when
// the step calls; any other caller has none, and each shown column is
// compared instead.
void commitChanges(const StepReport* reported) {
    int width = 0;
    int height = 0;
    const bool boardReady = boardLink.clientSize != nullptr && boardLink.putLiveCell != nullptr &&
                            boardLink.putDeadCell != nullptr && boardLink.putEmptyCell != nullptr;
    // A cell counts as shown when its slot begins inside the board's view;
    // without a view, inside the client area at 6 pixels a cell.
    int firstColumn = 1;
    int lastColumn = 0;
    ShownRows shownRows{1, 0};
    if (boardReady && boardLink.shownCells != nullptr) {
        boardLink.shownCells(&firstColumn, &lastColumn, &shownRows.firstRow, &shownRows.lastRow);
    } else if (boardReady) {
        boardLink.clientSize(&width, &height);
        lastColumn = (width + 5) / 6;
        shownRows.lastRow = (height + 5) / 6;
    }
    firstColumn = std::max(firstColumn, 1);
    lastColumn = std::min(lastColumn, UNIVERSE_SIZE);
    shownRows.firstRow = std::max(shownRows.firstRow, 1);
    shownRows.lastRow = std::min(shownRows.lastRow, UNIVERSE_SIZE);
    if (shownRows.lastRow < shownRows.firstRow) {
        lastColumn = 0;  // no row in view: no cell
    }
    const int shownColumns = lastColumn;

    // A board that draws many cells at once gets them sorted by state after
    // the loop; the cells are stored here, whole columns at a time.
    const bool many = boardReady && boardLink.drawCells != nullptr;
    std::fill(std::begin(anyChangedTo), std::end(anyChangedTo), Word{0});
    // The board is handed columns 1..lastColumn: those left of the view hold nothing.
    for (int x = 1; many && x < firstColumn && x <= lastColumn; ++x) {
        for (BoardRows& cells : changedTo) {
            cells[x] = ColumnRows{0, 0};
        }
    }
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        int firstStored = 1;
        if (x >= firstColumn && x <= lastColumn) {
            const ChangedRows changes = reported != nullptr ? reported->changed[x] : findChangedRows(x);
            if (!many) {
                // The puts stored the shown cells; the whole column is copied
                // below all the same, the same bytes again.
                drawChangedCells(x, shownRows, changes, reported != nullptr);
            } else if (reported != nullptr) {
                sortSteppedCells(x, shownRows, changes, reported->live[x]);
            } else {
                sortChangedCells(x, shownRows, changes);
            }
            if (many && (changes.low | changes.high) == 0) {
                firstStored = UNIVERSE_SIZE + 1;  // nothing in it differs
            }
        }
        // The step's report covers the whole column, shown or not: a column
        // it found unchanged is in currentGrid already, and so is every
        // column it stored itself.
        if (reported != nullptr && (reported->stored || (reported->changed[x].low | reported->changed[x].high) == 0)) {
            continue;
        }
        const int storedRows = UNIVERSE_SIZE + 1 - firstStored;
        if (storedRows == UNIVERSE_SIZE) {
            // The usual case, with a size the compiler copies inline rather than through a call.
            std::memcpy(currentGrid[x] + 1, nextGrid[x] + 1, UNIVERSE_SIZE);
        } else if (storedRows > 0) {
            std::memcpy(currentGrid[x] + firstStored, nextGrid[x] + firstStored, static_cast<std::size_t>(storedRows));
        }
    }
    if (many) {
        for (const CellState state : {CELL_LIVE, CELL_DEAD, CELL_EMPTY}) {
            if (anyChangedTo[state] != 0) {
                boardLink.drawCells(state, changedTo[state], shownColumns);
            }
        }
    }
    postStatistics(STAT_REFRESH_POPULATION, 0);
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
    // The forecast, while it is shown, already holds this generation.
    bool stored = false;
    if (!takeForecast(stepChanges, stepLive)) {
        computeNextGridInPlace(stepChanges, stepLive);
        stored = true;
    }
    const StepReport report{stepChanges, stepLive, stored};
    commitChanges(&report);
    postStatistics(STAT_ADD_GENERATIONS, 1);
}

void stepGenerationsUnshown(int count, GenerationCounts* counts) {
    if (count <= 0) {
        return;
    }
    fillBorderRing(static_cast<BorderMode>(settings.borderMode));
    computeGenerationsInPlanes(count, counts);
}

void commitNextGrid() { commitChanges(nullptr); }
