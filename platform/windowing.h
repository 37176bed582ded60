// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our windowing layer: the services the program calls, under the names it
// calls them by. Plain C++; what shows them on screen is the presenter
// (platform/presenter.h): Qt's for the program, a scripted one for tests.

#include <cstddef>
#include <cstdint>

#include "platform/resource_types.h"

// ---- Basic types ----------------------------------------------------------
struct WindowRecord;
struct MenuRecord;
struct DeviceContextRecord;
struct GdiObjectRecord;
struct MemoryRecord;
struct DropRecord;

using HWND = WindowRecord*;
using HMENU = MenuRecord*;
using HDC = DeviceContextRecord*;
using HGDIOBJ = GdiObjectRecord*;
using HBITMAP = GdiObjectRecord*;
using HBRUSH = GdiObjectRecord*;
using HPEN = GdiObjectRecord*;
using HICON = GdiObjectRecord*;
using HCURSOR = GdiObjectRecord*;
using HACCEL = const AcceleratorTable*;
using HINSTANCE = const ResourceModule*;

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using ATOM = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;   // exclusive
    LONG bottom;  // exclusive
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

// ---- Messages ---------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_DROPFILES = 0x0233;  // wParam: an HDROP the receiver hands to DragFinish

// WM_SIZE wParam
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// Mouse message wParam: the buttons held. lParam: client x low word, y high word.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Key messages: wParam the virtual key; lParam carries the modifiers that were
// down when the key was pressed (Alt also makes the message WM_SYSKEYDOWN).
constexpr LPARAM KEY_SHIFT_DOWN = 0x00010000;
constexpr LPARAM KEY_CONTROL_DOWN = 0x00020000;
constexpr LPARAM KEY_ALT_DOWN = 0x20000000;

// ---- Virtual keys -----------------------------------------------------------
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
constexpr WORD VK_MENU = 0x12;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_DELETE = 0x2E;
// Letters are their upper-case character codes, 'A' to 'Z'.
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F2 = 0x71;
constexpr WORD VK_F3 = 0x72;
constexpr WORD VK_F4 = 0x73;
constexpr WORD VK_F5 = 0x74;
constexpr WORD VK_F6 = 0x75;
constexpr WORD VK_F7 = 0x76;
constexpr WORD VK_F8 = 0x77;
constexpr WORD VK_F9 = 0x78;
constexpr WORD VK_F10 = 0x79;
constexpr WORD VK_F11 = 0x7A;
constexpr WORD VK_F12 = 0x7B;
constexpr WORD VK_ADD = 0x6B;        // keypad +
constexpr WORD VK_SUBTRACT = 0x6D;   // keypad -
constexpr WORD VK_OEM_PLUS = 0xBB;   // the = and + key
constexpr WORD VK_OEM_MINUS = 0xBD;  // the - and _ key

// Accelerator entry flags
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// ---- Styles -------------------------------------------------------------------
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_BYTEALIGNCLIENT = 0x1000;
constexpr UINT CS_BYTEALIGNWINDOW = 0x2000;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD DS_MODALFRAME = 0x00000080;
constexpr DWORD SS_CENTER = 0x00000001;
constexpr DWORD SS_RIGHT = 0x00000002;
constexpr DWORD ES_NUMBER = 0x00002000;  // an edit control that takes digits only
constexpr DWORD CBS_DROPDOWN = 0x00000002;  // a combo box whose text the user may also type (the only kind here)

// ShowWindow
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// SetWindowPos
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;

// GetWindow
constexpr UINT GW_OWNER = 4;

// Menus
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;  // shown greyed, and cannot be chosen
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MFT_RADIOCHECK = 0x0200;  // a check shows as a bullet: one item of a choice

// Stock objects
constexpr int WHITE_BRUSH = 0;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;

constexpr DWORD SRCCOPY = 0x00CC0020;

// Cursors
constexpr int IDC_ARROW = 32512;

// Dialog results and button states
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr WORD BN_CLICKED = 0;  // WM_COMMAND high word from a clicked button
constexpr WORD EN_CHANGE = 0x0300;  // WM_COMMAND high word: the user changed an edit control's text
constexpr WORD CBN_SELCHANGE = 1;   // WM_COMMAND high word: the user picked an item of a combo box's list
constexpr WORD CBN_EDITCHANGE = 5;  // WM_COMMAND high word: the user changed a combo box's text

// Edit control messages (SendDlgItemMessageA)
constexpr UINT EM_SETSEL = 0x00B1;    // wParam first, lParam end (exclusive); 0, -1 selects all
constexpr UINT EM_LIMITTEXT = 0x00C5; // wParam: the most characters the user may type, 0 for no limit

// Combo box messages (SendDlgItemMessageA). Items are counted from 0.
constexpr LRESULT CB_ERR = -1;
constexpr UINT CB_LIMITTEXT = 0x0141;    // as EM_LIMITTEXT, for the box's text
constexpr UINT CB_SETEDITSEL = 0x0142;   // lParam: first in the low word, end in the high (-1: to the end)
constexpr UINT CB_ADDSTRING = 0x0143;    // lParam: the item's text; returns its index
constexpr UINT CB_GETCOUNT = 0x0146;     // the number of items
constexpr UINT CB_GETCURSEL = 0x0147;    // the item the text is, or CB_ERR
constexpr UINT CB_GETLBTEXT = 0x0148;    // wParam: the item; lParam: a buffer that holds it (CB_GETLBTEXTLEN + 1)
constexpr UINT CB_GETLBTEXTLEN = 0x0149; // wParam: the item; its length, or CB_ERR
constexpr UINT CB_RESETCONTENT = 0x014B; // no items any more; the text stays
constexpr UINT CB_SETCURSEL = 0x014E;    // wParam: the item whose text the box shows; -1 for none, which empties it

// Message boxes
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;

// ExitWindowsEx
constexpr UINT EWX_LOGOFF = 0;

// The lParam of WM_QUERYENDSESSION and WM_ENDSESSION. The session ends at
// once and no answer can stop it (SIGTERM, SIGHUP, SIGINT: the process goes
// when the message returns): ENDSESSION_CRITICAL. The user logs off and the
// session manager asks first: ENDSESSION_LOGOFF.
constexpr LPARAM ENDSESSION_CLOSEAPP = 0x00000001;
constexpr LPARAM ENDSESSION_CRITICAL = 0x40000000;
constexpr LPARAM ENDSESSION_LOGOFF = static_cast<LPARAM>(0x80000000u);

// ---- Window classes and windows -------------------------------------------
struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    int menuId;  // menu resource of the class; 0 for none
    const char* lpszClassName;
};

ATOM RegisterClassA(const WNDCLASSA* windowClass);

// What WM_CREATE's lParam points to.
struct CREATESTRUCTA {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    DWORD style;
    const char* lpszName;
    const char* lpszClass;
    DWORD dwExStyle;
};

// What WM_GETMINMAXINFO's lParam points to: outer sizes in pixels. A presenter
// that shows windows on a screen fills in its defaults and asks the window
// procedure once, when the window is first shown, so that the window manager
// can stop a resize at the limits.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// WM_CREATE runs inside the call with the new handle (lParam: a CREATESTRUCTA); -1 from
// it destroys the window and gives null. A null menu takes the class menu. The outer
// rectangle has a frame of 4 px at the sides and bottom and 42 px at the top for a
// window with a menu, 23 px at the top for a caption alone (dialogs).
// The whole client area starts out waiting for WM_PAINT.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL ShowWindow(HWND window, int showCommand);
BOOL UpdateWindow(HWND window);
BOOL DestroyWindow(HWND window);  // WM_DESTROY; owned windows go first
BOOL IsWindow(HWND window);
BOOL SetWindowTextA(HWND window, const char* text);
int GetWindowTextA(HWND window, char* buffer, int size);
BOOL GetClientRect(HWND window, RECT* rect);  // left and top are 0
BOOL GetWindowRect(HWND window, RECT* rect);  // outer rectangle, screen coordinates
BOOL ClientToScreen(HWND window, POINT* point);  // a client pixel to screen coordinates
BOOL ScreenToClient(HWND window, POINT* point);  // a screen point (the wheel's lParam) to client coordinates
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
HWND GetWindow(HWND window, UINT relation);

// ---- Messages and the queue --------------------------------------------------
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);  // runs the procedure at once
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);     // queued, first in first out
// Waits while nothing is there. Order: posted messages and input, first in first out;
// WM_QUIT once they are out; WM_PAINT for a window with something to repaint; then one
// due WM_TIMER (paint before timer, so a slow tick handler cannot starve repainting).
// A timer never has two ticks pending. The filter arguments are not used: every caller
// takes all messages of the thread. Returns 0 for WM_QUIT.
BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);
void PostQuitMessage(int exitCode);
// WM_CLOSE destroys the window; Alt+F4 (WM_SYSKEYDOWN, Ctrl up) sends WM_CLOSE; WM_PAINT
// validates; the rest returns 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Menus and accelerators ----------------------------------------------------
HMENU GetMenu(HWND window);
DWORD CheckMenuItem(HMENU menu, UINT id, UINT check);  // by command; returns the previous state or 0xFFFFFFFF
// MF_GRAYED or MF_ENABLED, by command; returns the previous state or 0xFFFFFFFF.
DWORD EnableMenuItem(HMENU menu, UINT id, UINT enable);
HACCEL LoadAcceleratorsA(HINSTANCE instance, int id);
// A key message matching an entry becomes WM_COMMAND (high word 1) sent to `window`; returns 1 then.
// As for a menu item chosen, nothing is sent for an entry whose item the menu holds greyed.
int TranslateAcceleratorA(HWND window, HACCEL accelerators, MSG* message);

// ---- Timers and the pointer ----------------------------------------------------------
std::uint64_t GetTickCount64();  // milliseconds on the layer's clock (the test's clock when headless)
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, void* timerProc);  // returns the identifier, 0 on failure
BOOL KillTimer(HWND window, UINT_PTR id);
BOOL GetCursorPos(POINT* point);  // screen coordinates
BOOL SetCursorPos(int x, int y);  // FALSE where programs may not move the pointer (Wayland); it stays then
// The mouse to one window: its moves and button releases reach it also off
// its client area (client coordinates then run negative or past its size,
// as signed 16-bit words), until ReleaseCapture or the window's end.
// SetCapture returns the window that had it, or null.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// ---- System parameters -------------------------------------------------------------
constexpr UINT SPI_GETWORKAREA = 0x0030;
// SPI_GETWORKAREA: the primary screen's area that panels leave to windows, in
// screen coordinates, into the RECT that `parameter` points to.
// SPI_GETWHEELSCROLLLINES (with the wheel, below). Other actions fail.
BOOL SystemParametersInfoA(UINT action, UINT unused, void* parameter, UINT flags);

// ---- Drawing -----------------------------------------------------------------------
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // returns the object selected before
BOOL DeleteObject(HGDIOBJ object);             // refused while selected into a context
HGDIOBJ GetStockObject(int which);
BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// Ours, not a classic service: one BitBlt of the same source area to each of
// `count` places, in order, with the same result, but the contexts checked
// once. FALSE when any of the copies fails.
BOOL BitBltToPlaces(HDC target, const POINT* places, int count, int width, int height, HDC source, int sourceX,
                    int sourceY, DWORD rop);
// Ours, not a classic service: the places of a lattice, `pitch` pixels apart
// from (left, top), named by bits a column: bit k of column c's `low` is the
// place (left + c * pitch, top + k * pitch), bit k of its `high` the one of
// row 64 + k. The same as BitBltToPlaces of those places, columns in order
// and each column downward, without a place stored for each. FALSE when any
// copy fails, or for a pitch below 1 or a lattice beyond the coordinates.
struct LatticeColumn {
    std::uint64_t low;
    std::uint64_t high;
};
BOOL BitBltToLattice(HDC target, int left, int top, int pitch, const LatticeColumn* columns, int count, int width,
                     int height, HDC source, int sourceX, int sourceY, DWORD rop);
// Ours, not a classic service: drawing the window's owner holds back, so
// that what changes many times between two frames is drawn once. `draw` is
// called once, on the one thread, before anything next draws on the
// window's surface, reads it, moves a context's origin on it or resizes it,
// and before the presenter's next frame; what `draw` draws itself is never
// held back. Asking again while one is pending keeps one call, of the
// latest `draw`. FALSE for a window that is gone.
using DEFERDRAWPROC = void (*)(HWND window);
BOOL DeferDrawing(HWND window, DEFERDRAWPROC draw);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);  // one pixel wide, the end point left out
// Lines, outlines and text (platform/outlines.cpp, platform/text.cpp). Text
// is drawn by the presenter in the dialog font, so it looks as the controls do.
using COLORREF = DWORD;  // 0x00BBGGRR
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
    return static_cast<COLORREF>(red) | static_cast<COLORREF>(green) << 8 | static_cast<COLORREF>(blue) << 16;
}
struct SIZE {
    LONG cx;
    LONG cy;
};
constexpr int PS_SOLID = 0;
constexpr int TRANSPARENT = 1;  // SetBkMode: text over what is there
constexpr int OPAQUE = 2;       // text on a box of the background colour
HPEN CreatePen(int style, int width, COLORREF colour);  // PS_SOLID, width 1 (0 counts as 1) only
// Lines through the points in turn, from the first; the last point left out, as LineTo does.
BOOL Polyline(HDC dc, const POINT* points, int count);
// The outline in the pen, the inside filled with the brush; right and bottom exclusive.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
COLORREF SetTextColor(HDC dc, COLORREF colour);  // returns the colour before
int SetBkMode(HDC dc, int mode);                 // returns the mode before, 0 on failure
// `count` characters of `text` with its top left corner at x, y.
BOOL TextOutA(HDC dc, int x, int y, const char* text, int count);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
HBITMAP LoadBitmapA(HINSTANCE instance, int id);
HICON LoadIconA(HINSTANCE instance, int id);
HCURSOR LoadCursorA(HINSTANCE instance, int id);  // instance null with IDC_ARROW: the system arrow
// Copies at most size - 1 characters and a NUL; returns the count copied (0 if there is no such string).
int LoadStringA(HINSTANCE instance, UINT id, char* buffer, int size);

// ---- Dialogs and their controls ----------------------------------------------------------
// The focus on open: the first control with WS_TABSTOP, unless the procedure's
// WM_INITDIALOG set it (WM_NEXTDLGCTL) and returned FALSE.
// WM_NEXTDLGCTL: lParam TRUE puts the focus on the control whose id is wParam
// (our controls have ids, not handles); lParam FALSE moves it to the next tab
// stop, or the previous one when wParam is nonzero.
HWND CreateDialogParamA(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure, LPARAM param);
INT_PTR DialogBoxParamA(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
// Dialog units of the dialog's font to its client pixels, in place.
BOOL MapDialogRect(HWND dialog, RECT* rect);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL SetDlgItemTextA(HWND dialog, int id, const char* text);
UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size);
// The control's text as a number: optional blanks, a sign when `isSigned`,
// digits, nothing after them. *translated (when given) is FALSE and the
// result 0 for anything else, an empty text, or a value out of range.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
// Edit controls: EM_SETSEL and EM_LIMITTEXT. Combo boxes: the CB_ messages
// above (CB_ERR for an item that is not there). 0 for anything else.
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Common dialogs ----------------------------------------------------------------------------
// Returns IDOK, IDYES, IDNO or IDCANCEL, or 0 when no box could be shown.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    const char* lpstrFilter;  // pairs of NUL-ended strings, ended by one more NUL
    char* lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // 1-based pair chosen; written back
    char* lpstrFile;     // full path; written back
    DWORD nMaxFile;
    char* lpstrFileTitle;  // name without the directory; written back
    DWORD nMaxFileTitle;
    const char* lpstrInitialDir;
    const char* lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    const char* lpstrDefExt;  // added to a name typed without an extension
    LPARAM lCustData;
    void* lpfnHook;
    const char* lpTemplateName;
    // Ours: folders for the dialog's sidebar, each NUL-ended, one more NUL
    // after the last; null for none. Folders that do not exist are left out.
    const char* lpstrPlaces;
};

// Nonzero when a file was chosen. Zero when cancelled, and also when the chosen
// path or title does not fit its buffer (then lpstrFile and lpstrFileTitle are
// left as they were and CommDlgExtendedError says why).
BOOL GetOpenFileNameA(OPENFILENAMEA* request);
BOOL GetSaveFileNameA(OPENFILENAMEA* request);  // asks before replacing a file when OFN_OVERWRITEPROMPT is set
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
DWORD CommDlgExtendedError();

struct PRINTDLGA {
    DWORD lStructSize;
    HWND hwndOwner;
    DWORD Flags;
};
BOOL PrintDlgA(PRINTDLGA* request);  // a record whose size field is wrong is refused and shows nothing

// Ends the session: here, the program itself, at once, without WM_CLOSE.
BOOL ExitWindowsEx(UINT flags, DWORD reason);

// Three-dimensional controls: accepted, nothing to do here.
BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
BOOL Ctl3dColorChange();
BOOL Ctl3dUnregister(HINSTANCE instance);

// ---- The clipboard (platform/clipboard.cpp) -----------------------------------------------
// Memory handed to and taken from the clipboard. A block is bytes the layer
// owns; GlobalLock gives its address until GlobalUnlock, and a handle the
// clipboard took must not be freed by the program.
using HGLOBAL = MemoryRecord*;
using HANDLE = HGLOBAL;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT CF_TEXT = 1;  // NUL-ended text

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);  // null when bytes is 0 or too many
void* GlobalLock(HGLOBAL memory);                    // null for a freed or null handle
BOOL GlobalUnlock(HGLOBAL memory);
std::size_t GlobalSize(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);  // null when freed; the handle back when it may not be (the clipboard's)

// One owner at a time: OpenClipboard fails while another window holds it.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();  // only while open; frees what the clipboard held
// Only while open, and only CF_TEXT: the clipboard takes the handle and
// shows its text (up to the first NUL) to other programs. Null on failure.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// Only while open: the clipboard's text as a block it owns (valid until the
// clipboard is emptied or closed), or null when it holds no text.
HANDLE GetClipboardData(UINT format);

// ---- Files dropped on a window (platform/drag_drop.cpp) -------------------------------------
using HDROP = DropRecord*;
// A window that accepts files gets WM_DROPFILES for files dropped on it.
void DragAcceptFiles(HWND window, BOOL accept);
// index 0xFFFFFFFF: the number of files. Otherwise the path of file `index`
// copied into buffer (at most size - 1 characters and a NUL), returning its
// length without the NUL; a null buffer returns the length alone.
UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size);
void DragFinish(HDROP drop);  // the handle is dead afterwards

// ---- What assistive tools read (platform/accessibility.cpp) ---------------------------------
// The name and description of a window's client area, as the system's
// dynamic annotation of accessible objects sets them; NotifyWinEvent tells
// the tools that one changed.
enum AccPropId { PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION };
constexpr LONG OBJID_CLIENT = -4;
constexpr LONG CHILDID_SELF = 0;
constexpr DWORD EVENT_OBJECT_NAMECHANGE = 0x800C;
constexpr DWORD EVENT_OBJECT_DESCRIPTIONCHANGE = 0x800D;
// Only the client area itself (OBJID_CLIENT, CHILDID_SELF) has properties here: FALSE for any other.
BOOL SetHwndPropStr(HWND window, LONG objectId, LONG childId, AccPropId property, const char* text);
void NotifyWinEvent(DWORD event, HWND window, LONG objectId, LONG childId);

// ---- The command line (platform/command_line.cpp) --------------------------------------------
// The program's name and its arguments, each in double quotes where it holds
// a space or a tab (a quote inside is written as \").
const char* GetCommandLineA();

// ---- Solid fills, for the board's overlays (platform/shapes.cpp) -------------------------
HBRUSH CreateSolidBrush(COLORREF colour);
// Fills `rect` (right and bottom exclusive) on a window's context, clipped to its surface.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// ---- The viewport origin (platform/drawing.cpp) ------------------------------------------
// Where logical (0, 0) of a window's context lands in its client area: BitBlt,
// the lines and FillRect all draw shifted by it. A CS_OWNDC context keeps it,
// also through BeginPaint; rcPaint stays in client pixels.
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);

// ---- Scroll bars and the wheel (platform/scrolling.cpp) ----------------------------------
// A window's own scroll bars are part of its frame: WS_HSCROLL and WS_VSCROLL
// in its style say which are shown, and a shown bar takes its width from the
// client area (the vertical one at the right, the horizontal one at the
// bottom) while the outer rectangle stays. The user's actions on a bar come as
// WM_HSCROLL / WM_VSCROLL, the code in the low word of wParam, for
// SB_THUMBTRACK and SB_THUMBPOSITION the position in the high word (16 bits:
// SIF_TRACKPOS has all 32), lParam 0. The bar does not move by itself: the
// program moves it with SetScrollInfo or SetScrollPos. Top-level windows
// only: dialogs have no bars.
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;  // scroll bar controls: there are none here
constexpr int SB_BOTH = 3;

// WM_HSCROLL / WM_VSCROLL codes
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;  // the thumb let go here
constexpr WORD SB_THUMBTRACK = 5;     // the thumb dragged here
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;      // the button let go: one action is over

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;  // a bar with nothing to scroll stays, greyed, instead of going
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
    UINT cbSize;  // sizeof(SCROLLINFO), or the call fails
    UINT fMask;
    int nMin;
    int nMax;     // inclusive
    UINT nPage;
    int nPos;
    int nTrackPos;  // read only: where the thumb is dragged to, else nPos
};

// As Win32 does it: the page is cut to the range's size (nMax - nMin + 1),
// the position to nMin .. nMax - nPage + 1 (nMax for a page of 0); a range
// with nMin > nMax becomes 0 .. 0. When the range or page makes the bar
// needless (nothing to scroll) it is hidden, or with SIF_DISABLENOSCROLL
// greyed; when a call that sets more than the page finds it needed again,
// it is shown (and enabled).
// Showing or hiding a bar here or with ShowScrollBar resizes the client area
// and sends WM_SIZE inside the call. Returns the position; 0 on failure.
// `redraw` is accepted: the bar always shows its new state.
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
// FALSE when the window never had the bar (no style, never set) or fMask asks for nothing.
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);  // returns the position before
int GetScrollPos(HWND window, int bar);
BOOL ShowScrollBar(HWND window, int bar, BOOL show);  // SB_HORZ, SB_VERT or SB_BOTH

// The wheel: WM_MOUSEWHEEL (vertical: positive away from the user) and
// WM_MOUSEHWHEEL (positive to the right) go to the window with the keyboard
// focus, whichever window the pointer is over. wParam: the delta in the high
// word, in WHEEL_DELTA a notch (finer wheels' steps are summed into whole
// notches), the MK_ keys and buttons in the low word; lParam: the pointer's
// SCREEN position, x low word, y high word, each signed.
constexpr int WHEEL_DELTA = 120;
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM wParam) { return static_cast<short>(HIWORD(wParam)); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM wParam) { return LOWORD(wParam); }
constexpr int GET_X_LPARAM(LPARAM lParam) { return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))); }
constexpr int GET_Y_LPARAM(LPARAM lParam) { return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))); }

// SM_CXVSCROLL: the width of a vertical scroll bar; SM_CYHSCROLL: the height
// of a horizontal one, as the presenter draws them. Other metrics give 0.
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
int GetSystemMetrics(int index);
// SystemParametersInfoA(SPI_GETWHEELSCROLLLINES): the lines a notch scrolls, into the UINT `parameter` points to.
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;
constexpr UINT WHEEL_SCROLL_LINES = 3;
