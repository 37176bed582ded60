// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The core's own data and the helpers its files share. Not for the program:
// it calls the services of platform/windowing.h only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/presenter.h"

struct DeviceContextRecord {
    HWND window = nullptr;  // null for memory contexts
    bool memory = false;
    bool own = false;       // the window's CS_OWNDC context
    bool released = false;  // a common context given back
    bool deleted = false;   // a memory context deleted
    HBITMAP bitmap = nullptr;  // memory contexts: the bitmap drawn from and to
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    POINT position{};  // MoveToEx / LineTo, logical
    POINT viewportOrigin{};  // added to every logical point drawn on a window
    std::uint32_t textColour = 0x000000;   // 0x00RRGGBB, as the surfaces hold it
    std::uint32_t backColour = 0xFFFFFF;
    int backMode = 2;  // OPAQUE
};

// A block of GlobalAlloc: the bytes live here, never at an address the
// program computed.
struct MemoryRecord {
    std::vector<std::uint8_t> bytes;
    int locks = 0;
    bool freed = false;
    bool clipboardOwned = false;  // the clipboard frees it, not the program
};

// The files of one WM_DROPFILES, until DragFinish.
struct DropRecord {
    std::vector<std::string> paths;
    bool finished = false;
};

namespace platform::core {

struct ClassRecord {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    int menuId = 0;
};

struct TimerRecord {
    HWND window;
    UINT_PTR id;
    std::int64_t interval;  // microseconds, at least 1 ms
    std::int64_t due;       // microseconds: when the next tick is due
};

using platform::FRAME_BOTTOM;
using platform::FRAME_SIDE;
using platform::FRAME_TOP_CAPTION;
using platform::FRAME_TOP_WITH_MENU;
using platform::frameTop;

// Dialog base units of "Times New Roman" at 13 px (Liberation Serif).
constexpr int DIALOG_BASE_X = 7;
constexpr int DIALOG_BASE_Y = 15;

struct State {
    std::vector<ClassRecord> classes;
    std::vector<HWND> windows;  // since the last reset, in creation order
    std::deque<MSG> posted;     // posted messages and input, first in first out
    bool quitPending = false;
    int quitCode = 0;
    std::vector<TimerRecord> timers;
    DWORD commonDialogError = 0;
    std::string lastFileDialogFolder;  // chosen during this run; nothing is kept between runs
    // The clipboard; the text on it is the presenter's (the system clipboard)
    HWND clipboardOwner = nullptr;    // the window that has it open
    bool clipboardOpen = false;
    HGLOBAL clipboardSet = nullptr;   // what SetClipboardData gave it
    HGLOBAL clipboardGot = nullptr;   // the block GetClipboardData last handed out
    // Drag and drop, and the command line
    std::vector<HWND> fileDropTargets;  // windows that accept files
    std::string commandLine;
    // What assistive tools read of a window's client area (SetHwndPropStr)
    std::map<HWND, std::pair<std::string, std::string>> accessibleTexts;  // name, description
    std::vector<HWND> drawnWindows;  // windows with a drawnUnannounced area, in the order first drawn
    HWND capture = nullptr;          // SetCapture: the window that gets the mouse wherever the pointer is
    // The wheel's steps not yet a whole notch, vertical and horizontal, and
    // the window and keys they were turned with
    int wheelRest[2] = {0, 0};
    HWND wheelRestWindow[2] = {nullptr, nullptr};
    WPARAM wheelRestKeys[2] = {0, 0};
};

State& state();

// Records live for the whole process, so a handle the program still holds
// after its window or object is gone stays a valid pointer.
WindowRecord* newWindow();
MenuRecord* newMenu();
DeviceContextRecord* newDeviceContext();
GdiObjectRecord* newObject(GdiKind kind);
// A context released or deleted, an object deleted: its record, marked so,
// goes back to be reused by a later new one (the oldest given back first).
void giveBackDeviceContext(DeviceContextRecord* dc);
void giveBackObject(GdiObjectRecord* object);
// How many records of each the store holds, in use or given back.
struct DrawingRecordCount {
    std::size_t contexts;
    std::size_t objects;
};
DrawingRecordCount drawingRecordCount();
// A stock object (never deleted); bitmaps and icons get width x height pixels of `colour`.
GdiObjectRecord* newStockObject(GdiKind kind, std::uint32_t colour, int width = 0, int height = 0);
MemoryRecord* newMemory();
DropRecord* newDrop();

// Created and not yet destroyed. Inline: every drawing call asks it.
inline bool isLive(HWND window) {
    // resetCore marks every window made before it destroyed.
    return window != nullptr && !window->destroyed;
}
const ClassRecord* findClass(const std::string& name);
// Microseconds on the presenter's steady clock.
std::int64_t nowMicroseconds();

// The window's procedure, or for a dialog its dialog procedure with the
// default dialog handling when that returns FALSE.
LRESULT callProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A signal that ends the process was caught: WM_ENDSESSION to every window,
// then the presenter ends the process. Nothing when none was, or once done.
void deliverEndingSignal();

// The next message GetMessageA would hand out now (a WM_PAINT stays due until
// the window is validated). Once the queue is empty it first takes in what
// the toolkit holds (Presenter::pollInput); nothing waits.
std::optional<MSG> takeAvailable(bool toolkitJustPolled = false);  // true straight after waitForInput
// Microseconds until the next timer is due (0 if one is due), or -1 with no timer.
std::int64_t untilNextTimer();
// Nothing is to be painted and a timer is set but not yet due: a wait for
// input until that timer takes in what the toolkit holds, so a loop about to
// wait need not poll first.
bool onlyATimerAhead();
void dropMessagesOf(HWND window);
void killTimersOf(HWND window);

// Takes and dispatches messages as a modal loop does (no accelerators) until
// `done` holds; true then. It waits on the presenter as GetMessageA does,
// looking at `done` again at least every few milliseconds, and is false when
// the presenter has nothing to wait for or WM_QUIT comes (which is left
// pending for the program's own loop).
bool runModalLoop(const std::function<bool()>& done);

// WM_NEXTDLGCTL for a dialog (the default dialog handling).
LRESULT nextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam);

// Client size from the outer size, the window's frame and its shown scroll bars.
void setOuterRect(HWND window, const RECT& outer);
// What the shown scroll bars take from the client area: width, height.
SIZE scrollBarsTake(HWND window);
// A scroll message the user's action queued is being handed out: the bar's
// tracking state follows it and lParam becomes 0, as the program gets it.
void takeScrollInput(MSG& message);
void resizeSurface(HWND window, int width, int height);
void invalidate(HWND window, const RECT& area, bool erase);
// Drawing is announced to the presenter in batches: each call only grows the
// window's unannounced area, and this tells the presenter of every such area
// at once. Called where a batch ends: before a message is taken, and when a
// common context is given back.
void announceDrawn();
inline bool isEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }
// For the drawing files: the pixels a context may draw on now (null when it
// may not) and the window to tell, null for a memory context.
Surface* drawingSurface(HDC dc, HWND* window);
// Runs the drawing held back on the window (DeferDrawing) before its surface
// is drawn on, read or resized; nothing when none is pending.
void runDeferredDrawing(HWND window);
inline void settleDrawing(HWND window) {
    if (window != nullptr && window->deferredDrawing != nullptr) {
        runDeferredDrawing(window);
    }
}
// Grows the window's unannounced area; the presenter hears of it with the batch.
void noteDrawn(HWND window, const RECT& area);
// A colour of the program (0x00BBGGRR) as the surfaces hold it (0x00RRGGBB).
constexpr std::uint32_t surfaceColour(DWORD colour) {
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

std::optional<Surface> decodeBmp(const unsigned char* bytes, std::size_t size);
int mulDiv(int value, int numerator, int denominator);  // rounded half away from zero

// Notes the folder of a path a file dialog gave back, for the next dialog.
void rememberFileDialogFolder(const std::string& path);

}  // namespace platform::core
