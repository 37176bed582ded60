// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layer for tests: the core shown by the scripted presenter
// (HeadlessPresenter), with a clock the test drives, a pointer the test
// places, readable surfaces, and scripted answers for message boxes and file
// dialogs. Only test programs link it.
//
// A question that was not scripted fails loudly without ending the test
// program: the layer prints what was asked on stderr, answers as a box that
// could not be shown would (MessageBoxA 0, the file dialogs 0, a modal dialog
// -1), and records the failure in failures(), which a fixture can check after
// every test. The same holds for a
// GetMessageA that would wait for ever (nothing queued, no timer): it records
// a failure and returns 0 as for WM_QUIT.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/presenter.h"

namespace headless {

// Forget every window, class, timer, queued message, script and record, set
// the clock and the pointer to 0, and make the scripted presenter the one the
// core calls. Call at the start of each test.
void reset();

// ---- Clock ------------------------------------------------------------------
std::int64_t now();
void advanceClock(std::int64_t milliseconds);
// From now on each read of the clock moves it on by `milliseconds` after it
// (0 after reset): work that looks at the clock against a budget then sees
// time pass without a test that takes real time.
void advanceClockOnEveryRead(std::int64_t milliseconds);

// ---- Taking messages as the program's loop would, without ever waiting ----
// The next message in GetMessageA's order (posted messages and input first,
// in the order they came; then WM_QUIT after PostQuitMessage; then WM_PAINT
// for a window with something to repaint; then one due timer tick), or
// nullopt when nothing is there now. WM_PAINT stays due until the window is
// painted (BeginPaint, or DefWindowProcA). Where GetMessageA would wait, it
// moves the clock on to the next due tick; takeMessage never does.
std::optional<MSG> takeMessage();
// Takes and dispatches every message there now, as a modal loop does (no
// accelerators), stopping at WM_QUIT (which stays pending); returns how many.
int dispatchAvailable();

// ---- Pointer -------------------------------------------------------------------
void setCursor(POINT screenPoint);
POINT cursor();
// SystemParametersInfoA(SPI_GETWORKAREA): this part of the screen (the whole screen after reset).
void setWorkArea(RECT area);
// SetCursorPos keeps the pointer on the screen, 1920 x 1080.
// SetCursorPos fails and leaves the pointer where it is, as under Wayland (off after reset).
void refuseCursorMoves(bool refuse);

// ---- Input, as the presenter would deliver it ----------------------------------
void pressKey(HWND window, WORD virtualKey, bool shift = false, bool control = false, bool alt = false);
void mouseMessage(HWND window, UINT message, WPARAM buttons, int clientX, int clientY);
// Scroll bars and the wheel: platform::scrollBarUsed, scrollBarWheel and
// wheelTurned (platform/presenter.h), as the presenter calls them.

// ---- Surfaces ----------------------------------------------------------------------
constexpr std::uint32_t NO_PIXEL = 0xFF000000;     // outside the surface, or no window
std::uint32_t pixel(HWND window, int x, int y);  // 0x00RRGGBB of the client pixel

// Drawn text: every glyph is a box of GLYPH_WIDTH x GLYPH_HEIGHT pixels, its
// ink (a GLYPH_INK_WIDTH x GLYPH_INK_HEIGHT block in the text colour, spaces
// left blank) one pixel in from the left and two from the top.
constexpr int GLYPH_WIDTH = 6;
constexpr int GLYPH_HEIGHT = 12;
constexpr int GLYPH_INK_WIDTH = 4;
constexpr int GLYPH_INK_HEIGHT = 8;
struct TextCall {
    int x;
    int y;
    std::string text;
};
// What TextOutA drew on the window's surface since reset() or the last clear, in order.
std::vector<TextCall> textsDrawn(HWND window);
void clearTextsDrawn();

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
    std::string startFolder;            // where it opened
    std::vector<std::string> refusals;  // warnings for answers it refused, staying open
    std::vector<std::string> places;    // the sidebar's folders, as the record offered them
};
// nullopt cancels; a path is returned as the user's choice (absolute, UTF-8).
// An answer the dialog refuses (a missing file to open, a folder that does
// not exist or a file that may not be written to save) is noted in
// refusals and the dialog takes the next answer, as a user would type again.
// A nonzero filterIndex is the type the user picked, written back into the
// record as the dialog does; 0 leaves the record's choice.
void answerNextFileDialog(std::optional<std::string> path, DWORD filterIndex = 0);
const std::vector<FileDialogCall>& fileDialogCalls();

// ---- Modal dialogs ----------------------------------------------------------------------
// Called with the dialog's handle once WM_INITDIALOG has run, inside
// DialogBoxParamA; it drives the dialog (controlClicked, dialogKeyPressed, ...;
// advanceClock and dispatchAvailable to let timer ticks reach the main window
// behind it). Queued, first in first out. After the script the modal loop
// takes what is queued until EndDialog; a modal dialog with no script, or
// still open when nothing is left to do, is a failure and returns -1.
void onNextModalDialog(std::function<void(HWND dialog)> script);
// The id of the dialog's control with the keyboard focus, or -1 for none.
int focusedControl(HWND dialog);

// ---- Clipboard ------------------------------------------------------------------------------
// The system clipboard's text as other programs would see it; nullopt when it holds none.
void setClipboardText(std::optional<std::string> text);
std::optional<std::string> clipboardText();
bool clipboardIsOpen();

// ---- Other records -----------------------------------------------------------------------
int exitWindowsCalls();
// The signals the process would have ended by (Presenter::processEnding), in order.
const std::vector<int>& endingSignals();
// NotifyWinEvent calls, in order: the window and the event.
const std::vector<std::pair<HWND, DWORD>>& accessibleEvents();
// The check mark of a menu item of the window's menu, by command.
bool menuItemChecked(HWND window, UINT id);
// True when the item's check shows as a bullet (MFT_RADIOCHECK).
bool menuItemRadio(HWND window, UINT id);

// The scroll bars' width (vertical) and height (horizontal) here, as Win32's classic metric.
constexpr int SCROLL_BAR_EXTENT = 17;
// How often the presenter was told that the window's scroll bars changed since reset().
int scrollBarChanges(HWND window);

// Every loud failure since reset(), in order.
const std::vector<std::string>& failures();

}  // namespace headless
