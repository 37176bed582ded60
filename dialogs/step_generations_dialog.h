#pragma once
// The Step N Generations dialog: the count is typed on its own digit keys.

#include "platform/windowing.h"

constexpr int MAX_STEP_GENERATIONS = 1000000;

INT_PTR StepGenerationsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Asks for 1..MAX_STEP_GENERATIONS generations; 0 when cancelled.
int askGenerationCount();
