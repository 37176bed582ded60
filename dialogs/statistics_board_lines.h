// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Statistics window's lines for the View popup, below the other fields:
// the cell under the pointer as the next step sees it while Show Next
// Generation is on, and the two compare sets while Compare with Memory is
// on. Blank otherwise. The board works the numbers out and posts them.

#include <cstdint>

#include "platform/windowing.h"

// lParam of STAT_SHOW_CELL_NEXT and STAT_SHOW_COMPARE_COUNTS that blanks the lines.
constexpr LPARAM BOARD_LINES_BLANK = -1;

// STAT_SHOW_CELL_NEXT: lParam MAKELPARAM(live neighbours, next CellState).
void showCellNext(HWND dialog, LPARAM lParam);
// STAT_SHOW_COMPARE_COUNTS: lParam packCompareCounts(memory only, board only).
void showCompareCounts(HWND dialog, LPARAM lParam);

// Each set holds up to every cell of the universe, 16,777,216 at 4096 x 4096:
// past a 16-bit word from 256 x 256 on, so each count has 32 bits of its own.
static_assert(sizeof(LPARAM) >= 8, "the compare counts go as two 32-bit halves");
constexpr LPARAM packCompareCounts(int memoryOnly, int boardOnly) {
    return static_cast<LPARAM>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(memoryOnly)) |
                               static_cast<std::uint64_t>(static_cast<std::uint32_t>(boardOnly)) << 32);
}
