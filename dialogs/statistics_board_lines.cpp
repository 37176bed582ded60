// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/statistics_board_lines.h"

#include <cstdint>
#include <cstdio>

#include "resources/resource_ids.h"
#include "universe/cell_grid.h"

namespace {

const char* stateName(unsigned state) {
    switch (state) {
    case CELL_LIVE: return "Live";
    case CELL_DEAD: return "Dead";
    default: return "Empty";
    }
}

// The label goes with its value, so that a blank line shows nothing at all.
void showLine(HWND dialog, int id, const char* label, const char* value) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %s", label, value);
    SetDlgItemTextA(dialog, id, text);
}

void showCount(HWND dialog, int id, const char* label, unsigned count) {
    char value[16];  // any 32-bit count
    std::snprintf(value, sizeof value, "%u", count);
    showLine(dialog, id, label, value);
}

// Empties both lines when the board asks for them blank; says whether it did.
bool blankLines(HWND dialog, LPARAM lParam, int first, int second) {
    if (lParam != BOARD_LINES_BLANK) {
        return false;
    }
    SetDlgItemTextA(dialog, first, "");
    SetDlgItemTextA(dialog, second, "");
    return true;
}

}  // namespace

void showCellNext(HWND dialog, LPARAM lParam) {
    if (blankLines(dialog, lParam, IDC_NEIGHBOURS, IDC_NEXT_STATE)) {
        return;
    }
    const auto packed = static_cast<std::uintptr_t>(lParam);
    showCount(dialog, IDC_NEIGHBOURS, "Neighbours:", LOWORD(packed));
    showLine(dialog, IDC_NEXT_STATE, "Next:", stateName(HIWORD(packed)));
}

void showCompareCounts(HWND dialog, LPARAM lParam) {
    if (blankLines(dialog, lParam, IDC_MEMORY_ONLY, IDC_BOARD_ONLY)) {
        return;
    }
    const auto packed = static_cast<std::uint64_t>(lParam);
    showCount(dialog, IDC_MEMORY_ONLY, "Memory only:", static_cast<std::uint32_t>(packed));
    showCount(dialog, IDC_BOARD_ONLY, "Board only:", static_cast<std::uint32_t>(packed >> 32));
}
