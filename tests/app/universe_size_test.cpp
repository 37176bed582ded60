// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Options, Universe Size: the questions it asks, the colony it keeps, and its undo.

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/presenter.h"
#include "storage/colony_memory.h"
#include "tests/app/storage_fixture.h"
#include "universe/universe_resize.h"

using program_test::runUntilIdle;
using program_test::sendCommand;
using storage_test::Cells;
using storage_test::cellsIn;
using storage_test::setBoard;

namespace {

constexpr const char* CHANGED_TEXT = "Your colony has changed.  Save it?";

// Types `side` in the dialog of the command and presses Enter.
void chooseSide(int side) {
    headless::onNextModalDialog([side](HWND dialog) {
        EXPECT_TRUE(platform::controlTextEdited(dialog, IDC_UNIVERSE_SIDE, std::to_string(side)));
        platform::dialogKeyPressed(dialog, VK_RETURN);
    });
    sendCommand(CMD_UNIVERSE_SIZE, 1);
    runUntilIdle();
}

// `cells` moved as a universe of side `from` going to `to` moves them; the lost left out.
Cells centred(const Cells& cells, int from, int to) {
    Cells moved;
    for (auto [x, y] : cells) {
        if (const std::optional<CellPlace> there = centredCell(from, to, CellPlace{x, y})) {
            moved.insert({there->x, there->y});
        }
    }
    return moved;
}

std::vector<std::string> boxTextsSince(std::size_t first) {
    std::vector<std::string> texts;
    for (std::size_t i = first; i < headless::messageBoxCalls().size(); ++i) {
        texts.push_back(headless::messageBoxCalls()[i].text);
    }
    return texts;
}

class UniverseSizeTest : public storage_test::StorageTest {};

// Every way through the questions: the change question when the colony
// differs from the one saved, then, for a smaller universe that would lose
// live cells, how many; a No or Cancel anywhere leaves everything as it was.
TEST_F(UniverseSizeTest, QuestionsAndAnswersDecideWhetherTheSideChanges) {
    const Cells glider{{20, 20}, {21, 21}, {19, 22}, {20, 22}, {21, 22}};
    const Cells middle{{200, 200}, {201, 201}, {202, 202}};
    const Cells outside{{5, 240}, {470, 3}};
    struct Row {
        const char* name;
        int from;  // reached by the command first, with an empty colony
        Cells live;
        bool changed;  // the colony differs from the one saved (at start: empty, 120)
        int to;
        std::vector<int> answers;
        std::vector<std::string> boxes;
        bool resized;
    };
    const std::string lost2 = "Live cells outside the middle 120 x 120, which the smaller universe loses: 2.\n\n"
                              "Make the universe smaller anyway?";
    const Row rows[] = {
        {"an unchanged empty colony asks nothing", 120, {}, false, 480, {}, {}, true},
        {"a changed colony, No: grows", 120, glider, true, 480, {IDNO}, {CHANGED_TEXT}, true},
        {"a changed colony, Cancel: stays", 120, glider, true, 480, {IDCANCEL}, {CHANGED_TEXT}, false},
        {"a smaller universe with nothing outside asks no more", 480, middle, true, 120, {IDNO}, {CHANGED_TEXT}, true},
        {"cells outside, Yes: they are lost", 480, outside, true, 120, {IDNO, IDYES}, {CHANGED_TEXT, lost2}, true},
        {"cells outside, No: stays", 480, outside, true, 120, {IDNO, IDNO}, {CHANGED_TEXT, lost2}, false},
        {"cells outside, Cancel at the change question: no count asked", 480, outside, true, 120, {IDCANCEL},
         {CHANGED_TEXT}, false},
        {"the same side: nothing", 120, glider, true, 120, {}, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sendCommand(CMD_CLEAR_COLONY, 1);
        runUntilIdle();
        if (row.from != universeSize()) {
            if (colonyChanged()) {
                headless::answerNextMessageBox(IDNO);  // the earlier row's colony is not wanted
            }
            chooseSide(row.from);
        }
        ASSERT_EQ(universeSize(), row.from);
        setBoard(row.live);
        EXPECT_EQ(colonyChanged(), row.changed);
        for (const int answer : row.answers) {
            headless::answerNextMessageBox(answer);
        }
        const std::size_t boxesBefore = headless::messageBoxCalls().size();
        chooseSide(row.to);
        EXPECT_EQ(boxTextsSince(boxesBefore), row.boxes);
        const int side = row.resized ? row.to : row.from;
        EXPECT_EQ(universeSize(), side);
        EXPECT_EQ(cellsIn(CELL_LIVE), row.resized ? centred(row.live, row.from, row.to) : row.live);
    }
}

// What moves with the colony: dead cells, the memory and the before-run
// colony, centred the same way; the generation count stays; undo brings back
// the side and the colony together, and redo the new ones.
TEST_F(UniverseSizeTest, ColonyMemoryAndCountMoveTogetherAndUndoAsOneStep) {
    const Cells live{{20, 20}, {21, 21}, {19, 22}, {20, 22}, {21, 22}, {120, 1}};
    const Cells dead{{30, 30}, {1, 120}};
    const Cells remembered{{60, 60}, {61, 60}};
    setBoard(remembered);
    sendCommand(CMD_PUSH_COLONY, 1);
    sendCommand(CMD_NEXT_GENERATION, 1);  // the pair dies: the count goes to 1
    sendCommand(CMD_NEXT_GENERATION, 1);
    runUntilIdle();
    setBoard(live, dead);
    sendCommand(CMD_RUN_MODE, 1);  // the before-run colony is this one
    sendCommand(CMD_EDIT_MODE, 1);
    runUntilIdle();
    ASSERT_EQ(settings.generationCount, 2u);
    program_test::takeStatisticsLog();

    headless::answerNextMessageBox(IDNO);
    chooseSide(481);
    ASSERT_EQ(universeSize(), 481);
    EXPECT_EQ(cellsIn(CELL_LIVE), centred(live, 120, 481));
    EXPECT_EQ(cellsIn(CELL_DEAD), centred(dead, 120, 481)) << "dead cells keep their place too";
    EXPECT_EQ(settings.generationCount, 2u) << "the count is kept";
    const auto posted = program_test::takeStatisticsLog();
    EXPECT_NE(std::find(posted.begin(), posted.end(), program_test::StatRequest{STAT_REFRESH_POPULATION, 0}),
              posted.end())
        << "the Statistics window recounts";
    const Cells grown = cellsIn(CELL_LIVE);

    sendCommand(CMD_UNDO, 1);
    runUntilIdle();
    EXPECT_EQ(universeSize(), 120);
    EXPECT_EQ(cellsIn(CELL_LIVE), live);
    EXPECT_EQ(cellsIn(CELL_DEAD), dead);
    EXPECT_EQ(settings.generationCount, 2u);
    sendCommand(CMD_REDO, 1);
    runUntilIdle();
    EXPECT_EQ(universeSize(), 481);
    EXPECT_EQ(cellsIn(CELL_LIVE), grown);

    sendCommand(CMD_RESTORE_BEFORE_RUN, 1);
    runUntilIdle();
    EXPECT_EQ(cellsIn(CELL_LIVE), centred(live, 120, 481)) << "the before-run colony, centred";
    sendCommand(CMD_POP_COLONY, 1);
    runUntilIdle();
    EXPECT_EQ(cellsIn(CELL_LIVE), centred(remembered, 120, 481)) << "the memory, centred";
}

// A Yes to the change question saves the colony at its old side first; a
// save that does not happen stops the change. Afterwards a universe of
// another side than the file's counts as changed, so closing would ask.
TEST_F(UniverseSizeTest, YesSavesFirstAndTheNewSideCountsAsAChange) {
    const Cells glider{{20, 20}, {21, 21}, {19, 22}, {20, 22}, {21, 22}};
    setBoard(glider);
    headless::answerNextMessageBox(IDYES);
    headless::answerNextFileDialog(std::nullopt);  // Save As cancelled
    chooseSide(240);
    EXPECT_EQ(universeSize(), 120) << "nothing saved, nothing changed";

    const std::string path = folder.path() + "/before.LIF";
    const std::vector<unsigned char> image = storage_test::imageOf(glider);  // at 120 x 120
    headless::answerNextMessageBox(IDYES);
    headless::answerNextFileDialog(path, 1);
    chooseSide(240);
    EXPECT_EQ(universeSize(), 240);
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(bytes, image) << "the 120 x 120 colony went to the file first";

    EXPECT_TRUE(colonyChanged()) << "the file holds another side";
    headless::answerNextMessageBox(IDNO);
    chooseSide(120);
    EXPECT_FALSE(colonyChanged()) << "back at the file's side with its cells";
}

}  // namespace
