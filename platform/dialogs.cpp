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
    for (const DialogTemplate& candidate : instance->dialogs) {
        if (candidate.id == templateId) {
            return &candidate;
        }
    }
    return nullptr;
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
    if (platform::presenter() != nullptr) {
        platform::presenter()->windowCreated(dialog);
    }
    return dialog;
}

void show(HWND dialog) {
    if (isLive(dialog) && !dialog->visible) {
        dialog->visible = true;
        if (platform::presenter() != nullptr) {
            platform::presenter()->windowShown(dialog);
        }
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
        if (platform::presenter() != nullptr) {
            platform::presenter()->controlChanged(dialog, control.id);
        }
    }
}

BOOL setText(HWND dialog, int id, const std::string& text) {
    platform::ControlRecord* control = findControl(dialog, id);
    if (control == nullptr) {
        return FALSE;
    }
    if (control->text != text) {
        control->text = text;
        if (platform::presenter() != nullptr) {
            platform::presenter()->controlChanged(dialog, id);
        }
    }
    return TRUE;
}

// An automatic radio button's group: from the nearest control at or before
// it that starts a group, up to the next control that starts one.
void checkInGroup(HWND dialog, std::size_t clicked) {
    std::vector<platform::ControlRecord>& controls = dialog->controls;
    std::size_t first = clicked;
    while (first > 0 && (controls[first].style & WS_GROUP) == 0) {
        --first;
    }
    std::size_t end = clicked + 1;
    while (end < controls.size() && (controls[end].style & WS_GROUP) == 0) {
        ++end;
    }
    for (std::size_t i = first; i < end; ++i) {
        if (controls[i].kind == ControlKind::AutoRadioButton) {
            setChecked(dialog, controls[i], i == clicked);
        }
    }
}

void sendCommand(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

}  // namespace

HWND CreateDialogParamA(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure, LPARAM param) {
    HWND dialog = makeDialog(instance, templateId, owner, procedure, WindowKind::ModelessDialog);
    if (dialog == nullptr) {
        return nullptr;
    }
    SendMessageA(dialog, WM_INITDIALOG, 0, param);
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
    SendMessageA(dialog, WM_INITDIALOG, 0, param);
    auto done = [dialog] { return dialog->dialogEnded || !isLive(dialog); };
    if (!done()) {
        show(dialog);
        dialog->modalLoopRunning = true;
        if (platform::Presenter* shown = platform::presenter()) {
            shown->modalLoopStarted(dialog);
            platform::core::runModalLoop(done);
            shown->modalLoopEnded(dialog);
        } else {
            std::deque<std::function<void(HWND)>>& scripts = platform::core::state().modalScripts;
            if (scripts.empty()) {
                platform::core::fail("DialogBoxParamA: no script for the modal dialog \"" + dialog->caption + "\"");
            } else {
                std::function<void(HWND)> script = std::move(scripts.front());
                scripts.pop_front();
                script(dialog);
                if (!platform::core::runModalLoop(done) && !done()) {
                    platform::core::fail("DialogBoxParamA: the dialog \"" + dialog->caption +
                                         "\" is still open and nothing is left to do");
                }
            }
        }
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

void dialogKeyPressed(HWND dialog, WORD virtualKey) {
    // Only modal dialogs: the modeless window's keys belong to the program's loop.
    if (!isLive(dialog) || dialog->kind != WindowKind::ModalDialog) {
        return;
    }
    if (virtualKey == VK_ESCAPE) {
        sendCommand(dialog, IDCANCEL);
        return;
    }
    if (virtualKey != VK_RETURN) {
        return;
    }
    int id = IDOK;
    for (const ControlRecord& control : dialog->controls) {
        if (control.kind == ControlKind::DefaultPushButton) {
            id = control.id;
            break;
        }
    }
    sendCommand(dialog, id);
}

}  // namespace platform
