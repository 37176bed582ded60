// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Cell Colors dialog. "Test" shows a choice on the board at once and
// "Whoops!" puts back the colours of the moment of opening; only the class of
// cells whose colour changed is redrawn, cell by cell.

#include <cstdint>

#include "process/cell_drawing.h"
#include "process/handles.h"
#include "dialogs/dialog_commands.h"
#include "resources/resource_ids.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

namespace {

// A pair of bitmap resource ids.
struct CellColors {
    std::int32_t live;
    std::int32_t dead;
};

CellColors colorsAtOpen{};  // restored by "Whoops!"
CellColors colorsShown{};   // what the cells on the board are drawn with now

// Radio button 250 + k (live) and 260 + k (dead) stand for bitmap 431 + k.
constexpr int LIVE_ID_OFFSET = BMP_CELL_BLACK - IDC_LIVE_COLOR_FIRST;  // 181
constexpr int DEAD_ID_OFFSET = BMP_CELL_BLACK - IDC_DEAD_COLOR_FIRST;  // 171

void redrawCells(CellState state, void (*draw)(int, int)) {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (currentGrid[x][y] == state) {
                draw(x, y);
            }
        }
    }
}

// Redraws the classes whose colour differs from what the board shows now.
void redrawChangedClasses() {
    if (settings.liveCellBitmapId != colorsShown.live) {
        redrawCells(CELL_LIVE, drawLiveCell);
    }
    if (settings.deadCellBitmapId != colorsShown.dead) {
        redrawCells(CELL_DEAD, drawDeadCell);
    }
    colorsShown = {settings.liveCellBitmapId, settings.deadCellBitmapId};
}

void applyChosenColors(HWND dialog) {
    for (int id = IDC_LIVE_COLOR_FIRST; id <= IDC_LIVE_COLOR_LAST; ++id) {
        if (IsDlgButtonChecked(dialog, id) != 0) {
            settings.liveCellBitmapId = id + LIVE_ID_OFFSET;
            replaceCellBitmap(&liveCellBitmap, settings.liveCellBitmapId);
        }
    }
    for (int id = IDC_DEAD_COLOR_FIRST; id <= IDC_DEAD_COLOR_LAST; ++id) {
        if (IsDlgButtonChecked(dialog, id) != 0) {
            settings.deadCellBitmapId = id + DEAD_ID_OFFSET;
            replaceCellBitmap(&deadCellBitmap, settings.deadCellBitmapId);
        }
    }
    redrawChangedClasses();
}

void restoreOpeningColors() {
    settings.liveCellBitmapId = colorsAtOpen.live;
    replaceCellBitmap(&liveCellBitmap, settings.liveCellBitmapId);
    settings.deadCellBitmapId = colorsAtOpen.dead;
    replaceCellBitmap(&deadCellBitmap, settings.deadCellBitmapId);
    redrawChangedClasses();
}

void initCellColors(HWND dialog) {
    CheckRadioButton(dialog, IDC_LIVE_COLOR_FIRST, IDC_LIVE_COLOR_LAST, settings.liveCellBitmapId - LIVE_ID_OFFSET);
    CheckRadioButton(dialog, IDC_DEAD_COLOR_FIRST, IDC_DEAD_COLOR_LAST, settings.deadCellBitmapId - DEAD_ID_OFFSET);
    colorsAtOpen = {settings.liveCellBitmapId, settings.deadCellBitmapId};
    colorsShown = colorsAtOpen;
}

INT_PTR cellColorsCommand(HWND dialog, WORD command) {
    switch (command) {
    case IDC_TEST:
        applyChosenColors(dialog);
        return TRUE;
    case IDOK:
        applyChosenColors(dialog);
        EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL:
        restoreOpeningColors();
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

INT_PTR CellColorsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        initCellColors(dialog);
        return TRUE;
    case WM_COMMAND:
        return cellColorsCommand(dialog, LOWORD(wParam));
    default:
        return FALSE;
    }
}

void openCellColorsDialog() { DialogBoxParamA(appInstance, DLG_CELL_COLORS, mainWindow, CellColorsDialogProc, 0); }
