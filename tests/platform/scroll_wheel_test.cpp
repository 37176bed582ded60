// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window's scroll bars (ranges, clamping, the client area they take) and
// the user's scroll and wheel messages.

#include <climits>
#include <vector>

#include "tests/platform/layer_fixture.h"

using msglog::Expected;

namespace layer_test {
namespace {

using ScrollWheelTest = LayerTest;
constexpr int BAR = headless::SCROLL_BAR_EXTENT;

SCROLLINFO infoOf(UINT mask, int minimum = 0, int maximum = 0, UINT page = 0, int position = 0) {
    return SCROLLINFO{sizeof(SCROLLINFO), mask, minimum, maximum, page, position, 0};
}

SCROLLINFO readBack(HWND window, int bar) {
    SCROLLINFO info = infoOf(SIF_ALL);
    EXPECT_TRUE(GetScrollInfo(window, bar, &info));
    return info;
}

RECT clientOf(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

TEST_F(ScrollWheelTest, SetScrollInfoClampsPageAndPositionAsWin32Does) {
    struct Row {
        const char* name;
        int minimum, maximum;
        UINT page;
        int position;
        int wantMinimum, wantMaximum;
        UINT wantPage;
        int wantPosition;
    };
    const Row rows[] = {
        {"inside", 0, 99, 10, 40, 0, 99, 10, 40},
        {"past the last page", 0, 99, 10, 95, 0, 99, 10, 90},
        {"no page: up to the maximum", 0, 99, 0, 200, 0, 99, 0, 99},
        {"page of one", 0, 99, 1, 99, 0, 99, 1, 99},
        {"below the minimum", 10, 99, 10, -5, 10, 99, 10, 10},
        {"page wider than the range", 0, 99, 150, 30, 0, 99, 100, 0},
        {"negative range", -50, 50, 11, 50, -50, 50, 11, 40},
        {"minimum over maximum", 20, 10, 5, 7, 0, 0, 1, 0},
        {"span past 31 bits", INT_MIN, INT_MAX, 5, 7, 0, 0, 1, 0},
        {"large board", 0, 98303, 719, 98000, 0, 98303, 719, 97585},
    };
    registerRecordingClass();
    HWND window = makeWindow(400, 300);
    for (const Row& row : rows) {
        const SCROLLINFO info = infoOf(SIF_ALL, row.minimum, row.maximum, row.page, row.position);
        EXPECT_EQ(SetScrollInfo(window, SB_VERT, &info, TRUE), row.wantPosition) << row.name;
        const SCROLLINFO got = readBack(window, SB_VERT);
        EXPECT_EQ(got.nMin, row.wantMinimum) << row.name;
        EXPECT_EQ(got.nMax, row.wantMaximum) << row.name;
        EXPECT_EQ(got.nPage, row.wantPage) << row.name;
        EXPECT_EQ(got.nPos, row.wantPosition) << row.name;
        EXPECT_EQ(got.nTrackPos, row.wantPosition) << row.name << ": no drag, the track is the position";
        EXPECT_EQ(GetScrollPos(window, SB_VERT), row.wantPosition) << row.name;
    }
}

TEST_F(ScrollWheelTest, GetScrollInfoGivesWhatWasAskedAndOnlyForABarThatExists) {
    registerRecordingClass();
    HWND window = makeWindow(400, 300);
    SCROLLINFO info = infoOf(SIF_ALL);
    EXPECT_FALSE(GetScrollInfo(window, SB_HORZ, &info)) << "never made with the style nor set";
    EXPECT_EQ(GetScrollPos(window, SB_HORZ), 0);

    const SCROLLINFO set = infoOf(SIF_RANGE | SIF_PAGE | SIF_POS, 5, 500, 50, 123);
    EXPECT_EQ(SetScrollInfo(window, SB_HORZ, &set, TRUE), 123);
    SCROLLINFO onlyPage{sizeof(SCROLLINFO), SIF_PAGE, -1, -1, 0, -1, -1};
    EXPECT_TRUE(GetScrollInfo(window, SB_HORZ, &onlyPage));
    EXPECT_EQ(onlyPage.nPage, 50u);
    EXPECT_EQ(onlyPage.nMin, -1) << "fields not asked for are left alone";
    EXPECT_EQ(onlyPage.nPos, -1);
    SCROLLINFO nothing = infoOf(SIF_DISABLENOSCROLL);
    EXPECT_FALSE(GetScrollInfo(window, SB_HORZ, &nothing)) << "a mask that asks for nothing";
    SCROLLINFO badSize = infoOf(SIF_ALL);
    badSize.cbSize = 4;
    EXPECT_FALSE(GetScrollInfo(window, SB_HORZ, &badSize));
    EXPECT_EQ(SetScrollInfo(window, SB_HORZ, &badSize, TRUE), 0);
    EXPECT_EQ(SetScrollInfo(window, SB_CTL, &set, TRUE), 0) << "no scroll bar controls here";

    EXPECT_EQ(SetScrollPos(window, SB_HORZ, 999, TRUE), 123) << "the position before";
    EXPECT_EQ(GetScrollPos(window, SB_HORZ), 451) << "clamped to max - page + 1";
    EXPECT_EQ(readBack(window, SB_HORZ).nMax, 500) << "SetScrollPos leaves the range";
}

TEST_F(ScrollWheelTest, ShownBarsTakeTheClientAreaAndGiveItBackExactly) {
    registerRecordingClass(CS_OWNDC, MENU_TEST);
    HWND window = makeWindow(727, 765);
    const RECT outer = window->windowRect;
    HDC dc = GetDC(window);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 719, 719);  // the diagonal, to see which pixels stay
    ReleaseDC(window, dc);
    pump();
    msglog::clear();

    EXPECT_TRUE(ShowScrollBar(window, SB_VERT, TRUE));
    msglog::expectSequence({{WM_SIZE, SIZE_RESTORED, MAKELPARAM(719 - BAR, 719)}}, "vertical bar: sent inside the call");
    EXPECT_EQ(clientOf(window).right, 719 - BAR);
    EXPECT_EQ(window->surface.width, 719 - BAR);
    EXPECT_TRUE(ShowScrollBar(window, SB_BOTH, TRUE));
    msglog::expectSequence({{WM_SIZE, SIZE_RESTORED, MAKELPARAM(719 - BAR, 719 - BAR)}}, "and the horizontal one");
    EXPECT_TRUE(ShowScrollBar(window, SB_BOTH, TRUE));
    msglog::expectSequence({}, "already shown: no resize");
    EXPECT_EQ(window->windowRect.right, outer.right) << "the outer rectangle stays";
    EXPECT_EQ(window->windowRect.bottom, outer.bottom);
    EXPECT_EQ(window->style & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
    EXPECT_EQ(readBack(window, SB_VERT).nMax, 100) << "a bar shown for the first time scrolls 0 .. 100";
    EXPECT_EQ(headless::pixel(window, 100, 100), 0x000000u) << "the pixels left stay";

    EXPECT_TRUE(ShowScrollBar(window, SB_HORZ, FALSE));
    msglog::expectSequence({{WM_SIZE, SIZE_RESTORED, MAKELPARAM(719 - BAR, 719)}}, "horizontal hidden");
    const RECT strip{0, 719 - BAR, 719 - BAR, 719};
    EXPECT_EQ(window->updateRect.left, strip.left) << "only the strip the bar gave back waits for a repaint";
    EXPECT_EQ(window->updateRect.top, strip.top);
    EXPECT_EQ(window->updateRect.right, strip.right);
    EXPECT_EQ(window->updateRect.bottom, strip.bottom);
    pump();
    msglog::expectSequence({{WM_PAINT}}, "the strip is painted");
    EXPECT_TRUE(ShowScrollBar(window, SB_VERT, FALSE));
    msglog::expectSequence({{WM_SIZE, SIZE_RESTORED, MAKELPARAM(719, 719)}}, "vertical hidden");
    const RECT client = clientOf(window);
    EXPECT_EQ(client.right, 719);
    EXPECT_EQ(client.bottom, 719);
    EXPECT_EQ(window->clientOrigin.left, outer.left + 4) << "the client's corner never moved";
    EXPECT_EQ(window->clientOrigin.top, outer.top + 42);
    EXPECT_EQ(headless::pixel(window, 100, 100), 0x000000u);
    EXPECT_EQ(window->updateRect.left, 719 - BAR);
    EXPECT_EQ(window->updateRect.top, 0);

    // Resized by the user with a bar shown: the bar's width is not the client's.
    ShowScrollBar(window, SB_VERT, TRUE);
    SetWindowPos(window, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(clientOf(window).right, 400 - 8 - BAR);
    EXPECT_EQ(clientOf(window).bottom, 300 - 46);
}

TEST_F(ScrollWheelTest, AWindowMadeWithBothBarsHasThemFromTheStart) {
    registerRecordingClass();
    HWND window = CreateWindowExA(0, RECORDING_CLASS, "x", WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL,
                                  0, 0, 208, 177, nullptr, nullptr, instance, nullptr);
    EXPECT_EQ(clientOf(window).right, 200 - BAR);
    EXPECT_EQ(clientOf(window).bottom, 150 - BAR);
    EXPECT_EQ(window->surface.height, 150 - BAR);
    const SCROLLINFO info = readBack(window, SB_HORZ);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 100);
    EXPECT_EQ(info.nPage, 0u);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), BAR);
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), BAR);
}

TEST_F(ScrollWheelTest, ANeedlessBarGoesOrGreysAndANeededOneComesBack) {
    registerRecordingClass();
    HWND window = makeWindow(208, 177);  // client 200 x 150
    SCROLLINFO info = infoOf(SIF_RANGE | SIF_PAGE, 0, 999, 200);
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
    msglog::expectSequence({{WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 150 - BAR)}}, "a range to scroll shows the bar");
    EXPECT_EQ(headless::scrollBarChanges(window), 1);

    info = infoOf(SIF_PAGE, 0, 0, 100);
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
    msglog::expectSequence({}, "a new page alone is shown on the bar");
    EXPECT_EQ(headless::scrollBarChanges(window), 2);

    info = infoOf(SIF_RANGE | SIF_PAGE, 0, 199, 200);
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
    msglog::expectSequence({{WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 150)}}, "the whole range in one page hides it");
    EXPECT_EQ(window->style & WS_HSCROLL, 0u);

    info = infoOf(SIF_RANGE | SIF_PAGE, 0, 999, 200);
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
    msglog::expectSequence({{WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 150 - BAR)}}, "needed again");
    info = infoOf(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 199, 200);
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
    msglog::expectSequence({}, "SIF_DISABLENOSCROLL keeps it");
    EXPECT_NE(window->style & WS_HSCROLL, 0u);
    EXPECT_TRUE(window->scrollBars[SB_HORZ].disabled);
    info = infoOf(SIF_RANGE, 0, 999);
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
    EXPECT_FALSE(window->scrollBars[SB_HORZ].disabled) << "something to scroll again: enabled";
}

// Records the scroll messages and the track position the handler reads.
struct ScrollSeen {
    UINT message;
    WORD code;
    WORD high;
    LPARAM lParam;
    int trackPosition;
};
std::vector<ScrollSeen> seen;

LRESULT trackReadingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL || message == WM_HSCROLL) {
        SCROLLINFO info = infoOf(SIF_TRACKPOS);
        GetScrollInfo(window, message == WM_VSCROLL ? SB_VERT : SB_HORZ, &info);
        seen.push_back({message, LOWORD(wParam), HIWORD(wParam), lParam, info.nTrackPos});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(ScrollWheelTest, TheUsersActionsComeAsScrollMessagesWithTheTrackInFull) {
    registerRecordingClass(CS_OWNDC, 0, trackReadingProcedure);
    HWND window = makeWindow(400, 300);
    seen.clear();
    ShowScrollBar(window, SB_VERT, TRUE);
    const SCROLLINFO info = infoOf(SIF_ALL, 0, 98303, 719, 100);
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    platform::scrollBarUsed(window, SB_HORZ, SB_LINEDOWN);  // a hidden bar takes nothing
    // A drag queued whole before the program takes any of it, as a busy program meets it.
    platform::scrollBarUsed(window, SB_VERT, SB_LINEDOWN);
    platform::scrollBarUsed(window, SB_VERT, SB_ENDSCROLL);
    platform::scrollBarUsed(window, SB_VERT, SB_THUMBTRACK, 70000);
    platform::scrollBarUsed(window, SB_VERT, SB_THUMBTRACK, 80000);
    platform::scrollBarUsed(window, SB_VERT, SB_THUMBPOSITION, 80001);
    platform::scrollBarUsed(window, SB_VERT, SB_ENDSCROLL);
    PostMessageA(window, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);  // the program's own
    pump();
    struct Row {
        WORD code;
        WORD high;
        int trackPosition;
    };
    const Row want[] = {
        {SB_LINEDOWN, 0, 100},
        {SB_ENDSCROLL, 0, 100},
        {SB_THUMBTRACK, static_cast<WORD>(70000 & 0xFFFF), 70000},
        {SB_THUMBTRACK, static_cast<WORD>(80000 & 0xFFFF), 80000},
        {SB_THUMBPOSITION, static_cast<WORD>(80001 & 0xFFFF), 80001},
        {SB_ENDSCROLL, 0, 100},
        {SB_PAGEDOWN, 0, 100},
    };
    ASSERT_EQ(seen.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(seen[i].message, static_cast<UINT>(WM_VSCROLL)) << "row " << i;
        EXPECT_EQ(seen[i].code, want[i].code) << "row " << i;
        EXPECT_EQ(seen[i].high, want[i].high) << "row " << i;
        EXPECT_EQ(seen[i].lParam, 0) << "row " << i << ": a window's own bar";
        EXPECT_EQ(seen[i].trackPosition, want[i].trackPosition) << "row " << i;
    }
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 100) << "the bar moves only when the program moves it";
}

TEST_F(ScrollWheelTest, TheWheelOverABarScrollsItsLinesAndEnds) {
    registerRecordingClass();
    HWND window = makeWindow(400, 300);
    ShowScrollBar(window, SB_BOTH, TRUE);
    msglog::clear();
    platform::scrollBarWheel(window, SB_VERT, -WHEEL_DELTA);
    platform::scrollBarWheel(window, SB_HORZ, 60);
    platform::scrollBarWheel(window, SB_HORZ, 60);
    pump();
    const WPARAM down = MAKEWPARAM(SB_LINEDOWN, 0);
    const WPARAM left = MAKEWPARAM(SB_LINELEFT, 0);
    const WPARAM end = MAKEWPARAM(SB_ENDSCROLL, 0);
    msglog::expectSequence({{WM_VSCROLL, down}, {WM_VSCROLL, down}, {WM_VSCROLL, down}, {WM_VSCROLL, end},
                            {WM_HSCROLL, left}, {WM_HSCROLL, left}, {WM_HSCROLL, left}, {WM_HSCROLL, end}},
                           "a notch down, then two half notches up (left)");
}

TEST_F(ScrollWheelTest, WheelMessagesCarryTheDeltaKeysAndScreenPoint) {
    registerRecordingClass();
    HWND window = makeWindow(400, 300);
    HWND other = makeWindow(400, 300);
    platform::wheelTurned(window, false, WHEEL_DELTA, MK_CONTROL, POINT{-5, 1030});
    platform::wheelTurned(window, true, -2 * WHEEL_DELTA, MK_SHIFT | MK_LBUTTON, POINT{300, 40});
    pump();
    msglog::expectSequence(
        {{WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), MAKELPARAM(static_cast<WORD>(-5), 1030), 0, window},
         {WM_MOUSEHWHEEL, MAKEWPARAM(MK_SHIFT | MK_LBUTTON, static_cast<WORD>(-240)), MAKELPARAM(300, 40), 0, window}},
        "one notch with Ctrl, two to the left with Shift and the left button");
    const msglog::Entry first{window, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA),
                              MAKELPARAM(static_cast<WORD>(-5), 1030)};
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(first.wParam), WHEEL_DELTA);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(first.wParam), MK_CONTROL);
    EXPECT_EQ(GET_X_LPARAM(first.lParam), -5);
    EXPECT_EQ(GET_Y_LPARAM(first.lParam), 1030);
    POINT inside{GET_X_LPARAM(first.lParam), GET_Y_LPARAM(first.lParam)};
    EXPECT_TRUE(ScreenToClient(window, &inside));
    EXPECT_EQ(inside.x, -5 - window->clientOrigin.left);
    EXPECT_EQ(inside.y, 1030 - window->clientOrigin.top);
    EXPECT_TRUE(ClientToScreen(window, &inside));
    EXPECT_EQ(inside.x, -5) << "and back";

    // A fine wheel's steps: summed into notches, a turn back starts afresh,
    // and a step with other keys or to another window is a turn of its own.
    for (int delta : {40, 40, 30, 10, -50, 20, -100, -70}) {
        platform::wheelTurned(window, false, delta, 0, POINT{1, 2});
    }
    platform::wheelTurned(window, false, 100, 0, POINT{1, 2});
    platform::wheelTurned(window, false, 100, MK_CONTROL, POINT{1, 2});
    platform::wheelTurned(other, false, 100, MK_CONTROL, POINT{1, 2});
    platform::wheelTurned(other, false, 20, MK_CONTROL, POINT{1, 2});
    pump();
    msglog::expectSequence({{WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(1, 2), 0, window},
                            {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(1, 2), 0, window},
                            {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), MAKELPARAM(1, 2), 0, other}},
                           "fine steps");

    platform::wheelTurned(window, false, 400 * WHEEL_DELTA, 0, POINT{});
    pump();
    int total = 0;
    for (const msglog::Entry& entry : msglog::entries()) {
        EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(entry.wParam) % WHEEL_DELTA, 0);
        total += GET_WHEEL_DELTA_WPARAM(entry.wParam);
    }
    EXPECT_EQ(msglog::entries().size(), 2u) << "more than a word holds: two messages";
    EXPECT_EQ(total, 400 * WHEEL_DELTA) << "nothing lost";
    UINT lines = 0;
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, WHEEL_SCROLL_LINES);
}

}  // namespace
}  // namespace layer_test
