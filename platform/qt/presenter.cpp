// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt presenter: waiting, time, the pointer, the flush of drawn pixels and
// the bookkeeping of which widget shows which window.

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/qt/presenter_internal.h"
#include "platform/qt/qt_presenter.h"

namespace platform::qt {

namespace {

QtPresenter* instance = nullptr;

// The dialog templates were laid out for a check box whose text starts a few
// pixels after the box; Qt's wider gap would clip the longer labels.
class DialogStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) {
            return 3;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A frame at about 60 Hz: often enough to look live, rare enough that a run
// at ~900 generations a second spends its time stepping, not painting.
constexpr int FLUSH_INTERVAL_MS = 16;

}  // namespace

QtPresenter& thePresenter() { return *instance; }

std::unique_ptr<Presenter> makePresenter(const ResourceModule* resources) {
    return std::make_unique<QtPresenter>(resources);
}

QtPresenter::QtPresenter(const ResourceModule* resources) : resources_(resources) {
    instance = this;
    QApplication::setStyle(new DialogStyle);
    wakeTimer_.setSingleShot(true);
    wakeTimer_.setTimerType(Qt::PreciseTimer);
    // Qt's timers count whole milliseconds, which would stretch every 1 ms
    // run tick by the part of a millisecond its handler took.
    preciseWake_ = PreciseWake::install();
    if (preciseWake_ == nullptr) {
        wakeFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    }
    if (wakeFd_ >= 0) {
        wakeNotifier_ = new QSocketNotifier(wakeFd_, QSocketNotifier::Read);
        QObject::connect(wakeNotifier_, &QSocketNotifier::activated, [this] {
            std::uint64_t expirations = 0;
            while (::read(wakeFd_, &expirations, sizeof expirations) < 0 && errno == EINTR) {
            }
        });
    }
    flushTimer_.setSingleShot(true);
    flushTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&flushTimer_, &QTimer::timeout, [this] { flushAll(); });
    showTimer_.setSingleShot(true);
    QObject::connect(&showTimer_, &QTimer::timeout, [this] { showAll(); });
    geometryTimer_.setSingleShot(true);
    QObject::connect(&geometryTimer_, &QTimer::timeout, [this] { sendGeometryReports(); });
    installKeyFilter();
    installWheelFilter();
    installInspectionHook();
    installSessionEndHooks();
}

QtPresenter::~QtPresenter() {
    emptyGraveyard();
    // Deleting a window deletes the windows it owns: hold them by guarded pointers.
    std::vector<QPointer<QWidget>> ours;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (windowOf(widget) != nullptr) {
            ours.emplace_back(widget);
        }
    }
    for (const QPointer<QWidget>& widget : ours) {
        delete widget.data();
    }
    delete wakeNotifier_;
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
    }
    instance = nullptr;
}

QWidget* QtPresenter::widgetOf(HWND window) const {
    return window == nullptr ? nullptr : static_cast<QWidget*>(window->presenterData);
}

HWND QtPresenter::windowOf(const QWidget* topLevel) const {
    if (const auto* frame = dynamic_cast<const MainFrame*>(topLevel)) {
        return frame->hwnd();
    }
    if (const auto* dialog = dynamic_cast<const DialogFrame*>(topLevel)) {
        return dialog->hwnd();
    }
    return nullptr;
}

std::int64_t QtPresenter::nowMicroseconds() {
    // The clock the timerfd counts on, so that deadlines mean the same to both.
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000 + time.tv_nsec / 1000;
}

void QtPresenter::wakeAt(std::int64_t deadlineUs) {
    if (preciseWake_ != nullptr) {
        preciseWake_->wakeAt(deadlineUs);
        return;
    }
    if (wakeFd_ < 0) {
        // A nested wait may have restarted the timer for itself.
        const std::int64_t left = (deadlineUs - nowMicroseconds() + 999) / 1000;
        wakeTimer_.start(static_cast<int>(left < 1 ? 1 : left));
        return;
    }
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(deadlineUs / 1'000'000);
    when.it_value.tv_nsec = static_cast<long>(deadlineUs % 1'000'000) * 1000;
    timerfd_settime(wakeFd_, TFD_TIMER_ABSTIME, &when, nullptr);
}

bool QtPresenter::waitForInput(std::int64_t timeoutUs) {
    if (waitDepth_ == 0) {
        // No event handler of ours is on the stack: destroyed widgets can go.
        emptyGraveyard();
    }
    ++waitDepth_;
    const std::uint64_t startSerial = inputSerial_;
    const std::int64_t deadline = nowMicroseconds() + (timeoutUs < 0 ? 0 : timeoutUs);
    if (timeoutUs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    while (timeoutUs != 0 && inputSerial_ == startSerial) {
        if (timeoutUs > 0) {
            if (nowMicroseconds() >= deadline) {
                break;
            }
            // Armed again each time round: a nested wait may have moved it.
            wakeAt(deadline);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    --waitDepth_;
    return true;  // the user can always bring something
}

void QtPresenter::pollInput() {
    if (waitDepth_ == 0) {
        emptyGraveyard();
    }
    ++waitDepth_;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --waitDepth_;
}

POINT QtPresenter::cursorPosition() {
    const QPoint position = QCursor::pos();
    return POINT{position.x(), position.y()};
}

RECT QtPresenter::workArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return RECT{};
    }
    const QRect area = screen->availableGeometry();
    return RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

bool QtPresenter::setCursorPosition(POINT point) {
    // Wayland gives the pointer to the user alone: Qt only warns there.
    static const bool refused = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (refused) {
        return false;
    }
    QCursor::setPos(point.x, point.y);
    return true;
}

void QtPresenter::surfaceDrawn(HWND window, const DrawnArea& area) {
    if (auto* dialog = dynamic_cast<DialogFrame*>(widgetOf(window))) {
        const RECT& box = area.bounds;
        dialog->showSurface(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)));
        return;
    }
    auto* frame = dynamic_cast<MainFrame*>(widgetOf(window));
    if (frame == nullptr || frame->board == nullptr) {
        return;
    }
    frame->board->markDrawn(area);
    scheduleFlush();
}

void QtPresenter::drawingDeferred(HWND /*window*/) { scheduleFlush(); }

void QtPresenter::scheduleFlush() {
    if (!flushTimer_.isActive()) {
        flushTimer_.start(FLUSH_INTERVAL_MS);
    }
}

void QtPresenter::flushAll() {
    // A frame of a running board is this drawing, the labels and the repaint,
    // with a wait on the display: in one pass they would keep a 1 ms tick
    // waiting past its beat. The tick may come between the two halves; what
    // it holds back waits for the next frame, and the board shows the
    // moment of this drawing whole.
    std::erase_if(frames_, [](const QPointer<MainFrame>& frame) { return frame.isNull(); });
    for (const QPointer<MainFrame>& guarded : frames_) {
        if (const MainFrame* frame = guarded.data(); frame != nullptr && frame->board != nullptr) {
            drawDeferred(frame->hwnd());
        }
    }
    showTimer_.start(0);
}

void QtPresenter::showAll() {
    const auto pending = std::move(controlsPending_);
    controlsPending_.clear();
    for (const auto& [dialog, controlId] : pending) {
        if (widgetOf(dialog) != nullptr && !dialog->destroyed) {
            applyControl(dialog, controlId);
        }
    }
    for (const QPointer<MainFrame>& guarded : frames_) {
        if (const MainFrame* frame = guarded.data(); frame != nullptr && frame->board != nullptr) {
            frame->board->flush();
        }
    }
}

void QtPresenter::controlChanged(HWND dialog, int controlId) {
    auto* frame = dynamic_cast<DialogFrame*>(widgetOf(dialog));
    if (frame == nullptr) {
        return;
    }
    auto found = frame->controls.find(controlId);
    if (found != frame->controls.end() && dynamic_cast<QLabel*>(found->second) != nullptr) {
        // The Statistics fields change with every generation: show the last
        // text once a frame instead of relaying out a label a thousand times a second.
        controlsPending_.insert({dialog, controlId});
        scheduleFlush();
        return;
    }
    applyControl(dialog, controlId);
}

void QtPresenter::menuChanged(HMENU menu) { syncMenu(menu); }

void QtPresenter::syncMenu(HMENU menu) {
    auto found = menus_.find(menu);
    if (found == menus_.end()) {
        return;
    }
    for (const MenuItemRecord& item : menu->items) {
        auto [first, last] = found->second.items.equal_range(item.id);
        for (auto it = first; it != last; ++it) {
            // Only checked items are checkable, so unchecked ones show no empty box.
            it->second->setCheckable(item.checked);
            it->second->setChecked(item.checked);
            it->second->setEnabled(!item.grayed);
        }
    }
}

void QtPresenter::forgetWidget(QWidget* widget) {
    for (auto it = menus_.begin(); it != menus_.end();) {
        if (it->second.owner == nullptr || it->second.owner == widget) {
            it = menus_.erase(it);
        } else {
            ++it;
        }
    }
}

void QtPresenter::bury(QWidget* widget) {
    widget->hide();
    graveyard_.emplace_back(widget);
}

void QtPresenter::emptyGraveyard() {
    auto dead = std::move(graveyard_);
    graveyard_.clear();
    for (const QPointer<QWidget>& widget : dead) {
        delete widget.data();
    }
}

void QtPresenter::windowDestroyed(HWND window) {
    QWidget* widget = widgetOf(window);
    if (widget == nullptr) {
        return;
    }
    QWidget* owner = widget->parentWidget();
    forgetWidget(widget);
    geometryPending_.erase(window);
    placedAt_.erase(window);
    window->presenterData = nullptr;
    bury(widget);
    if (owner != nullptr && owner->isVisible()) {
        // Without a window manager nobody hands the focus back.
        owner->window()->activateWindow();
    }
}

void QtPresenter::modalLoopStarted(HWND dialog) {
    QWidget* widget = widgetOf(dialog);
    if (widget == nullptr) {
        return;
    }
    // Modal since it was built: hiding it to set modality now would race the
    // window manager's map of the first show.
    if (!widget->isVisible()) {
        widget->show();
    }
    widget->raise();
    widget->activateWindow();
}

void QtPresenter::modalLoopEnded(HWND dialog) {
    QWidget* widget = widgetOf(dialog);
    if (widget == nullptr) {
        return;
    }
    // The owner takes the keyboard before the dialog goes: hidden first, the
    // keyboard would be nobody's until then, and a key typed right after
    // the one that closed the dialog would be lost.
    if (QWidget* owner = widget->parentWidget(); owner != nullptr && owner->isVisible()) {
        owner->window()->activateWindow();
    }
    widget->hide();
}

}  // namespace platform::qt
