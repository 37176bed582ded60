// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generation step written the plain way, one cell at a time, exactly in
// the order the algorithm is told: the yardstick for the benchmark and the
// oracle of the engine tests. It works on the same grids, settings and board
// link as the real step.

#include <cstdint>

#include "resources/resource_ids.h"
#include "universe/board_link.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

namespace reference {

inline void fillBorderRing(BorderMode mode) {
    CellGrid& g = currentGrid;
    const int n = universeSize();
    switch (mode) {
        case BORDER_WARP:
            for (int i = 1; i <= n + 1; ++i) {
                g[n + 1][i] = g[1][i];
                g[0][i] = g[n][i];
                const CellState bottom = g[i][n];
                const CellState top = g[i][1];
                g[i][0] = bottom;
                g[i][n + 1] = top;
            }
            g[0][0] = g[n][n];
            break;
        case BORDER_BLANK:
            for (int i = 0; i <= n + 1; ++i) {
                g[n + 1][i] = CELL_EMPTY;
                g[0][i] = CELL_EMPTY;
                g[i][0] = CELL_EMPTY;
                g[i][n + 1] = CELL_EMPTY;
            }
            break;
        case BORDER_REFLECT_EVEN:
            for (int i = 1; i <= n + 1; ++i) {
                g[n + 1][i] = g[n][i];
                g[0][i] = g[1][i];
                g[i][0] = g[i][1];
                g[i][n + 1] = g[i][n];
            }
            g[0][0] = g[1][1];
            break;
        case BORDER_REFLECT_ODD:
            for (int i = 1; i <= n + 1; ++i) {
                g[n + 1][i] = g[n - 1][i];
                g[0][i] = g[2][i];
                g[i][0] = g[i][2];
                g[i][n + 1] = g[i][n - 1];
            }
            g[0][0] = g[2][2];
            break;
    }
}

inline int live(int x, int y) { return currentGrid[x][y] == CELL_LIVE ? 1 : 0; }

inline int countNeighbours(int x, int y) {
    switch (settings.neighborhood) {
        case NEIGHBORHOOD_VON_NEUMANN:
            return live(x, y - 1) + live(x - 1, y) + live(x + 1, y) + live(x, y + 1);
        case NEIGHBORHOOD_DIAGONAL:
            return live(x - 1, y - 1) + live(x + 1, y - 1) + live(x - 1, y + 1) + live(x + 1, y + 1);
        default:
            return live(x - 1, y - 1) + live(x + 1, y - 1) + live(x - 1, y + 1) + live(x + 1, y + 1) +
                   live(x, y - 1) + live(x - 1, y) + live(x + 1, y) + live(x, y + 1);
    }
}

inline void commitNextGrid() {
    int width = 0;
    int height = 0;
    if (boardLink.clientSize != nullptr) {
        boardLink.clientSize(&width, &height);
    }
    const int shownColumns = (width + 5) / 6;
    const int shownRows = (height + 5) / 6;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            const CellState now = nextGrid[x][y];
            const CellState old = currentGrid[x][y];
            if (x <= shownColumns && y <= shownRows) {
                if (now == CELL_DEAD && old != CELL_DEAD) {
                    boardLink.putDeadCell(x, y);
                } else if (now == CELL_LIVE && old != CELL_LIVE) {
                    boardLink.putLiveCell(x, y);
                } else if (now == CELL_EMPTY && old != CELL_EMPTY) {
                    boardLink.putEmptyCell(x, y);
                }
            } else if (now == CELL_DEAD) {
                setCellDead(x, y);
            } else if (now == CELL_LIVE) {
                setCellLive(x, y);
            } else if (now == CELL_EMPTY) {
                setCellEmpty(x, y);
            }
        }
    }
    if (settings.statisticsOpen == 1 && boardLink.postStatistics != nullptr) {
        boardLink.postStatistics(STAT_REFRESH_POPULATION, 0);
    }
}

// The interior of nextGrid from currentGrid, whose ring is already filled.
inline void computeNextGrid() {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            const int n = countNeighbours(x, y);
            const std::int32_t entry =
                currentGrid[x][y] == CELL_LIVE ? settings.surviveTable[n] : settings.birthTable[n];
            if (entry != 0) {
                nextGrid[x][y] = CELL_LIVE;
            } else if (currentGrid[x][y] == CELL_EMPTY || settings.showDeadCells == 0) {
                nextGrid[x][y] = CELL_EMPTY;
            } else {
                nextGrid[x][y] = CELL_DEAD;
            }
        }
    }
}

inline void stepGeneration() {
    fillBorderRing(static_cast<BorderMode>(settings.borderMode));
    computeNextGrid();
    commitNextGrid();
    if (settings.statisticsOpen == 1 && boardLink.postStatistics != nullptr) {
        boardLink.postStatistics(STAT_ADD_GENERATIONS, 1);
    }
}

}  // namespace reference
