// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Showing our windows and placing them: where the core puts them, where the
// window manager really did, the main window's size limits, and the user's
// moves and resizes reported back to the core once they settle.

#include <QApplication>
#include <QLayout>
#include <QWindow>

#include <algorithm>

#include "platform/qt/presenter_internal.h"

namespace platform::qt {

namespace {

// The corner the core gives a top-level window is its frame's corner. Before
// the map the window manager's frame is not known, so once Qt has made the
// native window a move() alone would put the client's corner there (static
// gravity); the frame position goes to the native window as well.
void moveFrameTo(QWidget* widget, const QPoint& corner) {
    widget->move(corner);
    if (QWindow* handle = widget->windowHandle(); handle != nullptr && !widget->isVisible()) {
        handle->setFramePosition(corner);
    }
}

// The client area where the core has it, the window manager's frame above and
// left of it, whatever its size: a frame the core only assumes never moves
// the window. `client` is the widget the core's client area stands for.
void moveClientTo(QWidget* widget, const QWidget* client, const QPoint& origin) {
    const QPoint inside = client == widget ? QPoint(0, 0) : client->mapTo(widget, QPoint(0, 0));
    widget->setGeometry(QRect(origin - inside, widget->size()));
}

}  // namespace

void QtPresenter::windowCreated(HWND window) {
    if (window->kind == WindowKind::TopLevel) {
        buildMainWindow(window);
        if (window->visible) {
            windowShown(window);  // WS_VISIBLE: ShowWindow will see no change to report
        }
    } else {
        buildDialog(window);
    }
}

void QtPresenter::windowShown(HWND window) {
    QWidget* widget = widgetOf(window);
    if (widget == nullptr) {
        return;
    }
    if (!window->visible) {
        widget->hide();
        return;
    }
    if (window->minimized) {
        widget->showMinimized();
        return;
    }
    if (auto* dialog = dynamic_cast<DialogFrame*>(widget)) {
        auto* owner = dynamic_cast<MainFrame*>(widgetOf(window->owner));
        if (owner != nullptr && !owner->framed()) {
            // Placed from an owner's client origin that is only assumed yet:
            // shown once the owner's real one is known (mainWindowFramed).
            dialog->heldBack = true;
            return;
        }
    }
    if (auto* frame = dynamic_cast<MainFrame*>(widget); frame != nullptr && !frame->limitsAsked) {
        frame->limitsAsked = true;
        setSizeLimits(frame, window);
    }
    if (widget->isMinimized()) {
        widget->showNormal();
    } else {
        widget->show();
    }
    reportGeometry(window);  // where the window manager (or nobody) really put it
    if (window->kind != WindowKind::ModelessDialog) {
        // Without a window manager nobody else gives the new window the focus.
        widget->raise();
        widget->activateWindow();
    }
}

void QtPresenter::windowCaptionChanged(HWND window) {
    if (QWidget* widget = widgetOf(window)) {
        // Qt reads "[*]" in a title as the place of the modified mark and
        // shows a doubled one as itself; a file name is shown as it is.
        QString caption = QString::fromUtf8(window->caption);
        caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
        widget->setWindowTitle(caption);
    }
}

void QtPresenter::windowGeometryChanged(HWND window) { placeWindow(window); }

void QtPresenter::placeWindow(HWND window) {
    QWidget* widget = widgetOf(window);
    if (widget == nullptr) {
        return;
    }
    const QPoint position(window->windowRect.left, window->windowRect.top);
    auto placed = placedAt_.find(window);
    if (auto* frame = dynamic_cast<MainFrame*>(widget)) {
        placeMainWindow(frame, window);
    } else {
        widget->setFixedSize(window->clientRect.right - window->clientRect.left,
                             window->clientRect.bottom - window->clientRect.top);
        auto* dialog = dynamic_cast<DialogFrame*>(widget);
        if (placed == placedAt_.end() && dialog != nullptr && window->owner != nullptr) {
            dialog->fromOwnerClient = QPoint(window->clientOrigin.left - window->owner->clientOrigin.left,
                                             window->clientOrigin.top - window->owner->clientOrigin.top);
        }
    }
    // Our frame is the window manager's, not the one the core assumes: move
    // only when the core really moved the window, and then by its client area,
    // or the window would creep by the difference of the two frames.
    if (!reporting_ && (placed == placedAt_.end() || placed->second != position)) {
        const QPoint origin(window->clientOrigin.left, window->clientOrigin.top);
        if (auto* frame = dynamic_cast<MainFrame*>(widget)) {
            if (placed == placedAt_.end()) {
                moveFrameTo(widget, position);  // the creation's corner is the frame's
            } else {
                moveClientTo(widget, frame->board, origin);
            }
        } else {
            moveClientTo(widget, widget, origin);
        }
        placedAt_[window] = position;
    }
}

void QtPresenter::mainWindowFramed(MainFrame* frame) {
    const QPoint origin = frame->board->mapToGlobal(QPoint(0, 0));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<DialogFrame*>(widget);
        if (dialog == nullptr || !dialog->heldBack || dialog->hwnd()->owner != frame->hwnd()) {
            continue;
        }
        dialog->heldBack = false;
        HWND window = dialog->hwnd();
        if (!takesInput(window) || !window->visible) {
            continue;
        }
        // Where the template puts it from the real client origin, as a later
        // opening (the owner's origin known by then) places it too.
        moveClientTo(dialog, dialog, origin + dialog->fromOwnerClient);
        windowShown(window);
    }
}

void QtPresenter::setSizeLimits(MainFrame* frame, HWND window) {
    MINMAXINFO limits{};
    limits.ptMaxTrackSize = POINT{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    limits.ptMaxSize = limits.ptMaxTrackSize;
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The limits are for the frame the core assumes; the client area they
    // leave, plus our menu bar, bounds the top-level window.
    const auto client = [window](POINT outer) {
        return QSize(std::max(0, static_cast<int>(outer.x) - 2 * FRAME_SIDE),
                     std::max(0, static_cast<int>(outer.y) - frameTop(window) - FRAME_BOTTOM));
    };
    frame->minClient = client(limits.ptMinTrackSize);
    frame->maxClient = limits.ptMaxTrackSize.x >= QWIDGETSIZE_MAX || limits.ptMaxTrackSize.y >= QWIDGETSIZE_MAX
                           ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
                           : client(limits.ptMaxTrackSize);
    applySizeLimits(frame);
}

void QtPresenter::placeMainWindow(MainFrame* frame, HWND window) {
    if (frame->limitsAsked) {
        // As each move or resize asks WM_GETMINMAXINFO again: the limits may have changed.
        setSizeLimits(frame, window);
    }
    // The board widget holds the client area and the window's shown scroll bars.
    const QSize client = QSize(window->clientRect.right - window->clientRect.left,
                               window->clientRect.bottom - window->clientRect.top) +
                         scrollBarsTake(window);
    if (frame->isMaximized()) {
        // The program's size limit wins over the window manager's maximize.
        frame->setWindowState(frame->windowState() & ~Qt::WindowMaximized);
    }
    const int menuHeight = frame->menuWidget() != nullptr ? frame->menuWidget()->sizeHint().height() : 0;
    frame->resize(client.width(), client.height() + menuHeight);
    if (frame->layout() != nullptr) {
        frame->layout()->activate();
    }
    // The bar's real height can differ from its hint; correct by what the board got.
    const QSize got = frame->board->size();
    if (got != client && got.height() > 0) {
        frame->resize(frame->width() + client.width() - got.width(), frame->height() + client.height() - got.height());
    }
    applySizeLimits(frame);
}

void QtPresenter::applySizeLimits(MainFrame* frame) {
    if (!frame->limitsAsked || frame->board->height() <= 0) {
        return;  // not asked yet, or no board to tell the bar's height by
    }
    const int barHeight = std::max(0, frame->height() - frame->board->height());
    const auto outer = [barHeight](QSize client) {
        return client.height() >= QWIDGETSIZE_MAX ? client : QSize(client.width(), client.height() + barHeight);
    };
    if (frame->minimumSize() != outer(frame->minClient)) {
        frame->setMinimumSize(outer(frame->minClient));
    }
    if (frame->maximumSize() != outer(frame->maxClient)) {
        frame->setMaximumSize(outer(frame->maxClient));
    }
}

void QtPresenter::reportGeometry(HWND window) {
    if (!takesInput(window) || !window->visible) {
        return;
    }
    geometryPending_.insert(window);
    if (!geometryTimer_.isActive()) {
        geometryTimer_.start(0);
    }
}

void QtPresenter::sendGeometryReports() {
    const auto pending = std::move(geometryPending_);
    geometryPending_.clear();
    for (HWND window : pending) {
        QWidget* widget = widgetOf(window);
        if (widget == nullptr || window->destroyed) {
            continue;
        }
        const bool minimized = widget->isMinimized();
        QWidget* client = widget;
        QSize bars(0, 0);  // inside the board widget, outside the client area
        if (auto* frame = dynamic_cast<MainFrame*>(widget)) {
            client = frame->board;
            bars = scrollBarsTake(window);
        }
        const QPoint origin = client->mapToGlobal(QPoint(0, 0));
        const int width = minimized ? window->clientRect.right - window->clientRect.left
                                    : std::max(0, client->width() - bars.width());
        const int height = minimized ? window->clientRect.bottom - window->clientRect.top
                                     : std::max(0, client->height() - bars.height());
        const bool same = width == window->clientRect.right - window->clientRect.left &&
                          height == window->clientRect.bottom - window->clientRect.top &&
                          origin.x() == window->clientOrigin.left && origin.y() == window->clientOrigin.top &&
                          minimized == window->minimized;
        if (same) {
            continue;
        }
        // The outer rectangle is the frame the program's size limits were made
        // for, around the real client area; the window manager's frame is its own.
        const RECT windowRect{origin.x() - FRAME_SIDE, origin.y() - frameTop(window),
                              origin.x() + width + bars.width() + FRAME_SIDE,
                              origin.y() + height + bars.height() + FRAME_BOTTOM};
        const RECT clientOrigin{origin.x(), origin.y(), origin.x(), origin.y()};
        noteInput();
        // Where the user put the window is where it stays, whatever the core
        // makes of our frame: no move while it answers the report.
        reporting_ = true;
        windowResizedByUser(window, windowRect, clientOrigin, width, height, minimized);
        reporting_ = false;
        placedAt_[window] = QPoint(window->windowRect.left, window->windowRect.top);
    }
}

}  // namespace platform::qt
