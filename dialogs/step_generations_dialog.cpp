// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/step_generations_dialog.h"

#include "dialogs/number_field.h"
#include "process/handles.h"
#include "resources/resource_ids.h"

namespace {

constexpr int COUNT_DIGITS = 7;  // 1,000,000 without its commas
int chosenCount = 1000;          // kept from one opening to the next

INT_PTR stepGenerationsCommand(HWND dialog, WORD command) {
    const NumberField field{IDC_STEP_COUNT, 1, MAX_STEP_GENERATIONS, IDS_STEP_COUNT_RANGE};
    return numberDialogCommand(dialog, command, field, &chosenCount);
}

}  // namespace

INT_PTR StepGenerationsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessageA(dialog, IDC_STEP_COUNT, EM_LIMITTEXT, COUNT_DIGITS, 0);
        SetDlgItemInt(dialog, IDC_STEP_COUNT, static_cast<UINT>(chosenCount), FALSE);
        return TRUE;  // the first tab stop, the field, takes the focus with its text selected
    case WM_COMMAND:
        return stepGenerationsCommand(dialog, LOWORD(wParam));
    default:
        return FALSE;
    }
}

int askGenerationCount() {
    const INT_PTR result =
        DialogBoxParamA(appInstance, DLG_STEP_GENERATIONS, mainWindow, StepGenerationsDialogProc, 0);
    return result == IDOK ? chosenCount : 0;
}
