// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted presenter and the test API of platform/headless/headless.h.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/headless/headless_presenter.h"

namespace headless {

namespace {

HeadlessPresenter& thePresenter() {
    static HeadlessPresenter presenter;
    return presenter;
}

std::string boundedText(const char* text, std::size_t most) {
    return text != nullptr ? std::string(text, strnlen(text, most)) : std::string();
}

}  // namespace

// ---- The presenter ------------------------------------------------------------

void HeadlessPresenter::fail(const std::string& what) {
    std::fprintf(stderr, "windowing layer: %s\n", what.c_str());
    failures.push_back(what);
}

SIZE HeadlessPresenter::textExtent(const std::string& text) {
    return SIZE{static_cast<LONG>(text.size()) * GLYPH_WIDTH, GLYPH_HEIGHT};
}

RECT HeadlessPresenter::drawText(platform::Surface& surface, int x, int y, const std::string& text,
                                 std::uint32_t colour, std::optional<std::uint32_t> background) {
    texts.push_back({&surface, TextCall{x, y, text}});
    const int width = static_cast<int>(text.size()) * GLYPH_WIDTH;
    const RECT box{std::max(x, 0), std::max(y, 0), std::min(x + width, surface.width),
                   std::min(y + GLYPH_HEIGHT, surface.height)};
    auto put = [&surface](int px, int py, std::uint32_t value) {
        if (px >= 0 && py >= 0 && px < surface.width && py < surface.height) {
            surface.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(surface.width) +
                           static_cast<std::size_t>(px)] = value;
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int left = x + static_cast<int>(i) * GLYPH_WIDTH;
        for (int row = 0; row < GLYPH_HEIGHT; ++row) {
            for (int column = 0; column < GLYPH_WIDTH; ++column) {
                const bool ink = text[i] != ' ' && column >= 1 && column < 1 + GLYPH_INK_WIDTH && row >= 2 &&
                                 row < 2 + GLYPH_INK_HEIGHT;
                if (ink) {
                    put(left + column, y + row, colour);
                } else if (background) {
                    put(left + column, y + row, *background);
                }
            }
        }
    }
    return box.right > box.left && box.bottom > box.top ? box : RECT{};
}

void HeadlessPresenter::modalLoopStarted(HWND dialog) {
    ++modalDepth_;
    if (modalScripts.empty()) {
        fail("DialogBoxParamA: no script for the modal dialog \"" + dialog->caption + "\"");
        // Nobody is there to close it: it ends as a dialog that could not be shown.
        EndDialog(dialog, -1);
        return;
    }
    std::function<void(HWND)> script = std::move(modalScripts.front());
    modalScripts.pop_front();
    script(dialog);
}

void HeadlessPresenter::modalLoopEnded(HWND dialog) {
    --modalDepth_;
    if (IsWindow(dialog) && !dialog->dialogEnded) {
        fail("DialogBoxParamA: the dialog \"" + dialog->caption + "\" is still open and nothing is left to do");
    }
}

bool HeadlessPresenter::waitForInput(std::int64_t timeoutUs) {
    // Inside a modal dialog only its script brings input, and it has run.
    if (modalDepth_ > 0) {
        return false;
    }
    if (timeoutUs < 0) {
        fail("GetMessageA would wait forever: nothing is queued and no timer runs");
        return false;
    }
    // The clock counts whole milliseconds; every due time is on them.
    clock += (timeoutUs + 999) / 1000;
    return true;
}

RECT HeadlessPresenter::workArea() {
    if (workAreaRect.right > workAreaRect.left && workAreaRect.bottom > workAreaRect.top) {
        return workAreaRect;
    }
    return RECT{0, 0, screenSize.x, screenSize.y};
}

bool HeadlessPresenter::setCursorPosition(POINT point) {
    if (cursorMovesRefused) {
        return false;
    }
    // The pointer stays on the screen, as the real one does.
    cursor = POINT{std::clamp(point.x, LONG{0}, screenSize.x - 1), std::clamp(point.y, LONG{0}, screenSize.y - 1)};
    return true;
}

int HeadlessPresenter::beginMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    messageBoxCalls.push_back(MessageBoxCall{owner, text, caption, type});
    const int token = nextToken_++;
    if (messageBoxAnswers.empty()) {
        fail("MessageBoxA: no answer was scripted for \"" + caption + "\": \"" + text + "\"");
        messageBoxResults_[token] = 0;
    } else {
        messageBoxResults_[token] = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
    }
    return token;
}

std::optional<int> HeadlessPresenter::messageBoxResult(int token) {
    const auto found = messageBoxResults_.find(token);
    if (found == messageBoxResults_.end()) {
        return 0;
    }
    const int answer = found->second;
    messageBoxResults_.erase(found);
    return answer;
}

int HeadlessPresenter::beginFileDialog(HWND /*owner*/, OPENFILENAMEA* request, bool save) {
    fileDialogCalls.push_back(FileDialogCall{save, request->Flags, boundedText(request->lpstrFile, request->nMaxFile),
                                             request->nFilterIndex, platform::fileDialogStartFolder(*request), {},
                                             platform::fileDialogPlaces(*request)});
    const int token = nextToken_++;
    std::optional<std::string>& chosen = fileDialogResults_[token];
    for (;;) {
        if (fileDialogAnswers.empty()) {
            fail(std::string(save ? "GetSaveFileNameA" : "GetOpenFileNameA") + ": no answer was scripted");
            chosen.reset();  // as a dialog that could not be shown: nothing chosen
            break;
        }
        const DWORD filterIndex = fileDialogAnswers.front().second;
        chosen = std::move(fileDialogAnswers.front().first);
        fileDialogAnswers.pop_front();
        if (!chosen) {
            break;
        }
        // The type the user picked goes back into the record, as the dialog does.
        if (filterIndex != 0) {
            request->nFilterIndex = filterIndex;
        }
        chosen = platform::chosenFileName(
            *chosen, platform::defaultExtensionFor(*request, request->nFilterIndex).c_str(), save);
        std::string refusal = platform::fileDialogRefusal(*chosen, request->Flags, save);
        if (refusal.empty()) {
            break;
        }
        fileDialogCalls.back().refusals.push_back(std::move(refusal));
    }
    return token;
}

std::optional<std::optional<std::string>> HeadlessPresenter::fileDialogResult(int token) {
    const auto found = fileDialogResults_.find(token);
    if (found == fileDialogResults_.end()) {
        return std::optional<std::string>();
    }
    std::optional<std::string> chosen = std::move(found->second);
    fileDialogResults_.erase(found);
    return chosen;
}

// ---- The test API ---------------------------------------------------------------

void reset() {
    platform::releaseEndingSignals();
    platform::resetCore();
    thePresenter() = HeadlessPresenter{};
    platform::setPresenter(&thePresenter());
}

std::int64_t now() { return thePresenter().clock; }
void advanceClock(std::int64_t milliseconds) { thePresenter().clock += milliseconds; }
void advanceClockOnEveryRead(std::int64_t milliseconds) { thePresenter().clockStepPerRead = milliseconds; }

std::optional<MSG> takeMessage() { return platform::takeAvailableMessage(); }

int dispatchAvailable() {
    int count = 0;
    while (std::optional<MSG> message = platform::takeAvailableMessage()) {
        if (message->message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message->wParam));
            break;
        }
        DispatchMessageA(&*message);
        ++count;
    }
    return count;
}

void setCursor(POINT screenPoint) { thePresenter().cursor = screenPoint; }
POINT cursor() { return thePresenter().cursor; }
void setWorkArea(RECT area) { thePresenter().workAreaRect = area; }
void refuseCursorMoves(bool refuse) { thePresenter().cursorMovesRefused = refuse; }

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
    platform::queueInput(window, message, buttons,
                         MAKELPARAM(static_cast<WORD>(clientX & 0xFFFF), static_cast<WORD>(clientY & 0xFFFF)));
}

std::uint32_t pixel(HWND window, int x, int y) {
    platform::drawDeferred(window);
    if (window == nullptr || x < 0 || y < 0 || x >= window->surface.width || y >= window->surface.height) {
        return NO_PIXEL;
    }
    return window->surface.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(window->surface.width) +
                                  static_cast<std::size_t>(x)];
}

std::vector<TextCall> textsDrawn(HWND window) {
    std::vector<TextCall> found;
    for (const auto& [surface, call] : thePresenter().texts) {
        if (window != nullptr && surface == &window->surface) {
            found.push_back(call);
        }
    }
    return found;
}

void clearTextsDrawn() { thePresenter().texts.clear(); }

void answerNextMessageBox(int answer) { thePresenter().messageBoxAnswers.push_back(answer); }
const std::vector<MessageBoxCall>& messageBoxCalls() { return thePresenter().messageBoxCalls; }

void answerNextFileDialog(std::optional<std::string> path, DWORD filterIndex) {
    thePresenter().fileDialogAnswers.emplace_back(std::move(path), filterIndex);
}
const std::vector<FileDialogCall>& fileDialogCalls() { return thePresenter().fileDialogCalls; }

void onNextModalDialog(std::function<void(HWND dialog)> script) {
    thePresenter().modalScripts.push_back(std::move(script));
}

int focusedControl(HWND dialog) {
    if (dialog == nullptr || dialog->focus < 0 || static_cast<std::size_t>(dialog->focus) >= dialog->controls.size()) {
        return -1;
    }
    return dialog->controls[static_cast<std::size_t>(dialog->focus)].id;
}

void setClipboardText(std::optional<std::string> text) { thePresenter().clipboard = std::move(text); }
std::optional<std::string> clipboardText() { return thePresenter().clipboard; }
bool clipboardIsOpen() { return platform::clipboardIsOpen(); }

int exitWindowsCalls() { return thePresenter().exitWindowsCalls; }
const std::vector<int>& endingSignals() { return thePresenter().endingSignals; }

const std::vector<std::pair<HWND, DWORD>>& accessibleEvents() { return thePresenter().accessibleEvents; }
int scrollBarChanges(HWND window) {
    return static_cast<int>(std::count(thePresenter().scrollBarChanges.begin(), thePresenter().scrollBarChanges.end(), window));
}
bool menuItemRadio(HWND window, UINT id) {
    if (window == nullptr || window->menu == nullptr || window->menu->source == nullptr) {
        return false;
    }
    for (const MenuPopupTemplate& popup : window->menu->source->popups) {
        for (const MenuItemTemplate& item : popup.items) {
            if (item.id == id) {
                return (item.flags & MFT_RADIOCHECK) != 0;
            }
        }
    }
    return false;
}

bool menuItemChecked(HWND window, UINT id) {
    if (window == nullptr || window->menu == nullptr) {
        return false;
    }
    for (const platform::MenuItemRecord& item : window->menu->items) {
        if (item.id == id) {
            return item.checked;
        }
    }
    return false;
}

const std::vector<std::string>& failures() { return thePresenter().failures; }

}  // namespace headless
