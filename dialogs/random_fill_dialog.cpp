// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/random_fill_dialog.h"

#include "dialogs/number_field.h"
#include "process/handles.h"
#include "resources/resource_ids.h"

namespace {

constexpr int DENSITY_DIGITS = 2;
int chosenDensity = 0;  // what OK took; the caller keeps it for the next opening

INT_PTR randomFillCommand(HWND dialog, WORD command) {
    const NumberField field{IDC_RANDOM_DENSITY, MIN_RANDOM_DENSITY, MAX_RANDOM_DENSITY, IDS_RANDOM_DENSITY_RANGE};
    return numberDialogCommand(dialog, command, field, &chosenDensity);
}

}  // namespace

INT_PTR RandomFillDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessageA(dialog, IDC_RANDOM_DENSITY, EM_LIMITTEXT, DENSITY_DIGITS, 0);
        SetDlgItemInt(dialog, IDC_RANDOM_DENSITY, static_cast<UINT>(lParam), FALSE);
        return TRUE;  // the field, the first tab stop, takes the focus with its text selected
    case WM_COMMAND:
        return randomFillCommand(dialog, LOWORD(wParam));
    default:
        return FALSE;
    }
}

int askRandomDensity(int shown) {
    const INT_PTR result = DialogBoxParamA(appInstance, DLG_RANDOM_FILL, mainWindow, RandomFillDialogProc, shown);
    return result == IDOK ? chosenDensity : 0;
}
