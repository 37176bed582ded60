// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A presenter that shows nothing and is never asked anything: every call does
// nothing or gives the empty answer. The benchmark's and the layer tests' own
// presenters derive from it and override only what they look at, so a new
// presenter call is written once here rather than in each of them.

#include <optional>
#include <string>

#include "platform/presenter.h"

namespace test_support {

class QuietPresenter : public platform::Presenter {
public:
    void windowCreated(HWND) override {}
    void windowDestroyed(HWND) override {}
    void windowShown(HWND) override {}
    void windowCaptionChanged(HWND) override {}
    void windowGeometryChanged(HWND) override {}
    void controlChanged(HWND, int) override {}
    void focusChanged(HWND) override {}
    void menuChanged(HMENU) override {}
    void surfaceDrawn(HWND, const platform::DrawnArea&) override {}
    void drawingDeferred(HWND) override {}
    SIZE textExtent(const std::string&) override { return SIZE{}; }
    RECT drawText(platform::Surface&, int, int, const std::string&, std::uint32_t,
                  std::optional<std::uint32_t>) override {
        return RECT{};
    }
    void modalLoopStarted(HWND) override {}
    void modalLoopEnded(HWND) override {}
    std::int64_t nowMicroseconds() override { return 0; }
    bool waitForInput(std::int64_t) override { return false; }  // nothing ever comes
    void pollInput() override {}
    POINT cursorPosition() override { return POINT{}; }
    bool setCursorPosition(POINT) override { return true; }
    RECT workArea() override { return RECT{0, 0, 1920, 1080}; }
    int beginMessageBox(HWND, const std::string&, const std::string&, UINT) override { return 0; }
    std::optional<int> messageBoxResult(int) override { return 0; }
    int beginFileDialog(HWND, OPENFILENAMEA*, bool) override { return 0; }
    std::optional<std::optional<std::string>> fileDialogResult(int) override { return std::nullopt; }
    void sessionEnding() override {}
    void processEnding(int) override {}
    void clipboardTextSet(const std::optional<std::string>&) override {}
    std::optional<std::string> clipboardText() override { return std::nullopt; }
    void acceptFilesChanged(HWND) override {}
    void accessibleTextChanged(HWND) override {}
    void accessibleEventNotified(HWND, DWORD) override {}
    SIZE scrollBarExtent() override { return SIZE{17, 17}; }
    void scrollBarsChanged(HWND) override {}
};

}  // namespace test_support
