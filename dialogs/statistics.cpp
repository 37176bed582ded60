// The modeless Statistics window: it computes nothing by itself and shows what
// the posts of the other commands tell it, in the order they were posted.

#include "dialogs/statistics.h"

#include <cstdint>

#include "process/handles.h"
#include "resources/resource_ids.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

namespace {

constexpr std::uint32_t GENERATION_LIMIT = 1000000;
constexpr std::uint32_t CELLS_PER_PERCENT = UNIVERSE_SIZE * UNIVERSE_SIZE / 100;

LPARAM minusGenerationCount() { return -static_cast<LPARAM>(settings.generationCount); }

void sendToOwner(HWND dialog, std::uint16_t command) {
    SendMessageA(GetWindow(dialog, GW_OWNER), WM_COMMAND, MAKEWPARAM(command, INTERNAL_NOTIFY), 0);
}

void addGenerations(HWND dialog, LPARAM lParam) {
    // Plain 32-bit wrap-around: a sum below zero reads as a huge unsigned
    // value and so restarts the count at 0, like an overflow past 999,999.
    std::uint32_t count = settings.generationCount + static_cast<std::uint32_t>(lParam);
    if (count >= GENERATION_LIMIT) {
        count = 0;
    }
    settings.generationCount = count;
    SetDlgItemInt(dialog, IDC_GENERATION, count, TRUE);
}

void refreshPopulation(HWND dialog) {
    std::uint32_t population = 0;
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        for (int y = 1; y <= UNIVERSE_SIZE; ++y) {
            if (currentGrid[x][y] == CELL_LIVE) {
                ++population;
            }
        }
    }
    SetDlgItemInt(dialog, IDC_POPULATION, population, TRUE);
    SetDlgItemInt(dialog, IDC_DENSITY, population / CELLS_PER_PERCENT, TRUE);
}

void refreshMode(HWND dialog) {
    char editText[32];
    char runText[32];
    LoadStringA(appInstance, IDS_EDIT_MODE, editText, sizeof editText);
    LoadStringA(appInstance, IDS_RUN_MODE, runText, sizeof runText);
    if (settings.processMode == MODE_EDIT) {
        SetDlgItemTextA(dialog, IDC_MODE_TEXT, editText);
        SetDlgItemTextA(dialog, IDC_MODE_BUTTON, runText);
    } else if (settings.processMode == MODE_RUN) {
        SetDlgItemTextA(dialog, IDC_MODE_TEXT, runText);
        SetDlgItemTextA(dialog, IDC_MODE_BUTTON, editText);
    }
}

void resetGeneration(HWND dialog) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(STAT_ADD_GENERATIONS, INTERNAL_NOTIFY), minusGenerationCount());
    sendToOwner(dialog, CMD_EDIT_MODE);
}

void switchMode(HWND dialog) {
    if (settings.processMode == MODE_EDIT) {
        sendToOwner(dialog, CMD_RUN_MODE);
    } else if (settings.processMode == MODE_RUN) {
        sendToOwner(dialog, CMD_EDIT_MODE);
    }
}

void showCursorPosition(HWND dialog, LPARAM lParam) {
    SetDlgItemInt(dialog, IDC_CURSOR_X, LOWORD(static_cast<std::uintptr_t>(lParam)), TRUE);
    SetDlgItemInt(dialog, IDC_CURSOR_Y, HIWORD(static_cast<std::uintptr_t>(lParam)), TRUE);
}

void closeStatistics(HWND dialog) {
    settings.statisticsOpen = 0;
    DestroyWindow(dialog);
}

INT_PTR statisticsCommand(HWND dialog, WORD command, LPARAM lParam) {
    switch (command) {
    case STAT_ADD_GENERATIONS:
        addGenerations(dialog, lParam);
        return TRUE;
    case STAT_REFRESH_POPULATION:
        refreshPopulation(dialog);
        return TRUE;
    case STAT_REFRESH_MODE:
        refreshMode(dialog);
        return TRUE;
    case IDC_RESET_GENERATION:
        resetGeneration(dialog);
        return TRUE;
    case IDC_MODE_BUTTON:
        switchMode(dialog);
        return TRUE;
    case STAT_CURSOR_POSITION:
        showCursorPosition(dialog, lParam);
        return TRUE;
    case CMD_NEXT_GENERATION:
        PostMessageA(GetWindow(dialog, GW_OWNER), WM_COMMAND, MAKEWPARAM(CMD_NEXT_GENERATION, INTERNAL_NOTIFY), 0);
        return TRUE;
    case IDOK:
    case IDCANCEL:
        closeStatistics(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

INT_PTR StatisticsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        settings.statisticsOpen = 1;
        return TRUE;
    case WM_COMMAND:
        return statisticsCommand(dialog, LOWORD(wParam), lParam);
    default:
        return FALSE;
    }
}

void openStatisticsWindow() {
    if (settings.statisticsOpen == 1) {
        return;
    }
    statisticsWindow = CreateDialogParamA(appInstance, DLG_STATISTICS, mainWindow, StatisticsDialogProc, 0);
    // The window restarts its count at 0 each time it opens.
    postStatisticsRequest(STAT_REFRESH_POPULATION, 0);
    postStatisticsRequest(STAT_ADD_GENERATIONS, minusGenerationCount());
    postStatisticsRequest(STAT_REFRESH_MODE, 0);
}
