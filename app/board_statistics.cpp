// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/board_statistics.h"

#include "app/board_overlays.h"
#include "dialogs/statistics_board_lines.h"
#include "process/statistics_post.h"
#include "resources/resource_ids.h"
#include "universe/cell_grid.h"
#include "universe/neighbour_count.h"
#include "universe/settings.h"

namespace {

int pointerColumn = 0;
int pointerRow = 0;
// What the lines show now, as last posted.
LPARAM shownCellNext = BOARD_LINES_BLANK;
LPARAM shownCompare = BOARD_LINES_BLANK;

LPARAM cellNextNow() {
    if (!forecastShown || !isUniverseCell(pointerColumn, pointerRow)) {
        return BOARD_LINES_BLANK;
    }
    const int neighbours = liveNeighbourCount(pointerColumn, pointerRow);
    const CellState next = nextCellState(pointerColumn, pointerRow);
    return MAKELPARAM(static_cast<WORD>(neighbours), static_cast<WORD>(next));
}

LPARAM compareNow() {
    if (!compareShown) {
        return BOARD_LINES_BLANK;
    }
    const CompareCounts counts = shownCompareCounts();
    return packCompareCounts(counts.memoryOnly, counts.boardOnly);
}

void postIfChanged(WORD request, LPARAM now, LPARAM& shown) {
    if (now != shown) {
        shown = now;
        postStatisticsRequest(request, now);
    }
}

}  // namespace

void notePointerCell(int column, int row) {
    pointerColumn = column;
    pointerRow = row;
}

void postBoardLines() {
    if (settings.statisticsOpen == 0) {
        // A window opened afresh starts blank: post what it should show then.
        shownCellNext = BOARD_LINES_BLANK;
        shownCompare = BOARD_LINES_BLANK;
        return;
    }
    postIfChanged(STAT_SHOW_CELL_NEXT, cellNextNow(), shownCellNext);
    postIfChanged(STAT_SHOW_COMPARE_COUNTS, compareNow(), shownCompare);
}

void resetBoardLines() {
    pointerColumn = 0;
    pointerRow = 0;
    shownCellNext = BOARD_LINES_BLANK;
    shownCompare = BOARD_LINES_BLANK;
}
