// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing LIF files: counts, refusals, and writes that never
// lose the old file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "storage/colony_image.h"
#include "storage/lif_file.h"
#include "tests/storage/test_folders.h"
#include "universe/cell_grid.h"

namespace {

using test_files::folderEntries;
using test_files::readWholeFile;
using test_files::TempFolder;
using test_files::writeWholeFile;

std::vector<unsigned char> patternBytes(std::size_t size, int seed) {
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>(i * 7 + static_cast<std::size_t>(seed));
    }
    return bytes;
}

void fillIoImage(unsigned char value) { std::memset(ioImage, value, sizeof ioImage); }

bool firstImageBytesAreZero() {
    for (std::size_t i = 0; i < COLONY_IMAGE_SIZE; ++i) {
        if (ioImage[i] != 0) {
            return false;
        }
    }
    return true;
}

class LifFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.ok()); }
    TempFolder folder;
};

TEST_F(LifFile, CountIsTheLengthUpToOneColumnMore) {
    struct Row {
        std::size_t length;
        std::size_t count;
    };
    for (const Row row : {Row{0, 0}, {900, 900}, {1799, 1799}, {1800, 1800}, {1801, 1801}, {5000, 1815}}) {
        SCOPED_TRACE(testing::Message() << row.length << " bytes");
        const std::string path = folder.file("colony.lif");
        const auto bytes = patternBytes(row.length, 1);
        writeWholeFile(path, bytes);
        fillIoImage(0xAA);
        const LifFileResult result = readLifFile(path.c_str());
        EXPECT_TRUE(result.ok) << result.reason;
        EXPECT_STREQ(result.reason, "");
        ASSERT_EQ(result.count, row.count);
        EXPECT_TRUE(std::equal(ioImage, ioImage + row.count, bytes.begin()));
        // What the file does not cover reads as empty cells.
        for (std::size_t i = row.count; i < COLONY_IMAGE_SIZE; ++i) {
            ASSERT_EQ(ioImage[i], 0) << "byte " << i;
        }
    }
}

TEST_F(LifFile, ShortFileLoadsTheColumnsItCovers) {
    const std::string path = folder.file("half.lif");
    writeWholeFile(path, std::vector<unsigned char>(900, 0xFF));
    ASSERT_EQ(readLifFile(path.c_str()).count, 900u);
    unpackColony(ioImage);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            ASSERT_EQ(nextGrid[x][y], x <= 60 ? CELL_LIVE : CELL_EMPTY) << "(" << x << ", " << y << ")";
        }
    }
}

TEST_F(LifFile, WhatCannotBeReadIsRefusedWithTheReason) {
    ASSERT_EQ(mkdir(folder.file("folder.lif").c_str(), 0700), 0);
    writeWholeFile(folder.file("plain"), {});
    struct Row {
        std::string path;
        const char* reason;
    };
    const Row rows[] = {
        {folder.file("missing.lif"), "No such file or directory"},
        {folder.file("folder.lif"), "Is a directory"},
        {"/dev/zero", "Not a regular file"},
        {folder.file("plain/inside.lif"), "Not a directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        fillIoImage(0xAA);
        const LifFileResult result = readLifFile(row.path.c_str());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.count, 0u);
        EXPECT_STREQ(result.reason, row.reason);
        EXPECT_TRUE(firstImageBytesAreZero());
    }
}

// What a result says, as a number that a child process can hand back.
enum Outcome { REFUSED_AS_DENIED = 0, SUCCEEDED = 1, OTHER_REASON = 2 };

int outcomeOf(const LifFileResult& result) {
    if (result.ok) {
        return SUCCEEDED;
    }
    return std::strcmp(result.reason, "Permission denied") == 0 ? REFUSED_AS_DENIED : OTHER_REASON;
}

TEST_F(LifFile, UnreadableFileGivesPermissionDenied) {
    const std::string path = folder.file("locked.lif");
    writeWholeFile(path, patternBytes(1800, 2));
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    const int outcome = test_files::asUnprivilegedUser(folder.path(), [] { return outcomeOf(readLifFile("locked.lif")); });
    if (outcome < 0) {
        GTEST_SKIP() << "could not act as a user whom file modes bind";
    }
    EXPECT_EQ(outcome, REFUSED_AS_DENIED);
}

// Replacing the file through a new one would get past its mode; writing it in
// place would not, so neither does the save.
TEST_F(LifFile, ReadOnlyFileInAWritableFolderIsNotReplaced) {
    const std::string path = folder.file("kept.lif");
    const auto old = patternBytes(COLONY_IMAGE_SIZE, 7);
    writeWholeFile(path, old);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    std::memset(ioImage, 0x44, COLONY_IMAGE_SIZE);
    const int outcome = test_files::asUnprivilegedUser(folder.path(), [] { return outcomeOf(writeLifFile("kept.lif")); });
    if (outcome < 0) {
        GTEST_SKIP() << "could not act as a user whom file modes bind";
    }
    EXPECT_EQ(outcome, REFUSED_AS_DENIED);
    EXPECT_EQ(readWholeFile(path), old);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"kept.lif"}) << "no temporary left";
}

TEST_F(LifFile, FifoIsRefusedAtOnce) {
    const std::string path = folder.file("pipe.lif");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return readLifFile(path.c_str()); });
    if (reading.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        // Give the blocked reader a writer so that the test can end.
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        close(writer);
        reading.wait();
        FAIL() << "readLifFile waited on a FIFO";
    }
    const LifFileResult result = reading.get();
    EXPECT_FALSE(result.ok);
    EXPECT_STREQ(result.reason, "Not a regular file");
}

TEST_F(LifFile, WriteLeavesExactlyTheImage) {
    const std::string path = folder.file("glider.lif");
    writeWholeFile(path, patternBytes(5000, 3));  // an older, longer file
    const auto image = patternBytes(COLONY_IMAGE_SIZE, 9);
    std::memcpy(ioImage, image.data(), image.size());
    ioImage[COLONY_IMAGE_SIZE] = 0x55;  // beyond the image: never written
    const LifFileResult result = writeLifFile(path.c_str());
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(readWholeFile(path), image);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"glider.lif"});
}

TEST_F(LifFile, WriteKeepsTheModeOfTheOldFileAndTheUmaskForANewOne) {
    const std::string old = folder.file("old.lif");
    writeWholeFile(old, {});
    ASSERT_EQ(chmod(old.c_str(), 0604), 0);
    ASSERT_TRUE(writeLifFile(old.c_str()).ok);
    struct stat status {};
    ASSERT_EQ(stat(old.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);

    const mode_t previous = umask(027);
    const std::string fresh = folder.file("new.lif");
    const bool ok = writeLifFile(fresh.c_str()).ok;
    umask(previous);
    ASSERT_TRUE(ok);
    ASSERT_EQ(stat(fresh.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(LifFile, WriteGoesThroughALink) {
    const std::string target = folder.file("real.lif");
    const std::string link = folder.file("link.lif");
    writeWholeFile(target, patternBytes(10, 0));
    ASSERT_EQ(symlink("real.lif", link.c_str()), 0);
    const auto image = patternBytes(COLONY_IMAGE_SIZE, 4);
    std::memcpy(ioImage, image.data(), image.size());
    ASSERT_TRUE(writeLifFile(link.c_str()).ok);
    struct stat status {};
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(readWholeFile(target), image);
}

TEST_F(LifFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    writeWholeFile(folder.file("plain"), {});
    ASSERT_EQ(mkdir(folder.file("folder.lif").c_str(), 0700), 0);
    struct Row {
        std::string path;
        const char* reason;
    };
    const Row rows[] = {
        {folder.file("plain/inside.lif"), "Not a directory"},
        {folder.file("missing/inside.lif"), "No such file or directory"},
        {folder.file("folder.lif"), "Is a directory"},
        {"/dev/null", "Not a regular file"},
    };
    std::memset(ioImage, 0x11, COLONY_IMAGE_SIZE);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const LifFileResult result = writeLifFile(row.path.c_str());
        EXPECT_FALSE(result.ok);
        EXPECT_STREQ(result.reason, row.reason);
    }
    struct stat status {};
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"folder.lif", "plain"}));
    EXPECT_TRUE(readWholeFile(folder.file("plain")).empty());
}

// A read-only folder alone no longer stops a save of a writable file (it is
// written in place); a read-only file system does.
TEST_F(LifFile, ReadOnlyFileSystemKeepsTheOldFile) {
    test_files::SmallTmpfs tmpfs(64);
    if (!tmpfs.mounted()) {
        GTEST_SKIP() << "mounting a tmpfs to make read-only needs root";
    }
    const std::string path = tmpfs.file("old.lif");
    const auto old = patternBytes(COLONY_IMAGE_SIZE, 5);
    writeWholeFile(path, old);
    ASSERT_TRUE(tmpfs.makeReadOnly());
    std::memset(ioImage, 0x22, COLONY_IMAGE_SIZE);
    const LifFileResult result = writeLifFile(path.c_str());
    EXPECT_FALSE(result.ok);
    EXPECT_STREQ(result.reason, "Read-only file system");
    EXPECT_EQ(readWholeFile(path), old);
}

TEST_F(LifFile, FullFileSystemKeepsTheOldFile) {
    test_files::SmallTmpfs tmpfs(16);
    if (!tmpfs.mounted()) {
        GTEST_SKIP() << "mounting a small tmpfs to fill needs root";
    }
    const std::string path = tmpfs.file("old.lif");
    const auto old = patternBytes(COLONY_IMAGE_SIZE, 6);
    writeWholeFile(path, old);
    tmpfs.fill();
    std::memset(ioImage, 0x33, COLONY_IMAGE_SIZE);
    const LifFileResult result = writeLifFile(path.c_str());
    EXPECT_FALSE(result.ok);
    EXPECT_STREQ(result.reason, "No space left on device");
    EXPECT_EQ(readWholeFile(path), old);
}

}  // namespace
