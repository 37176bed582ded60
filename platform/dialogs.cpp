// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs from templates, their controls, and the modal loop.

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core.h"

using platform::WindowKind;
using platform::core::isLive;

namespace {

const DialogTemplate* findTemplate(HINSTANCE instance, int templateId) {
    if (instance == nullptr) {
        return nullptr;
    }
    return findResource(instance->dialogs, templateId);
}

int toPixelsX(int dialogUnits) { return platform::core::mulDiv(dialogUnits, platform::core::DIALOG_BASE_X, 4); }
int toPixelsY(int dialogUnits) { return platform::core::mulDiv(dialogUnits, platform::core::DIALOG_BASE_Y, 8); }

HWND makeDialog(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure, WindowKind kind) {
    const DialogTemplate* source = findTemplate(instance, templateId);
    if (source == nullptr) {
        return nullptr;
    }
    HWND dialog = platform::core::newWindow();
    dialog->kind = kind;
    dialog->dialogProcedure = procedure;
    dialog->caption = source->title != nullptr ? source->title : "";
    dialog->style = source->style;
    dialog->owner = isLive(owner) ? owner : nullptr;
    dialog->dialogTemplate = source;
    for (const DialogControl& control : source->controls) {
        const LONG left = toPixelsX(control.x);
        const LONG top = toPixelsY(control.y);
        dialog->controls.push_back(platform::ControlRecord{
            control.kind, control.id, control.text != nullptr ? control.text : "",
            RECT{left, top, left + toPixelsX(control.width), top + toPixelsY(control.height)}, control.style,
            control.visible, false, control.iconId});
    }
    // The template places the dialog's client area from the owner's client
    // origin; the frame widens it, its corner above and left of the client's.
    const POINT origin = dialog->owner != nullptr ? POINT{dialog->owner->clientOrigin.left, dialog->owner->clientOrigin.top}
                                                  : POINT{0, 0};
    const LONG left = origin.x + toPixelsX(source->x) - platform::core::FRAME_SIDE;
    const LONG top = origin.y + toPixelsY(source->y) - platform::core::frameTop(dialog);
    const LONG width = toPixelsX(source->width) + 2 * platform::core::FRAME_SIDE;
    const LONG height = toPixelsY(source->height) + platform::core::frameTop(dialog) + platform::core::FRAME_BOTTOM;
    platform::core::setOuterRect(dialog, RECT{left, top, left + width, top + height});
    platform::presenter().windowCreated(dialog);
    return dialog;
}

void show(HWND dialog) {
    if (isLive(dialog) && !dialog->visible) {
        dialog->visible = true;
        platform::presenter().windowShown(dialog);
    }
}

platform::ControlRecord* findControl(HWND dialog, int id) {
    if (!isLive(dialog) || dialog->kind == WindowKind::TopLevel) {
        return nullptr;
    }
    for (platform::ControlRecord& control : dialog->controls) {
        if (control.id == id) {
            return &control;
        }
    }
    return nullptr;
}

void setChecked(HWND dialog, platform::ControlRecord& control, bool checked) {
    if (control.checked != checked) {
        control.checked = checked;
        platform::presenter().controlChanged(dialog, control.id);
    }
}

int textLength(const platform::ControlRecord& control) { return static_cast<int>(control.text.size()); }

// An edit control, or a combo box's line: typed in, with a caret and a selection.
bool hasEditLine(const platform::ControlRecord& control) {
    return control.kind == ControlKind::Edit || control.kind == ControlKind::ComboBox;
}

// An edit's selection stays inside its text; a start of -1 means no selection.
void setSelection(platform::ControlRecord& control, int start, int end) {
    const int length = textLength(control);
    if (start < 0) {
        start = end = std::clamp(control.selectionEnd, 0, length);
    }
    if (end < 0 || end > length) {
        end = length;
    }
    start = std::clamp(start, 0, length);
    control.selectionStart = std::min(start, end);
    control.selectionEnd = std::max(start, end);
}

BOOL setText(HWND dialog, int id, const std::string& text) {
    platform::ControlRecord* control = findControl(dialog, id);
    if (control == nullptr) {
        return FALSE;
    }
    if (control->text != text) {
        control->text = text;
        if (hasEditLine(*control)) {
            setSelection(*control, 0, 0);  // a new text puts the caret at its start
        }
        platform::presenter().controlChanged(dialog, id);
    }
    return TRUE;
}

bool allDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void sendCommand(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

bool isPushButton(const platform::ControlRecord& control) {
    return control.kind == ControlKind::PushButton || control.kind == ControlKind::DefaultPushButton;
}

// Texts, frames and icons never take the focus, nor does a hidden control.
bool canFocus(const platform::ControlRecord& control) {
    return control.visible && (isPushButton(control) || control.kind == ControlKind::AutoCheckBox ||
                               control.kind == ControlKind::AutoRadioButton || hasEditLine(control));
}

bool focusIsOnEdit(HWND dialog) {
    return dialog->focus >= 0 && hasEditLine(dialog->controls[static_cast<std::size_t>(dialog->focus)]);
}

bool focusIsOnComboBox(HWND dialog) {
    return dialog->focus >= 0 &&
           dialog->controls[static_cast<std::size_t>(dialog->focus)].kind == ControlKind::ComboBox;
}

// The box shows item `index` (-1: none, and no text), all of its text selected.
void chooseItem(HWND dialog, platform::ControlRecord& control, int index) {
    control.chosenItem = index;
    control.text = index >= 0 ? control.items[static_cast<std::size_t>(index)] : std::string();
    setSelection(control, 0, -1);
    platform::presenter().controlChanged(dialog, control.id);
}

// Up and Down on a combo box: the item before or after the chosen one, the
// first when none is; nothing past either end.
void stepComboItem(HWND dialog, bool forward) {
    platform::ControlRecord& control = dialog->controls[static_cast<std::size_t>(dialog->focus)];
    const int count = static_cast<int>(control.items.size());
    if (count == 0) {
        return;
    }
    const int next = control.chosenItem < 0 ? 0 : std::clamp(control.chosenItem + (forward ? 1 : -1), 0, count - 1);
    if (next != control.chosenItem) {
        platform::controlItemChosen(dialog, control.id, next);
    }
}

LRESULT comboBoxMessage(HWND dialog, platform::ControlRecord& control, UINT message, WPARAM wParam, LPARAM lParam) {
    const int count = static_cast<int>(control.items.size());
    const auto item = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
    case CB_LIMITTEXT:
        control.textLimit = static_cast<int>(std::min<WPARAM>(wParam, std::numeric_limits<int>::max()));
        platform::presenter().controlChanged(dialog, control.id);
        return TRUE;
    case CB_SETEDITSEL: {
        const auto start = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        const auto end = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
        setSelection(control, start, end);
        platform::presenter().controlChanged(dialog, control.id);
        return TRUE;
    }
    case CB_ADDSTRING:
        control.items.emplace_back(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        platform::presenter().controlChanged(dialog, control.id);
        return count;
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return control.chosenItem >= 0 ? control.chosenItem : CB_ERR;
    case CB_GETLBTEXTLEN:
        return item >= 0 && item < count ? static_cast<LRESULT>(control.items[static_cast<std::size_t>(item)].size())
                                         : CB_ERR;
    case CB_GETLBTEXT: {
        if (item < 0 || item >= count || lParam == 0) {
            return CB_ERR;
        }
        const std::string& text = control.items[static_cast<std::size_t>(item)];
        std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case CB_RESETCONTENT:
        control.items.clear();
        control.chosenItem = -1;
        platform::presenter().controlChanged(dialog, control.id);
        return TRUE;
    case CB_SETCURSEL:
        if (item < -1 || item >= count) {
            return CB_ERR;
        }
        chooseItem(dialog, control, item);
        return item >= 0 ? item : CB_ERR;
    default: return 0;
    }
}

// An edit reached from the keyboard (Tab, WM_NEXTDLGCTL, the first focus)
// has its whole text selected, so that typing replaces it.
void selectAllIfEdit(HWND dialog) {
    if (!focusIsOnEdit(dialog)) {
        return;
    }
    platform::ControlRecord& control = dialog->controls[static_cast<std::size_t>(dialog->focus)];
    if (control.selectionStart != 0 || control.selectionEnd != textLength(control)) {
        setSelection(control, 0, -1);
        platform::presenter().controlChanged(dialog, control.id);
    }
}

void setFocus(HWND dialog, int index) {
    if (dialog->focus != index) {
        dialog->focus = index;
        platform::presenter().focusChanged(dialog);
    }
}

// The next control after `from` (or before it, going back) that `wanted`
// accepts, among the indices [first, end), wrapping round; `from` itself when
// no other one is; -1 when none at all is.
template <typename Wanted>
int nextAround(HWND dialog, int from, int first, int end, bool forward, Wanted wanted) {
    const int count = end - first;
    if (count <= 0) {
        return -1;
    }
    // With no focus yet, the walk starts just outside the range.
    int at = from >= first && from < end ? from : (forward ? end - 1 : first);
    for (int step = 0; step < count; ++step) {
        at = first + ((at - first + (forward ? 1 : count - 1)) % count);
        if (wanted(dialog->controls[static_cast<std::size_t>(at)])) {
            return at;
        }
    }
    return -1;
}

bool isTabStop(const platform::ControlRecord& control) { return canFocus(control) && (control.style & WS_TABSTOP) != 0; }

int nextTabStop(HWND dialog, bool forward) {
    return nextAround(dialog, dialog->focus, 0, static_cast<int>(dialog->controls.size()), forward, isTabStop);
}

// A control's group: from the nearest control at or before it that starts a
// group, up to the next control that starts one.
std::pair<std::size_t, std::size_t> groupOf(HWND dialog, std::size_t member) {
    const std::vector<platform::ControlRecord>& controls = dialog->controls;
    std::size_t first = member;
    while (first > 0 && (controls[first].style & WS_GROUP) == 0) {
        --first;
    }
    std::size_t end = member + 1;
    while (end < controls.size() && (controls[end].style & WS_GROUP) == 0) {
        ++end;
    }
    return {first, end};
}

// Clicking an automatic radio button checks it and unchecks the rest of its group.
void checkInGroup(HWND dialog, std::size_t clicked) {
    const auto [first, end] = groupOf(dialog, clicked);
    for (std::size_t i = first; i < end; ++i) {
        if (dialog->controls[i].kind == ControlKind::AutoRadioButton) {
            setChecked(dialog, dialog->controls[i], i == clicked);
        }
    }
}

void focusTabStop(HWND dialog, bool forward) {
    const int next = nextTabStop(dialog, forward);
    if (next >= 0) {
        setFocus(dialog, next);
        selectAllIfEdit(dialog);
    }
}

// The arrow keys: the focus moves inside its group, and an automatic radio
// button that takes it is also checked, as a click would.
void moveInGroup(HWND dialog, bool forward) {
    if (dialog->focus < 0) {
        focusTabStop(dialog, true);
        return;
    }
    const auto [first, end] = groupOf(dialog, static_cast<std::size_t>(dialog->focus));
    const int next = nextAround(dialog, dialog->focus, static_cast<int>(first), static_cast<int>(end), forward, canFocus);
    if (next < 0 || next == dialog->focus) {
        return;
    }
    setFocus(dialog, next);
    if (dialog->controls[static_cast<std::size_t>(next)].kind == ControlKind::AutoRadioButton) {
        platform::controlClicked(dialog, dialog->controls[static_cast<std::size_t>(next)].id);
    }
}

void pressEnter(HWND dialog) {
    if (dialog->focus >= 0 && isPushButton(dialog->controls[static_cast<std::size_t>(dialog->focus)])) {
        sendCommand(dialog, dialog->controls[static_cast<std::size_t>(dialog->focus)].id);
        return;
    }
    int id = IDOK;
    for (const platform::ControlRecord& control : dialog->controls) {
        if (control.kind == ControlKind::DefaultPushButton) {
            id = control.id;
            break;
        }
    }
    sendCommand(dialog, id);
}

// After WM_INITDIALOG: TRUE from it asks for the usual first focus.
void focusOnOpen(HWND dialog, LRESULT initResult) {
    if (isLive(dialog) && initResult != FALSE) {
        focusTabStop(dialog, true);
    }
}

}  // namespace

HWND CreateDialogParamA(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure, LPARAM param) {
    HWND dialog = makeDialog(instance, templateId, owner, procedure, WindowKind::ModelessDialog);
    if (dialog == nullptr) {
        return nullptr;
    }
    focusOnOpen(dialog, SendMessageA(dialog, WM_INITDIALOG, 0, param));
    if (!isLive(dialog)) {
        return nullptr;
    }
    if ((dialog->style & WS_VISIBLE) != 0) {
        show(dialog);
    }
    return dialog;
}

INT_PTR DialogBoxParamA(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure, LPARAM param) {
    HWND dialog = makeDialog(instance, templateId, owner, procedure, WindowKind::ModalDialog);
    if (dialog == nullptr) {
        return -1;
    }
    focusOnOpen(dialog, SendMessageA(dialog, WM_INITDIALOG, 0, param));
    auto done = [dialog] { return dialog->dialogEnded || !isLive(dialog); };
    if (!done()) {
        show(dialog);
        dialog->modalLoopRunning = true;
        platform::presenter().modalLoopStarted(dialog);
        platform::core::runModalLoop(done);
        platform::presenter().modalLoopEnded(dialog);
        dialog->modalLoopRunning = false;
    }
    const INT_PTR result = dialog->dialogEnded ? dialog->dialogResult : -1;
    if (isLive(dialog)) {
        DestroyWindow(dialog);
    }
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    if (!isLive(dialog) || dialog->kind == WindowKind::TopLevel) {
        return FALSE;
    }
    dialog->dialogEnded = true;
    dialog->dialogResult = result;
    return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    platform::ControlRecord* control = findControl(dialog, id);
    if (control == nullptr) {
        return FALSE;
    }
    setChecked(dialog, *control, check == BST_CHECKED);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    const platform::ControlRecord* control = findControl(dialog, id);
    return control != nullptr && control->checked ? BST_CHECKED : BST_UNCHECKED;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (findControl(dialog, checkId) == nullptr) {
        return FALSE;
    }
    for (platform::ControlRecord& control : dialog->controls) {
        if (control.id >= firstId && control.id <= lastId) {
            setChecked(dialog, control, control.id == checkId);
        }
    }
    return TRUE;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    const std::string text =
        isSigned != FALSE ? std::to_string(static_cast<std::int32_t>(value)) : std::to_string(value);
    return setText(dialog, id, text);
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text) { return setText(dialog, id, text != nullptr ? text : ""); }

UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size) {
    const platform::ControlRecord* control = findControl(dialog, id);
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    if (control == nullptr) {
        return 0;
    }
    const std::size_t count = std::min(control->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, control->text.data(), count);
    buffer[count] = '\0';
    return static_cast<UINT>(count);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated != nullptr) {
        *translated = FALSE;
    }
    const platform::ControlRecord* control = findControl(dialog, id);
    if (control == nullptr) {
        return 0;
    }
    const std::string& text = control->text;
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    bool negative = false;
    if (isSigned != FALSE && at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at == text.size() || !allDigits(text.substr(at))) {
        return 0;
    }
    const long long limit = isSigned != FALSE ? (negative ? 2147483648LL : 2147483647LL) : 4294967295LL;
    long long value = 0;
    for (; at < text.size(); ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > limit) {
            return 0;
        }
    }
    if (translated != nullptr) {
        *translated = TRUE;
    }
    return static_cast<UINT>(negative ? -value : value);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    platform::ControlRecord* control = findControl(dialog, id);
    if (control != nullptr && control->kind == ControlKind::ComboBox) {
        return comboBoxMessage(dialog, *control, message, wParam, lParam);
    }
    if (control == nullptr || control->kind != ControlKind::Edit) {
        return 0;
    }
    switch (message) {
    case EM_SETSEL:
        setSelection(*control, static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
        platform::presenter().controlChanged(dialog, id);
        return 0;
    case EM_LIMITTEXT:
        control->textLimit = static_cast<int>(std::min<WPARAM>(wParam, std::numeric_limits<int>::max()));
        platform::presenter().controlChanged(dialog, id);
        return 0;
    default:
        return 0;
    }
}

namespace platform {

bool controlTextEdited(HWND dialog, int controlId, const std::string& text) {
    ControlRecord* control = findControl(dialog, controlId);
    if (control == nullptr || !hasEditLine(*control)) {
        return false;
    }
    if (control->kind == ControlKind::Edit && (control->style & ES_NUMBER) != 0 && !allDigits(text)) {
        return false;
    }
    if (control->textLimit > 0 && static_cast<int>(text.size()) > control->textLimit) {
        return false;  // a full field takes no more
    }
    if (text == control->text) {
        return true;
    }
    control->text = text;
    setSelection(*control, textLength(*control), textLength(*control));
    WORD notification = EN_CHANGE;
    if (control->kind == ControlKind::ComboBox) {
        const auto same = std::find(control->items.begin(), control->items.end(), text);
        control->chosenItem = same != control->items.end() ? static_cast<int>(same - control->items.begin()) : -1;
        notification = CBN_EDITCHANGE;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(controlId), notification), 0);
    return true;
}

bool controlItemChosen(HWND dialog, int controlId, int index) {
    ControlRecord* control = findControl(dialog, controlId);
    if (control == nullptr || control->kind != ControlKind::ComboBox || index < 0 ||
        index >= static_cast<int>(control->items.size())) {
        return false;
    }
    chooseItem(dialog, *control, index);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(controlId), CBN_SELCHANGE), 0);
    return true;
}

void controlSelectionMoved(HWND dialog, int controlId, int start, int end) {
    ControlRecord* control = findControl(dialog, controlId);
    if (control != nullptr && hasEditLine(*control)) {
        setSelection(*control, start, end);
    }
}

void controlClicked(HWND dialog, int controlId) {
    if (findControl(dialog, controlId) == nullptr) {
        return;
    }
    std::vector<ControlRecord>& controls = dialog->controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id != controlId) {
            continue;
        }
        if (canFocus(controls[i])) {
            setFocus(dialog, static_cast<int>(i));  // a click puts the focus on what it pressed
        }
        switch (controls[i].kind) {
        case ControlKind::AutoCheckBox:
            setChecked(dialog, controls[i], !controls[i].checked);
            break;
        case ControlKind::AutoRadioButton:
            checkInGroup(dialog, i);
            break;
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
            break;
        default:
            return;  // statics, frames and icons do not notify
        }
        sendCommand(dialog, controlId);
        return;
    }
}

bool dialogKeyPressed(HWND dialog, WORD virtualKey, LPARAM modifiers) {
    // Only modal dialogs: the modeless window's keys belong to the program's loop.
    if (!isLive(dialog) || dialog->kind != WindowKind::ModalDialog) {
        return false;
    }
    switch (virtualKey) {
    case VK_ESCAPE:
        sendCommand(dialog, IDCANCEL);
        return true;
    case VK_RETURN:
        pressEnter(dialog);
        return true;
    case VK_TAB:
        focusTabStop(dialog, (modifiers & KEY_SHIFT_DOWN) == 0);
        return true;
    case VK_DOWN:
    case VK_UP:
        if (focusIsOnComboBox(dialog)) {
            stepComboItem(dialog, virtualKey == VK_DOWN);
            return true;
        }
        if (focusIsOnEdit(dialog)) {
            return false;  // the caret's keys
        }
        moveInGroup(dialog, virtualKey == VK_DOWN);
        return true;
    case VK_RIGHT:
        if (focusIsOnEdit(dialog)) {
            return false;  // the caret's keys
        }
        moveInGroup(dialog, true);
        return true;
    case VK_LEFT:
        if (focusIsOnEdit(dialog)) {
            return false;
        }
        moveInGroup(dialog, false);
        return true;
    default:
        return false;
    }
}

void dialogFocusMoved(HWND dialog, int controlId) {
    if (findControl(dialog, controlId) == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < dialog->controls.size(); ++i) {
        if (dialog->controls[i].id == controlId && canFocus(dialog->controls[i])) {
            setFocus(dialog, static_cast<int>(i));
            return;
        }
    }
}

namespace core {

LRESULT nextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    if (lParam == FALSE) {
        focusTabStop(dialog, wParam == 0);
        return 0;
    }
    for (std::size_t i = 0; i < dialog->controls.size(); ++i) {
        if (dialog->controls[i].id == static_cast<int>(LOWORD(wParam)) && canFocus(dialog->controls[i])) {
            setFocus(dialog, static_cast<int>(i));
            selectAllIfEdit(dialog);
            break;
        }
    }
    return 0;
}

}  // namespace core

}  // namespace platform

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    if (!isLive(dialog) || dialog->kind == WindowKind::TopLevel || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{toPixelsX(rect->left), toPixelsY(rect->top), toPixelsX(rect->right), toPixelsY(rect->bottom)};
    return TRUE;
}
