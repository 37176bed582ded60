// The test doubles of platform/headless.h.

#include "platform/core.h"

using platform::core::state;

namespace headless {

// Lets a test drive the windowing core with no presenter set, by reading and writing the shared
// core state directly. Input helpers queue messages, which takeMessage hands out or
// dispatchAvailable sends on to the windows. Scripted answers wait in lists in that state, beside
// the records of calls and failures that a test reads back. Calling reset replaces the whole
// state, so answers have to be queued after it.
void reset() {
    platform::core::State& s = state();
    // Handles from an earlier test stay valid pointers but are no windows now.
    for (HWND window : s.windows) {
        window->destroyed = true;
    }
    // The windows must be marked before this, because the assignment drops the list that finds
    // them.
    s = platform::core::State{};
    platform::setPresenter(nullptr);
}

std::int64_t now() { return state().clock; }
void advanceClock(std::int64_t milliseconds) { state().clock += milliseconds; }

std::optional<MSG> takeMessage() { return platform::core::takeAvailable(); }

int dispatchAvailable() {
    int count = 0;
    while (std::optional<MSG> message = platform::core::takeAvailable()) {
        if (message->message == WM_QUIT) {
            // The quit message has been taken off the queue, so it is posted again for whoever
            // reads next. It ends the run and is not counted.
            PostQuitMessage(static_cast<int>(message->wParam));
            break;
        }
        DispatchMessageA(&*message);
        ++count;
    }
    return count;
}

void setCursor(POINT screenPoint) { state().cursor = screenPoint; }
POINT cursor() { return state().cursor; }
void setScreenSize(int width, int height) { state().screenSize = POINT{width, height}; }

void pressKey(HWND window, WORD virtualKey, bool shift, bool control, bool alt) {
    LPARAM modifiers = 0;
    modifiers |= shift ? KEY_SHIFT_DOWN : 0;
    modifiers |= control ? KEY_CONTROL_DOWN : 0;
    modifiers |= alt ? KEY_ALT_DOWN : 0;
    // F10 is a system key too, as on the real system.
    const UINT message = alt || virtualKey == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
    platform::queueInput(window, message, virtualKey, modifiers);
}

void mouseMessage(HWND window, UINT message, WPARAM buttons, int clientX, int clientY) {
    // The mask keeps the low 16 bits, so a negative coordinate survives as a signed word: -1
    // travels as 0xFFFF.
    platform::queueInput(window, message, buttons,
                         MAKELPARAM(static_cast<WORD>(clientX & 0xFFFF), static_cast<WORD>(clientY & 0xFFFF)));
}

std::uint32_t pixel(HWND window, int x, int y) {
    if (window == nullptr || x < 0 || y < 0 || x >= window->surface.width || y >= window->surface.height) {
        return NO_PIXEL;
    }
    // Rows follow one another without gaps: on a surface 100 wide, the pixel at x 3, y 2 is entry
    // 203.
    return window->surface.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(window->surface.width) +
                                  static_cast<std::size_t>(x)];
}

void answerNextMessageBox(int answer) { state().messageBoxAnswers.push_back(answer); }
const std::vector<MessageBoxCall>& messageBoxCalls() { return state().messageBoxCalls; }

void answerNextFileDialog(std::optional<std::string> path, DWORD filterIndex) {
    state().fileDialogAnswers.emplace_back(std::move(path), filterIndex);
}
const std::vector<FileDialogCall>& fileDialogCalls() { return state().fileDialogCalls; }

void onNextModalDialog(std::function<void(HWND dialog)> script) { state().modalScripts.push_back(std::move(script)); }

int focusedControl(HWND dialog) {
    // The focus is an index into controls, not an id, and may be negative or out of range, which
    // gives -1.
    if (dialog == nullptr || dialog->focus < 0 || static_cast<std::size_t>(dialog->focus) >= dialog->controls.size()) {
        return -1;
    }
    return dialog->controls[static_cast<std::size_t>(dialog->focus)].id;
}

int exitWindowsCalls() { return state().exitWindowsCalls; }

bool menuItemChecked(HWND window, UINT id) {
    if (window == nullptr || window->menu == nullptr) {
        // An unknown id and a window without a menu also give false, so false alone does not prove
        // that the item exists.
        return false;
    }
    for (const platform::MenuItemRecord& item : window->menu->items) {
        if (item.id == id) {
            return item.checked;
        }
    }
    return false;
}

const std::vector<std::string>& failures() { return state().failures; }

}  // namespace headless
