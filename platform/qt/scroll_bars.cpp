// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window's own scroll bars as Qt scroll bars along the board's right and
// bottom edges, and the wheel: Qt's actions and wheel turns become the
// core's scroll and wheel messages; the bars show the core's records.

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/qt/presenter_internal.h"

namespace platform::qt {

namespace {

WPARAM wheelKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

// The wheel over any of our windows goes to the window with the keyboard
// focus, as Win32 sends it; over one of a window's scroll bars it scrolls
// that bar. Qt's own windows (message boxes, file dialogs) keep theirs.
class WheelFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::Wheel) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(target);
        if (widget == nullptr || QApplication::activePopupWidget() != nullptr ||
            dynamic_cast<WindowScrollBar*>(widget) != nullptr) {
            return false;
        }
        HWND under = thePresenter().windowOf(widget->window());
        if (under == nullptr || under->destroyed) {
            return false;
        }
        HWND focus = under;  // no focus widget (the program is not active): the window under the pointer
        if (QWidget* focused = QApplication::focusWidget()) {
            if (HWND window = thePresenter().windowOf(focused->window()); window != nullptr && !window->destroyed) {
                focus = window;
            }
        }
        const auto* wheel = static_cast<const QWheelEvent*>(event);
        const QPoint angle = wheel->angleDelta();
        const QPoint screen = wheel->globalPosition().toPoint();
        const WPARAM keys = wheelKeys(wheel->buttons(), wheel->modifiers());
        thePresenter().noteInput();
        if (angle.y() != 0) {
            wheelTurned(focus, false, angle.y(), keys, POINT{screen.x(), screen.y()});
        }
        // Qt counts a turn to the left as positive, Win32 one to the right.
        if (angle.x() != 0) {
            wheelTurned(focus, true, -angle.x(), keys, POINT{screen.x(), screen.y()});
        }
        return true;
    }
};

int clampedPage(UINT page) {
    return static_cast<int>(std::min<UINT>(page, static_cast<UINT>(std::numeric_limits<int>::max())));
}

}  // namespace

void installWheelFilter() {
    static bool installed = false;  // once per process, or every turn would count twice
    if (installed) {
        return;
    }
    installed = true;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new WheelFilter(application));
}

SIZE QtPresenter::scrollBarExtent() {
    static const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return SIZE{extent, extent};
}

QSize scrollBarsTake(HWND window) {
    if (window == nullptr || window->kind != WindowKind::TopLevel || (window->style & (WS_HSCROLL | WS_VSCROLL)) == 0) {
        return QSize(0, 0);
    }
    const SIZE extent = thePresenter().scrollBarExtent();
    return QSize((window->style & WS_VSCROLL) != 0 ? extent.cx : 0, (window->style & WS_HSCROLL) != 0 ? extent.cy : 0);
}

void QtPresenter::scrollBarsChanged(HWND window) {
    if (auto* frame = dynamic_cast<MainFrame*>(widgetOf(window)); frame != nullptr && frame->board != nullptr) {
        frame->board->showScrollBars();
    }
}

QRect BoardWidget::clientArea() const {
    const QSize take = scrollBarsTake(window_);
    return QRect(0, 0, std::max(0, width() - take.width()), std::max(0, height() - take.height()));
}

void BoardWidget::showScrollBars() {
    for (int bar : {SB_HORZ, SB_VERT}) {
        const bool shown = (window_->style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
        if (shown && scrollBars_[bar] == nullptr) {
            scrollBars_[bar] = new WindowScrollBar(window_, bar, this);
        }
        if (scrollBars_[bar] != nullptr) {
            scrollBars_[bar]->showRecord();
            scrollBars_[bar]->setVisible(shown);
        }
    }
    placeScrollBars();
    update(QRegion(rect()) - clientArea());  // the corner between two bars
}

void BoardWidget::placeScrollBars() {
    const QRect client = clientArea();
    if (WindowScrollBar* vertical = scrollBars_[SB_VERT]; vertical != nullptr && vertical->isVisibleTo(this)) {
        vertical->setGeometry(client.width(), 0, width() - client.width(), client.height());
    }
    if (WindowScrollBar* horizontal = scrollBars_[SB_HORZ]; horizontal != nullptr && horizontal->isVisibleTo(this)) {
        horizontal->setGeometry(0, client.height(), client.width(), height() - client.height());
    }
}

WindowScrollBar::WindowScrollBar(HWND window, int bar, QWidget* parent)
    : QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, parent), window_(window), bar_(bar) {
    setObjectName(bar == SB_HORZ ? QStringLiteral("horizontal-scroll-bar") : QStringLiteral("vertical-scroll-bar"));
    // The frame's bars never take the keys, and moves over them are no board's moves.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    // The value follows the program, not the drag: a dragged thumb only moves the slider.
    setTracking(false);
    setSingleStep(1);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { acted(action); });
    connect(this, &QAbstractSlider::sliderMoved, this, [this](int position) {
        if (!showing_) {
            send(SB_THUMBTRACK, position);
        }
    });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        send(SB_THUMBPOSITION, sliderPosition());
        send(SB_ENDSCROLL);
        showRecord();
    });
    // Only Qt's "Scroll here" sets a value itself: a jump of the thumb.
    connect(this, &QAbstractSlider::valueChanged, this, [this](int value) {
        if (!showing_ && takesInput(window_) && value != window_->scrollBars[bar_].position) {
            send(SB_THUMBPOSITION, value);
            send(SB_ENDSCROLL);
            showRecord();
        }
    });
}

void WindowScrollBar::showRecord() {
    if (!takesInput(window_)) {
        return;
    }
    const ScrollBarRecord& record = window_->scrollBars[bar_];
    const std::int64_t pageLines = std::max<std::int64_t>(std::int64_t{record.page} - 1, 0);
    const int last = static_cast<int>(std::max<std::int64_t>(record.minimum, record.maximum - pageLines));
    showing_ = true;
    setRange(record.minimum, last);
    setPageStep(clampedPage(record.page));
    if (!isSliderDown()) {
        setValue(record.position);
        setSliderPosition(record.position);
    }
    setEnabled(!record.disabled);
    showing_ = false;
}

QRect WindowScrollBar::thumbRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void WindowScrollBar::send(WORD code, int position) {
    if (takesInput(window_)) {
        thePresenter().noteInput();
        scrollBarUsed(window_, bar_, code, position);
    }
}

void WindowScrollBar::acted(int action) {
    if (showing_) {
        return;
    }
    WORD code = 0;
    switch (action) {
        case SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case SliderSingleStepSub: code = SB_LINEUP; break;
        case SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case SliderPageStepSub: code = SB_PAGEUP; break;
        case SliderToMinimum: code = SB_TOP; break;
        case SliderToMaximum: code = SB_BOTTOM; break;
        default: return;  // a drag: its moves and its release say it
    }
    send(code);
    actedSincePress_ = true;
    // Qt has moved the slider already; it stays where the program has it.
    setSliderPosition(value());
}

void WindowScrollBar::mousePressEvent(QMouseEvent* event) {
    actedSincePress_ = false;
    QScrollBar::mousePressEvent(event);
}

void WindowScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    // An arrow or the page area held: its release ends the scroll (the
    // thumb's release says so itself).
    const bool ends = actedSincePress_ && !isSliderDown();
    QScrollBar::mouseReleaseEvent(event);
    if (ends && event->buttons() == Qt::NoButton) {
        actedSincePress_ = false;
        send(SB_ENDSCROLL);
    }
}

void WindowScrollBar::wheelEvent(QWheelEvent* event) {
    event->accept();
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta != 0 && takesInput(window_)) {
        thePresenter().noteInput();
        scrollBarWheel(window_, bar_, delta);
    }
}

}  // namespace platform::qt
