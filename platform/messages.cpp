// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Messages, the queue, timers and accelerators: every ordering rule of the
// layer lives here, the same whichever presenter shows it.

#include <utility>

#include "platform/core.h"

namespace platform::core {

namespace {

constexpr std::int64_t MODAL_POLL_US = 10'000;

std::optional<MSG> takeDueTimer() {
    const std::int64_t time = nowMicroseconds();
    TimerRecord* due = nullptr;
    for (TimerRecord& timer : state().timers) {
        if (time >= timer.due && (due == nullptr || timer.due < due->due)) {
            due = &timer;
        }
    }
    if (due == nullptr) {
        return std::nullopt;
    }
    // The next tick keeps to the timer's own beat: one interval after the tick
    // that was due, not after this late hand-out, or every tick would lose the
    // time it waited. Beats already missed are dropped rather than made up in
    // a burst, so there is never more than one tick due.
    const std::int64_t missed = (time - due->due) / due->interval;
    due->due += (missed + 1) * due->interval;
    return MSG{due->window, WM_TIMER, due->id, 0};
}

std::optional<MSG> takePosted() {
    State& s = state();
    // The handling of the last message is over, and with it its drawing.
    announceDrawn();
    if (!s.posted.empty()) {
        MSG message = s.posted.front();
        s.posted.pop_front();
        if (message.message == WM_HSCROLL || message.message == WM_VSCROLL) {
            takeScrollInput(message);
        }
        return message;
    }
    if (s.quitPending) {
        s.quitPending = false;
        return MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0};
    }
    return std::nullopt;
}

HWND windowToPaint() {
    for (HWND window : state().windows) {
        if (isLive(window) && window->visible && !window->minimized && !isEmpty(window->updateRect)) {
            return window;
        }
    }
    return nullptr;
}

LRESULT defaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED), 0);
        return 0;
    }
    if (message == WM_NEXTDLGCTL) {
        return nextDialogControl(dialog, wParam, lParam);
    }
    return DefWindowProcA(dialog, message, wParam, lParam);
}

}  // namespace

std::optional<MSG> takeAvailable(bool toolkitJustPolled) {
    // Between two messages, so that the program meets the end with its data whole.
    deliverEndingSignal();
    if (std::optional<MSG> message = takePosted()) {
        return message;
    }
    // What the toolkit holds goes into the queue before a paint or a tick is
    // made up: when the run's handler outlasts the timer's interval a tick is
    // always due, and input would otherwise wait for ever. Straight after a
    // wait, which handled all of it, there is nothing new to take.
    if (!toolkitJustPolled) {
        presenter().pollInput();
    }
    if (std::optional<MSG> message = takePosted()) {
        return message;
    }
    // Paint before timers, so that a timer whose handler outlasts its interval
    // cannot keep a window from ever being repainted.
    if (HWND window = windowToPaint()) {
        return MSG{window, WM_PAINT, 0, 0};
    }
    return takeDueTimer();
}

bool onlyATimerAhead() {
    return windowToPaint() == nullptr && untilNextTimer() > 0;
}

std::int64_t untilNextTimer() {
    const std::int64_t time = nowMicroseconds();
    std::int64_t soonest = -1;
    for (const TimerRecord& timer : state().timers) {
        const std::int64_t wait = timer.due > time ? timer.due - time : 0;
        if (soonest < 0 || wait < soonest) {
            soonest = wait;
        }
    }
    return soonest;
}

void dropMessagesOf(HWND window) {
    std::deque<MSG>& posted = state().posted;
    std::erase_if(posted, [window](const MSG& message) { return message.hwnd == window; });
}

void killTimersOf(HWND window) {
    std::erase_if(state().timers, [window](const TimerRecord& timer) { return timer.window == window; });
}

LRESULT callProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window->kind != WindowKind::TopLevel) {
        if (window->dialogProcedure != nullptr) {
            const INT_PTR handled = window->dialogProcedure(window, message, wParam, lParam);
            if (handled != FALSE) {
                return handled;
            }
        }
        return defaultDialogHandling(window, message, wParam, lParam);
    }
    if (window->procedure == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return window->procedure(window, message, wParam, lParam);
}

bool runModalLoop(const std::function<bool()>& done) {
    bool waited = false;
    while (!done()) {
        if (std::optional<MSG> message = takeAvailable(std::exchange(waited, false) || onlyATimerAhead())) {
            if (message->message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message->wParam));
                return false;
            }
            TranslateMessage(&*message);
            DispatchMessageA(&*message);
            continue;
        }
        std::int64_t wait = untilNextTimer();
        if (wait < 0 || wait > MODAL_POLL_US) {
            wait = MODAL_POLL_US;
        }
        if (!presenter().waitForInput(wait)) {
            return false;
        }
        waited = true;
    }
    return true;
}

}  // namespace platform::core

using platform::core::isLive;
using platform::core::state;

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!isLive(window)) {
        return 0;
    }
    return platform::core::callProcedure(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window makes a message for the loop itself, as on the real system.
    if (window != nullptr && !isLive(window)) {
        return FALSE;
    }
    state().posted.push_back(MSG{window, message, wParam, lParam});
    return TRUE;
}

BOOL GetMessageA(MSG* message, HWND /*window*/, UINT /*first*/, UINT /*last*/) {
    // Every caller takes all messages of the thread, so the filter is not kept.
    bool waited = false;
    for (;;) {
        // A poll now would only go round the toolkit's loop a second time a
        // tick: the wait below takes what it holds, and the timer ends the wait.
        if (std::optional<MSG> next = platform::core::takeAvailable(waited || platform::core::onlyATimerAhead())) {
            *message = *next;
            return next->message == WM_QUIT ? FALSE : TRUE;
        }
        if (!platform::presenter().waitForInput(platform::core::untilNextTimer())) {
            *message = MSG{nullptr, WM_QUIT, 0, 0};
            return FALSE;
        }
        waited = true;
    }
}

BOOL TranslateMessage(const MSG* /*message*/) {
    // No character messages: nothing in the program reads them.
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* message) {
    if (message == nullptr || !isLive(message->hwnd)) {
        return 0;
    }
    return platform::core::callProcedure(message->hwnd, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exitCode) {
    state().quitPending = true;
    state().quitCode = exitCode;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSKEYDOWN:
        // The system's close key; Ctrl+Alt+F4 is not it.
        if (wParam == VK_F4 && (lParam & KEY_ALT_DOWN) != 0 && (lParam & KEY_CONTROL_DOWN) == 0) {
            SendMessageA(window, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;  // a window that does not ask lets the session end
    case WM_PAINT: {
        // Validate, or the window would be asked to paint for ever.
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return 0;
    }
}

// ---- Timers ------------------------------------------------------------------

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, void* /*timerProc*/) {
    if (!isLive(window) || id == 0) {
        return 0;
    }
    const std::int64_t interval = (milliseconds == 0 ? 1 : static_cast<std::int64_t>(milliseconds)) * 1000;
    const std::int64_t due = platform::core::nowMicroseconds() + interval;
    for (platform::core::TimerRecord& timer : state().timers) {
        if (timer.window == window && timer.id == id) {
            timer.interval = interval;
            timer.due = due;
            return id;
        }
    }
    state().timers.push_back({window, id, interval, due});
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    const std::size_t removed = std::erase_if(state().timers, [window, id](const platform::core::TimerRecord& timer) {
        return timer.window == window && timer.id == id;
    });
    return removed != 0 ? TRUE : FALSE;
}

// ---- Accelerators ----------------------------------------------------------------

HACCEL LoadAcceleratorsA(HINSTANCE instance, int id) {
    if (instance == nullptr) {
        return nullptr;
    }
    return findResource(instance->accelerators, id);
}

namespace {

// The key of a greyed item is taken and does nothing, as the item would.
bool commandGrayed(HWND window, WORD command) {
    if (window->menu == nullptr) {
        return false;
    }
    for (const platform::MenuItemRecord& item : window->menu->items) {
        if (item.id == command) {
            return item.grayed;
        }
    }
    return false;
}

}  // namespace

int TranslateAcceleratorA(HWND window, HACCEL accelerators, MSG* message) {
    if (!isLive(window) || accelerators == nullptr || message == nullptr) {
        return 0;
    }
    const bool keyMessage = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    const bool charMessage = message->message == WM_CHAR || message->message == WM_SYSCHAR;
    if (!keyMessage && !charMessage) {
        return 0;
    }
    const bool shift = (message->lParam & KEY_SHIFT_DOWN) != 0;
    const bool control = (message->lParam & KEY_CONTROL_DOWN) != 0;
    const bool alt = (message->lParam & KEY_ALT_DOWN) != 0;
    for (const AcceleratorEntry& entry : accelerators->entries) {
        if (entry.key != message->wParam) {
            continue;
        }
        bool matched = false;
        if ((entry.flags & FVIRTKEY) != 0) {
            // Exactly the modifiers the entry names, and no others.
            matched = keyMessage && shift == ((entry.flags & FSHIFT) != 0) &&
                      control == ((entry.flags & FCONTROL) != 0) && alt == ((entry.flags & FALT) != 0);
        } else {
            matched = charMessage && alt == ((entry.flags & FALT) != 0);
        }
        if (matched) {
            if (!commandGrayed(window, entry.command)) {
                SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.command, 1), 0);
            }
            return 1;
        }
    }
    return 0;
}

// ---- Input from the presenter -----------------------------------------------------

namespace platform {

void queueInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (isLive(window)) {
        state().posted.push_back(MSG{window, message, wParam, lParam});
    }
}

void menuItemChosen(HWND window, UINT id) {
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

void windowResizedByUser(HWND window, const RECT& windowRect, const RECT& clientOrigin, int clientWidth,
                         int clientHeight, bool minimized) {
    if (!isLive(window)) {
        return;
    }
    // Queued rather than sent: the program's handler then never runs inside
    // the presenter's own event handling.
    if (minimized) {
        window->minimized = true;
        PostMessageA(window, WM_SIZE, SIZE_MINIMIZED, 0);
        return;
    }
    const bool wasMinimized = window->minimized;
    const RECT oldClient = window->clientRect;
    window->minimized = false;
    window->windowRect = windowRect;
    window->clientOrigin = clientOrigin;
    window->clientRect = RECT{0, 0, clientWidth < 0 ? 0 : clientWidth, clientHeight < 0 ? 0 : clientHeight};
    core::resizeSurface(window, window->clientRect.right, window->clientRect.bottom);
    // A move alone is no resize.
    if (wasMinimized || oldClient.right != window->clientRect.right || oldClient.bottom != window->clientRect.bottom) {
        PostMessageA(window, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(window->clientRect.right), static_cast<WORD>(window->clientRect.bottom)));
    }
}

void clientExposed(HWND window, const RECT& area) {
    if (isLive(window)) {
        core::invalidate(window, area, true);
    }
}

void closeRequested(HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }

}  // namespace platform
