// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Statistics window's Selection lines (shown with Statistics Details):
// the selection's top-left cell, its size and its live cells. The selection
// posts its box; the window counts the box's live cells as it shows them,
// as it recounts the population, since a count of up to 4096 x 4096 cells
// does not fit beside the box in one lParam.

#include <cstdint>

#include "platform/windowing.h"

// lParam of STAT_SHOW_SELECTION for no selection.
constexpr LPARAM SELECTION_LINE_NONE = -1;

static_assert(sizeof(LPARAM) >= 8, "the selection's line packs 52 bits");

// Left, top, width and height in 13 bits each from the lowest: each is 1..4096.
constexpr int SELECTION_FIELD_BITS = 13;
constexpr LPARAM packSelectionLine(int left, int top, int width, int height) {
    return static_cast<LPARAM>(static_cast<std::uint64_t>(left) |
                               static_cast<std::uint64_t>(top) << SELECTION_FIELD_BITS |
                               static_cast<std::uint64_t>(width) << 2 * SELECTION_FIELD_BITS |
                               static_cast<std::uint64_t>(height) << 3 * SELECTION_FIELD_BITS);
}

// STAT_SHOW_SELECTION.
void showSelection(HWND dialog, LPARAM lParam);
