#include "dialogs/step_generations_dialog.h"

#include "process/handles.h"
#include "resources/resource_ids.h"

namespace {

int chosenCount = 1000;  // kept from one opening to the next
int typedCount = 0;      // the count while the dialog is open

void showCount(HWND dialog) { SetDlgItemInt(dialog, IDC_STEP_COUNT, static_cast<UINT>(typedCount), FALSE); }

void typeDigit(HWND dialog, int digit) {
    const long long next = typedCount * 10LL + digit;
    if (next <= MAX_STEP_GENERATIONS) {
        typedCount = static_cast<int>(next);
        showCount(dialog);
    }
}

INT_PTR stepGenerationsCommand(HWND dialog, WORD command) {
    if (command >= IDC_STEP_DIGIT_FIRST && command <= IDC_STEP_DIGIT_FIRST + 9) {
        typeDigit(dialog, command - IDC_STEP_DIGIT_FIRST);
        return TRUE;
    }
    switch (command) {
    case IDC_STEP_CLEAR:
        typedCount = 0;
        showCount(dialog);
        return TRUE;
    case IDC_STEP_ERASE:
        typedCount /= 10;
        showCount(dialog);
        return TRUE;
    case IDOK:
        if (typedCount >= 1) {  // nothing to compute: the dialog stays for a count
            chosenCount = typedCount;
            EndDialog(dialog, IDOK);
        }
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

INT_PTR StepGenerationsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        typedCount = chosenCount;
        showCount(dialog);
        return TRUE;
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
