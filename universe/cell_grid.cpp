#include "universe/cell_grid.h"

#include <cassert>

CellGrid currentGrid{};
CellGrid nextGrid{};

void setCellLive(int x, int y) {
    assert(isUniverseCell(x, y));
    currentGrid[x][y] = CELL_LIVE;
}
void setCellDead(int x, int y) {
    assert(isUniverseCell(x, y));
    currentGrid[x][y] = CELL_DEAD;
}
void setCellEmpty(int x, int y) {
    assert(isUniverseCell(x, y));
    currentGrid[x][y] = CELL_EMPTY;
}

void emptyCurrentGridInterior() {
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        for (int y = 1; y <= UNIVERSE_SIZE; ++y) {
            currentGrid[x][y] = CELL_EMPTY;
        }
    }
}
