#pragma once
// The core with no presenter, for tests: a clock the test drives, a pointer
// the test places, readable surfaces, and scripted answers for message boxes
// and file dialogs. A question that was not scripted fails loudly.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/presenter.h"

namespace headless {

// Forget every window, class, timer, queued message, script and record, and
// set the clock and the pointer to 0. Call at the start of each test.
void reset();

// ---- Clock ------------------------------------------------------------------
std::int64_t now();
void advanceClock(std::int64_t milliseconds);

// ---- Taking messages as the program's loop would, without ever waiting ----
// The next message in GetMessageA's order (posted first, then a due timer,
// then a paint), or nullopt when nothing is there now.
std::optional<MSG> takeMessage();

// ---- Pointer -------------------------------------------------------------------
void setCursor(POINT screenPoint);
POINT cursor();

// ---- Input, as the presenter would deliver it ----------------------------------
void pressKey(HWND window, WORD virtualKey, bool shift = false, bool control = false, bool alt = false);
void mouseMessage(HWND window, UINT message, WPARAM buttons, int clientX, int clientY);

// ---- Surfaces ----------------------------------------------------------------------
std::uint32_t pixel(HWND window, int x, int y);  // 0x00RRGGBB of the client pixel

// ---- Message boxes ------------------------------------------------------------------
struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
void answerNextMessageBox(int answer);  // queued, first in first out
const std::vector<MessageBoxCall>& messageBoxCalls();

// ---- File dialogs ---------------------------------------------------------------------
struct FileDialogCall {
    bool save;
    DWORD flags;
    std::string initialPath;  // lpstrFile when the dialog opened
    DWORD filterIndex;
};
// nullopt cancels; a path is returned as the user's choice (absolute, UTF-8).
void answerNextFileDialog(std::optional<std::string> path);
const std::vector<FileDialogCall>& fileDialogCalls();

// ---- Modal dialogs ----------------------------------------------------------------------
// Called with the dialog's handle once WM_INITDIALOG has run, inside
// DialogBoxParamA; it drives the dialog (controlClicked, dialogKeyPressed, ...).
// Queued, first in first out. A modal loop with no script and nothing to do fails.
void onNextModalDialog(std::function<void(HWND dialog)> script);

// ---- Other records -----------------------------------------------------------------------
int exitWindowsCalls();
// Text of a menu item by command, and its check mark.
bool menuItemChecked(HWND window, UINT id);

}  // namespace headless
