// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Restore, Push, Pop, Paste and Exchange through the main window: what the
// board and the memory hold afterwards, and what reaches the Statistics window.

#include <string>
#include <vector>

#include "tests/app/storage_fixture.h"

using program_test::runUntilIdle;
using program_test::sendCommand;
using program_test::StatRequest;
using program_test::takeStatisticsLog;
using storage_test::bytesOf;
using storage_test::Cells;
using storage_test::cellsIn;
using storage_test::GLIDER;
using storage_test::imageOf;
using storage_test::setBoard;

namespace {

// A blinker with two dead cells, one of them under a live cell of the glider.
const Cells BLINKER{{10, 10}, {11, 10}, {12, 10}};
const Cells DEAD{{2, 1}, {50, 50}};

Cells united(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

class ColonyMemory : public storage_test::StorageTest {
protected:
    void restart() {
        TearDown();
        StorageTest::SetUp();
    }
    // Fills the memory as Push would, from a board of `live` cells.
    static void putInMemory(const Cells& live) {
        const auto image = imageOf(live);
        std::memcpy(memoryImage, image.data(), image.size());
    }
    static void advanceOneTick() {
        headless::advanceClock(1);
        runUntilIdle();
    }
};

// At 120 x 120 and at sides whose columns are not whole bytes or words; past
// 120 the cells are turned about the middle so that they reach the far
// column and row.
TEST_F(ColonyMemory, BoardAndMemoryAfterEachCommand) {
    struct Row {
        const char* name;
        Cells memory;  // before the commands; the board is BLINKER with DEAD
        std::vector<WORD> commands;
        Cells live;  // the board afterwards
        Cells dead;
        Cells memoryAfter;
    };
    const Row rows[] = {
        {"Pop before any Push empties the board", {}, {CMD_POP_COLONY}, {}, {}, {}},
        {"Paste before any Push changes no cell", {}, {CMD_PASTE_COLONY}, BLINKER, DEAD, {}},
        {"Exchange before any Push moves the board into the memory", {}, {CMD_EXCHANGE_COLONY}, {}, {}, BLINKER},
        {"Exchange twice gives the live cells back", GLIDER, {CMD_EXCHANGE_COLONY, CMD_EXCHANGE_COLONY}, BLINKER, {},
         GLIDER},
        {"Push then Pop: dead cells become empty", GLIDER, {CMD_PUSH_COLONY, CMD_POP_COLONY}, BLINKER, {}, BLINKER},
        {"Pop keeps the memory", GLIDER, {CMD_POP_COLONY, CMD_POP_COLONY}, GLIDER, {}, GLIDER},
        {"Paste unites, dead cells stay where the memory has none", GLIDER, {CMD_PASTE_COLONY},
         united(BLINKER, GLIDER), {{50, 50}}, GLIDER},
        {"Restore before any run empties the board", GLIDER, {CMD_RESTORE_BEFORE_RUN}, {}, {}, GLIDER},
    };
    for (const int side : {120, 121, 200}) {
        const auto turned = [side](const Cells& cells) {
            if (side == DEFAULT_UNIVERSE_SIZE) {
                return cells;
            }
            Cells out;
            for (auto [x, y] : cells) {
                out.insert({side + 1 - x, side + 1 - y});
            }
            return out;
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.name << " at side " << side);
            restart();
            if (side != universeSize()) {
                setUniverseSize(side);
            }
            setBoard(turned(BLINKER), turned(DEAD));
            putInMemory(turned(row.memory));
            for (WORD command : row.commands) {
                sendCommand(command);
            }
            EXPECT_EQ(cellsIn(CELL_LIVE), turned(row.live));
            EXPECT_EQ(cellsIn(CELL_DEAD), turned(row.dead));
            EXPECT_EQ(bytesOf(memoryImage), imageOf(turned(row.memoryAfter)));
            // Nothing of the file commands' state moves.
            EXPECT_EQ(settings.untitled, 1);
            EXPECT_EQ(bytesOf(savedImage), imageOf({}));
            EXPECT_EQ(storage_test::caption(), "Conway's Game of Life - (untitled)");
        }
    }
}

TEST_F(ColonyMemory, CommitThenEditModeThenTheCountReset) {
    struct Row {
        WORD command;
        std::vector<StatRequest> posts;
    };
    const StatRequest population{STAT_REFRESH_POPULATION, 0};
    const StatRequest mode{STAT_REFRESH_MODE, 0};
    const StatRequest reset{IDC_RESET_GENERATION, 0};
    const StatRequest windowsOwnAnswer{STAT_ADD_GENERATIONS, 0};
    const Row rows[] = {
        {CMD_RESTORE_BEFORE_RUN, {population, mode, reset, windowsOwnAnswer}},
        {CMD_POP_COLONY, {population, mode, reset, windowsOwnAnswer}},
        {CMD_EXCHANGE_COLONY, {population, mode, reset, windowsOwnAnswer}},
        {CMD_PASTE_COLONY, {population, mode}},
        {CMD_PUSH_COLONY, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "command " << row.command);
        restart();
        setBoard(BLINKER);
        sendCommand(CMD_RUN_MODE);
        runUntilIdle();
        takeStatisticsLog();
        sendCommand(row.command, 1, 0);
        runUntilIdle();
        EXPECT_EQ(takeStatisticsLog(), row.posts);
        EXPECT_EQ(settings.processMode, row.command == CMD_PUSH_COLONY ? MODE_RUN : MODE_EDIT);
    }
}

TEST_F(ColonyMemory, RestoreDuringARunBringsBackItsStartAtGenerationZero) {
    setBoard(BLINKER, DEAD);
    sendCommand(CMD_RUN_MODE);
    for (int tick = 0; tick < 3; ++tick) {
        advanceOneTick();
    }
    ASSERT_EQ(settings.generationCount, 3u);
    ASSERT_NE(cellsIn(CELL_LIVE), BLINKER) << "three generations of a blinker are its other phase";

    sendCommand(CMD_RESTORE_BEFORE_RUN);
    runUntilIdle();
    EXPECT_EQ(settings.processMode, MODE_EDIT);
    EXPECT_EQ(settings.generationCount, 0u);
    EXPECT_EQ(cellsIn(CELL_LIVE), BLINKER);
    EXPECT_TRUE(cellsIn(CELL_DEAD).empty());

    // Edits after the run are undone: Restore goes back to the start of that run.
    setCellLive(90, 90);
    sendCommand(CMD_RESTORE_BEFORE_RUN);
    EXPECT_EQ(cellsIn(CELL_LIVE), BLINKER);
}

TEST_F(ColonyMemory, PushDuringARunLetsItGoOn) {
    setBoard(BLINKER);
    sendCommand(CMD_RUN_MODE);
    advanceOneTick();
    const Cells now = cellsIn(CELL_LIVE);
    sendCommand(CMD_PUSH_COLONY);
    EXPECT_EQ(bytesOf(memoryImage), imageOf(now));
    EXPECT_EQ(settings.processMode, MODE_RUN);
    advanceOneTick();
    EXPECT_EQ(settings.generationCount, 2u);
}

TEST_F(ColonyMemory, BoardBroughtBackEqualToTheSavedColonyCountsAsUnchanged) {
    setBoard(GLIDER);
    headless::answerNextFileDialog(folder.file("glider.lif"));
    sendCommand(CMD_SAVE);
    sendCommand(CMD_PUSH_COLONY);
    setBoard(BLINKER);
    ASSERT_TRUE(colonyChanged());
    sendCommand(CMD_POP_COLONY);
    EXPECT_FALSE(colonyChanged());
}

}  // namespace
