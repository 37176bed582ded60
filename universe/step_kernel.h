#pragma once
// The inner part of the generation step, apart so that its processor-specific
// code stays in one file.

// Computes every interior cell of nextGrid from currentGrid, whose ring must
// already be filled, under the rule, neighbourhood and dead marking of settings.
void computeNextGrid();
