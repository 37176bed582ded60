// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A probe of the layer's scroll bars and wheel for the window tests: through
// our windowing layer on the Qt presenter, a window with both scroll bars
// (vertical 0..99 with a page of 10, horizontal 0..199 with a page of 20)
// and a plain second window beside it. Each prints, one line a message, what
// it gets:
//   <window> size <width> <height>                      WM_SIZE
//   <window> vscroll|hscroll <code> <high word> <lParam> <track> <position after>
//   <window> wheel|hwheel <delta> <keys> <screen x> <screen y>
// and moves a bar as a program does: a line, a page, to the track, to an end.
// H shows or hides both bars, V the vertical one. The client area is blue.

#include <cstdio>

#include "platform/qt/qt_presenter.h"
#include "platform/windowing.h"

namespace {

HWND probe = nullptr;
HWND plain = nullptr;
HBRUSH blue = nullptr;
BOOL horizontalShown = TRUE;
BOOL verticalShown = TRUE;

const char* nameOf(HWND window) { return window == probe ? "probe" : "plain"; }

void say(const char* format, HWND window, long a, long b, long c = 0, long d = 0, long e = 0) {
    std::printf("%s ", nameOf(window));
    std::printf(format, a, b, c, d, e);
    std::printf("\n");
    std::fflush(stdout);
}

void scroll(HWND window, int bar, WPARAM wParam, LPARAM lParam) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar, &info);
    int position = info.nPos;
    switch (LOWORD(wParam)) {
        case SB_LINEUP: position -= 1; break;
        case SB_LINEDOWN: position += 1; break;
        case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
        case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: position = info.nTrackPos; break;
        case SB_TOP: position = info.nMin; break;
        case SB_BOTTOM: position = info.nMax; break;
        default: break;
    }
    const int after = SetScrollPos(window, bar, position, TRUE) == position ? position : GetScrollPos(window, bar);
    say(bar == SB_VERT ? "vscroll %ld %ld %ld %ld %ld" : "hscroll %ld %ld %ld %ld %ld", window, LOWORD(wParam),
        HIWORD(wParam), static_cast<long>(lParam), info.nTrackPos, after);
}

LRESULT probeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            say("size %ld %ld", window, LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam)));
            return 0;
        case WM_VSCROLL: scroll(window, SB_VERT, wParam, lParam); return 0;
        case WM_HSCROLL: scroll(window, SB_HORZ, wParam, lParam); return 0;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            say(message == WM_MOUSEWHEEL ? "wheel %ld %ld %ld %ld" : "hwheel %ld %ld %ld %ld", window,
                GET_WHEEL_DELTA_WPARAM(wParam), GET_KEYSTATE_WPARAM(wParam), GET_X_LPARAM(lParam),
                GET_Y_LPARAM(lParam));
            return 0;
        case WM_KEYDOWN:
            if (wParam == 'H') {
                horizontalShown = verticalShown = !horizontalShown;
                ShowScrollBar(window, SB_BOTH, horizontalShown);
            } else if (wParam == 'V') {
                verticalShown = !verticalShown;
                ShowScrollBar(window, SB_VERT, verticalShown);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            FillRect(dc, &paint.rcPaint, blue);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

int runProbe() {
    blue = CreateSolidBrush(RGB(0, 0, 255));
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = probeProcedure;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "probe";
    if (RegisterClassA(&windowClass) == 0) {
        return 1;
    }
    probe = CreateWindowExA(0, "probe", "scroll probe", WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, 40, 40, 408,
                            327, nullptr, nullptr, nullptr, nullptr);
    plain = CreateWindowExA(0, "probe", "plain probe", WS_OVERLAPPEDWINDOW, 520, 40, 208, 177, nullptr, nullptr,
                            nullptr, nullptr);
    SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(probe, SB_VERT, &vertical, TRUE);
    SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 199, 20, 0, 0};
    SetScrollInfo(probe, SB_HORZ, &horizontal, TRUE);
    ShowWindow(plain, SW_SHOW);
    ShowWindow(probe, SW_SHOW);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

const ResourceModule noResources{};

}  // namespace

int main(int, char** argv) {
    return platform::qt::runProgram(argv[0], "org.example.ScrollProbe", &noResources, runProbe);
}
