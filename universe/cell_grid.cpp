#include "universe/cell_grid.h"

CellGrid currentGrid{};
CellGrid nextGrid{};

void emptyCurrentGridInterior() {
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        for (int y = 1; y <= UNIVERSE_SIZE; ++y) {
            currentGrid[x][y] = CELL_EMPTY;
        }
    }
}
