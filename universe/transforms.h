#pragma once
// Moving, turning and clearing the whole colony. Each builds the new colony
// in nextGrid and commits it, so only the cells that change are redrawn.

// New cell (x, y) takes the state of old cell (a + b*x + c*y, d + e*x + f*y),
// read from currentGrid with its ring filled by wrap-around, so shifts by
// one always wrap whatever the border mode. Commits.
void remapColony(int a, int b, int c, int d, int e, int f);

// Every interior cell of nextGrid := CELL_EMPTY. No commit.
void fillNextGridEmpty();

// nextGrid := currentGrid with every dead cell made empty. No commit.
void fillNextGridWithoutDeadCells();
