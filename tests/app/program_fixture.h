// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives the whole program on the headless layer: a clean start for every
// test, a pump that hands out what is queued without moving the clock, and a
// record of every request that reached the Statistics window, in order.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/board.h"
#include "app/board_overlays.h"
#include "app/commands.h"
#include "app/shell.h"
#include "dialogs/statistics.h"
#include "dialogs/statistics_details.h"
#include "platform/headless/headless.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "storage/colony_image.h"
#include "universe/board_link.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

namespace program_test {

// Board colours as the surface holds them, 0x00RRGGBB.
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t BLUE = 0x0000FF;
constexpr std::uint32_t GREY = 0xC0C0C0;

// One request as the Statistics window received it.
struct StatRequest {
    WORD request;
    LPARAM lParam;
    bool operator==(const StatRequest&) const = default;
};

inline std::string describe(const std::vector<StatRequest>& requests) {
    std::ostringstream out;
    out << "{";
    for (std::size_t i = 0; i < requests.size(); ++i) {
        out << (i ? ", " : " ") << requests[i].request << " (" << requests[i].lParam << ")";
    }
    out << " }";
    return out.str();
}

inline std::vector<StatRequest>& statisticsLog() {
    static std::vector<StatRequest> log;
    return log;
}

// Everything the program holds, back to the state before start-up.
inline void resetProgram() {
    headless::reset();
    settings = initialSettings();
    if (universeSize() != DEFAULT_UNIVERSE_SIZE) {
        setUniverseSize(DEFAULT_UNIVERSE_SIZE);
    }
    currentGrid.fill(static_cast<CellState>(0));
    nextGrid.fill(static_cast<CellState>(0));
    std::memset(ioImage, 0, sizeof ioImage);
    std::memset(memoryImage, 0, sizeof memoryImage);
    std::memset(beforeRunImage, 0, sizeof beforeRunImage);
    std::memset(savedImage, 0, sizeof savedImage);
    boardLink = {};
    appInstance = nullptr;
    mainWindow = nullptr;
    mainMenu = nullptr;
    mainAccelerators = nullptr;
    std::memset(windowClassName, 0, sizeof windowClassName);
    std::memset(windowCaption, 0, sizeof windowCaption);
    std::memset(messageCaption, 0, sizeof messageCaption);
    std::memset(messageText, 0, sizeof messageText);
    statisticsWindow = nullptr;
    runTimer = 0;
    windowDC = nullptr;
    memoryDC = nullptr;
    deadCellBitmap = nullptr;
    liveCellBitmap = nullptr;
    emptyCellBitmap = nullptr;
    statisticsLog().clear();
    statisticsDetailsShown = false;
    resetBoardOverlays();
}

// Hands one message to the program's loop, recording Statistics requests.
inline void dispatch(MSG message) {
    if (message.hwnd != nullptr && message.hwnd == statisticsWindow && message.message == WM_COMMAND &&
        settings.statisticsOpen == 1) {
        statisticsLog().push_back({LOWORD(message.wParam), message.lParam});
    }
    dispatchLoopMessage(&message);
}

// Takes and handles messages until nothing is there now; the clock stays.
inline void runUntilIdle() {
    while (auto message = headless::takeMessage()) {
        dispatch(*message);
    }
}

// The requests handled since the last call, and forgets them.
inline std::vector<StatRequest> takeStatisticsLog() {
    std::vector<StatRequest> taken;
    taken.swap(statisticsLog());
    return taken;
}

// A WM_COMMAND to the main window, as another handler would send it.
inline void sendCommand(WORD id, WORD highWord = 0, LPARAM lParam = 0) {
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(id, highWord), lParam);
}

// Puts the pointer over client pixel (x, y) of the main window.
inline void pointAtClientPixel(int x, int y) {
    RECT outer{};
    GetWindowRect(mainWindow, &outer);
    // The layer's frame: 4 pixels at the sides, the client area 42 below the top.
    headless::setCursor({outer.left + 4 + x, outer.top + 42 + y});
}

// Puts the pointer over the middle of cell (column, row).
inline void pointAtCell(int column, int row) {
    pointAtClientPixel((column - 1) * CELL_PITCH + 2, (row - 1) * CELL_PITCH + 2);
}

inline std::uint32_t cellPixel(int column, int row) {
    return headless::pixel(mainWindow, (column - 1) * CELL_PITCH + 2, (row - 1) * CELL_PITCH + 2);
}

// Base fixture: the program started, its start-up queue handled, the log empty.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgram();
        ASSERT_TRUE(startApplication(lifeResources(), SW_SHOWNORMAL));
        runUntilIdle();
        takeStatisticsLog();
    }
    // A box or dialog that came without a scripted answer, or a call on a dead
    // window, is a fault of the test or the program.
    void TearDown() override {
        for (const std::string& failure : headless::failures()) {
            ADD_FAILURE() << failure;
        }
        resetProgram();
    }
};

}  // namespace program_test

// Compares the requests that reached the Statistics window with a table and flushes the log.
#define EXPECT_STATISTICS(context, ...)                                                                      \
    do {                                                                                                     \
        const std::vector<program_test::StatRequest> expected_{__VA_ARGS__};                                 \
        const auto actual_ = program_test::takeStatisticsLog();                                              \
        EXPECT_EQ(actual_, expected_) << (context) << ": expected " << program_test::describe(expected_)     \
                                      << ", got " << program_test::describe(actual_);                        \
    } while (0)
