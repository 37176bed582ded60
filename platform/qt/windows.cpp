// The widgets of our windows: the main window with its menu bar over the
// board, and the dialogs with their controls at the template's positions.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if LIFE_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include "platform/core.h"
#include "platform/qt/presenter_internal.h"

namespace platform::qt {

namespace {

QRect toQRect(const RECT& rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }

// Static texts show '&' as the mnemonic mark; a label with no buddy would show it.
QString withoutMnemonics(const std::string& text) {
    QString result;
    const QString source = QString::fromUtf8(text);
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == u'&' && i + 1 < source.size()) {
            ++i;
        }
        result += source[i];
    }
    return result;
}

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

WPARAM buttonFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

LPARAM clientPoint(const QPoint& point) {
    return MAKELPARAM(static_cast<WORD>(point.x()), static_cast<WORD>(point.y()));
}

#if LIFE_HAVE_XCB
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}
#endif

}  // namespace

// A utility or dialog window still gets minimize and maximize buttons from
// some window managers (openbox), which leave our narrow dialogs no room for
// their captions, and would let a user minimize a modal dialog out of sight
// while the main window waits for it. Declared a torn-off toolbar first, a
// window keeps its title and close box alone; a manager that does not know
// that type takes the utility one after it.
void markAsToolWindow(QWidget* window) {
#if LIFE_HAVE_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;  // not on X: the platform's own tool window is all there is
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t types[] = {internAtom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                internAtom(connection, "_NET_WM_WINDOW_TYPE_UTILITY")};
    const xcb_atom_t property = internAtom(connection, "_NET_WM_WINDOW_TYPE");
    if (property == XCB_ATOM_NONE || types[0] == XCB_ATOM_NONE || types[1] == XCB_ATOM_NONE) {
        return;
    }
    // Qt writes the type when it makes the native window; ours replaces it before the first map.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), property,
                        XCB_ATOM_ATOM, 32, 2, types);
    xcb_flush(connection);
#else
    (void)window;
#endif
}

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

bool takesInput(HWND window) { return window != nullptr && !window->destroyed && window->presenterData != nullptr; }

// An exclusive group would refuse to uncheck its checked button, and the
// core's record is what counts: the group stays exclusive only while its
// records have at most one button checked, as they do after any click.
void showChecked(QAbstractButton* button, bool checked) {
    QButtonGroup* group = button->group();
    if (group == nullptr) {
        button->setChecked(checked);
        return;
    }
    group->setExclusive(false);
    button->setChecked(checked);
    const QList<QAbstractButton*> members = group->buttons();
    group->setExclusive(std::count_if(members.begin(), members.end(),
                                      [](const QAbstractButton* member) { return member->isChecked(); }) <= 1);
}

// Text, check state and visibility of one control as its record has them.
void showControlRecord(HWND dialog, QWidget* widget, const ControlRecord& record) {
    if (record.kind == ControlKind::Icon) {
        // the pixmap stays
    } else if (auto* label = dynamic_cast<QLabel*>(widget)) {
        const QString text = withoutMnemonics(record.text);
        if (label->text() != text) {
            label->setText(text);
        }
    } else if (auto* box = dynamic_cast<QGroupBox*>(widget)) {
        box->setTitle(QString::fromUtf8(record.text));
    } else if (auto* button = dynamic_cast<QAbstractButton*>(widget)) {
        const QString text = QString::fromUtf8(record.text);
        if (button->text() != text) {
            button->setText(text);
            if (dialog->kind == WindowKind::ModelessDialog) {
                // The modeless window has no dialog keyboard handling: Alt+letter
                // is a key for the program, not a click.
                button->setShortcut(QKeySequence());
            }
        }
        showChecked(button, record.checked);
    }
    // A child not yet shown or hidden on purpose would show with its dialog.
    if (!widget->testAttribute(Qt::WA_WState_ExplicitShowHide) || widget->isHidden() == record.visible) {
        widget->setVisible(record.visible);
    }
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

// ---- Board ------------------------------------------------------------------

BoardWidget::BoardWidget(HWND window) : window_(window) {
    setObjectName("board");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(0, 0);
}

void BoardWidget::markDrawn(const QRect& area) { dirty_ |= area; }

void BoardWidget::flush() {
    if (dirty_.isEmpty()) {
        return;
    }
    ownPending_ += dirty_;
    update(dirty_);
    dirty_ = QRect();
}

void BoardWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const Surface& surface = window_->surface;
    const QRect pixels(0, 0, surface.width, surface.height);
    // Wrapped, not copied: the surface is only read while painting.
    const QImage image(reinterpret_cast<const uchar*>(surface.pixels.data()), surface.width, surface.height,
                       surface.width * 4, QImage::Format_RGB32);
    const QColor background = QColor::fromRgb(window_->background);
    for (const QRect& rect : event->region()) {
        const QRect shown = rect & pixels;
        if (!shown.isEmpty()) {
            painter.drawImage(shown.topLeft(), image, shown);
        }
        for (const QRect& rest : QRegion(rect) - QRegion(shown)) {
            painter.fillRect(rest, background);
        }
    }
    painter.end();

    // What Qt asks to paint beyond our own updates is an expose: the program repaints it.
    const QRegion exposed = event->region() - ownPending_;
    ownPending_ -= event->region();
    if (!takesInput(window_)) {
        return;
    }
    for (const QRect& rect : exposed) {
        thePresenter().noteInput();
        clientExposed(window_, RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
    }
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    UINT message = 0;
    switch (event->button()) {
        case Qt::LeftButton: message = WM_LBUTTONDOWN; break;
        case Qt::RightButton: message = WM_RBUTTONDOWN; break;
        case Qt::MiddleButton: message = WM_MBUTTONDOWN; break;
        default: return;
    }
    setFocus(Qt::MouseFocusReason);
    if (takesInput(window_)) {
        thePresenter().noteInput();
        queueInput(window_, message, buttonFlags(event->buttons(), event->modifiers()),
                   clientPoint(event->position().toPoint()));
    }
}

// The class asks for no double clicks: the second press is a press like the first.
void BoardWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Qt keeps sending moves to the widget a button was pressed on; the board
    // takes no capture, so moves outside the client area are not ours.
    if (!rect().contains(point) || !takesInput(window_)) {
        return;
    }
    thePresenter().noteInput();
    queueInput(window_, WM_MOUSEMOVE, buttonFlags(event->buttons(), event->modifiers()), clientPoint(point));
}

void BoardWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    thePresenter().reportGeometry(window_);
}

// ---- Main window ------------------------------------------------------------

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

// ---- Dialogs ----------------------------------------------------------------

DialogFrame::DialogFrame(HWND window, QWidget* owner, Qt::WindowFlags flags)
    : QDialog(owner, flags), window_(window) {}

void DialogFrame::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (takesInput(window_)) {
        thePresenter().noteInput();
        closeRequested(window_);
    }
}

void DialogFrame::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    thePresenter().reportGeometry(window_);  // the window manager's frame moves the client
}

// Enter, Esc, Tab and the arrows are handled before they get here
// (dialogKeyPressed, or the program's queue for the modeless window); QDialog
// must not close itself nor press its own default button.
void DialogFrame::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }

// ---- Building ---------------------------------------------------------------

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

void QtPresenter::buildDialog(HWND window) {
    QWidget* owner = widgetOf(window->owner);
    const bool modal = window->kind == WindowKind::ModalDialog;
    Qt::WindowFlags flags = (modal ? Qt::Dialog : Qt::Tool) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    auto* frame = new DialogFrame(window, owner, flags);
    frame->setWindowTitle(QString::fromUtf8(window->caption));
    if (modal) {
        frame->setWindowModality(Qt::ApplicationModal);
    }
    QFont font(window->dialogTemplate != nullptr && window->dialogTemplate->fontName != nullptr
                   ? QString::fromUtf8(window->dialogTemplate->fontName)
                   : QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    frame->setFont(font);
    frame->setFixedSize(window->clientRect.right - window->clientRect.left,
                        window->clientRect.bottom - window->clientRect.top);
    const int lineHeight = QFontMetrics(font).height();

    std::vector<QGroupBox*> frames;
    std::vector<QWidget*> built;  // one a control record, in its order
    // The radio buttons of one template group (WS_GROUP starts the next) are
    // one choice to Qt too, for its exclusivity and for assistive tools.
    QButtonGroup* radioGroup = nullptr;
    for (const ControlRecord& control : window->controls) {
        if ((control.style & WS_GROUP) != 0) {
            radioGroup = nullptr;
        }
        QWidget* widget = nullptr;
        QAbstractButton* button = nullptr;
        switch (control.kind) {
            case ControlKind::Static: {
                auto* label = new QLabel(frame);
                label->setTextFormat(Qt::PlainText);
                const Qt::Alignment across = (control.style & SS_RIGHT) != 0    ? Qt::AlignRight
                                             : (control.style & SS_CENTER) != 0 ? Qt::AlignHCenter
                                                                                : Qt::AlignLeft;
                label->setAlignment(across | Qt::AlignTop);
                label->setWordWrap(control.rect.bottom - control.rect.top >= lineHeight * 3 / 2);
                widget = label;
                break;
            }
            case ControlKind::GroupBox: {
                auto* box = new QGroupBox(frame);
                frames.push_back(box);
                widget = box;
                break;
            }
            case ControlKind::PushButton:
            case ControlKind::DefaultPushButton: {
                auto* push = new QPushButton(frame);
                push->setAutoDefault(false);
                push->setDefault(control.kind == ControlKind::DefaultPushButton);
                button = push;
                break;
            }
            case ControlKind::AutoCheckBox: button = new QCheckBox(frame); break;
            case ControlKind::AutoRadioButton: {
                auto* radio = new QRadioButton(frame);
                if (radioGroup == nullptr) {
                    radioGroup = new QButtonGroup(frame);
                }
                radioGroup->addButton(radio, control.id);
                button = radio;
                break;
            }
            case ControlKind::Icon: {
                auto* label = new QLabel(frame);
                for (const ImageResource& icon : resources_ != nullptr ? resources_->icons
                                                                       : std::span<const ImageResource>{}) {
                    if (icon.id == control.iconId) {
                        QImage image;
                        image.loadFromData(icon.bytes, static_cast<int>(icon.size), "BMP");
                        label->setPixmap(QPixmap::fromImage(image));
                    }
                }
                widget = label;
                break;
            }
        }
        if (button != nullptr) {
            widget = button;
            const int id = control.id;
            QObject::connect(button, &QAbstractButton::clicked, frame, [this, window, id] {
                if (!takesInput(window)) {
                    return;
                }
                noteInput();
                controlClicked(window, id);
                if (takesInput(window)) {
                    syncDialogChecks(window);  // Qt toggled the button itself; the core's state wins
                }
            });
        }
        if (!modal) {
            // Keys pressed in the modeless window go to the program's queue.
            widget->setFocusPolicy(Qt::NoFocus);
        } else if (button != nullptr) {
            // Tab reaches only the template's tab stops (the core walks them);
            // the others take the focus from a click, a mnemonic or an arrow key.
            widget->setFocusPolicy((control.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
        }
        widget->setObjectName(QStringLiteral("control-%1").arg(control.id));
        widget->setGeometry(toQRect(control.rect));
        if (control.id != -1) {
            frame->controls[control.id] = widget;
        }
        built.push_back(widget);
    }
    for (QGroupBox* box : frames) {
        box->lower();  // under the controls it frames, so clicks reach them
    }
    markAsToolWindow(frame);
    window->presenterData = frame;
    for (std::size_t i = 0; i < window->controls.size(); ++i) {
        showControlRecord(window, built[i], window->controls[i]);
    }
    placeWindow(window);
}

void QtPresenter::applyControl(HWND dialog, int controlId) {
    auto* frame = dynamic_cast<DialogFrame*>(widgetOf(dialog));
    if (frame == nullptr) {
        return;
    }
    auto found = frame->controls.find(controlId);
    if (found == frame->controls.end()) {
        return;
    }
    for (const ControlRecord& control : dialog->controls) {
        if (control.id == controlId) {
            showControlRecord(dialog, found->second, control);
            return;
        }
    }
}

void QtPresenter::syncDialogChecks(HWND dialog) {
    auto* frame = dynamic_cast<DialogFrame*>(widgetOf(dialog));
    if (frame == nullptr) {
        return;
    }
    for (const ControlRecord& control : dialog->controls) {
        auto found = frame->controls.find(control.id);
        if (found == frame->controls.end()) {
            continue;
        }
        if (auto* button = dynamic_cast<QAbstractButton*>(found->second); button != nullptr && button->isCheckable()) {
            showChecked(button, control.checked);
        }
    }
}

void QtPresenter::focusChanged(HWND dialog) { showDialogFocus(dialog); }

void QtPresenter::showDialogFocus(HWND dialog) {
    auto* frame = dynamic_cast<DialogFrame*>(widgetOf(dialog));
    if (frame == nullptr || dialog->kind != WindowKind::ModalDialog || dialog->focus < 0 ||
        static_cast<std::size_t>(dialog->focus) >= dialog->controls.size()) {
        return;
    }
    const ControlRecord& focused = dialog->controls[static_cast<std::size_t>(dialog->focus)];
    auto found = frame->controls.find(focused.id);
    if (found != frame->controls.end() && !found->second->hasFocus()) {
        // As from the keyboard, so that the style draws the focus frame.
        found->second->setFocus(Qt::TabFocusReason);
    }
    // Enter presses the focused push button, so that one shows as the default meanwhile.
    const bool onPushButton = focused.kind == ControlKind::PushButton || focused.kind == ControlKind::DefaultPushButton;
    for (const ControlRecord& control : dialog->controls) {
        auto widget = frame->controls.find(control.id);
        auto* push = widget != frame->controls.end() ? qobject_cast<QPushButton*>(widget->second) : nullptr;
        if (push != nullptr) {
            push->setDefault(onPushButton ? &control == &focused : control.kind == ControlKind::DefaultPushButton);
        }
    }
}

// ---- Showing and placing ----------------------------------------------------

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
            dialog->fromOwnerClient = position - QPoint(window->owner->clientOrigin.left, window->owner->clientOrigin.top);
        }
    }
    // Our frame is the window manager's, not the one the core assumes: move
    // only when the core really moved the window, or the window would creep.
    if (!reporting_ && (placed == placedAt_.end() || placed->second != position)) {
        moveFrameTo(widget, position);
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
        moveFrameTo(dialog, origin + dialog->fromOwnerClient);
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
        return QSize(std::max(0, static_cast<int>(outer.x) - 2 * core::FRAME_SIDE),
                     std::max(0, static_cast<int>(outer.y) - core::frameTop(window) - core::FRAME_BOTTOM));
    };
    frame->minClient = client(limits.ptMinTrackSize);
    frame->maxClient = limits.ptMaxTrackSize.x >= QWIDGETSIZE_MAX || limits.ptMaxTrackSize.y >= QWIDGETSIZE_MAX
                           ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
                           : client(limits.ptMaxTrackSize);
    applySizeLimits(frame);
}

void QtPresenter::placeMainWindow(MainFrame* frame, HWND window) {
    const QSize client(window->clientRect.right - window->clientRect.left,
                       window->clientRect.bottom - window->clientRect.top);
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
        if (auto* frame = dynamic_cast<MainFrame*>(widget)) {
            client = frame->board;
        }
        const QPoint origin = client->mapToGlobal(QPoint(0, 0));
        const int width = minimized ? window->clientRect.right - window->clientRect.left : client->width();
        const int height = minimized ? window->clientRect.bottom - window->clientRect.top : client->height();
        const bool same = width == window->clientRect.right - window->clientRect.left &&
                          height == window->clientRect.bottom - window->clientRect.top &&
                          origin.x() == window->clientOrigin.left && origin.y() == window->clientOrigin.top &&
                          minimized == window->minimized;
        if (same) {
            continue;
        }
        // The outer rectangle is the frame the program's size limits were made
        // for, around the real client area; the window manager's frame is its own.
        const RECT windowRect{origin.x() - core::FRAME_SIDE, origin.y() - core::frameTop(window),
                              origin.x() + width + core::FRAME_SIDE, origin.y() + height + core::FRAME_BOTTOM};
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
