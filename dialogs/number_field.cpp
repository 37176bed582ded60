// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/number_field.h"

#include "process/handles.h"

int typedNumber(HWND dialog, int field, UINT least, UINT most) {
    BOOL translated = FALSE;
    const UINT number = GetDlgItemInt(dialog, field, &translated, FALSE);
    return translated != FALSE && number >= least && number <= most ? static_cast<int>(number) : 0;
}

INT_PTR numberDialogCommand(HWND dialog, WORD command, const NumberField& field, int* chosen) {
    switch (command) {
    case IDOK:
        if (const int number = typedNumber(dialog, field.id, field.least, field.most); number > 0) {
            *chosen = number;
            EndDialog(dialog, IDOK);
        } else {
            refuseNumber(dialog, field.id, field.rangeText);
        }
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

void refuseNumber(HWND dialog, int field, UINT rangeText) {
    char text[96];
    char caption[64];
    LoadStringA(appInstance, rangeText, text, sizeof text);
    GetWindowTextA(dialog, caption, sizeof caption);
    MessageBoxA(dialog, text, caption, MB_OK | MB_ICONEXCLAMATION);
    SendMessageA(dialog, WM_NEXTDLGCTL, static_cast<WPARAM>(field), TRUE);
    SendDlgItemMessageA(dialog, field, EM_SETSEL, 0, -1);
}
