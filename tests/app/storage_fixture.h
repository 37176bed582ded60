#pragma once
// Helpers shared by the file-command and colony-memory protocol tests: small
// colonies, images made from them independently of packColony, and a fresh
// folder for the files of each test.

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
    std::vector<unsigned char> image(COLONY_IMAGE_SIZE, 0);
    for (auto [x, y] : live) {
        image[15 * (x - 1) + (y - 1) / 8] |= static_cast<unsigned char>(1u << ((y - 1) % 8));
    }
    return image;
}

// Stores a board of `live` and `dead` cells, everything else empty.
inline void setBoard(const Cells& live, const Cells& dead = {}) {
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        for (int y = 1; y <= UNIVERSE_SIZE; ++y) {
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
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        for (int y = 1; y <= UNIVERSE_SIZE; ++y) {
            if (currentGrid[x][y] == state) {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

inline std::vector<unsigned char> bytesOf(const std::uint8_t* image) {
    return {image, image + COLONY_IMAGE_SIZE};
}

inline std::string caption() { return mainWindow->caption; }

constexpr char CAPTION_PREFIX[] = "Conway's Game of Life - ";

// The program started in a fresh folder, with nothing left of an earlier test's file.
class StorageTest : public program_test::ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        std::memset(filePath, 0, sizeof filePath);
        std::memset(fileTitle, 0, sizeof fileTitle);
        ProgramTest::SetUp();
    }
    // A box or dialog that came without a scripted answer is a fault of the test or the program.
    void TearDown() override {
        for (const std::string& failure : headless::failures()) {
            ADD_FAILURE() << failure;
        }
        ProgramTest::TearDown();
    }
    test_files::TempFolder folder;
};

}  // namespace storage_test
