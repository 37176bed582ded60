// Dialogs from templates, their controls, and the modal loop.

#include <algorithm>
#include <cstring>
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
    // The template places the dialog's outer corner from the owner's client origin.
    const POINT origin = dialog->owner != nullptr ? POINT{dialog->owner->clientOrigin.left, dialog->owner->clientOrigin.top}
                                                  : POINT{0, 0};
    const LONG left = origin.x + toPixelsX(source->x);
    const LONG top = origin.y + toPixelsY(source->y);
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

BOOL setText(HWND dialog, int id, const std::string& text) {
    platform::ControlRecord* control = findControl(dialog, id);
    if (control == nullptr) {
        return FALSE;
    }
    if (control->text != text) {
        control->text = text;
        platform::presenter().controlChanged(dialog, id);
    }
    return TRUE;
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
                               control.kind == ControlKind::AutoRadioButton);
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

namespace platform {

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
    case VK_RIGHT:
        moveInGroup(dialog, true);
        return true;
    case VK_UP:
    case VK_LEFT:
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
            break;
        }
    }
    return 0;
}

}  // namespace core

}  // namespace platform
