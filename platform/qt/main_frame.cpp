// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its frame, its menu bar (the Help popup at its right end)
// and the board as its central widget.

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "platform/qt/presenter_internal.h"

namespace platform::qt {

namespace {

QImage imageOf(const Surface& surface) {
    QImage image(surface.width, surface.height, QImage::Format_RGB32);
    for (int y = 0; y < surface.height; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < surface.width; ++x) {
            line[x] = 0xFF000000u | surface.pixels[static_cast<std::size_t>(y * surface.width + x)];
        }
    }
    return image;
}

// Qt's own bar puts every popup after a separator at its right end when the
// style says the bar draws separators (as the Motif style did). Ours draws
// nothing for it: the separator only marks where the right-aligned part
// starts, so the Help popup stays in the one bar, where the toolkit's
// keyboard walk and assistive tools find it with the others.
class HelpAtRightStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DrawMenuBarSeparator && qobject_cast<const QMenuBar*>(widget) != nullptr) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Where the window is narrower than the titles (only for a moment: the
// program's width limit leaves room for them all), Qt's bar would wrap the
// right-aligned part onto a second row and take height from the board, which
// the size limits have already counted. It keeps one row; Qt's extension
// button still reaches the titles that do not fit.
class OneRowMenuBar final : public QMenuBar {
public:
    using QMenuBar::QMenuBar;
    int heightForWidth(int) const override {
        int row = 0;
        for (QAction* action : actions()) {
            row = std::max(row, actionGeometry(action).height());
        }
        const int edges = style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this) +
                          style()->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, this);
        return row + 2 * edges;
    }
    QSize sizeHint() const override { return QSize(QMenuBar::sizeHint().width(), heightForWidth(width())); }
};

}  // namespace

MainFrame::MainFrame(HWND window) : window_(window) {}

void MainFrame::closeEvent(QCloseEvent* event) {
    // The program decides: its WM_CLOSE may ask to save first, or destroy the window.
    event->ignore();
    if (takesInput(window_)) {
        thePresenter().noteInput();
        closeRequested(window_);
    }
}

void MainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    thePresenter().reportGeometry(window_);
}

void MainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    thePresenter().reportGeometry(window_);
}

void MainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!framed_ && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
    }
}

// The first expose comes once the window manager (if any) has framed and
// placed the window: only then is the client origin on the screen known.
bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (!framed_ && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        framed_ = true;
        windowHandle()->removeEventFilter(this);
        thePresenter().mainWindowFramed(this);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        thePresenter().reportGeometry(window_);
    }
}

void QtPresenter::buildMainWindow(HWND window) {
    auto* frame = new MainFrame(window);
    frames_.emplace_back(frame);
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    frame->setWindowTitle(QString::fromUtf8(window->caption));
    if (window->icon != nullptr && window->icon->image.width > 0) {
        frame->setWindowIcon(QIcon(QPixmap::fromImage(imageOf(window->icon->image))));
    }
    if (window->menu != nullptr) {
        buildMenuBar(frame, window->menu);
    }
    frame->board = new BoardWidget(window);
    frame->setCentralWidget(frame->board);
    window->presenterData = frame;
    accessibleTextChanged(window);
    if ((window->style & (WS_HSCROLL | WS_VSCROLL)) != 0) {
        frame->board->showScrollBars();  // made with its bars
    }
    placeWindow(window);
    frame->board->setFocus();
}

void QtPresenter::giveBoardFocus(QWidget* mainFrame) {
    auto* frame = dynamic_cast<MainFrame*>(mainFrame);
    if (frame == nullptr || frame->board == nullptr || QApplication::activePopupWidget() != nullptr) {
        return;  // a popup opened meanwhile (Left and Right walk across the bars) keeps the keys
    }
    // The bar leaves its keyboard mode when it loses the focus.
    frame->board->setFocus(Qt::OtherFocusReason);
}

void QtPresenter::buildMenuBar(MainFrame* frame, HMENU menu) {
    auto* bar = new OneRowMenuBar(frame);
    bar->setNativeMenuBar(false);
    frame->setMenuBar(bar);
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    MenuActions actions;
    actions.owner = frame;
    HWND window = frame->hwnd();
    bool rightAligned = false;  // the separator before the first Help popup is in
    for (const MenuPopupTemplate& popup : menu->source->popups) {
        QString title = QString::fromUtf8(popup.text);
        const bool help = (popup.flags & MF_HELP) != 0 || title.startsWith(u'\b');
        if (title.startsWith(u'\b')) {
            title.remove(0, 1);
        }
        if (help && !rightAligned) {
            auto* style = new HelpAtRightStyle(QApplication::style()->name());
            style->setParent(bar);
            bar->setStyle(style);
            bar->addSeparator();
            rightAligned = true;
        }
        QMenu* popupMenu = bar->addMenu(title);
        // What assistive tools name the open popup by (Qt takes its window title).
        popupMenu->setWindowTitle(QString(title).remove(u'&'));
        actions.popups.push_back(popupMenu);
        // Esc from a popup leaves Qt's bar in keyboard mode holding the focus,
        // where it would swallow the program's keys with nothing on screen to
        // say so: once no popup is open any more, the keys are the board's.
        QObject::connect(popupMenu, &QMenu::aboutToHide, frame, [this, frame] {
            QTimer::singleShot(0, frame, [this, frame] {
                if (qobject_cast<QMenuBar*>(QApplication::focusWidget()) != nullptr) {
                    giveBoardFocus(frame);
                }
            });
        });
        // Radio-checked items of one popup share a group, so that Qt draws
        // their check as a bullet; the group leaves all choosing to the core.
        QActionGroup* radioGroup = nullptr;
        for (const MenuItemTemplate& item : popup.items) {
            if ((item.flags & MF_SEPARATOR) != 0 || item.text == nullptr) {
                popupMenu->addSeparator();
                continue;
            }
            // The text after the tab shows as the key hint; no Qt shortcut is
            // bound, because the program's accelerator table handles the keys.
            QAction* action = popupMenu->addAction(QString::fromUtf8(item.text));
            action->setData(static_cast<uint>(item.id));
            if ((item.flags & MFT_RADIOCHECK) != 0) {
                if (radioGroup == nullptr) {
                    radioGroup = new QActionGroup(popupMenu);
                    radioGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                }
                radioGroup->addAction(action);
            }
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, frame, [this, window, menu, id] {
                if (!takesInput(window)) {
                    return;
                }
                noteInput();
                menuItemChosen(window, id);
                syncMenu(menu);  // Qt toggled the action itself; the core's state wins
            });
            actions.items.emplace(item.id, action);
        }
    }
    menus_[menu] = std::move(actions);
    syncMenu(menu);
}

}  // namespace platform::qt
