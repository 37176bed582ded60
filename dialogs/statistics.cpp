// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The modeless Statistics window: it computes nothing by itself and shows what
// the posts of the other commands tell it, in the order they were posted.

#include "dialogs/statistics.h"
#include "dialogs/statistics_board_lines.h"
#include "dialogs/statistics_details.h"
#include "dialogs/statistics_selection.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/population_window.h"
#include "process/handles.h"
#include "process/player_state.h"
#include "process/population_history.h"
#include "storage/pattern_rule.h"
#include "resources/resource_ids.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

namespace {

constexpr std::uint32_t GENERATION_LIMIT = 1000000;
// Whole percent of the universe's cells, rounded down: at 120 x 120 one percent is 144 cells.
std::uint32_t densityPercent(std::uint32_t population) {
    const auto cells = static_cast<std::uint64_t>(universeSize()) * static_cast<std::uint64_t>(universeSize());
    return static_cast<std::uint32_t>(std::uint64_t{population} * 100 / cells);
}
constexpr std::uint64_t RATE_PERIOD_MS = 500;  // the rate shown is measured over this long

// The run rate: generations counted since the measure began, at what time.
std::uint64_t rateStartMs = 0;
std::uint64_t rateGenerations = 0;

void setFormatted(HWND dialog, int id, UINT formatId, long long value) {
    char format[64];
    char text[96];
    LoadStringA(appInstance, formatId, format, sizeof format);
    std::snprintf(text, sizeof text, format, value);
    SetDlgItemTextA(dialog, id, text);
}

void refreshSpeed(HWND dialog) {
    if (runSpeed < NORMAL_SPEED) {
        setFormatted(dialog, IDC_SPEED_TEXT, IDS_SPEED_SLOWER, speedIntervalMs(runSpeed));
    } else if (runSpeed > NORMAL_SPEED) {
        setFormatted(dialog, IDC_SPEED_TEXT, IDS_SPEED_FASTER, speedGenerationsPerTick(runSpeed));
    } else {
        setFormatted(dialog, IDC_SPEED_TEXT, IDS_SPEED_NORMAL, 0);
    }
}

const char* neighborhoodName() {
    switch (settings.neighborhood) {
    case NEIGHBORHOOD_VON_NEUMANN: return "von Neumann";
    case NEIGHBORHOOD_DIAGONAL: return "Diagonal";
    default: return "Conway";
    }
}

const char* borderName() {
    switch (settings.borderMode) {
    case BORDER_BLANK: return "Blank";
    case BORDER_REFLECT_EVEN: return "Reflect Even";
    case BORDER_REFLECT_ODD: return "Reflect Odd";
    default: return "Warp";
    }
}

// The rule settings as the rule lines show them. The text is made only when
// they change, since the recount that calls this follows every generation.
struct ShownRule {
    RuleTable birth;
    RuleTable survive;
    std::int32_t neighborhood;
    std::int32_t border;
    std::int32_t valid;  // 0 until shown once
};
ShownRule shownRule{};

// The B/S part of the rule's text; the neighbourhood and border get lines of their own.
void refreshRule(HWND dialog) {
    ShownRule now{};
    std::memcpy(now.birth, settings.birthTable, sizeof now.birth);
    std::memcpy(now.survive, settings.surviveTable, sizeof now.survive);
    now.neighborhood = settings.neighborhood;
    now.border = settings.borderMode;
    now.valid = 1;
    if (std::memcmp(&now, &shownRule, sizeof now) == 0) {
        return;
    }
    shownRule = now;
    std::string rule = ruleTextFor(settings);
    rule = rule.substr(0, rule.find(':'));
    if (!rule.empty() && rule.back() == 'V') {
        rule.pop_back();
    }
    char text[64];
    std::snprintf(text, sizeof text, "Rule: %s", rule.c_str());
    SetDlgItemTextA(dialog, IDC_RULE_TEXT, text);
    std::snprintf(text, sizeof text, "Neighbours: %s", neighborhoodName());
    SetDlgItemTextA(dialog, IDC_NEIGHBORHOOD_TEXT, text);
    std::snprintf(text, sizeof text, "Border: %s", borderName());
    SetDlgItemTextA(dialog, IDC_BORDER_TEXT, text);
}

void restartRate(HWND dialog) {
    rateStartMs = GetTickCount64();
    rateGenerations = 0;
    SetDlgItemTextA(dialog, IDC_RATE_TEXT, "");
}

void countForRate(HWND dialog, LPARAM generations) {
    if (settings.processMode != MODE_RUN || generations <= 0) {
        return;
    }
    rateGenerations += static_cast<std::uint64_t>(generations);
    const std::uint64_t now = GetTickCount64();
    if (now - rateStartMs >= RATE_PERIOD_MS) {
        setFormatted(dialog, IDC_RATE_TEXT, IDS_RATE,
                     static_cast<long long>(rateGenerations * 1000 / (now - rateStartMs)));
        rateStartMs = now;
        rateGenerations = 0;
    }
}

void setGeneration(HWND dialog, std::uint32_t count) {
    settings.generationCount = count < GENERATION_LIMIT ? count : 0;
    SetDlgItemInt(dialog, IDC_GENERATION, settings.generationCount, TRUE);
}

// Many generations at once wrap as the same number of single ones would.
void advanceGenerations(HWND dialog, LPARAM generations) {
    const std::uint64_t sum = settings.generationCount + static_cast<std::uint64_t>(generations);
    setGeneration(dialog, static_cast<std::uint32_t>(sum % GENERATION_LIMIT));
    notePopulationGenerations(static_cast<int>(generations));
    countForRate(dialog, generations);
}

void showSettled(HWND dialog, LPARAM reason) {
    if (reason < 0) {
        SetDlgItemTextA(dialog, IDC_SETTLED_TEXT, "");
    } else if (reason == 0) {
        setFormatted(dialog, IDC_SETTLED_TEXT, IDS_DIED_OUT, 0);
    } else {
        setFormatted(dialog, IDC_SETTLED_TEXT, IDS_SETTLED_PERIOD, reason);
    }
}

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
    countForRate(dialog, lParam);
    notePopulationSample();
}

void refreshPopulation(HWND dialog) {
    const auto population = static_cast<std::uint32_t>(liveCellCount(currentGrid));
    SetDlgItemInt(dialog, IDC_POPULATION, population, TRUE);
    SetDlgItemInt(dialog, IDC_DENSITY, densityPercent(population), TRUE);
    refreshRule(dialog);
    notePopulationRecount();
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
    restartRate(dialog);
    refreshRule(dialog);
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
    refreshRule(dialog);  // a rule chosen in the Rules dialog shows once the pointer moves on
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
    case STAT_SET_GENERATION:
        setGeneration(dialog, static_cast<std::uint32_t>(lParam));
        notePopulationReturn();
        return TRUE;
    case STAT_ADVANCE_GENERATIONS:
        advanceGenerations(dialog, lParam);
        return TRUE;
    case STAT_REFRESH_SPEED:
        refreshSpeed(dialog);
        return TRUE;
    case STAT_SHOW_SETTLED:
        showSettled(dialog, lParam);
        return TRUE;

    // The View popup's lines.
    case STAT_SHOW_CELL_NEXT:
        showCellNext(dialog, lParam);
        return TRUE;
    case STAT_SHOW_COMPARE_COUNTS:
        showCompareCounts(dialog, lParam);
        return TRUE;
    case STAT_REFRESH_RULE:
        refreshRule(dialog);
        return TRUE;
    case STAT_SHOW_SELECTION:
        showSelection(dialog, lParam);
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
        clearQueuedGenerationCounts();  // those of requests dropped with a closed window
        shownRule = {};
        refreshSpeed(dialog);
        refreshRule(dialog);
        fitStatisticsDetails(dialog);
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
