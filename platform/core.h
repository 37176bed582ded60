#pragma once
// The core's own data and the helpers its files share. Not for the program:
// it calls the services of platform/windowing.h only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless.h"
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
    POINT position{};  // MoveToEx / LineTo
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

// Frames around the client area: the sizes the program's limits were made for.
constexpr int FRAME_SIDE = 4;
constexpr int FRAME_BOTTOM = 4;
constexpr int FRAME_TOP_WITH_MENU = 42;  // border, caption and menu bar
constexpr int FRAME_TOP_CAPTION = 23;    // border and caption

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
    std::int64_t clock = 0;  // headless time
    POINT cursor{};          // headless pointer
    POINT screenSize{1920, 1080};
    DWORD commonDialogError = 0;
    // Headless scripts and records
    std::deque<int> messageBoxAnswers;
    std::vector<headless::MessageBoxCall> messageBoxCalls;
    std::deque<std::pair<std::optional<std::string>, DWORD>> fileDialogAnswers;  // path, filter index
    std::vector<headless::FileDialogCall> fileDialogCalls;
    std::string lastFileDialogFolder;  // chosen during this run; nothing is kept between runs
    std::deque<std::function<void(HWND)>> modalScripts;
    std::vector<std::string> failures;
    int exitWindowsCalls = 0;
    // The clipboard
    HWND clipboardOwner = nullptr;    // the window that has it open
    bool clipboardOpen = false;
    HGLOBAL clipboardSet = nullptr;   // what SetClipboardData gave it
    HGLOBAL clipboardGot = nullptr;   // the block GetClipboardData last handed out
    std::optional<std::string> clipboardText;  // headless: the system clipboard's text
    // Drag and drop, and the command line
    std::vector<HWND> fileDropTargets;  // windows that accept files
    std::string commandLine;
    std::vector<HWND> drawnWindows;  // windows with a drawnUnannounced area, in the order first drawn
};

State& state();

// Records live for the whole process, so a handle the program still holds
// after its window or object is gone stays a valid pointer.
WindowRecord* newWindow();
MenuRecord* newMenu();
DeviceContextRecord* newDeviceContext();
GdiObjectRecord* newObject(GdiKind kind);
MemoryRecord* newMemory();
DropRecord* newDrop();

// Created and not yet destroyed. Inline: every drawing call asks it.
inline bool isLive(HWND window) {
    // A headless reset marks every window of the test before it destroyed.
    return window != nullptr && !window->destroyed;
}
const ClassRecord* findClass(const std::string& name);
// Microseconds on a steady clock (headless: the test's clock, kept in milliseconds).
std::int64_t nowMicroseconds();
// Headless: prints `what` and records it for headless::failures().
void fail(const std::string& what);

// The window's procedure, or for a dialog its dialog procedure with the
// default dialog handling when that returns FALSE.
LRESULT callProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The next message GetMessageA would hand out now (a WM_PAINT stays due until
// the window is validated). With a presenter, it first takes in what the
// toolkit holds (Presenter::pollInput) once the queue is empty; nothing waits.
std::optional<MSG> takeAvailable();
// Microseconds until the next timer is due (0 if one is due), or -1 with no timer.
std::int64_t untilNextTimer();
void dropMessagesOf(HWND window);
void killTimersOf(HWND window);

// Takes and dispatches messages as a modal loop does (no accelerators) until
// `done` holds; true then. Headless: only what is there now, false when it
// runs dry first. With a presenter it waits as GetMessageA does, looking at
// `done` again at least every few milliseconds. False also when WM_QUIT comes
// (which is left pending for the program's own loop).
bool runModalLoop(const std::function<bool()>& done);

// WM_NEXTDLGCTL for a dialog (the default dialog handling).
LRESULT nextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam);

// Client size from the outer size and the window's frame.
int frameTop(HWND window);
void setOuterRect(HWND window, const RECT& outer);
void resizeSurface(HWND window, int width, int height);
void invalidate(HWND window, const RECT& area, bool erase);
// Drawing is announced to the presenter in batches: each call only grows the
// window's unannounced area, and this tells the presenter of every such area
// at once. Called where a batch ends: before a message is taken, and when a
// common context is given back.
void announceDrawn();
inline bool isEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

std::optional<Surface> decodeBmp(const unsigned char* bytes, std::size_t size);
int mulDiv(int value, int numerator, int denominator);  // rounded half away from zero

}  // namespace platform::core
