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

// The row part of the ring for columns 1..N: row 0 takes `top`, row N + 1 takes `bottom`.
void fillRingRows(int top, int bottom) {
    const int side = universeSize();
    for (int x = 1; x <= side; ++x) {
        currentGrid[x][0] = currentGrid[x][top];
        currentGrid[x][side + 1] = currentGrid[x][bottom];
    }
}

// A whole column, its ring rows included, so the corners come out right.
void copyColumn(int to, int from) {
    std::memcpy(currentGrid[to], currentGrid[from], static_cast<std::size_t>(gridSize()));
}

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
// time and look closer only at the words that differ, since most callers
// change few cells. Rows past the side stay 0.
void findChangedRows(int x, Word* rows) {
    constexpr Word LOW7 = 0x7F7F7F7F7F7F7F7FULL;
    const int side = universeSize();
    const int words = (side + 63) / 64;
    std::fill_n(rows, words, Word{0});
    const CellState* next = nextGrid[x];
    const CellState* current = currentGrid[x];
    int y = 1;
    for (; y + 7 <= side; y += 8) {
        Word nextBytes;
        Word currentBytes;
        std::memcpy(&nextBytes, next + y, 8);
        std::memcpy(&currentBytes, current + y, 8);
        const Word diff = nextBytes ^ currentBytes;
        if (diff == 0) {
            continue;
        }
        // The low bit of each byte that differs, then the eight gathered into one byte.
        const Word differing = ((((diff & LOW7) + LOW7) | diff) & ~LOW7) >> 7;
        const int bit = y - 1;
        rows[bit / 64] |= ((differing * 0x0102040810204080ULL) >> 56) << (bit % 64);
    }
    for (; y <= side; ++y) {
        if (next[y] != current[y]) {
            rows[(y - 1) / 64] |= Word{1} << ((y - 1) % 64);
        }
    }
}

// The rows in view, first to last.
struct ShownRows {
    int firstRow;
    int lastRow;
};

// Of the 64 rows from row 64 * word + 1, those in view.
Word shownRowsMask(const ShownRows& shown, int word) {
    const int upTo = std::clamp(shown.lastRow - 64 * word, 0, 64);
    const int before = std::clamp(shown.firstRow - 1 - 64 * word, 0, 64);
    const Word through = upTo == 64 ? ~Word{0} : (Word{1} << upTo) - 1;
    const Word ahead = before == 64 ? ~Word{0} : (Word{1} << before) - 1;
    return through & ~ahead;
}

// A shown column: the changed cells are drawn (the put operation also stores
// them) in row order, found by walking the set bits of the column's report.
// `exact`: every cell in `changes` differs, as in the step's report (whose
// cells may be in currentGrid already).
void drawChangedCells(int x, const Word* shownRows, const Word* changes, int words, bool exact) {
    const CellState* next = nextGrid[x];
    const CellState* current = currentGrid[x];
    for (int word = 0; word < words; ++word) {
        for (Word bits = changes[word] & shownRows[word]; bits != 0; bits &= bits - 1) {
            const int y = 1 + 64 * word + std::countr_zero(bits);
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
void sortChangedCells(int x, const Word* shownRows, const Word* changes, int words) {
    const CellState* next = nextGrid[x];
    const CellState* current = currentGrid[x];
    for (int word = 0; word < words; ++word) {
        Word sorted[4] = {};  // the last one gathers bytes that are no state
        for (Word bits = changes[word] & shownRows[word]; bits != 0; bits &= bits - 1) {
            const int y = 1 + 64 * word + std::countr_zero(bits);
            const CellState now = next[y];
            const Word bit = (bits & (~bits + 1)) & (Word{0} - Word{now != current[y]});
            sorted[std::min<int>(now, 3)] |= bit;
        }
        for (int state = CELL_LIVE; state <= CELL_EMPTY; ++state) {
            changedTo[state].column(x)[word] = sorted[state];
            anyChangedTo[state] |= sorted[state];
        }
    }
}

// The same from the step's report: a changed cell that is not live now has
// died, or was dead and emptied, and so is dead while dead cells are shown
// and empty otherwise.
void sortSteppedCells(int x, const Word* shownRows, const Word* changes, const Word* live, int words) {
    const int notLive = settings.showDeadCells == 0 ? CELL_EMPTY : CELL_DEAD;
    const int other = notLive == CELL_EMPTY ? CELL_DEAD : CELL_EMPTY;
    Word* toLive = changedTo[CELL_LIVE].column(x);
    Word* toNotLive = changedTo[notLive].column(x);
    Word* toOther = changedTo[other].column(x);
    for (int word = 0; word < words; ++word) {
        const Word shown = changes[word] & shownRows[word];
        toLive[word] = shown & live[word];
        toNotLive[word] = shown & ~live[word];
        toOther[word] = 0;
        anyChangedTo[CELL_LIVE] |= shown & live[word];
        anyChangedTo[notLive] |= shown & ~live[word];
    }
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
    const int side = universeSize();
    const int words = (side + 63) / 64;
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
    lastColumn = std::min(lastColumn, side);
    shownRows.firstRow = std::max(shownRows.firstRow, 1);
    shownRows.lastRow = std::min(shownRows.lastRow, side);
    if (shownRows.lastRow < shownRows.firstRow) {
        lastColumn = 0;  // no row in view: no cell
    }
    const int shownColumns = lastColumn;
    // Each word's rows in view, worked out once for every column.
    Word shownMasks[MAX_UNIVERSE_SIZE / 64];
    for (int word = 0; word < words; ++word) {
        shownMasks[word] = shownRowsMask(shownRows, word);
    }

    // A board that draws many cells at once gets them sorted by state after
    // the loop; the cells are stored here, whole columns at a time.
    const bool many = boardReady && boardLink.drawCells != nullptr;
    std::fill(std::begin(anyChangedTo), std::end(anyChangedTo), Word{0});
    if (many) {
        for (BoardRows& rows : changedTo) {
            rows.ensureSide(side);
        }
    }
    // The board is handed columns 1..lastColumn: those left of the view hold nothing.
    for (int x = 1; many && x < firstColumn && x <= lastColumn; ++x) {
        for (BoardRows& rows : changedTo) {
            std::fill_n(rows.column(x), words, Word{0});
        }
    }
    Word found[MAX_UNIVERSE_SIZE / 64];
    for (int x = 1; x <= side; ++x) {
        int firstStored = 1;
        if (x >= firstColumn && x <= lastColumn) {
            const Word* changes = found;
            if (reported != nullptr) {
                changes = reported->changed.column(x);
            } else {
                findChangedRows(x, found);
            }
            Word anyChange = 0;
            for (int word = 0; word < words; ++word) {
                anyChange |= changes[word];
            }
            if (!many) {
                // The puts stored the shown cells; the whole column is copied
                // below all the same, the same bytes again.
                drawChangedCells(x, shownMasks, changes, words, reported != nullptr);
            } else if (reported != nullptr) {
                sortSteppedCells(x, shownMasks, changes, reported->live.column(x), words);
            } else {
                sortChangedCells(x, shownMasks, changes, words);
            }
            if (many && anyChange == 0) {
                firstStored = side + 1;  // nothing in it differs
            }
        }
        // The step's report covers the whole column, shown or not: a column
        // it found unchanged is in currentGrid already, and so is every
        // column it stored itself.
        if (reported != nullptr) {
            if (reported->stored) {
                continue;
            }
            const Word* changed = reported->changed.column(x);
            Word anyChange = 0;
            for (int word = 0; word < words; ++word) {
                anyChange |= changed[word];
            }
            if (anyChange == 0) {
                continue;
            }
        }
        const int storedRows = side + 1 - firstStored;
        if (storedRows == DEFAULT_UNIVERSE_SIZE) {
            // The usual case, with a size the compiler copies inline rather than through a call.
            std::memcpy(currentGrid[x] + 1, nextGrid[x] + 1, DEFAULT_UNIVERSE_SIZE);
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
    const int side = universeSize();
    const int last = side + 1;
    switch (mode) {
        case BORDER_WARP:
            fillRingRows(universeSize(), 1);
            copyColumn(last, 1);
            copyColumn(0, universeSize());
            break;
        case BORDER_BLANK:
            std::memset(currentGrid[0], CELL_EMPTY, static_cast<std::size_t>(side + 2));
            std::memset(currentGrid[last], CELL_EMPTY, static_cast<std::size_t>(side + 2));
            for (int x = 1; x <= universeSize(); ++x) {
                currentGrid[x][0] = CELL_EMPTY;
                currentGrid[x][last] = CELL_EMPTY;
            }
            break;
        case BORDER_REFLECT_EVEN:
            fillRingRows(1, universeSize());
            copyColumn(last, universeSize());
            copyColumn(0, 1);
            break;
        case BORDER_REFLECT_ODD:
            fillRingRows(2, universeSize() - 1);
            copyColumn(last, universeSize() - 1);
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
