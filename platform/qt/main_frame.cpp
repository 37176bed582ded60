// The main window: its frame, its menu bar (with the Help popup in a corner
// bar of its own) and the board as its central widget.

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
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

// Qt walks the popups of one bar with Left and Right and wraps round within
// it, so the Help popup in the corner bar would never be reached from
// Options, nor left again. Where the next popup in the order seen on screen
// lies in the other bar, open it there.
class MenuCrossing final : public QObject {
public:
    explicit MenuCrossing(MainFrame* frame) : QObject(frame), frame_(frame) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool right = key->key() == Qt::Key_Right;
        if ((!right && key->key() != Qt::Key_Left) || key->modifiers() != Qt::NoModifier) {
            return false;
        }
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu == nullptr || (right && menu->activeAction() != nullptr && menu->activeAction()->menu() != nullptr)) {
            return false;  // Right opens a submenu
        }
        std::vector<std::pair<QMenuBar*, QAction*>> order;
        for (QMenuBar* bar : {qobject_cast<QMenuBar*>(frame_->menuWidget()), frame_->helpBar}) {
            if (bar == nullptr) {
                continue;
            }
            for (QAction* action : bar->actions()) {
                if (action->menu() != nullptr && action->isVisible()) {
                    order.emplace_back(bar, action);
                }
            }
        }
        const auto here = std::find_if(order.begin(), order.end(), [menu](const auto& entry) { return entry.second->menu() == menu; });
        if (here == order.end()) {
            return false;
        }
        const std::size_t index = static_cast<std::size_t>(here - order.begin());
        const auto& [bar, action] = order[(index + (right ? 1 : order.size() - 1)) % order.size()];
        if (bar == here->first) {
            return false;  // within one bar Qt's own walk is right
        }
        menu->hide();
        bar->setActiveAction(action);
        if (QMenu* opened = action->menu(); opened != nullptr) {
            // As a popup opened from the keyboard: its first item lit.
            for (QAction* item : opened->actions()) {
                if (!item->isSeparator() && item->isEnabled()) {
                    opened->setActiveAction(item);
                    break;
                }
            }
        }
        return true;
    }

private:
    MainFrame* frame_;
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
    QMenuBar* bar = frame->menuBar();
    bar->setNativeMenuBar(false);
    MenuActions actions;
    actions.owner = frame;
    HWND window = frame->hwnd();
    for (const MenuPopupTemplate& popup : menu->source->popups) {
        QString title = QString::fromUtf8(popup.text);
        const bool help = (popup.flags & MF_HELP) != 0 || title.startsWith(u'\b');
        if (title.startsWith(u'\b')) {
            title.remove(0, 1);
        }
        QMenuBar* target = bar;
        if (help) {
            // Qt's bar has no right-aligned item: the Help popup gets a bar of
            // its own in the corner.
            if (frame->helpBar == nullptr) {
                frame->helpBar = new QMenuBar(bar);
                frame->helpBar->setNativeMenuBar(false);
                bar->setCornerWidget(frame->helpBar, Qt::TopRightCorner);
            }
            target = frame->helpBar;
        }
        QMenu* popupMenu = target->addMenu(title);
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
        for (const MenuItemTemplate& item : popup.items) {
            if ((item.flags & MF_SEPARATOR) != 0 || item.text == nullptr) {
                popupMenu->addSeparator();
                continue;
            }
            // The text after the tab shows as the key hint; no Qt shortcut is
            // bound, because the program's accelerator table handles the keys.
            QAction* action = popupMenu->addAction(QString::fromUtf8(item.text));
            action->setData(static_cast<uint>(item.id));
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
    if (frame->helpBar != nullptr) {
        auto* crossing = new MenuCrossing(frame);
        for (QMenu* popup : actions.popups) {
            popup->installEventFilter(crossing);
        }
    }
    menus_[menu] = std::move(actions);
    syncMenu(menu);
}

}  // namespace platform::qt
