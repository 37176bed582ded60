// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The inspection hook for the real-window tests.
//
// When the environment variable LIFE_INSPECT_FILE names a file, SIGUSR1 makes
// the program write a JSON snapshot of its widgets to that file (written to
// "<file>.tmp" first and renamed, so a reader never sees half of it). The
// signal handler only writes a byte to a pipe; the snapshot is taken on the
// event loop, from the Qt widgets themselves (what is on screen), not from
// the layer's records. Screen coordinates throughout; rectangles are objects
// {"x", "y", "width", "height"}.
//
// {
//   "windows": [                       every top-level widget except menus
//     { "title": "...", "class": "MainFrame" | "DialogFrame" | "QMessageBox" | "QFileDialog" | ...,
//       "kind": "main" | "modal" | "modeless" | "other",
//       "visible": bool, "active": bool, "minimized": bool, "maximized": bool, "modal": bool,
//       "devicePixelRatio": number (device pixels per logical pixel),
//       "frame": rect,                 with the window manager's frame
//       "client": rect,                the board for the main window, else the window's inside
//       "board": {"paints", "paintedPixels"}  the main window's board: paints and the pixels they covered
//       "scrollBars": [                a top-level window's shown scroll bars (none: [])
//         { "bar": "horizontal" | "vertical", "geometry": rect, "enabled": bool, "minimum", "maximum",
//           "pageStep", "value", "sliderPosition": numbers as Qt's scroll bar holds them,
//           "thumb": rect } ],
//       "controls": [                  our windows: "board" and every "control-<id>";
//                                      Qt's dialogs: their buttons, labels, line edits, combo boxes
//         { "objectName": "control-290", "class": "QLabel", "text": "...", "checked": bool,
//           "checkable": bool, "default": bool (push buttons), "visible": bool, "enabled": bool,
//           "focus": bool, "geometry": rect } ] } ],
//   "menus": [                         the main window's popups, left to right, Help last
//     { "title": "&File", "open": bool, "bar": rect (its place in the bar),
//       "items": [ { "id": 101, "text": "&Open...", "hint": "F2", "checked": bool }
//                  or { "separator": true } ] } ],
//   "activeWindow": "title" or null, "focus": "objectName" or class of the focus widget, or null,
//   "openMenu": "title" of the open popup or null
// }

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QFile>
#include <QSaveFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/qt/presenter_internal.h"

namespace platform::qt {

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    // The interrupted code may be about to read errno, which a failed write would change.
    const int savedErrno = errno;
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already has a snapshot coming.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

QJsonObject rectJson(const QRect& rect) {
    return QJsonObject{{"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

QRect globalRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

QString className(const QObject* object) {
    if (dynamic_cast<const MainFrame*>(object) != nullptr) return QStringLiteral("MainFrame");
    if (dynamic_cast<const DialogFrame*>(object) != nullptr) return QStringLiteral("DialogFrame");
    if (dynamic_cast<const BoardWidget*>(object) != nullptr) return QStringLiteral("BoardWidget");
    return QString::fromLatin1(object->metaObject()->className());
}

QJsonObject controlJson(const QWidget* widget) {
    QJsonObject control{{"objectName", widget->objectName()},
                        {"class", className(widget)},
                        {"visible", widget->isVisible()},
                        {"enabled", widget->isEnabled()},
                        {"focus", widget->hasFocus()},
                        {"geometry", rectJson(globalRect(widget))}};
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
        control["checked"] = button->isChecked();
        control["checkable"] = button->isCheckable();
        if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
            control["default"] = push->isDefault();
        }
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        text = edit->text();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        text = combo->currentText();
    } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        text = box->title();
    }
    control["text"] = text;
    return control;
}

bool isOurs(const QWidget* widget) {
    return dynamic_cast<const MainFrame*>(widget) != nullptr || dynamic_cast<const DialogFrame*>(widget) != nullptr;
}

QJsonArray controlsJson(const QWidget* window) {
    QJsonArray controls;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (child->window() != window) {
            continue;  // an owned window of its own
        }
        if (isOurs(window)) {
            if (child->objectName() == "board" || child->objectName().startsWith("control-")) {
                controls.append(controlJson(child));
            }
        } else if (qobject_cast<const QAbstractButton*>(child) != nullptr || qobject_cast<const QLineEdit*>(child) ||
                   qobject_cast<const QComboBox*>(child) ||
                   (qobject_cast<const QLabel*>(child) != nullptr && !static_cast<const QLabel*>(child)->text().isEmpty())) {
            if (child->isVisible()) {
                controls.append(controlJson(child));
            }
        }
    }
    return controls;
}

QString kindOf(const QWidget* window) {
    if (dynamic_cast<const MainFrame*>(window) != nullptr) return QStringLiteral("main");
    if (const auto* dialog = dynamic_cast<const DialogFrame*>(window)) {
        return dialog->hwnd()->kind == WindowKind::ModalDialog ? QStringLiteral("modal") : QStringLiteral("modeless");
    }
    return QStringLiteral("other");
}

QJsonObject windowJson(const QWidget* window) {
    QRect client = window->geometry();
    QJsonArray scrollBars;
    QJsonObject board;
    if (const auto* frame = dynamic_cast<const MainFrame*>(window); frame != nullptr && frame->board != nullptr) {
        client = QRect(frame->board->mapToGlobal(QPoint(0, 0)), frame->board->clientArea().size());
        board = QJsonObject{{"paints", static_cast<double>(frame->board->paints())},
                            {"paintedPixels", static_cast<double>(frame->board->paintedPixels())}};
        for (int bar : {SB_HORZ, SB_VERT}) {
            if (const WindowScrollBar* shown = frame->board->scrollBar(bar); shown != nullptr && shown->isVisible()) {
                scrollBars.append(QJsonObject{{"bar", bar == SB_HORZ ? QStringLiteral("horizontal") : QStringLiteral("vertical")},
                                              {"geometry", rectJson(globalRect(shown))},
                                              {"enabled", shown->isEnabled()},
                                              {"minimum", shown->minimum()},
                                              {"maximum", shown->maximum()},
                                              {"pageStep", shown->pageStep()},
                                              {"value", shown->value()},
                                              {"sliderPosition", shown->sliderPosition()},
                                              {"thumb", rectJson(QRect(shown->mapToGlobal(shown->thumbRect().topLeft()),
                                                                       shown->thumbRect().size()))}});
            }
        }
    }
    return QJsonObject{{"title", window->windowTitle()},
                       {"scrollBars", scrollBars},
                       {"board", board},
                       {"class", className(window)},
                       {"kind", kindOf(window)},
                       {"visible", window->isVisible()},
                       {"active", window->isActiveWindow()},
                       {"minimized", window->isMinimized()},
                       {"maximized", window->isMaximized()},
                       {"devicePixelRatio", window->devicePixelRatioF()},
                       {"modal", window->isModal()},
                       {"frame", rectJson(window->frameGeometry())},
                       {"client", rectJson(client)},
                       {"controls", controlsJson(window)}};
}

QJsonObject menuJson(QMenuBar* bar, QAction* popupAction) {
    QMenu* menu = popupAction->menu();
    QJsonArray items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            items.append(QJsonObject{{"separator", true}});
            continue;
        }
        const QString text = action->text();
        const qsizetype tab = text.indexOf(u'\t');
        items.append(QJsonObject{{"id", static_cast<int>(action->data().toUInt())},
                                 {"text", tab < 0 ? text : text.left(tab)},
                                 {"hint", tab < 0 ? QString() : text.mid(tab + 1)},
                                 {"checked", action->isCheckable() && action->isChecked()},
                                 {"radio", action->actionGroup() != nullptr},
                                 {"enabled", action->isEnabled()}});
    }
    const QRect inBar = bar->actionGeometry(popupAction);
    return QJsonObject{{"title", menu->title()},
                       {"open", menu->isVisible()},
                       {"bar", rectJson(QRect(bar->mapToGlobal(inBar.topLeft()), inBar.size()))},
                       {"items", items}};
}

QJsonArray menusJson() {
    QJsonArray menus;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* frame = dynamic_cast<MainFrame*>(widget);
        if (frame == nullptr || frame->hwnd()->destroyed || frame->menuWidget() == nullptr) {
            continue;
        }
        auto* bar = qobject_cast<QMenuBar*>(frame->menuWidget());
        if (bar == nullptr) {
            continue;
        }
        for (QAction* action : bar->actions()) {
            if (action->menu() != nullptr) {
                menus.append(menuJson(bar, action));
            }
        }
    }
    return menus;
}

void writeSnapshot(const QString& path) {
    // Whole or not at all: a reader never sees half a snapshot.
    QSaveFile file(path);
    const QByteArray snapshot = inspectionSnapshot();
    if (!file.open(QIODevice::WriteOnly) || file.write(snapshot) != snapshot.size() || !file.commit()) {
        std::fprintf(stderr, "life: cannot write the inspection snapshot %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
    }
}

}  // namespace

QByteArray inspectionSnapshot() {
    QJsonArray windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(widget) != nullptr) {
            continue;
        }
        if (HWND window = thePresenter().windowOf(widget)) {
            if (window->destroyed) {
                continue;  // hidden, waiting to be deleted
            }
        } else if (!widget->isVisible()) {
            continue;  // Qt's own helpers that are not shown
        }
        windows.append(windowJson(widget));
    }
    QJsonObject snapshot{{"windows", windows}, {"menus", menusJson()}};
    QWidget* active = QApplication::activeWindow();
    snapshot["activeWindow"] = active != nullptr ? QJsonValue(active->windowTitle()) : QJsonValue();
    QWidget* focus = QApplication::focusWidget();
    snapshot["focus"] = focus != nullptr ? QJsonValue(focus->objectName().isEmpty() ? className(focus)
                                                                                    : focus->objectName())
                                         : QJsonValue();
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    snapshot["openMenu"] = popup != nullptr ? QJsonValue(popup->title()) : QJsonValue();
    return QJsonDocument(snapshot).toJson(QJsonDocument::Indented);
}

void installInspectionHook() {
    const QByteArray path = qgetenv("LIFE_INSPECT_FILE");
    if (path.isEmpty() || signalPipe[0] != -1 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    const QString target = QFile::decodeName(path);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [target] {
        char bytes[64];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        writeSnapshot(target);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace platform::qt
