// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window's scroll bars and the wheel on the Qt presenter (offscreen), with
// the real core behind it: where the bars sit, the client area they leave,
// and what Qt's actions and wheel events become.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/qt/presenter_internal.h"

namespace {

using platform::qt::MainFrame;
using platform::qt::QtPresenter;
using platform::qt::WindowScrollBar;

// Only the address of this empty module is used: the presenter takes it, and the windows are
// created with it as their instance.
const ResourceModule noResources{};

// Each test gets a fresh core, a presenter and one visible window. A test acts through Win32 calls
// or Qt events, then reads the outcome from the board widget's geometry or from the queue through
// drain().
class ScrollBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        // The presenter must be registered before CreateWindowExA runs, because the frame is later
        // read from the window's presenterData. Only a raw pointer is handed over; the fixture
        // keeps ownership until TearDown.
        presenter = std::make_unique<QtPresenter>(&noResources);
        platform::setPresenter(presenter.get());
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = "scrolled";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        // The outer size of 408 by 327 leaves a board of 400 by 300, so the frame takes 8 across
        // and 27 down. The sizes expected below rest on these two differences.
        window = CreateWindowExA(0, "scrolled", "Scrolled", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 408, 327, nullptr,
                                 nullptr, &noResources, nullptr);
        ASSERT_NE(window, nullptr);
        // The dynamic_cast gives null when the widget is some other kind of window, and the
        // assertion then ends SetUp before a test can use the frame.
        frame = dynamic_cast<MainFrame*>(static_cast<QWidget*>(window->presenterData));
        ASSERT_NE(frame, nullptr);
        // Creation leaves Qt events and window messages behind. Both are worked off here, so that
        // a test counts only what it causes itself.
        QApplication::processEvents();
        drain();
        // The thickness of a bar depends on the Qt style in use, so expected geometry is computed
        // from this value and not written as fixed numbers.
        extent = GetSystemMetrics(SM_CXVSCROLL);
    }

    void TearDown() override {
        presenter.reset();
        headless::reset();
    }

    // Empties the queue and returns everything except paints, in order. The returned messages are
    // not dispatched, so the window procedure never answers a scroll message taken here.
    std::vector<MSG> drain() {
        std::vector<MSG> taken;
        while (std::optional<MSG> message = headless::takeMessage()) {
            if (message->message != WM_PAINT) {
                taken.push_back(*message);
            } else {
                // Paints are passed to the window procedure, since in Win32 a WM_PAINT keeps
                // coming back until the window's region is validated.
                DispatchMessageA(&*message);
            }
        }
        return taken;
    }

    // Null until that bar has first been shown; after hiding, the object is still there.
    WindowScrollBar* bar(int which) const { return frame->board->scrollBar(which); }

    std::unique_ptr<QtPresenter> presenter;
    HWND window = nullptr;
    MainFrame* frame = nullptr;
    int extent = 0;
};

TEST_F(ScrollBarsTest, BarsLieInsideTheBoardWidgetAndTheClientIsTheRest) {
    const QSize outer = frame->size();
    EXPECT_EQ(frame->board->size(), QSize(400, 300));
    EXPECT_EQ(bar(SB_VERT), nullptr) << "no bar is made before one is shown";
    EXPECT_EQ(extent, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    ShowScrollBar(window, SB_BOTH, TRUE);
    EXPECT_EQ(frame->size(), outer) << "the window's outer size stays";
    EXPECT_EQ(frame->board->size(), QSize(400, 300));
    EXPECT_EQ(frame->board->clientArea(), QRect(0, 0, 400 - extent, 300 - extent));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 400 - extent);
    EXPECT_EQ(client.bottom, 300 - extent);
    ASSERT_NE(bar(SB_VERT), nullptr);
    EXPECT_EQ(bar(SB_VERT)->geometry(), QRect(400 - extent, 0, extent, 300 - extent));
    // Each bar stops short of the other, which leaves a square of extent by extent free in the
    // lower right corner.
    EXPECT_EQ(bar(SB_HORZ)->geometry(), QRect(0, 300 - extent, 400 - extent, extent));
    EXPECT_EQ(bar(SB_VERT)->focusPolicy(), Qt::NoFocus);

    // The user makes the window larger: the bars follow its edges, and the core hears the client without them.
    frame->resize(frame->width() + 60, frame->height() + 40);
    QApplication::processEvents();
    drain();
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 460 - extent);
    EXPECT_EQ(client.bottom, 340 - extent);
    RECT outerRect{};
    GetWindowRect(window, &outerRect);
    EXPECT_EQ(outerRect.right - outerRect.left, 468) << "the bars are inside the outer rectangle";
    EXPECT_EQ(bar(SB_VERT)->geometry(), QRect(460 - extent, 0, extent, 340 - extent));

    // Placed by the program: the board widget gets the client and the bars.
    SetWindowPos(window, nullptr, 0, 0, 408, 327, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(frame->board->size(), QSize(400, 300));
    ShowScrollBar(window, SB_BOTH, FALSE);
    EXPECT_EQ(frame->board->clientArea(), QRect(0, 0, 400, 300)) << "hidden: the client area is the whole board again";
    EXPECT_FALSE(bar(SB_VERT)->isVisible());
    EXPECT_EQ(frame->size(), outer);

    HWND made = CreateWindowExA(0, "scrolled", "Made with bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL, 0, 0,
                                208, 177, nullptr, nullptr, &noResources, nullptr);
    auto* madeFrame = dynamic_cast<MainFrame*>(static_cast<QWidget*>(made->presenterData));
    ASSERT_NE(madeFrame, nullptr);
    EXPECT_EQ(madeFrame->board->size(), QSize(200, 150));
    ASSERT_NE(madeFrame->board->scrollBar(SB_VERT), nullptr) << "a window made with a bar shows it from the start";
    EXPECT_TRUE(madeFrame->board->scrollBar(SB_VERT)->isVisible());
    // A new Win32 bar has the range 0 to 100 and no page, so its last position is 100.
    EXPECT_EQ(madeFrame->board->scrollBar(SB_VERT)->maximum(), 100);
    EXPECT_EQ(madeFrame->board->clientArea().width(), 200 - extent);
    DestroyWindow(made);
}

TEST_F(ScrollBarsTest, QtsActionsBecomeScrollMessagesAndTheBarStaysWithTheProgram) {
    // The fields after the mask are minimum 0, maximum 99, page 10 and position 20. The last
    // position is therefore 99 - 10 + 1 = 90.
    const SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 20, 0};
    SetScrollInfo(window, SB_VERT, &info, TRUE);  // needed: shows the bar
    drain();
    WindowScrollBar* vertical = bar(SB_VERT);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->minimum(), 0);
    EXPECT_EQ(vertical->maximum(), 90) << "Win32's last position: max - page + 1";
    EXPECT_EQ(vertical->pageStep(), 10);
    EXPECT_EQ(vertical->value(), 20);

    struct Row {
        QAbstractSlider::SliderAction action;
        WORD code;
    };
    const Row rows[] = {
        {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN}, {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
        {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},   {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
        {QAbstractSlider::SliderToMinimum, SB_TOP},          {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
    };
    for (const Row& row : rows) {
        vertical->triggerAction(row.action);
        const std::vector<MSG> taken = drain();
        ASSERT_EQ(taken.size(), 1u) << "action " << row.action;
        EXPECT_EQ(taken[0].message, static_cast<UINT>(WM_VSCROLL));
        EXPECT_EQ(taken[0].wParam, MAKEWPARAM(row.code, 0)) << "action " << row.action;
        EXPECT_EQ(taken[0].lParam, 0);
        // Nothing has called SetScrollPos in answer to the message, so the slider must be back at
        // 20 before the next action starts.
        EXPECT_EQ(vertical->sliderPosition(), 20) << "the program, not Qt, moves the bar";
    }

    // A drag: the thumb follows the pointer; let go, it is where the program has it.
    vertical->setSliderDown(true);
    vertical->setSliderPosition(55);
    vertical->setSliderPosition(60);
    vertical->setSliderDown(false);
    const std::vector<MSG> drag = drain();
    ASSERT_EQ(drag.size(), 4u);
    EXPECT_EQ(drag[0].wParam, MAKEWPARAM(SB_THUMBTRACK, 55));
    EXPECT_EQ(drag[1].wParam, MAKEWPARAM(SB_THUMBTRACK, 60));
    EXPECT_EQ(drag[2].wParam, MAKEWPARAM(SB_THUMBPOSITION, 60));
    EXPECT_EQ(drag[3].wParam, MAKEWPARAM(SB_ENDSCROLL, 0));
    EXPECT_EQ(vertical->sliderPosition(), 20);
    SetScrollPos(window, SB_VERT, 60, TRUE);
    EXPECT_EQ(vertical->value(), 60) << "the program moved it";

    // A page of 10 covers the whole range 0 to 9, so there is nothing to scroll. Win32 would hide
    // such a bar; SIF_DISABLENOSCROLL keeps it visible but disabled.
    const SCROLLINFO greyed{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0};
    SetScrollInfo(window, SB_VERT, &greyed, TRUE);
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_FALSE(vertical->isEnabled()) << "needless and kept: greyed";
}

// Sends one wheel event straight to the widget, at a fixed point inside it. The angle is in Qt's
// eighths of a degree, where 120 is one notch; sendEvent returns after delivery, so the event can
// live on the stack.
void turn(QWidget* widget, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF local(30, 40);
    QWheelEvent wheel(local, widget->mapToGlobal(local), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

TEST_F(ScrollBarsTest, TheWheelsStepsAreSummedAndReachTheWindowWithTheirWords) {
    const QPoint screen = frame->board->mapToGlobal(QPoint(30, 40));
    // Each coordinate is cut to 16 bits, the way Win32 packs a point into lParam.
    const LPARAM point = MAKELPARAM(static_cast<WORD>(screen.x()), static_cast<WORD>(screen.y()));
    turn(frame->board, QPoint(0, 40));
    turn(frame->board, QPoint(0, 40));
    EXPECT_TRUE(drain().empty()) << "two thirds of a notch";
    // The third step brings the sum to 40 + 40 + 40 = 120, which makes exactly one message and
    // leaves no remainder for the next turn.
    turn(frame->board, QPoint(0, 40));
    turn(frame->board, QPoint(0, -120), Qt::ControlModifier | Qt::ShiftModifier);
    turn(frame->board, QPoint(120, 0));
    const std::vector<MSG> taken = drain();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].message, static_cast<UINT>(WM_MOUSEWHEEL));
    EXPECT_EQ(taken[0].wParam, MAKEWPARAM(0, WHEEL_DELTA));
    EXPECT_EQ(taken[0].lParam, point) << "the pointer's screen point";
    // The low word holds the keys and the high word the signed distance, so -120 is stored as
    // 65416.
    EXPECT_EQ(taken[1].wParam, MAKEWPARAM(MK_CONTROL | MK_SHIFT, static_cast<WORD>(-WHEEL_DELTA)));
    EXPECT_EQ(taken[2].message, static_cast<UINT>(WM_MOUSEHWHEEL));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(taken[2].wParam), -WHEEL_DELTA) << "Qt's left is Win32's negative";

    ShowScrollBar(window, SB_VERT, TRUE);
    // Takes away whatever showing the bar has queued, so that the count below holds only the
    // wheel's messages.
    drain();
    // Over the bar itself the wheel becomes scroll messages. Two half notches of -60 add up to one
    // notch down, which gives WHEEL_SCROLL_LINES line steps and a single SB_ENDSCROLL after them.
    turn(bar(SB_VERT), QPoint(0, -60));
    turn(bar(SB_VERT), QPoint(0, -60));
    const std::vector<MSG> lines = drain();
    ASSERT_EQ(lines.size(), WHEEL_SCROLL_LINES + 1);
    for (std::size_t i = 0; i < WHEEL_SCROLL_LINES; ++i) {
        EXPECT_EQ(lines[i].wParam, MAKEWPARAM(SB_LINEDOWN, 0)) << "line " << i;
    }
    EXPECT_EQ(lines.back().wParam, MAKEWPARAM(SB_ENDSCROLL, 0));
}

}  // namespace
