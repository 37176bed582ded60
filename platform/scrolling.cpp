// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window's own scroll bars and the wheel: the bars' ranges and positions
// with Win32's clamping, the client area they take, and the user's actions
// on them and on the wheel as queued messages.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/core.h"

namespace platform::core {

namespace {

// What a queued scroll message of the user's carries in lParam until it is
// handed out: a tag no handle can have (user-space addresses are positive)
// and the 32-bit position, which the 16-bit high word of wParam cannot hold.
constexpr std::uint64_t SCROLL_INPUT_TAG = 0xC5C0'0000'0000'0000u;
constexpr std::uint64_t SCROLL_INPUT_TAG_MASK = 0xFFFF'0000'0000'0000u;
static_assert(sizeof(LPARAM) == 8, "the position rides in lParam's low half");

LPARAM taggedPosition(int position) {
    return static_cast<LPARAM>(SCROLL_INPUT_TAG | static_cast<std::uint32_t>(position));
}

bool validBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

DWORD styleOf(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// The highest position: the page's last line on the range's last one.
int lastPosition(const ScrollBarRecord& record) {
    const std::int64_t page = std::max<std::int64_t>(static_cast<std::int64_t>(record.page) - 1, 0);
    return static_cast<int>(std::max<std::int64_t>(record.minimum, record.maximum - page));
}

// The window's style takes `style` (its scroll bits changed): the client
// area is what the outer rectangle leaves now, and the program hears of a
// new client size at once, as SetWindowPos tells it.
void restyle(HWND window, DWORD style) {
    const RECT oldClient = window->clientRect;
    window->style = style;
    setOuterRect(window, window->windowRect);
    presenter().scrollBarsChanged(window);
    const bool resized = oldClient.right != window->clientRect.right || oldClient.bottom != window->clientRect.bottom;
    if (resized && !window->minimized) {
        SendMessageA(window, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(window->clientRect.right), static_cast<WORD>(window->clientRect.bottom)));
    }
}

void queueScroll(HWND window, int bar, WORD code, int position) {
    const bool carriesPosition = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    const WORD high = carriesPosition ? static_cast<WORD>(position) : WORD{0};
    queueInput(window, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, high), taggedPosition(position));
}

// Adds `delta` to a rest of a notch, which starts again when the direction
// turns; returns the whole notches (in WHEEL_DELTA units) taken out of it.
int takeWholeNotches(int& rest, int delta) {
    if ((rest > 0 && delta < 0) || (rest < 0 && delta > 0)) {
        rest = 0;
    }
    rest = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{rest} + delta, -1'000'000, 1'000'000));
    const int whole = rest / WHEEL_DELTA * WHEEL_DELTA;
    rest -= whole;
    return whole;
}

}  // namespace

SIZE scrollBarsTake(HWND window) {
    if ((window->style & (WS_HSCROLL | WS_VSCROLL)) == 0 || window->kind != WindowKind::TopLevel) {
        return SIZE{0, 0};
    }
    const SIZE extent = presenter().scrollBarExtent();
    return SIZE{(window->style & WS_VSCROLL) != 0 ? extent.cx : 0, (window->style & WS_HSCROLL) != 0 ? extent.cy : 0};
}

void takeScrollInput(MSG& message) {
    const auto tagged = static_cast<std::uint64_t>(message.lParam);
    if ((tagged & SCROLL_INPUT_TAG_MASK) != SCROLL_INPUT_TAG) {
        return;  // the program's own
    }
    const int position = static_cast<int>(static_cast<std::uint32_t>(tagged));
    message.lParam = 0;
    if (!isLive(message.hwnd)) {
        return;
    }
    ScrollBarRecord& record = message.hwnd->scrollBars[message.message == WM_HSCROLL ? SB_HORZ : SB_VERT];
    switch (LOWORD(message.wParam)) {
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        record.tracking = true;
        record.trackPosition = position;
        break;
    case SB_ENDSCROLL: record.tracking = false; break;
    default: break;
    }
}

}  // namespace platform::core

using platform::ScrollBarRecord;
using platform::core::isLive;

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL /*redraw*/) {
    if (!isLive(window) || window->kind != platform::WindowKind::TopLevel || !platform::core::validBar(bar) ||
        info == nullptr || info->cbSize != sizeof(SCROLLINFO)) {
        return 0;
    }
    ScrollBarRecord& record = window->scrollBars[bar];
    record.set = true;
    const UINT mask = info->fMask;
    bool changed = false;
    if ((mask & SIF_PAGE) != 0 && record.page != info->nPage) {
        record.page = info->nPage;
        changed = true;
    }
    if ((mask & SIF_RANGE) != 0) {
        const std::int64_t span = std::int64_t{info->nMax} - info->nMin;
        const bool valid = span >= 0 && span < 0x8000'0000LL;
        const int minimum = valid ? info->nMin : 0;
        const int maximum = valid ? info->nMax : 0;
        if (!valid || record.minimum != minimum || record.maximum != maximum) {
            record.minimum = minimum;
            record.maximum = maximum;
            changed = true;
        }
    }
    const std::int64_t rangeSize = std::int64_t{record.maximum} - record.minimum + 1;
    if (static_cast<std::int64_t>(record.page) > rangeSize) {
        record.page = static_cast<UINT>(rangeSize);
    }
    if ((mask & SIF_POS) != 0 && record.position != info->nPos) {
        record.position = info->nPos;
        changed = true;
    }
    record.position = std::clamp(record.position, record.minimum, platform::core::lastPosition(record));
    if ((mask & SIF_ALL) == 0) {
        return record.position;  // SIF_DISABLENOSCROLL alone changes nothing
    }
    DWORD style = window->style;
    const bool wasDisabled = record.disabled;
    if ((mask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) != 0) {
        const bool needless = record.minimum >= platform::core::lastPosition(record);
        if (needless && (mask & SIF_DISABLENOSCROLL) != 0) {
            record.disabled = true;
        } else if (needless && changed) {
            style &= ~platform::core::styleOf(bar);
        } else if (!needless && mask != SIF_PAGE) {
            // A new page alone never brings a bar back; a new range or position does.
            record.disabled = false;
            if (changed) {
                style |= platform::core::styleOf(bar);
            }
        }
    }
    const int position = record.position;
    if (style != window->style) {
        platform::core::restyle(window, style);
    } else if (changed || record.disabled != wasDisabled) {
        platform::presenter().scrollBarsChanged(window);
    }
    return position;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
    if (!isLive(window) || !platform::core::validBar(bar) || info == nullptr || info->cbSize != sizeof(SCROLLINFO) ||
        !window->scrollBars[bar].set) {
        return FALSE;
    }
    const ScrollBarRecord& record = window->scrollBars[bar];
    if ((info->fMask & SIF_RANGE) != 0) {
        info->nMin = record.minimum;
        info->nMax = record.maximum;
    }
    if ((info->fMask & SIF_PAGE) != 0) {
        info->nPage = record.page;
    }
    if ((info->fMask & SIF_POS) != 0) {
        info->nPos = record.position;
    }
    if ((info->fMask & SIF_TRACKPOS) != 0) {
        info->nTrackPos = record.tracking ? record.trackPosition : record.position;
    }
    return (info->fMask & SIF_ALL) != 0 ? TRUE : FALSE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    const int before = GetScrollPos(window, bar);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(window, bar, &info, redraw);
    return before;
}

int GetScrollPos(HWND window, int bar) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
    if (!isLive(window) || window->kind != platform::WindowKind::TopLevel ||
        (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)) {
        return FALSE;
    }
    DWORD bits = bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : platform::core::styleOf(bar);
    for (int each : {SB_HORZ, SB_VERT}) {
        ScrollBarRecord& record = window->scrollBars[each];
        if ((bits & platform::core::styleOf(each)) != 0 && !record.set) {
            record = ScrollBarRecord{.set = true, .maximum = 100};
        }
    }
    const DWORD style = show ? window->style | bits : window->style & ~bits;
    if (style != window->style) {
        platform::core::restyle(window, style);
    }
    return TRUE;
}

int GetSystemMetrics(int index) {
    const SIZE extent = platform::presenter().scrollBarExtent();
    switch (index) {
    case SM_CXVSCROLL: return extent.cx;
    case SM_CYHSCROLL: return extent.cy;
    default: return 0;
    }
}

namespace platform {

void scrollBarUsed(HWND window, int bar, WORD code, int position) {
    if (!isLive(window) || !core::validBar(bar) || (window->style & core::styleOf(bar)) == 0 || code > SB_ENDSCROLL) {
        return;
    }
    core::queueScroll(window, bar, code, position);
}

void scrollBarWheel(HWND window, int bar, int delta) {
    if (!isLive(window) || !core::validBar(bar) || (window->style & core::styleOf(bar)) == 0) {
        return;
    }
    const int whole = core::takeWholeNotches(window->scrollBars[bar].wheelRest, delta);
    if (whole == 0) {
        return;
    }
    const WORD code = whole > 0 ? SB_LINEUP : SB_LINEDOWN;
    const int lines = std::abs(whole) / WHEEL_DELTA * static_cast<int>(WHEEL_SCROLL_LINES);
    for (int line = 0; line < lines; ++line) {
        core::queueScroll(window, bar, code, 0);
    }
    core::queueScroll(window, bar, SB_ENDSCROLL, 0);
}

void wheelTurned(HWND focus, bool horizontal, int delta, WPARAM keys, POINT screen) {
    if (!isLive(focus)) {
        return;
    }
    core::State& s = core::state();
    const int axis = horizontal ? 1 : 0;
    // A part of a notch counts only toward more of the same turn.
    constexpr WPARAM TURN_KEYS = MK_CONTROL | MK_SHIFT;
    if (s.wheelRestWindow[axis] != focus || s.wheelRestKeys[axis] != (keys & TURN_KEYS)) {
        s.wheelRest[axis] = 0;
        s.wheelRestWindow[axis] = focus;
        s.wheelRestKeys[axis] = keys & TURN_KEYS;
    }
    int whole = core::takeWholeNotches(s.wheelRest[axis], delta);
    // One message holds what a signed word can: the rest follows in more.
    constexpr int MOST = 32767 / WHEEL_DELTA * WHEEL_DELTA;
    const LPARAM point = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    while (whole != 0) {
        const int part = std::clamp(whole, -MOST, MOST);
        whole -= part;
        queueInput(focus, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
                   MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(static_cast<short>(part))), point);
    }
}

}  // namespace platform
