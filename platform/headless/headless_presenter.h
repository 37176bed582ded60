// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The presenter of the test programs: nothing is shown, time and the pointer
// are the test's, and every question a window would ask a user is answered
// from a script (platform/headless/headless.h is its test API).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/presenter.h"

namespace headless {

class HeadlessPresenter final : public platform::Presenter {
public:
    // Nothing is shown, so the window records are all there is.
    void windowCreated(HWND) override {}
    void windowDestroyed(HWND) override {}
    void windowShown(HWND) override {}
    void windowCaptionChanged(HWND) override {}
    void windowGeometryChanged(HWND) override {}
    void controlChanged(HWND, int) override {}
    void focusChanged(HWND) override {}
    void menuChanged(HMENU) override {}
    void surfaceDrawn(HWND, const platform::DrawnArea&) override {}
    // Nothing shows frames here; the surface is whole whenever a test reads it (pixel()).
    void drawingDeferred(HWND) override {}
    SIZE textExtent(const std::string& text) override;
    RECT drawText(platform::Surface& surface, int x, int y, const std::string& text, std::uint32_t colour,
                  std::optional<std::uint32_t> background) override;
    void modalLoopStarted(HWND dialog) override;
    void modalLoopEnded(HWND dialog) override;

    std::int64_t nowMicroseconds() override {
        const std::int64_t read = clock;
        clock += clockStepPerRead;
        return read * 1000;
    }
    bool waitForInput(std::int64_t timeoutUs) override;
    void pollInput() override {}

    POINT cursorPosition() override { return cursor; }
    bool setCursorPosition(POINT point) override;
    RECT workArea() override;

    int beginMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
    std::optional<int> messageBoxResult(int token) override;
    int beginFileDialog(HWND owner, OPENFILENAMEA* request, bool save) override;
    std::optional<std::optional<std::string>> fileDialogResult(int token) override;

    void sessionEnding() override { ++exitWindowsCalls; }
    void processEnding(int signalNumber) override { endingSignals.push_back(signalNumber); }

    void clipboardTextSet(const std::optional<std::string>& text) override { clipboard = text; }
    std::optional<std::string> clipboardText() override { return clipboard; }
    void acceptFilesChanged(HWND) override {}
    void accessibleTextChanged(HWND) override {}
    void accessibleEventNotified(HWND window, DWORD event) override { accessibleEvents.emplace_back(window, event); }
    SIZE scrollBarExtent() override { return SIZE{headless::SCROLL_BAR_EXTENT, headless::SCROLL_BAR_EXTENT}; }
    void scrollBarsChanged(HWND window) override { scrollBarChanges.push_back(window); }

    // Prints `what` and records it for failures().
    void fail(const std::string& what);

    std::int64_t clock = 0;  // milliseconds
    std::int64_t clockStepPerRead = 0;  // milliseconds the clock moves on after each read
    POINT cursor{};
    POINT screenSize{1920, 1080};
    RECT workAreaRect{};  // empty: the whole screen
    bool cursorMovesRefused = false;  // SetCursorPos fails, as under Wayland
    std::deque<int> messageBoxAnswers;
    std::vector<MessageBoxCall> messageBoxCalls;
    std::deque<std::pair<std::optional<std::string>, DWORD>> fileDialogAnswers;  // path, filter index
    std::vector<FileDialogCall> fileDialogCalls;
    std::deque<std::function<void(HWND)>> modalScripts;
    std::vector<std::string> failures;
    std::optional<std::string> clipboard;  // the system clipboard's text, as other programs see it
    int exitWindowsCalls = 0;
    std::vector<int> endingSignals;  // processEnding, in order: the process would have ended at the first
    std::vector<std::pair<HWND, DWORD>> accessibleEvents;  // NotifyWinEvent, in order
    std::vector<HWND> scrollBarChanges;  // scrollBarsChanged, in order
    std::vector<std::pair<const platform::Surface*, TextCall>> texts;  // every TextOutA, in order

private:
    int modalDepth_ = 0;  // modal dialogs whose loop runs now
    int nextToken_ = 1;
    std::map<int, int> messageBoxResults_;
    std::map<int, std::optional<std::string>> fileDialogResults_;
};

}  // namespace headless
