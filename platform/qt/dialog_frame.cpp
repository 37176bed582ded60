// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs: their frames, the controls built from the template at its
// positions, and the controls kept as the core's records have them.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if LIFE_HAVE_XCB
#include <xcb/xcb.h>
#endif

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

#if LIFE_HAVE_XCB
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}
#endif

// A static text that changes (a Statistics field, many times a second) is
// not opaque to Qt, which so repaints the dialog and the group box behind it
// with every change. Where what lies behind it is one colour, the text fills
// its background with that colour itself: it then repaints alone, with the
// same pixels. Anything but a group box behind or over it, and it is left be.
void fillOwnBackground(QWidget* frame, QLabel* label, const std::vector<QWidget*>& siblings) {
    const QRect area = label->geometry();
    if (area.isEmpty()) {
        return;
    }
    QImage behind(area.size(), QImage::Format_RGB32);
    behind.fill(Qt::black);
    frame->render(&behind, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
    for (QWidget* sibling : siblings) {
        if (sibling == label || sibling->isHidden() || !sibling->geometry().intersects(area)) {
            continue;
        }
        if (qobject_cast<QGroupBox*>(sibling) == nullptr) {
            return;
        }
        const QRect part = area.translated(-sibling->pos()) & sibling->rect();
        sibling->render(&behind, part.topLeft() + sibling->pos() - area.topLeft(), QRegion(part),
                        QWidget::RenderFlags());
    }
    const QRgb colour = behind.pixel(0, 0);
    for (int y = 0; y < behind.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(behind.constScanLine(y));
        if (!std::all_of(line, line + behind.width(), [colour](QRgb pixel) { return pixel == colour; })) {
            return;
        }
    }
    QPalette palette = label->palette();
    palette.setColor(label->backgroundRole(), QColor::fromRgb(colour));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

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

// The text, limit and selection of an edit field, or of a combo box's line.
void showEditRecord(QLineEdit* edit, const ControlRecord& record) {
    // Taken first: a new text or limit resets Qt's selection, and the field
    // tells the record so while it has the focus.
    const int start = record.selectionStart;
    const int end = record.selectionEnd;
    const QString text = QString::fromUtf8(record.text);
    if (edit->text() != text) {
        edit->setText(text);
    }
    // Qt sets its text again for any new limit, even the same one.
    const int limit = record.textLimit > 0 ? record.textLimit : 32767;
    if (edit->maxLength() != limit) {
        edit->setMaxLength(limit);
    }
    if (end > start) {
        if (edit->selectionStart() != start || edit->selectedText().size() != end - start) {
            edit->setSelection(start, end - start);
        }
    } else if (edit->hasSelectedText() || edit->cursorPosition() != end) {
        edit->setCursorPosition(end);
    }
}

// The list first: choosing Qt's current item writes its text into the line,
// which the record's text then overrides where the user typed another.
void showComboRecord(QComboBox* combo, const ControlRecord& record) {
    bool sameItems = combo->count() == static_cast<int>(record.items.size());
    for (int i = 0; sameItems && i < combo->count(); ++i) {
        sameItems = combo->itemText(i) == QString::fromUtf8(record.items[static_cast<std::size_t>(i)]);
    }
    if (!sameItems) {
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const std::string& item : record.items) {
            combo->addItem(QString::fromUtf8(item));
        }
    }
    if (combo->currentIndex() != record.chosenItem) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(record.chosenItem);
    }
    showEditRecord(combo->lineEdit(), record);
}

// Text, check state and visibility of one control as its record has them.
void showControlRecord(HWND dialog, QWidget* widget, const ControlRecord& record) {
    if (record.kind == ControlKind::Icon) {
        // the pixmap stays
    } else if (auto* label = dynamic_cast<QLabel*>(widget)) {
        // A label of a modal dialog with a buddy shows its mnemonic and
        // answers Alt+letter as Qt does; the modeless window's keys are the program's.
        const bool mnemonic = label->buddy() != nullptr && dialog->kind == WindowKind::ModalDialog;
        const QString text = mnemonic ? QString::fromUtf8(record.text) : withoutMnemonics(record.text);
        if (label->text() != text) {
            label->setText(text);
        }
    } else if (auto* edit = dynamic_cast<QLineEdit*>(widget)) {
        showEditRecord(edit, record);
    } else if (auto* combo = dynamic_cast<QComboBox*>(widget)) {
        showComboRecord(combo, record);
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

// An edit field whose selection is the record's again whenever it gets the
// focus back (a message box over the dialog closing, say), where Qt would
// keep only its caret; a click still places the caret where it lands.
class FieldEdit final : public QLineEdit {
public:
    FieldEdit(QWidget* parent, HWND dialog, int id) : QLineEdit(parent), dialog_(dialog), id_(id) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (event->reason() == Qt::MouseFocusReason || dialog_->destroyed) {
            return;
        }
        for (const ControlRecord& record : dialog_->controls) {
            if (record.id == id_ && record.selectionEnd > record.selectionStart) {
                setSelection(record.selectionStart, record.selectionEnd - record.selectionStart);
            }
        }
    }

private:
    HWND dialog_;
    int id_;
};

// A check box or radio button that a click anywhere in its rectangle presses,
// as the template lays it out; Qt alone takes only the box and the text, so a
// click right of a short label ("Warp") would move the focus and nothing else.
template <typename Button>
class WholeRect final : public Button {
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// What the controls of one dialog share while they are made.
struct ControlBuild {
    HWND dialog;
    QWidget* frame;
    const ResourceModule* resources;  // for the pixels of icons; may be null
    int lineHeight;                   // of the dialog font: a static text taller than one and a half wraps
    QButtonGroup* radioGroup = nullptr;  // the template group being made, once it has a radio button
};

QLabel* makeStatic(const ControlBuild& build, const ControlRecord& control) {
    auto* label = new QLabel(build.frame);
    label->setTextFormat(Qt::PlainText);
    const Qt::Alignment across = (control.style & SS_RIGHT) != 0    ? Qt::AlignRight
                                 : (control.style & SS_CENTER) != 0 ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft;
    label->setAlignment(across | Qt::AlignTop);
    label->setWordWrap(control.rect.bottom - control.rect.top >= build.lineHeight * 3 / 2);
    return label;
}

QLabel* makeIcon(const ControlBuild& build, const ControlRecord& control) {
    auto* label = new QLabel(build.frame);
    const ImageResource* icon =
        build.resources != nullptr ? findResource(build.resources->icons, control.iconId) : nullptr;
    if (icon != nullptr) {
        QImage image;
        image.loadFromData(icon->bytes, static_cast<int>(icon->size), "BMP");
        label->setPixmap(QPixmap::fromImage(image));
    }
    return label;
}

// The widget for one control record, in the dialog frame and not yet placed.
QWidget* makeControl(ControlBuild& build, const ControlRecord& control) {
    if ((control.style & WS_GROUP) != 0) {
        build.radioGroup = nullptr;
    }
    switch (control.kind) {
        case ControlKind::Static: return makeStatic(build, control);
        case ControlKind::GroupBox: return new QGroupBox(build.frame);
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            auto* push = new QPushButton(build.frame);
            push->setAutoDefault(false);
            push->setDefault(control.kind == ControlKind::DefaultPushButton);
            return push;
        }
        case ControlKind::AutoCheckBox: return new WholeRect<QCheckBox>(build.frame);
        case ControlKind::AutoRadioButton: {
            // The radio buttons of one template group (WS_GROUP starts the next)
            // are one choice to Qt too, for its exclusivity and for assistive tools.
            auto* radio = new WholeRect<QRadioButton>(build.frame);
            if (build.radioGroup == nullptr) {
                build.radioGroup = new QButtonGroup(build.frame);
            }
            build.radioGroup->addButton(radio, control.id);
            return radio;
        }
        case ControlKind::Icon: return makeIcon(build, control);
        case ControlKind::Edit: {
            auto* edit = new FieldEdit(build.frame, build.dialog, control.id);
            if ((control.style & ES_NUMBER) != 0) {
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
            }
            return edit;
        }
        case ControlKind::ComboBox: {
            // The record is the list and the text: Qt neither adds what is
            // typed to the list nor completes it from there.
            auto* combo = new QComboBox(build.frame);
            combo->setEditable(true);
            combo->setLineEdit(new FieldEdit(combo, build.dialog, control.id));
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            return combo;
        }
    }
    return new QLabel(build.frame);
}

bool hasMnemonic(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] != '&') {
                return true;
            }
            ++i;
        }
    }
    return false;
}

// Binds labels to what they name, for assistive tools (label-for and
// labelled-by) and for mnemonics. A static text ending in ':' names the
// control beside it on its right, on the same line (the value fields of the
// Statistics window); a static text with a mnemonic names the next control
// in the template that can take the focus, as the system's dialogs have it.
void bindLabels(const std::vector<ControlRecord>& controls, const std::vector<QWidget*>& built) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlRecord& label = controls[i];
        auto* widget = qobject_cast<QLabel*>(built[i]);
        if (label.kind != ControlKind::Static || widget == nullptr || label.text.empty()) {
            continue;
        }
        QWidget* buddy = nullptr;
        if (hasMnemonic(label.text)) {
            for (std::size_t j = i + 1; j < controls.size() && buddy == nullptr; ++j) {
                if (controls[j].kind != ControlKind::Static && controls[j].kind != ControlKind::GroupBox &&
                    controls[j].kind != ControlKind::Icon) {
                    buddy = built[j];
                }
            }
        } else if (label.text.back() == ':') {
            int nearest = 0;
            for (std::size_t j = 0; j < controls.size(); ++j) {
                const RECT& at = controls[j].rect;
                const bool sameLine = at.top < label.rect.bottom && label.rect.top < at.bottom;
                const int gap = static_cast<int>(at.left - label.rect.left);
                if (j != i && sameLine && gap > 0 && controls[j].kind != ControlKind::GroupBox &&
                    (buddy == nullptr || gap < nearest)) {
                    buddy = built[j];
                    nearest = gap;
                }
            }
        }
        if (buddy != nullptr) {
            widget->setBuddy(buddy);
        }
    }
}

// The template's face at 13 pixels: the size the dialog base units were measured at.
QFont dialogFont(HWND window) {
    QFont font(window->dialogTemplate != nullptr && window->dialogTemplate->fontName != nullptr
                   ? QString::fromUtf8(window->dialogTemplate->fontName)
                   : QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    return font;
}

}  // namespace

DialogFrame::DialogFrame(HWND window, QWidget* owner, Qt::WindowFlags flags)
    : QDialog(owner, flags), window_(window) {}

void DialogFrame::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (takesInput(window_)) {
        thePresenter().noteInput();
        closeRequested(window_);
    }
}

void DialogFrame::setVisible(bool visible) {
    if (!visible) {
        unmapBeforeHiding(this);
    }
    QDialog::setVisible(visible);
}

void DialogFrame::showSurface(const QRect& area) {
    if (!showsSurface_) {
        showsSurface_ = true;
        update();
        return;
    }
    update(area);
}

void DialogFrame::paintEvent(QPaintEvent* event) {
    if (!showsSurface_ || window_->destroyed) {
        QDialog::paintEvent(event);
        return;
    }
    const Surface& surface = window_->surface;
    QPainter painter(this);
    // Wrapped, not copied: the surface is only read while painting.
    const QImage image(reinterpret_cast<const uchar*>(surface.pixels.data()), surface.width, surface.height,
                       surface.width * 4, QImage::Format_RGB32);
    painter.drawImage(event->rect().topLeft(), image, event->rect());
}

void DialogFrame::mousePressEvent(QMouseEvent* event) {
    if (!showsSurface_ || event->button() != Qt::LeftButton || !takesInput(window_)) {
        QDialog::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    thePresenter().noteInput();
    queueInput(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())));
}

void DialogFrame::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    thePresenter().reportGeometry(window_);  // the window manager's frame moves the client
}

// Enter, Esc, Tab and the arrows are handled before they get here
// (dialogKeyPressed, or the program's queue for the modeless window); QDialog
// must not close itself nor press its own default button.
void DialogFrame::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }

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
    const QFont font = dialogFont(window);
    frame->setFont(font);
    frame->setFixedSize(window->clientRect.right - window->clientRect.left,
                        window->clientRect.bottom - window->clientRect.top);

    ControlBuild build{window, frame, resources_, QFontMetrics(font).height()};
    std::vector<QWidget*> built;  // one a control record, in its order
    for (const ControlRecord& control : window->controls) {
        QWidget* widget = makeControl(build, control);
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button != nullptr) {
            connectClick(window, button, control.id);
        }
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (edit != nullptr) {
            connectEdit(window, edit, control.id);
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            connectEdit(window, combo->lineEdit(), control.id);
            connectCombo(window, combo, control.id);
            edit = combo->lineEdit();
        }
        if (!modal) {
            // Keys pressed in the modeless window go to the program's queue.
            widget->setFocusPolicy(Qt::NoFocus);
        } else if (button != nullptr || edit != nullptr) {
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
    for (QWidget* widget : built) {
        if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            box->lower();  // under the controls it frames, so clicks reach them
        }
    }
    bindLabels(window->controls, built);
    markAsToolWindow(frame);
    window->presenterData = frame;
    for (std::size_t i = 0; i < window->controls.size(); ++i) {
        showControlRecord(window, built[i], window->controls[i]);
    }
    // Once the group boxes have their titles, which move their frames.
    if (!modal) {
        for (std::size_t i = 0; i < built.size(); ++i) {
            if (window->controls[i].kind == ControlKind::Static) {
                fillOwnBackground(frame, static_cast<QLabel*>(built[i]), built);
            }
        }
    }
    placeWindow(window);
}

void QtPresenter::connectClick(HWND window, QAbstractButton* button, int id) {
    QObject::connect(button, &QAbstractButton::clicked, button, [this, window, id] {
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

void QtPresenter::connectEdit(HWND window, QLineEdit* edit, int id) {
    // Only the user's own typing: the record's text shown by the program is not an edit.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this, window, id](const QString& text) {
        if (!takesInput(window)) {
            return;
        }
        noteInput();
        if (!controlTextEdited(window, id, text.toStdString()) && takesInput(window)) {
            applyControl(window, id);  // refused: the record's text again
        }
    });
    // Only while it has the focus: Qt drops the selection of a field whose
    // window another one covers, which the user did not ask for.
    QObject::connect(edit, &QLineEdit::selectionChanged, edit, [window, id, edit] {
        if (takesInput(window) && edit->hasFocus()) {
            const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            controlSelectionMoved(window, id, start, edit->hasSelectedText() ? edit->selectionEnd() : start);
        }
    });
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, [window, id, edit](int, int now) {
        if (takesInput(window) && edit->hasFocus() && !edit->hasSelectedText()) {
            controlSelectionMoved(window, id, now, now);
        }
    });
}

// Only an item the user picked from the list: the record's choice shown by the
// program comes through showComboRecord with the signals held.
void QtPresenter::connectCombo(HWND window, QComboBox* combo, int id) {
    QObject::connect(combo, &QComboBox::activated, combo, [this, window, id](int index) {
        if (!takesInput(window)) {
            return;
        }
        noteInput();
        controlItemChosen(window, id, index);
        if (takesInput(window)) {
            applyControl(window, id);  // Qt wrote the item's text itself; the record's selection with it
        }
    });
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

}  // namespace platform::qt
