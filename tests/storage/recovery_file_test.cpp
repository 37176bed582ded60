// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Kept colonies: the folder by the environment, the text there and back,
// and files that never replace one another.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "storage/recovery_file.h"
#include "tests/storage/test_folders.h"

namespace {

TEST(RecoveryFile, FolderFromTheEnvironment) {
    struct Row {
        const char* stateHome;
        const char* home;
        const char* folder;
    };
    const Row rows[] = {
        {"/s", "/h", "/s/life"},
        {nullptr, "/h", "/h/.local/state/life"},
        {"", "/h", "/h/.local/state/life"},
        {"relative/state", "/h", "/h/.local/state/life"},  // a relative path is ignored
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(recoveryFolderFor(row.stateHome, row.home), row.folder)
            << (row.stateHome ? row.stateHome : "(unset)") << ", " << (row.home ? row.home : "(unset)");
    }
}

TEST(RecoveryFile, TextKeepsThePlaceAndAPlaceOffTheUniverseIsRefused) {
    CellGrid grid{};
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            grid[x][y] = CELL_EMPTY;
        }
    }
    grid[118][7] = grid[119][7] = grid[120][7] = CELL_LIVE;
    grid[119][9] = CELL_DEAD;  // not kept
    const std::string text = recoveryText(grid, initialSettings());
    const RecoveredColony read = readRecoveryText(text);
    ASSERT_TRUE(read.ok) << text;
    EXPECT_EQ(read.left, 118);
    EXPECT_EQ(read.top, 7);
    EXPECT_EQ(patternWidth(read.pattern), 3);
    EXPECT_EQ(patternHeight(read.pattern), 1);

    struct Row {
        const char* text;
        bool ok;
    };
    const Row rows[] = {
        {"#CXRLE Pos=57,-54\nx = 3, y = 1\n3o!\n", true},
        {"#CXRLE Pos=58,-54\nx = 3, y = 1\n3o!\n", false},  // one column past the edge
        {"#CXRLE Pos=-61,-54\nx = 3, y = 1\n3o!\n", false},
        {"#CXRLE Pos=-60,-66\nx = 3, y = 1\n3o!\n", false},
        {"x = 3, y = 1\n3o!\n", true},            // no place: the top-left corner
        {"x = 200, y = 1\n200o!\n", false},       // larger than the universe
        {"#CXRLE Pos=-60,-60\nnot rle\n", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(readRecoveryText(row.text).ok, row.ok) << row.text;
    }
}

// A colony kept from a larger universe names its side in the rule line and
// comes back at its place in a universe of that side, whatever the side at
// the next start.
TEST(RecoveryFile, AColonyOfALargerUniverseComesBackAtItsPlaceAndSide) {
    for (int side : {121, 480, 4096}) {
        setUniverseSize(side);
        CellGrid grid{};
        grid.fill(CELL_EMPTY);
        grid[side - 2][side] = grid[side - 1][side] = grid[side][side] = CELL_LIVE;  // the far corner
        const std::string text = recoveryText(grid, initialSettings());
        setUniverseSize(DEFAULT_UNIVERSE_SIZE);
        const RecoveredColony read = readRecoveryText(text);
        ASSERT_TRUE(read.ok) << text;
        EXPECT_EQ(read.side, side);
        EXPECT_EQ(read.left, side - 2) << side;
        EXPECT_EQ(read.top, side) << side;
    }
}

TEST(RecoveryFile, FilesNeverReplaceOneAnotherAndAreListedNewestFirst) {
    test_files::TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string kept = folder.file("state/life");
    const RecoveryWrite first = writeRecoveryFile(kept, "first");
    ASSERT_TRUE(first.ok) << first.reason;
    const RecoveryWrite second = writeRecoveryFile(kept, "second");
    ASSERT_TRUE(second.ok) << second.reason;
    EXPECT_NE(first.path, second.path) << "the same process number twice";
    EXPECT_EQ(test_files::readWholeFile(first.path), std::vector<unsigned char>({'f', 'i', 'r', 's', 't'}));
    struct stat status {};
    ASSERT_EQ(stat(folder.file("state").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "made where missing, the user's alone";

    // Only regular files of the name: no folder, no link, no other name.
    ASSERT_EQ(mkdir((kept + "/unsaved-dir.rle").c_str(), 0700), 0);
    ASSERT_EQ(symlink(first.path.c_str(), (kept + "/unsaved-link.rle").c_str()), 0);
    test_files::writeWholeFile(kept + "/other.rle", {'x'});
    const timespec older[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, second.path.c_str(), older, 0), 0);
    EXPECT_EQ(recoveryFiles(kept), (std::vector<std::string>{first.path, second.path}));
    EXPECT_TRUE(recoveryFiles(folder.file("missing")).empty());

    const RecoveryWrite nowhere = writeRecoveryFile(first.path + "/below", "x");
    EXPECT_FALSE(nowhere.ok) << "a file where a folder should be";
    EXPECT_FALSE(nowhere.reason.empty());
}

}  // namespace
