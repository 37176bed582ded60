// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/universe_size_dialog.h"

#include <cstdio>

#include "dialogs/number_field.h"
#include "process/handles.h"
#include "resources/resource_ids.h"
#include "universe/cell_grid.h"

namespace {

// Doublings from the side of old, and the largest side there is.
constexpr int OFFERED_SIDES[] = {120, 240, 480, 960, 1920, MAX_UNIVERSE_SIZE};
constexpr int SIDE_DIGITS = 4;  // 4096
int chosenSide = 0;

void fillSides(HWND dialog, int side) {
    SendDlgItemMessageA(dialog, IDC_UNIVERSE_SIDE, CB_LIMITTEXT, SIDE_DIGITS, 0);
    int startItem = -1;
    for (const int offered : OFFERED_SIDES) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", offered);
        const LRESULT item = SendDlgItemMessageA(dialog, IDC_UNIVERSE_SIDE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (offered == side) {
            startItem = static_cast<int>(item);
        }
    }
    // On an offered side, Up and Down go on from there.
    if (startItem >= 0) {
        SendDlgItemMessageA(dialog, IDC_UNIVERSE_SIDE, CB_SETCURSEL, static_cast<WPARAM>(startItem), 0);
    } else {
        SetDlgItemInt(dialog, IDC_UNIVERSE_SIDE, static_cast<UINT>(side), FALSE);
    }
}

INT_PTR universeSizeCommand(HWND dialog, WORD command) {
    const NumberField field{IDC_UNIVERSE_SIDE, MIN_UNIVERSE_SIZE, MAX_UNIVERSE_SIZE, IDS_UNIVERSE_SIDE_RANGE};
    return numberDialogCommand(dialog, command, field, &chosenSide);
}

}  // namespace

INT_PTR UniverseSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        fillSides(dialog, static_cast<int>(lParam));
        return TRUE;  // the first tab stop, the box, takes the focus with its text selected
    case WM_COMMAND:
        return universeSizeCommand(dialog, LOWORD(wParam));
    default:
        return FALSE;
    }
}

int askUniverseSide(int side) {
    const INT_PTR result =
        DialogBoxParamA(appInstance, DLG_UNIVERSE_SIZE, mainWindow, UniverseSizeDialogProc, static_cast<LPARAM>(side));
    return result == IDOK ? chosenSide : 0;
}
