// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seam between the layer's core and what shows it. The core owns every
// record and every ordering rule; a presenter mirrors the records on screen
// and feeds input back through the functions at the end of this file.
//
// The rule that keeps the two apart: the core calls a presenter only through
// the Presenter interface below, and a presenter calls the core only through
// the functions declared in this file and in platform/windowing.h, never the
// core's own header. There is always one presenter: Qt's for the program
// (platform/qt/), the scripted one for tests (platform/headless/).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/windowing.h"

namespace platform {

// A window's client pixels, 0x00RRGGBB, row by row (QImage::Format_RGB32 can wrap it).
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// What was drawn on a surface since the presenter was last told: the box
// around it, and the tiles of TILE x TILE pixels it touched, one bit a tile
// column in one word a tile row, so that scattered cells need not show as
// one box. The last tile column and row stand for the rest of a surface
// wider or taller than the tiles reach; the box bounds them.
struct DrawnArea {
    static constexpr int TILE_SHIFT = 5;
    static constexpr int TILE = 1 << TILE_SHIFT;
    static constexpr int TILES = 64;
    RECT bounds{};
    std::uint64_t rows[TILES]{};
};

enum class WindowKind : std::uint8_t {
    TopLevel,        // made by CreateWindowExA
    ModalDialog,     // DialogBoxParamA
    ModelessDialog,  // CreateDialogParamA
};

struct ControlRecord {
    ControlKind kind;
    int id;
    std::string text;
    RECT rect;  // pixels in the dialog's client area, from the template's dialog units
    DWORD style;
    bool visible;
    bool checked;
    int iconId;
    int selectionStart = 0;  // edit controls: the selected characters, end exclusive
    int selectionEnd = 0;
    int textLimit = 0;       // edit controls: most characters the user may type; 0 for no limit
    std::vector<std::string> items{};  // combo boxes: the list, in the order added
    int chosenItem = -1;             // combo boxes: the item the text is, or -1 (CB_GETCURSEL)
};

struct MenuItemRecord {
    UINT id;
    bool checked;
    bool grayed = false;
};

enum class GdiKind : std::uint8_t { Bitmap, Brush, Pen, Icon, Cursor };

// One of a window's own scroll bars (SB_HORZ, SB_VERT); whether it is shown
// is the window's style (WS_HSCROLL, WS_VSCROLL).
struct ScrollBarRecord {
    bool set = false;     // made with the style, shown or set once: GetScrollInfo answers
    int minimum = 0;
    int maximum = 0;      // inclusive
    UINT page = 0;
    int position = 0;     // where the program put it
    bool disabled = false;  // needless and kept by SIF_DISABLENOSCROLL: shown greyed
    bool tracking = false;  // the thumb is dragged: from SB_THUMBTRACK taken to SB_ENDSCROLL taken
    int trackPosition = 0;
    int wheelRest = 0;      // the wheel over the bar: the part of a notch not yet scrolled
};

}  // namespace platform

// Bitmaps and icons keep their decoded pixels, so a presenter can show the
// window icon; brushes and pens keep their colour.
struct GdiObjectRecord {
    platform::GdiKind kind;
    bool stock = false;    // never deleted
    bool deleted = false;
    std::uint32_t colour = 0;  // brushes and pens, 0x00RRGGBB
    platform::Surface image;   // bitmaps and icons
    int selections = 0;        // device contexts that hold it now
};

struct MenuRecord {
    const MenuTemplate* source;                     // texts, separators, popups
    std::vector<platform::MenuItemRecord> items;    // check state by command
    HWND window = nullptr;                          // the window that shows it
};

struct WindowRecord {
    platform::WindowKind kind;
    std::string className;  // empty for dialogs
    WNDPROC procedure = nullptr;
    DLGPROC dialogProcedure = nullptr;
    std::string caption;
    DWORD style = 0;
    RECT windowRect{};   // outer rectangle, screen coordinates
    RECT clientRect{};   // 0, 0, width, height
    RECT clientOrigin{}; // left, top: screen position of client pixel (0, 0); right, bottom unused
    HMENU menu = nullptr;
    HWND owner = nullptr;
    HICON icon = nullptr;
    bool visible = false;
    bool minimized = false;
    bool destroyed = false;
    platform::Surface surface;
    RECT updateRect{};  // the part of the client area that waits for WM_PAINT
    bool needsPaint = false;
    bool needsErase = false;
    std::uint32_t background = 0xFFFFFF;  // erase colour (the class brush)
    // Dialogs only
    const DialogTemplate* dialogTemplate = nullptr;
    std::vector<platform::ControlRecord> controls;
    bool dialogEnded = false;
    INT_PTR dialogResult = 0;
    int focus = -1;  // index of the control with the keyboard focus, -1 for none
    void* presenterData = nullptr;  // the presenter's widget for this window
    // Kept by the core
    UINT classStyle = 0;          // CS_OWNDC gives the window one context for its life
    HDC ownDC = nullptr;
    bool destroying = false;      // inside DestroyWindow, before WM_DESTROY has returned
    platform::DrawnArea drawnUnannounced;  // drawn since the presenter was last told
    DEFERDRAWPROC deferredDrawing = nullptr;  // held back by DeferDrawing, not run yet
    bool modalLoopRunning = false;
    platform::ScrollBarRecord scrollBars[2];  // SB_HORZ, SB_VERT
};

namespace platform {

// What the core needs of whatever shows it. Every call happens on the one thread.
class Presenter {
public:
    virtual ~Presenter() = default;

    // Windows. `windowCreated` comes once the record is complete (for a dialog:
    // its controls laid out) and before WM_CREATE or WM_INITDIALOG.
    virtual void windowCreated(HWND window) = 0;
    virtual void windowDestroyed(HWND window) = 0;
    virtual void windowShown(HWND window) = 0;             // visible or minimized changed
    virtual void windowCaptionChanged(HWND window) = 0;
    virtual void windowGeometryChanged(HWND window) = 0;   // the core moved or resized it
    virtual void controlChanged(HWND dialog, int controlId) = 0;  // text or check state
    virtual void focusChanged(HWND dialog) = 0;            // the core moved the dialog's focus
    virtual void menuChanged(HMENU menu) = 0;              // a check mark changed
    virtual void surfaceDrawn(HWND window, const DrawnArea& area) = 0;  // pixels changed; show them soon
    // The window's owner holds drawing back (DeferDrawing): call
    // platform::drawDeferred for it before the next frame.
    virtual void drawingDeferred(HWND window) = 0;
    // Drawn text (TextOutA), in the presenter's face for it: one line, its
    // top left corner at x, y, colours 0x00RRGGBB, on a box of `background`
    // when there is one. Clipped to the surface; returns the pixels changed.
    virtual SIZE textExtent(const std::string& text) = 0;
    virtual RECT drawText(Surface& surface, int x, int y, const std::string& text, std::uint32_t colour,
                          std::optional<std::uint32_t> background) = 0;
    virtual void modalLoopStarted(HWND dialog) = 0;        // the owner takes no input until it ends
    virtual void modalLoopEnded(HWND dialog) = 0;

    // Time and waiting.
    virtual std::int64_t nowMicroseconds() = 0;  // a steady clock
    // Handle the toolkit's events until one of ours arrives or `timeoutUs`
    // passes (-1: no limit). Input reaches the core through the functions below.
    // False when no wait can bring anything: GetMessageA then returns as for
    // WM_QUIT and a modal loop gives up.
    virtual bool waitForInput(std::int64_t timeoutUs) = 0;
    // Handle what the toolkit holds now (input, exposes, its own timers, such
    // as the flush of drawn pixels) without waiting. The core calls this
    // before it hands out a paint or a timer tick, so that a tick that is due
    // again as soon as its handler returns cannot shut input and painting out.
    virtual void pollInput() = 0;

    // The pointer, in screen coordinates.
    virtual POINT cursorPosition() = 0;
    // False where the platform does not let a program move the pointer
    // (Wayland): it stays where the user left it.
    virtual bool setCursorPosition(POINT point) = 0;
    // The primary screen's work area (what panels leave), screen coordinates.
    virtual RECT workArea() = 0;

    // Common dialogs. The core runs their loop: it starts one, then keeps
    // serving its queue until the result is there.
    virtual int beginMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) = 0;
    virtual std::optional<int> messageBoxResult(int token) = 0;  // IDYES..., or 0 when it could not be shown
    virtual int beginFileDialog(HWND owner, OPENFILENAMEA* request, bool save) = 0;
    // Once done: the path chosen (UTF-8, absolute), or nullopt for a cancel.
    virtual std::optional<std::optional<std::string>> fileDialogResult(int token) = 0;

    // ExitWindowsEx: the session ends; every top-level window goes right after.
    virtual void sessionEnding() = 0;
    // A signal that ends the process was caught and WM_ENDSESSION has gone to
    // every window: end the process by that signal now.
    virtual void processEnding(int signalNumber) = 0;

    // The system clipboard's text. The core keeps the clipboard's handles and
    // who has it open; the text itself lives where other programs see it.
    virtual void clipboardTextSet(const std::optional<std::string>& text) = 0;  // nullopt: emptied
    virtual std::optional<std::string> clipboardText() = 0;  // nullopt: it holds no text
    // DragAcceptFiles changed whether the window takes dropped files.
    virtual void acceptFilesChanged(HWND window) = 0;
    // SetHwndPropStr changed what assistive tools read of the client area
    // (platform::accessibleText), and NotifyWinEvent tells them of it.
    virtual void accessibleTextChanged(HWND window) = 0;
    virtual void accessibleEventNotified(HWND window, DWORD event) = 0;

    // Scroll bars: the width of a vertical one and the height of a horizontal
    // one, in pixels (never changing while the program runs); and a window's
    // bars were shown, hidden or set (its style and scrollBars records).
    virtual SIZE scrollBarExtent() = 0;
    virtual void scrollBarsChanged(HWND window) = 0;
};

// The presenter the core calls from now on. One must be set before the
// first call into the layer.
void setPresenter(Presenter* presenter);
Presenter& presenter();

// ---- What presenters share of the core ---------------------------------------
// Frames around the client area: the sizes the program's limits were made for.
constexpr int FRAME_SIDE = 4;
constexpr int FRAME_BOTTOM = 4;
constexpr int FRAME_TOP_WITH_MENU = 42;  // border, caption and menu bar
constexpr int FRAME_TOP_CAPTION = 23;    // border and caption
// The frame above the client area of this window: with or without a menu bar.
int frameTop(HWND window);

// The file dialogs' rules, so that a dialog behaves the same with every presenter.
// The path given back for the one the user chose. A name without a dot gets
// the default extension, except when opening a file that exists as typed:
// "glider" opens the file called glider.
std::string chosenFileName(const std::string& path, const char* defaultExtension, bool save);
// The extension a name typed without one gets: that of the chosen filter
// when it is a single "*.ext" pattern, else the record's default extension.
std::string defaultExtensionFor(const OPENFILENAMEA& request, DWORD filterIndex);
// The record's sidebar folders that exist, in its order.
std::vector<std::string> fileDialogPlaces(const OPENFILENAMEA& request);
// Why the dialog must refuse the path and stay open (the text of the warning
// it shows), or empty when the path may be given back.
std::string fileDialogRefusal(const std::string& path, DWORD flags, bool save);
// The folder a dialog starts in: that of the file in the record, else the
// record's initial folder, else the one last chosen during this run, else
// the user's home folder.
std::string fileDialogStartFolder(const OPENFILENAMEA& request);

// For a presenter that drives the core itself (the tests' scripted one).
// Forgets every window, class, timer and queued message; handles given out
// before stay valid pointers but are no windows now.
void resetCore();
// The next message GetMessageA would hand out now, or nullopt; never waits.
std::optional<MSG> takeAvailableMessage();
// Runs the drawing the window's owner held back (DeferDrawing), if any, and
// tells the presenter what it drew; a presenter calls it once a frame.
void drawDeferred(HWND window);
// Whether a window has the clipboard open (OpenClipboard without CloseClipboard yet).
bool clipboardIsOpen();

// ---- Input from the presenter ---------------------------------------------
// Input is queued, so no program code runs inside the presenter's event
// handling, except for controlClicked and dialogKeyPressed, which send.
//
// Key and mouse messages for a window's queue (WM_KEYDOWN, WM_SYSKEYDOWN with
// the modifier bits, WM_xBUTTONDOWN, WM_MOUSEMOVE with MK_ flags and client
// coordinates), in the order they come; moves are not merged.
void queueInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A menu item was chosen: WM_COMMAND with high word 0, queued.
void menuItemChosen(HWND window, UINT id);
// The user (or the window manager) resized or moved the window. The records
// take the new geometry at once; WM_SIZE is queued when the client size
// changed or the window was minimized or restored.
void windowResizedByUser(HWND window, const RECT& windowRect, const RECT& clientOrigin, int clientWidth,
                         int clientHeight, bool minimized);
// Part of the client area needs repainting (an expose): WM_PAINT once idle.
void clientExposed(HWND window, const RECT& area);
// The close box: WM_CLOSE, queued (for a dialog, the default handling gives IDCANCEL).
void closeRequested(HWND window);
// A control of a dialog was clicked: it takes the focus, automatic check and
// radio buttons change state, then the dialog gets WM_COMMAND with the control's id.
void controlClicked(HWND dialog, int controlId);
// The dialog keys of a modal dialog, with the modifier bits of a key message
// (KEY_SHIFT_DOWN). Esc sends IDCANCEL. Enter presses the push button that has
// the focus, or else the default push button (IDOK if there is none). Tab and
// Shift+Tab move the focus along the controls with WS_TABSTOP in template
// order; the arrow keys move it inside the focused control's group (WS_GROUP
// starts one) and check an automatic radio button they reach; on a combo box
// Up and Down pick the item before or after the chosen one, as
// controlItemChosen does. True when the key was one of these.
bool dialogKeyPressed(HWND dialog, WORD virtualKey, LPARAM modifiers = 0);
// The user changed an edit control's text to `text`: the record takes it
// (cut to the control's limit; refused when an ES_NUMBER control would get
// anything but digits) and the dialog is sent WM_COMMAND with EN_CHANGE. A
// combo box's text goes the same way, with CBN_EDITCHANGE; its chosen item
// becomes the one with exactly that text, or none.
// False when refused, so that the presenter shows the record's text again.
bool controlTextEdited(HWND dialog, int controlId, const std::string& text);
// The user picked item `index` of a combo box's list: the record's text
// becomes the item's, all of it selected, and the dialog is sent WM_COMMAND
// with CBN_SELCHANGE. False (and nothing sent) for an index not in the list.
bool controlItemChosen(HWND dialog, int controlId, int index);
// The user moved an edit control's selection (or its caret: an empty one).
void controlSelectionMoved(HWND dialog, int controlId, int start, int end);
// The user put the focus on a control (a click, a mnemonic): the record follows.
void dialogFocusMoved(HWND dialog, int controlId);
// Files were dropped on a window: WM_DROPFILES, queued, for a window that
// accepts files; ignored otherwise. False when ignored.
bool filesDropped(HWND window, const std::vector<std::string>& paths);
// Whether DragAcceptFiles is on for the window.
bool acceptsFiles(HWND window);
// The client area's accessible name or description as SetHwndPropStr last set it ("" if never).
std::string accessibleText(HWND window, AccPropId property);
// What GetCommandLineA returns: the program's name and its arguments.
void setCommandLine(const std::vector<std::string>& arguments);
// The user acted on a shown scroll bar of the window (SB_HORZ, SB_VERT):
// WM_HSCROLL / WM_VSCROLL with `code` (SB_LINEUP ... SB_ENDSCROLL), queued;
// `position` is the thumb's for SB_THUMBTRACK and SB_THUMBPOSITION, which
// GetScrollInfo's SIF_TRACKPOS gives while the program handles that message.
void scrollBarUsed(HWND window, int bar, WORD code, int position = 0);
// The wheel turned over a shown scroll bar by `delta` (positive: up or
// left): WHEEL_SCROLL_LINES of SB_LINEUP or SB_LINEDOWN a notch, then
// SB_ENDSCROLL, queued; finer steps are summed into notches.
void scrollBarWheel(HWND window, int bar, int delta);
// The wheel turned by `delta` (Win32's sign: up, or right when `horizontal`)
// with `keys` (MK_ flags) down and the pointer at `screen`: WM_MOUSEWHEEL or
// WM_MOUSEHWHEEL to `focus`, queued once the steps sum to a whole notch.
void wheelTurned(HWND focus, bool horizontal, int delta, WPARAM keys, POINT screen);

// ---- The session's end ------------------------------------------------------
// SIGTERM, SIGHUP and SIGINT are caught from now on. The handler only notes
// the signal and writes a byte to a pipe, whose read end is returned: a
// presenter that waits wakes when it can be read (and empties it). The next
// message taken sends WM_ENDSESSION (TRUE, ENDSESSION_CRITICAL) to every
// window, then Presenter::processEnding. A second signal before that ends
// the process at once. -1 when the pipe cannot be made.
int catchEndingSignals();
// The handlers before catchEndingSignals back, and nothing noted (for tests).
void releaseEndingSignals();
// The session manager asks whether the session may end: WM_QUERYENDSESSION
// (0, ENDSESSION_LOGOFF) to every window, sent at once; false when one of
// them answered FALSE.
bool querySessionEnd();

}  // namespace platform
