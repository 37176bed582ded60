// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the file-command and colony-memory protocol tests: small
// colonies, images made from them independently of packColony, and a fresh
// folder for the files of each test.

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "storage/file_commands.h"
#include "tests/app/program_fixture.h"
#include "tests/storage/test_folders.h"

namespace storage_test {

using Cells = std::set<std::pair<int, int>>;

// The glider of the file format's example: bytes 0, 15 and 30 are 0x04, 0x05, 0x06.
inline const Cells GLIDER{{2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};

// The image of `live`, bit by bit from the layout, without packColony.
inline std::vector<unsigned char> imageOf(const Cells& live) {
    std::vector<unsigned char> image(colonyImageSize(), 0);
    const std::size_t columnBytes = imageColumnBytes(universeSize());
    for (auto [x, y] : live) {
        image[columnBytes * static_cast<std::size_t>(x - 1) + static_cast<std::size_t>((y - 1) / 8)] |=
            static_cast<unsigned char>(1u << ((y - 1) % 8));
    }
    return image;
}

// Stores a board of `live` and `dead` cells, everything else empty.
inline void setBoard(const Cells& live, const Cells& dead = {}) {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            setCellEmpty(x, y);
        }
    }
    for (auto [x, y] : live) {
        setCellLive(x, y);
    }
    for (auto [x, y] : dead) {
        setCellDead(x, y);
    }
}

inline Cells cellsIn(CellState state) {
    Cells cells;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (currentGrid[x][y] == state) {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

inline std::vector<unsigned char> bytesOf(const std::uint8_t* image) {
    return {image, image + colonyImageSize()};
}

inline std::string caption() { return mainWindow->caption; }

constexpr char CAPTION_PREFIX[] = "Conway's Game of Life - ";

// One WM_COMMAND that a handler sent to the main window.
struct SentCommand {
    WORD id;
    WORD highWord;
    LPARAM lParam;
    bool operator==(const SentCommand&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SentCommand& sent) {
    return out << sent.id << " (high " << sent.highWord << ", lParam " << sent.lParam << ")";
}

inline std::vector<SentCommand>& sentCommands() {
    static std::vector<SentCommand> sent;
    return sent;
}

inline LRESULT recordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        sentCommands().push_back({LOWORD(wParam), HIWORD(wParam), lParam});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The commands `handler` sends to the main window, recorded by a window that
// stands in for it meanwhile, so that they are seen and not carried out.
inline std::vector<SentCommand> commandsSentBy(const std::function<void()>& handler) {
    WNDCLASSA spyClass{};
    spyClass.lpfnWndProc = recordCommands;
    spyClass.hInstance = appInstance;
    spyClass.lpszClassName = "command-spy";
    RegisterClassA(&spyClass);  // already there after the first call of a test
    HWND spy = CreateWindowExA(0, "command-spy", "spy", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                               appInstance, nullptr);
    HWND real = mainWindow;
    mainWindow = spy;
    sentCommands().clear();
    handler();
    mainWindow = real;
    DestroyWindow(spy);
    return sentCommands();
}

// The program started in a fresh folder, with nothing left of an earlier test's file.
class StorageTest : public program_test::ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        std::memset(filePath, 0, sizeof filePath);
        std::memset(fileTitle, 0, sizeof fileTitle);
        ProgramTest::SetUp();
    }
    test_files::TempFolder folder;
};

}  // namespace storage_test
