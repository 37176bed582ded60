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

}  // namespace

void showCellNext(HWND dialog, LPARAM lParam) {
    if (lParam == BOARD_LINES_BLANK) {
        SetDlgItemTextA(dialog, IDC_NEIGHBOURS, "");
        SetDlgItemTextA(dialog, IDC_NEXT_STATE, "");
        return;
    }
    const auto packed = static_cast<std::uintptr_t>(lParam);
    char count[8];
    std::snprintf(count, sizeof count, "%u", static_cast<unsigned>(LOWORD(packed)));
    showLine(dialog, IDC_NEIGHBOURS, "Neighbours:", count);
    showLine(dialog, IDC_NEXT_STATE, "Next:", stateName(HIWORD(packed)));
}

void showCompareCounts(HWND dialog, LPARAM lParam) {
    if (lParam == BOARD_LINES_BLANK) {
        SetDlgItemTextA(dialog, IDC_MEMORY_ONLY, "");
        SetDlgItemTextA(dialog, IDC_BOARD_ONLY, "");
        return;
    }
    const auto packed = static_cast<std::uintptr_t>(lParam);
    char count[8];
    std::snprintf(count, sizeof count, "%u", static_cast<unsigned>(LOWORD(packed)));
    showLine(dialog, IDC_MEMORY_ONLY, "Memory only:", count);
    std::snprintf(count, sizeof count, "%u", static_cast<unsigned>(HIWORD(packed)));
    showLine(dialog, IDC_BOARD_ONLY, "Board only:", count);
}
