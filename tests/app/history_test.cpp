// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Undo, redo and step back over every kind of change to the colony.

#include <cstdio>
#include <cstring>
#include <vector>
#include <fstream>
#include <functional>
#include <string>

#include "app/history.h"
#include "dialogs/population_window.h"
#include "platform/presenter.h"
#include "tests/app/program_fixture.h"
#include "tests/app/storage_fixture.h"

using program_test::ProgramTest;
using program_test::runUntilIdle;
using program_test::sendCommand;
using program_test::StatRequest;

namespace {

struct Interior {
    std::vector<CellState> cells = std::vector<CellState>(static_cast<std::size_t>(universeSize() * universeSize()));
    bool operator==(const Interior& other) const { return cells == other.cells; }
};

Interior interior() {
    Interior taken{};
    for (int x = 1; x <= universeSize(); ++x) {
        std::memcpy(taken.cells.data() + (x - 1) * universeSize(), currentGrid[x] + 1, static_cast<std::size_t>(universeSize()));
    }
    return taken;
}

// A glider and a dead cell: undo must bring back both kinds.
void placeStartColony() {
    for (auto [x, y] : {std::pair{20, 20}, {21, 21}, {19, 22}, {20, 22}, {21, 22}}) {
        putLiveCell(x, y);
    }
    putDeadCell(30, 30);
}

void press(WORD key, bool shift = false, bool control = false) {
    headless::pressKey(mainWindow, key, shift, control, false);
    runUntilIdle();
}

void tick() {
    headless::advanceClock(1);
    runUntilIdle();
}

struct ChangeCase {
    const char* name;
    std::function<void()> change;
    std::function<void()> prepare = {};  // before the edit that precedes the change
};

// What an undo step must bring back: the cells and the rule they run under.
struct BoardState {
    Interior cells;
    GenerationRule rule;
    bool operator==(const BoardState& other) const {
        return cells == other.cells && sameGenerationRule(rule, other.rule);
    }
};

BoardState boardState() { return BoardState{interior(), currentGenerationRule()}; }

std::string describeRule(const GenerationRule& rule) {
    std::string text = "B";
    for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
        text += rule.birthTable[n] != 0 ? std::to_string(n) : "";
    }
    text += "/S";
    for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
        text += rule.surviveTable[n] != 0 ? std::to_string(n) : "";
    }
    return text + " border " + std::to_string(rule.borderMode) + " neighbourhood " +
           std::to_string(rule.neighborhood) + " dead " + std::to_string(rule.showDeadCells);
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

void command(WORD id) {
    sendCommand(id, 1);
    runUntilIdle();
}

// A modal dialog of the command, closed with its first button after `script`.
void withDialog(WORD id, std::function<void(HWND)> script = {}) {
    headless::onNextModalDialog([script](HWND dialog) {
        if (script) {
            script(dialog);
        }
        platform::controlClicked(dialog, IDOK);
    });
    command(id);
}

void chooseRule(HWND dialog) {
    platform::controlClicked(dialog, IDC_PRESET_FREDKIN);
    platform::controlClicked(dialog, IDC_BORDER_REFLECT_ODD);
}

}  // namespace

// Every command of the command table: one that changes the colony or its
// rule is one undo step, which brings back the colony and the rule before
// it (and redo the ones after); one that changes neither is no step, so
// that Ctrl+Z undoes the edit made before it.
using HistoryCommands = storage_test::StorageTest;

TEST_F(HistoryCommands, EveryCommandOfTheTableIsOneUndoStepOrNone) {
    const std::string glider = folder.file("glider.rle");
    writeFile(glider, "x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!\n");
    const ChangeCase cases[] = {
        {"open with a rule line", [&] {
             headless::answerNextMessageBox(IDNO);  // the changed colony is not saved
             headless::answerNextFileDialog(glider);
             command(CMD_OPEN);
         }},
        {"a file dropped on the board", [&] {
             headless::answerNextMessageBox(IDNO);
             platform::filesDropped(mainWindow, {glider});
             runUntilIdle();
         }},
        {"open cancelled", [] {
             headless::answerNextMessageBox(IDNO);
             headless::answerNextFileDialog(std::nullopt);
             command(CMD_OPEN);
         }},
        {"save", [] {
             settings.untitled = 1;  // so that Save asks for a name
             headless::answerNextFileDialog(std::nullopt);
             command(CMD_SAVE);
         }},
        {"save as", [&] { headless::answerNextFileDialog(folder.file("saved.lif")); command(CMD_SAVE_AS); }},
        {"print setup", [] { command(CMD_PRINT_SETUP); }},
        {"exit cancelled", [] {
             std::memset(savedImage, 0, sizeof savedImage);  // so that closing asks
             headless::answerNextMessageBox(IDCANCEL);
             command(CMD_EXIT);
         }},
        {"logoff refused", [] { headless::answerNextMessageBox(IDNO); command(CMD_LOGOFF); }},
        {"clear colony", [] { command(CMD_CLEAR_COLONY); }},
        {"clear dead cells", [] { command(CMD_CLEAR_DEAD_CELLS); }},
        {"shift up", [] { command(CMD_SHIFT_UP); }},
        {"shift down", [] { command(CMD_SHIFT_DOWN); }},
        {"shift left", [] { command(CMD_SHIFT_LEFT); }},
        {"shift right", [] { command(CMD_SHIFT_RIGHT); }},
        {"flip vertically", [] { command(CMD_FLIP_VERTICAL); }},
        {"flip horizontally", [] { command(CMD_FLIP_HORIZONTAL); }},
        {"rotate counterclockwise", [] { command(CMD_ROTATE_CCW); }},
        {"rotate clockwise", [] { command(CMD_ROTATE_CW); }},
        {"copy as RLE", [] { command(CMD_COPY_COLONY_RLE); }},
        {"paste pattern", [] {
             headless::setClipboardText("x = 3, y = 3\nbo$2bo$3o!\n");
             command(CMD_PASTE_PATTERN);
         }},
        {"ctrl+x", [] { command(CMD_CTRL_X); }},
        {"ctrl+c", [] { command(CMD_CTRL_C); }},
        {"ctrl+v", [] { command(CMD_CTRL_V); }},
        {"next generation", [] { command(CMD_NEXT_GENERATION); }},
        {"a run", [] {
             command(CMD_RUN_MODE);
             for (int i = 0; i < 3; ++i) {
                 tick();
             }
             command(CMD_EDIT_MODE);
         }},
        {"edit mode", [] { command(CMD_EDIT_MODE); }},
        {"restore", [] {
             std::memset(beforeRunImage, 0, sizeof beforeRunImage);
             command(CMD_RESTORE_BEFORE_RUN);
         }},
        {"push", [] { command(CMD_PUSH_COLONY); }},
        {"pop", [] {
             std::memset(memoryImage, 0, sizeof memoryImage);
             command(CMD_POP_COLONY);
         }},
        {"paste colony", [] {
             std::memset(memoryImage, 0, sizeof memoryImage);
             memoryImage[15 * 69 + 8] = 1;
             command(CMD_PASTE_COLONY);
         }},
        {"exchange", [] {
             std::memset(memoryImage, 0, sizeof memoryImage);
             command(CMD_EXCHANGE_COLONY);
         }},
        {"rules changed", [] { withDialog(CMD_RULES, chooseRule); }},
        {"rules confirmed as they were", [] { withDialog(CMD_RULES); }},
        {"rules changed then cancelled", [] {
             headless::onNextModalDialog([](HWND dialog) {
                 chooseRule(dialog);
                 platform::controlClicked(dialog, IDCANCEL);
             });
             command(CMD_RULES);
         }},
        {"cell colours", [] { withDialog(CMD_CELL_COLORS); }},
        {"mouse buttons", [] { withDialog(CMD_MOUSE_BUTTONS); }},
        {"statistics", [] { command(CMD_STATISTICS); }},
        {"show dead cells off", [] { command(CMD_SHOW_DEAD_CELLS); }},
        {"show dead cells on", [] { command(CMD_SHOW_DEAD_CELLS); }, [] { command(CMD_SHOW_DEAD_CELLS); }},
        {"show grid", [] { command(CMD_SHOW_GRID); command(CMD_SHOW_GRID); }},
        {"show border", [] { command(CMD_SHOW_BORDER); command(CMD_SHOW_BORDER); }},
        {"show next generation", [] { command(CMD_SHOW_NEXT_GENERATION); command(CMD_SHOW_NEXT_GENERATION); }},
        {"compare with memory", [] { command(CMD_COMPARE_MEMORY); command(CMD_COMPARE_MEMORY); }},
        {"symmetry", [] {
             for (WORD id : {CMD_SYMMETRY_LEFT_RIGHT, CMD_SYMMETRY_TOP_BOTTOM, CMD_SYMMETRY_FOUR_FOLD,
                             CMD_SYMMETRY_EIGHT_FOLD, CMD_SYMMETRY_NONE}) {
                 command(id);
             }
         }},
        {"introduction", [] { withDialog(CMD_INTRODUCTION); }},
        {"how to play", [] { withDialog(CMD_HOW_TO_PLAY); }},
        {"about", [] { withDialog(CMD_ABOUT); }},
        {"pointer keys", [] {
             for (WORD id = CMD_POINTER_DOWN_LEFT; id <= CMD_POINTER_UP_RIGHT; ++id) {
                 command(id);
             }
         }},
        {"key place", [] { program_test::pointAtCell(80, 80); command(CMD_KEY_PLACE); }},
        {"key erase", [] { program_test::pointAtCell(20, 20); command(CMD_KEY_ERASE); }},
        {"key toggle", [] { program_test::pointAtCell(21, 21); command(CMD_KEY_TOGGLE); }},
        {"scrolling", [] {
             for (WORD id = CMD_SCROLL_LINE_UP; id <= CMD_SCROLL_PAGE_RIGHT; ++id) {
                 command(id);
             }
         }},
        {"speeds", [] { command(CMD_FASTER); command(CMD_SLOWER); command(CMD_NORMAL_SPEED); }},
        {"step generations", [] {
             withDialog(CMD_STEP_GENERATIONS,
                        [](HWND dialog) { platform::controlTextEdited(dialog, IDC_STEP_COUNT, "5"); });
             tick();
         }},
        {"stop when settled", [] { command(CMD_STOP_WHEN_SETTLED); command(CMD_STOP_WHEN_SETTLED); }},
        {"population window", [] { command(CMD_POPULATION_WINDOW); command(CMD_POPULATION_WINDOW); }},
        {"universe size kept", [] { withDialog(CMD_UNIVERSE_SIZE); }},
        // Last: the universe stays 200 x 200 after it.
        {"universe size", [] {
             headless::answerNextMessageBox(IDNO);  // the changed colony is not saved
             withDialog(CMD_UNIVERSE_SIZE,
                        [](HWND dialog) { platform::controlTextEdited(dialog, IDC_UNIVERSE_SIDE, "200"); });
         }},
    };
    const GenerationRule conway = currentGenerationRule();
    for (const ChangeCase& row : cases) {
        SCOPED_TRACE(row.name);
        command(CMD_CLEAR_COLONY);
        applyGenerationRule(conway);
        CheckMenuItem(mainMenu, CMD_SHOW_DEAD_CELLS, MF_BYCOMMAND | MF_CHECKED);
        placeStartColony();
        if (row.prepare) {
            row.prepare();
        }
        const BoardState beforeEdit = boardState();
        program_test::pointAtCell(60, 60);
        command(CMD_KEY_PLACE);  // the step before the command
        const BoardState before = boardState();
        row.change();
        const BoardState after = boardState();
        ASSERT_TRUE(IsWindow(mainWindow));
        command(CMD_UNDO);
        if (after == before) {
            EXPECT_TRUE(boardState() == beforeEdit) << "no step of its own: Ctrl+Z undoes the edit before it";
            continue;
        }
        EXPECT_TRUE(boardState() == before) << "Ctrl+Z brings back what was there, rule "
                                            << describeRule(currentGenerationRule()) << " for "
                                            << describeRule(before.rule);
        command(CMD_REDO);
        EXPECT_TRUE(boardState() == after) << "Ctrl+Y brings the change back, rule "
                                           << describeRule(currentGenerationRule()) << " for "
                                           << describeRule(after.rule);
        EXPECT_EQ(headless::menuItemChecked(mainWindow, CMD_SHOW_DEAD_CELLS), settings.showDeadCells != 0)
            << "the check mark follows Show Dead Cells";
    }
}

TEST_F(ProgramTest, EveryChangeUndoesAndRedoesAsOneStepWithItsDeadCells) {
    const ChangeCase cases[] = {
        {"drag stroke",
         [] {
             program_test::pointAtCell(50, 50);
             headless::mouseMessage(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, 0, 0);
             for (int x = 51; x <= 53; ++x) {
                 program_test::pointAtCell(x, 50);
                 headless::mouseMessage(mainWindow, WM_MOUSEMOVE, MK_LBUTTON, (x - 1) * 6 + 2, 49 * 6 + 2);
             }
         }},
        {"key edit", [] { program_test::pointAtCell(20, 20); sendCommand(CMD_KEY_TOGGLE, 1); }},
        {"shift", [] { sendCommand(CMD_SHIFT_LEFT, 1); }},
        {"rotate", [] { sendCommand(CMD_ROTATE_CW, 1); }},
        {"clear colony", [] { sendCommand(CMD_CLEAR_COLONY, 1); }},
        {"clear dead cells", [] { sendCommand(CMD_CLEAR_DEAD_CELLS, 1); }},
        {"pop", [] { sendCommand(CMD_POP_COLONY, 1); }},
        {"exchange", [] { sendCommand(CMD_EXCHANGE_COLONY, 1); }},
        {"paste", [] {
             std::memset(memoryImage, 0, sizeof memoryImage);
             memoryImage[15 * 69 + 8] = 1;  // cell (70, 65)
             sendCommand(CMD_PASTE_COLONY, 1);
         }},
        {"restore", [] { sendCommand(CMD_RESTORE_BEFORE_RUN, 1); }},
        {"one step", [] { press(VK_SPACE); }},
    };
    for (const ChangeCase& row : cases) {
        SCOPED_TRACE(row.name);
        sendCommand(CMD_CLEAR_COLONY, 1);
        runUntilIdle();
        placeStartColony();
        const Interior before = interior();
        row.change();
        runUntilIdle();
        const Interior after = interior();
        ASSERT_FALSE(after == before) << "the change changes nothing";
        press('Z', false, true);
        EXPECT_TRUE(interior() == before) << "Ctrl+Z";
        press('Y', false, true);
        EXPECT_TRUE(interior() == after) << "Ctrl+Y";
        press('Z', false, true);
        press('Z', true, true);
        EXPECT_TRUE(interior() == after) << "Ctrl+Shift+Z";
    }
}

TEST_F(ProgramTest, UndoBringsBackTheCountAndNeverTheFileName) {
    placeStartColony();
    press(VK_SPACE);
    press(VK_SPACE);
    ASSERT_EQ(settings.generationCount, 2u);
    const std::string caption = windowCaption;
    program_test::takeStatisticsLog();
    press('Z', false, true);
    EXPECT_STATISTICS("undo of the second step", StatRequest{STAT_REFRESH_POPULATION, 0},
                      StatRequest{STAT_SET_GENERATION, 1}, StatRequest{STAT_REFRESH_RULE, 0});
    EXPECT_EQ(settings.generationCount, 1u);
    EXPECT_EQ(settings.untitled, 1);
    EXPECT_EQ(caption, windowCaption);
}

TEST_F(ProgramTest, AWholeRunIsOneStepAndBackspaceGoesBackAGenerationAtATime) {
    placeStartColony();
    const Interior atStart = interior();
    press(VK_RETURN);
    Interior generations[6];
    generations[0] = atStart;
    for (int g = 1; g <= 5; ++g) {
        tick();
        generations[g] = interior();
    }
    press(VK_ESCAPE);
    ASSERT_EQ(settings.generationCount, 5u);
    for (int g = 4; g >= 2; --g) {
        press(VK_BACK);
        EXPECT_TRUE(interior() == generations[g]) << "Backspace to generation " << g;
        EXPECT_EQ(settings.generationCount, static_cast<std::uint32_t>(g));
    }
    press('Y', false, true);
    EXPECT_TRUE(interior() == generations[5]) << "redo goes to the run's end";
    press('Z', false, true);
    EXPECT_TRUE(interior() == atStart) << "undo goes to the colony as the run began";
    EXPECT_EQ(settings.generationCount, 0u);
}

TEST_F(ProgramTest, BackspaceGoesIntoABatchOfFastGenerations) {
    placeStartColony();
    for (int i = 0; i < 3; ++i) {
        press(VK_OEM_PLUS, true, true);  // 8 a tick
    }
    // The same colony stepped one at a time, as the reference.
    Interior expected[9];
    expected[0] = interior();
    for (int g = 1; g <= 8; ++g) {
        sendCommand(CMD_NEXT_GENERATION, 1);
        expected[g] = interior();
    }
    runUntilIdle();
    for (int g = 0; g < 8; ++g) {
        press('Z', false, true);
    }
    ASSERT_TRUE(interior() == expected[0]);
    press(VK_RETURN);
    tick();
    press(VK_ESCAPE);
    EXPECT_TRUE(interior() == expected[8]) << "one tick computes eight";
    EXPECT_EQ(settings.generationCount, 8u);
    for (int g = 7; g >= 5; --g) {
        press(VK_BACK);
        EXPECT_TRUE(interior() == expected[g]) << "Backspace to generation " << g;
        EXPECT_EQ(settings.generationCount, static_cast<std::uint32_t>(g));
    }
}

TEST_F(ProgramTest, HistoryKeepsTheLastThousandChanges) {
    const int edits = HISTORY_CAPACITY + 5;
    for (int i = 0; i < edits; ++i) {
        program_test::pointAtCell(1 + i % universeSize(), 1 + i / universeSize());
        sendCommand(CMD_KEY_PLACE, 1);
    }
    runUntilIdle();
    for (int i = 0; i < edits; ++i) {
        sendCommand(CMD_UNDO, 1);
    }
    int live = 0;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            live += currentGrid[x][y] == CELL_LIVE;
        }
    }
    EXPECT_EQ(live, 5) << "the five oldest edits were dropped";
    EXPECT_EQ(currentGrid[1][1], CELL_LIVE);
    EXPECT_EQ(currentGrid[6][1], CELL_EMPTY);
}

TEST_F(ProgramTest, ACommandThatChangesNothingIsNoUndoStep) {
    placeStartColony();
    const Interior before = interior();
    sendCommand(CMD_SHIFT_LEFT, 1);
    program_test::pointAtCell(19, 20);
    sendCommand(CMD_KEY_PLACE, 1);     // on a live cell
    sendCommand(CMD_PASTE_COLONY, 1);  // an empty memory
    sendCommand(CMD_UNDO, 1);
    EXPECT_TRUE(interior() == before) << "one undo goes back past the shift";
}
