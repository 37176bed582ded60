// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window classes, windows and their geometry, menus and the pointer.

#include <algorithm>
#include <cstring>

#include "platform/core.h"

namespace platform::core {

namespace {

// Flattens the popups of a menu template into one list of items, so a lookup by id needs no walk
// through the popups. The template stays reachable through source for the titles and the layout.
// Menu id 0 or an id without a resource gives null, and the window then has no menu.
HMENU makeMenu(HINSTANCE instance, int menuId) {
    if (instance == nullptr || menuId == 0) {
        return nullptr;
    }
    const MenuTemplate* source = findResource(instance->menus, menuId);
    if (source == nullptr) {
        return nullptr;
    }
    HMENU menu = newMenu();
    menu->source = source;
    for (const MenuPopupTemplate& popup : source->popups) {
        for (const MenuItemTemplate& item : popup.items) {
            // Separators and items of id 0 get no record, so CheckMenuItem and EnableMenuItem
            // report them as not found.
            if (item.id != 0 && (item.flags & MF_SEPARATOR) == 0) {
                menu->items.push_back({item.id, (item.flags & MF_CHECKED) != 0, (item.flags & MF_GRAYED) != 0});
            }
        }
    }
    return menu;
}

// Gives the smallest rectangle around both. An empty one is passed over instead of merged: a
// cleared {0, 0, 0, 0} joined with {50, 50, 60, 60} by minimum and maximum alone would give {0, 0,
// 60, 60}.
RECT unite(const RECT& a, const RECT& b) {
    if (isEmpty(a)) {
        return b;
    }
    if (isEmpty(b)) {
        return a;
    }
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The client rectangle starts at 0, 0, so right and bottom are its width and height. The width
// goes in the low word and the height in the high word: 300 x 200 gives 200 * 65536 + 300 =
// 13107500.
LPARAM clientSizeParam(HWND window) {
    return MAKELPARAM(static_cast<WORD>(window->clientRect.right), static_cast<WORD>(window->clientRect.bottom));
}

}  // namespace

}  // namespace platform::core

// The menu is looked at first, so a window with one gets that height whatever its style.
// WS_CAPTION is made of two bits, hence the comparison with the whole mask: a window with only the
// border bit counts as having no caption.
int platform::frameTop(HWND window) {
    if (window->menu != nullptr) {
        return FRAME_TOP_WITH_MENU;
    }
    return (window->style & WS_CAPTION) == WS_CAPTION ? FRAME_TOP_CAPTION : FRAME_SIDE;
}

namespace platform::core {

// Derives the client origin, the client size and the surface from the outer rectangle. Menu, style
// and background colour must be set before the call, as the frame height and the fill of new
// pixels depend on them. It sends no WM_SIZE and doesn't tell the presenter; the callers do both.
void setOuterRect(HWND window, const RECT& outer) {
    const int top = frameTop(window);
    window->windowRect = outer;
    window->clientOrigin = RECT{outer.left + FRAME_SIDE, outer.top + top, 0, 0};
    const SIZE bars = scrollBarsTake(window);
    // A window smaller than its own frame gets a client size of 0. A negative size would turn into
    // a huge pixel count in resizeSurface.
    const int width = std::max(0, static_cast<int>(outer.right - outer.left) - 2 * FRAME_SIDE - bars.cx);
    const int height = std::max(0, static_cast<int>(outer.bottom - outer.top) - top - FRAME_BOTTOM - bars.cy);
    // Must be stored before resizeSurface, whose calls to invalidate clip against it; with the old
    // rectangle the newly uncovered strips would be clipped away.
    window->clientRect = RECT{0, 0, width, height};
    resizeSurface(window, width, height);
}

// Keeps the pixels of the top left part common to both sizes and fills the rest with the
// background colour. An unchanged size returns at once, so moving a window neither copies pixels
// nor asks for a repaint.
void resizeSurface(HWND window, int width, int height) {
    Surface& surface = window->surface;
    if (surface.width == width && surface.height == height) {
        return;
    }
    // Comes before the old pixels are copied, so whatever it still changes in them is carried into
    // the new buffer.
    settleDrawing(window);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                      window->background);
    const int keepWidth = std::min(width, surface.width);
    const int keepHeight = std::min(height, surface.height);
    // Copied row by row because the row length differs: going from 100 to 120 pixels wide, row 2
    // starts at 200 in the old buffer and at 240 in the new one.
    for (int y = 0; y < keepHeight; ++y) {
        std::copy_n(surface.pixels.begin() + static_cast<std::ptrdiff_t>(y) * surface.width, keepWidth,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    // The surface must have its new size before invalidate is called, so the old size is kept
    // aside for the comparisons below.
    const int oldWidth = surface.width;
    const int oldHeight = surface.height;
    surface.width = width;
    surface.height = height;
    surface.pixels = std::move(pixels);
    // Only the uncovered part waits for a repaint, as for a class without
    // full-redraw styles.
    if (width > oldWidth) {
        invalidate(window, RECT{oldWidth, 0, width, height}, true);
    }
    // Growing from 100 x 80 to 120 x 90 adds {100, 0, 120, 90} and then {0, 80, 120, 90}. As one
    // update rectangle holds both, it becomes {0, 0, 120, 90}, the whole client area.
    if (height > oldHeight) {
        invalidate(window, RECT{0, oldHeight, width, height}, true);
    }
}

// Only records what needs painting; no message is sent from here. UpdateWindow later looks at the
// update rectangle to decide whether to send WM_PAINT.
void invalidate(HWND window, const RECT& area, bool erase) {
    // A dialog's face is its controls, which the presenter draws itself.
    if (window->kind != WindowKind::TopLevel) {
        return;
    }
    const RECT clipped{std::max(area.left, LONG{0}), std::max(area.top, LONG{0}),
                       std::min(area.right, window->clientRect.right), std::min(area.bottom, window->clientRect.bottom)};
    if (isEmpty(clipped)) {
        return;
    }
    window->updateRect = unite(window->updateRect, clipped);
    window->needsPaint = true;
    // Once asked for, the erase stays pending: a later call without it doesn't cancel the earlier
    // one.
    window->needsErase = window->needsErase || erase;
}

}  // namespace platform::core

using platform::core::isLive;
using platform::core::state;

// A class needs a name and a window procedure, and a name can be registered only once; otherwise
// the result is 0 and nothing is stored.
ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpszClassName[0] == '\0' ||
        windowClass->lpfnWndProc == nullptr || platform::core::findClass(windowClass->lpszClassName) != nullptr) {
        return 0;
    }
    platform::core::ClassRecord record;
    record.name = windowClass->lpszClassName;
    record.style = windowClass->style;
    record.procedure = windowClass->lpfnWndProc;
    record.instance = windowClass->hInstance;
    record.icon = windowClass->hIcon;
    record.cursor = windowClass->hCursor;
    record.background = windowClass->hbrBackground;
    record.menuId = windowClass->menuId;
    state().classes.push_back(record);
    // The atom is the position in the list counted from 1, so the first class gets 1 and 0 is left
    // to mean failure.
    return static_cast<ATOM>(state().classes.size());
}

// Fills in the record, lays out the window, tells the presenter and only then sends WM_CREATE, so
// the handler already finds a client area and a surface. An unknown class gives null before
// anything is made.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    const platform::core::ClassRecord* windowClass =
        className != nullptr ? platform::core::findClass(className) : nullptr;
    if (windowClass == nullptr) {
        return nullptr;
    }
    HWND window = platform::core::newWindow();
    window->kind = platform::WindowKind::TopLevel;
    window->className = windowClass->name;
    window->procedure = windowClass->procedure;
    window->caption = windowName != nullptr ? windowName : "";
    window->style = style;
    window->classStyle = windowClass->style;
    // A null or dead parent leaves the window without an owner. DestroyWindow follows this link to
    // take owned windows down with their owner.
    window->owner = isLive(parent) ? parent : nullptr;
    // A menu given by the caller wins over the one of the class. It has to be in place before the
    // layout, since frameTop depends on it.
    window->menu = menu != nullptr ? menu : platform::core::makeMenu(windowClass->instance, windowClass->menuId);
    if (window->menu != nullptr) {
        window->menu->window = window;
    }
    window->icon = windowClass->icon;
    if (windowClass->background != nullptr) {
        window->background = windowClass->background->colour;
    }
    window->visible = (style & WS_VISIBLE) != 0;
    window->minimized = (style & WS_MINIMIZE) != 0;
    // Made with a bar: it scrolls 0 .. 100 until the program says otherwise.
    if ((style & WS_HSCROLL) != 0) {
        window->scrollBars[SB_HORZ] = platform::ScrollBarRecord{.set = true, .maximum = 100};
    }
    if ((style & WS_VSCROLL) != 0) {
        window->scrollBars[SB_VERT] = platform::ScrollBarRecord{.set = true, .maximum = 100};
    }
    // Growing the surface from nothing leaves the whole client area to paint.
    platform::core::setOuterRect(window, RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)});
    // The presenter hears of the window before WM_CREATE, because the handler may already change
    // its caption, size or visibility, and each of those is reported to the presenter too.
    platform::presenter().windowCreated(window);
    // The values follow the member order of CREATESTRUCTA, height before width and y before x.
    // Sizes are passed as the caller gave them, even negative ones. The structure lives on this
    // stack frame, so a handler must not keep its address.
    CREATESTRUCTA creation{param, instance, window->menu, parent, height, width, y, x, style, windowName, className,
                           exStyle};
    // A result of -1 refuses the creation. The window then goes through the full DestroyWindow,
    // WM_DESTROY included.
    if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // The handler may have destroyed the window itself while answering WM_CREATE.
    return isLive(window) ? window : nullptr;
}

// The result tells whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND window, int showCommand) {
    if (!isLive(window)) {
        return FALSE;
    }
    const bool wasVisible = window->visible;
    const bool wasMinimized = window->minimized;
    switch (showCommand) {
    case SW_HIDE:
        window->visible = false;
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        window->visible = true;
        window->minimized = true;
        break;
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_RESTORE:
        window->visible = true;
        window->minimized = false;
        break;
    // Other commands show the window and leave its minimized state alone.
    default:
        window->visible = true;
        break;
    }
    if (window->visible != wasVisible || window->minimized != wasMinimized) {
        platform::presenter().windowShown(window);
    }
    // WM_SIZE goes out only when the minimized state flips, not on plain hiding or showing.
    // Minimizing leaves clientRect untouched, so restoring can report the size from before.
    if (window->minimized != wasMinimized) {
        SendMessageA(window, WM_SIZE, window->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                     window->minimized ? 0 : platform::core::clientSizeParam(window));
    }
    return wasVisible ? TRUE : FALSE;
}

// Sends WM_PAINT directly and returns after the handler has run. A hidden or minimized window
// keeps its update rectangle for later, and the result is still TRUE.
BOOL UpdateWindow(HWND window) {
    if (!isLive(window)) {
        return FALSE;
    }
    if (window->visible && !window->minimized && !platform::core::isEmpty(window->updateRect)) {
        SendMessageA(window, WM_PAINT, 0, 0);
    }
    return TRUE;
}

// Takes down owned windows, then lets the program answer WM_DESTROY, then releases what refers to
// the window. The destroying flag makes a second call from inside a handler return FALSE instead
// of running all this again.
BOOL DestroyWindow(HWND window) {
    if (!isLive(window) || window->destroying) {
        return FALSE;
    }
    window->destroying = true;
    // Owned windows go first; copy, since their destruction may create or end others.
    std::vector<HWND> owned;
    for (HWND other : state().windows) {
        if (other->owner == window && isLive(other)) {
            owned.push_back(other);
        }
    }
    // An earlier round may already have ended a later window in the copy; the check at the top
    // turns that call into a no-op.
    for (HWND other : owned) {
        DestroyWindow(other);
    }
    // Sent before destroyed is set. Timers and messages are dropped only afterwards, so those the
    // handler adds for this window go as well.
    SendMessageA(window, WM_DESTROY, 0, 0);
    platform::core::killTimersOf(window);
    platform::core::dropMessagesOf(window);
    window->destroyed = true;
    if (state().capture == window) {
        state().capture = nullptr;
    }
    window->deferredDrawing = nullptr;
    window->visible = false;
    window->updateRect = RECT{};
    // The record stays (the program may still hold the handle); the list of
    // windows the queue looks through keeps only live ones.
    std::erase(state().windows, window);
    platform::presenter().windowDestroyed(window);
    // Nothing draws on a window gone: its pixels go, or every dialog opened
    // and closed would keep its surface for the rest of the run.
    window->surface = platform::Surface{};
    return TRUE;
}

BOOL IsWindow(HWND window) { return isLive(window) ? TRUE : FALSE; }

BOOL SetWindowTextA(HWND window, const char* text) {
    if (!isLive(window)) {
        return FALSE;
    }
    window->caption = text != nullptr ? text : "";
    platform::presenter().windowCaptionChanged(window);
    return TRUE;
}

// The size counts the terminating zero: with size 5, "Window" is copied as "Wind" and the result
// is 4. A size of 0 or less is refused first, since there would be no room even for the zero.
int GetWindowTextA(HWND window, char* buffer, int size) {
    if (!isLive(window) || buffer == nullptr || size <= 0) {
        return 0;
    }
    const std::size_t count = std::min(window->caption.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, window->caption.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!isLive(window) || rect == nullptr) {
        return FALSE;
    }
    *rect = window->clientRect;
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!isLive(window) || rect == nullptr) {
        return FALSE;
    }
    *rect = window->windowRect;
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!isLive(window) || point == nullptr) {
        return FALSE;
    }
    point->x += window->clientOrigin.left;
    point->y += window->clientOrigin.top;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (!isLive(window) || point == nullptr) {
        return FALSE;
    }
    point->x -= window->clientOrigin.left;
    point->y -= window->clientOrigin.top;
    return TRUE;
}

// Starts from the current rectangle and replaces only what the flags allow: {10, 10, 210, 110}
// with SWP_NOMOVE and 300 x 100 becomes {10, 10, 310, 110}. The stacking order is not handled.
BOOL SetWindowPos(HWND window, HWND /*insertAfter*/, int x, int y, int width, int height, UINT flags) {
    if (!isLive(window)) {
        return FALSE;
    }
    const RECT old = window->windowRect;
    LONG left = old.left;
    LONG top = old.top;
    LONG newWidth = old.right - old.left;
    LONG newHeight = old.bottom - old.top;
    if ((flags & SWP_NOMOVE) == 0) {
        left = x;
        top = y;
    }
    if ((flags & SWP_NOSIZE) == 0) {
        newWidth = std::max(width, 0);
        newHeight = std::max(height, 0);
    }
    // Compares outer sizes, so a plain move sends no WM_SIZE.
    const bool sized = newWidth != old.right - old.left || newHeight != old.bottom - old.top;
    platform::core::setOuterRect(window, RECT{left, top, left + newWidth, top + newHeight});
    platform::presenter().windowGeometryChanged(window);
    if (sized) {
        SendMessageA(window, WM_SIZE, SIZE_RESTORED, platform::core::clientSizeParam(window));
    }
    return TRUE;
}

HWND GetWindow(HWND window, UINT relation) {
    if (!isLive(window) || relation != GW_OWNER) {
        return nullptr;
    }
    return isLive(window->owner) ? window->owner : nullptr;
}

// ---- Menus ---------------------------------------------------------------------

HMENU GetMenu(HWND window) { return isLive(window) ? window->menu : nullptr; }

// Returns the former state, or 0xFFFFFFFF for a null menu or an unknown id. The presenter is told
// only when the mark really changes.
DWORD CheckMenuItem(HMENU menu, UINT id, UINT check) {
    if (menu == nullptr) {
        return 0xFFFFFFFF;
    }
    for (platform::MenuItemRecord& item : menu->items) {
        if (item.id != id) {
            continue;
        }
        const bool wasChecked = item.checked;
        item.checked = (check & MF_CHECKED) != 0;
        if (item.checked != wasChecked) {
            platform::presenter().menuChanged(menu);
        }
        return wasChecked ? MF_CHECKED : MF_UNCHECKED;
    }
    return 0xFFFFFFFF;
}

// A null or dead window clears the capture, so a destroyed handle is not stored.
HWND SetCapture(HWND window) {
    HWND previous = state().capture;
    state().capture = isLive(window) ? window : nullptr;
    return previous;
}

BOOL ReleaseCapture() {
    state().capture = nullptr;
    return TRUE;
}

HWND GetCapture() { return state().capture; }

// Works as CheckMenuItem does, with only the MF_GRAYED bit deciding the new state.
DWORD EnableMenuItem(HMENU menu, UINT id, UINT enable) {
    if (menu == nullptr) {
        return 0xFFFFFFFF;
    }
    for (platform::MenuItemRecord& item : menu->items) {
        if (item.id != id) {
            continue;
        }
        const bool wasGrayed = item.grayed;
        item.grayed = (enable & MF_GRAYED) != 0;
        if (item.grayed != wasGrayed) {
            platform::presenter().menuChanged(menu);
        }
        return wasGrayed ? MF_GRAYED : MF_ENABLED;
    }
    return 0xFFFFFFFF;
}

// ---- The pointer ------------------------------------------------------------------

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = platform::presenter().cursorPosition();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) { return platform::presenter().setCursorPosition(POINT{x, y}) ? TRUE : FALSE; }

// The type behind the parameter depends on the action: a UINT for the wheel lines, a RECT for the
// work area. Other actions and a null parameter give FALSE.
BOOL SystemParametersInfoA(UINT action, UINT, void* parameter, UINT) {
    if (action == SPI_GETWHEELSCROLLLINES && parameter != nullptr) {
        *static_cast<UINT*>(parameter) = WHEEL_SCROLL_LINES;
        return TRUE;
    }
    if (action != SPI_GETWORKAREA || parameter == nullptr) {
        return FALSE;
    }
    *static_cast<RECT*>(parameter) = platform::presenter().workArea();
    return TRUE;
}
