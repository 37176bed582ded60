// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one edit field of the small dialogs that ask for a number.

#include "platform/windowing.h"

// The number typed in `field`, or 0 when it is empty or outside least..most.
int typedNumber(HWND dialog, int field, UINT least, UINT most);

// Says what the field takes (the string `rangeText`) and gives it back to
// the user, all of it selected.
void refuseNumber(HWND dialog, int field, UINT rangeText);

// The field of a dialog that asks for one number, and what it takes.
struct NumberField {
    int id;
    UINT least;
    UINT most;
    UINT rangeText;  // the string refuseNumber shows
};

// WM_COMMAND of such a dialog: OK takes a number in range into *chosen and
// ends the dialog, or refuses what was typed; Cancel ends it. FALSE for any
// other command.
INT_PTR numberDialogCommand(HWND dialog, WORD command, const NumberField& field, int* chosen);
