// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Select Cells tool, the commands on a selection and the paste that
// floats under the pointer, on the headless layer.

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/drawing_symmetry.h"
#include "app/selection.h"
#include "platform/presenter.h"
#include "tests/app/program_fixture.h"
#include "storage/colony_image.h"
#include "storage/file_commands.h"
#include "universe/cell_box.h"

using program_test::cellPixel;
using program_test::pointAtClientPixel;
using program_test::pointAtCell;
using program_test::ProgramTest;
using program_test::runUntilIdle;
using program_test::sendCommand;

namespace {

using Cells = std::set<std::pair<int, int>>;

Cells liveCells() {
    Cells cells;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (currentGrid[x][y] == CELL_LIVE) {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

void place(const Cells& cells) {
    for (const auto& [x, y] : cells) {
        putLiveCell(x, y);
    }
}

void mouseAtCell(UINT message, WPARAM buttons, int column, int row) {
    headless::mouseMessage(mainWindow, message, buttons, (column - 1) * CELL_PITCH + 2, (row - 1) * CELL_PITCH + 2);
    runUntilIdle();
}

void press(WORD key, bool shift = false, bool control = false) {
    headless::pressKey(mainWindow, key, shift, control, false);
    runUntilIdle();
}

bool sameBox(const CellBox& box, int left, int top, int right, int bottom) {
    return box.left == left && box.top == top && box.right == right && box.bottom == bottom;
}

std::uint32_t boardPixel(int x, int y) { return headless::pixel(mainWindow, x, y); }

bool grayed(UINT id) {
    for (const auto& item : GetMenu(mainWindow)->items) {
        if (item.id == id) {
            return item.grayed;
        }
    }
    ADD_FAILURE() << "no item " << id;
    return false;
}

TEST_F(ProgramTest, ADragWithTheToolOnSelectsAndDrawsNothingAndAClickClearsIt) {
    press(VK_F5);
    ASSERT_TRUE(selectToolOn);
    EXPECT_TRUE(grayed(CMD_CLEAR_SELECTION)) << "nothing selected yet";
    // From the bottom right up to the top left, the release off the board's left edge.
    mouseAtCell(WM_LBUTTONDOWN, MK_LBUTTON, 30, 40);
    EXPECT_EQ(GetCapture(), mainWindow) << "the drag holds the mouse";
    mouseAtCell(WM_MOUSEMOVE, MK_LBUTTON, 25, 35);
    headless::mouseMessage(mainWindow, WM_MOUSEMOVE, MK_LBUTTON, -40, (20 - 1) * CELL_PITCH + 2);
    headless::mouseMessage(mainWindow, WM_LBUTTONUP, 0, -40, (20 - 1) * CELL_PITCH + 2);
    runUntilIdle();
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_TRUE(hasSelection);
    EXPECT_TRUE(sameBox(selection, 1, 20, 30, 40)) << selection.left << "," << selection.top << " "
                                                   << selection.right << "," << selection.bottom;
    EXPECT_TRUE(liveCells().empty()) << "the drag drew no cell";
    EXPECT_FALSE(grayed(CMD_CLEAR_SELECTION));
    // The outline on the lines around the box; the grid elsewhere stays black.
    EXPECT_EQ(boardPixel(30 * CELL_PITCH - 1, 30 * CELL_PITCH), SELECTION_COLOUR) << "right edge";
    EXPECT_EQ(boardPixel(10, 19 * CELL_PITCH - 1), SELECTION_COLOUR) << "top edge";
    EXPECT_EQ(boardPixel(31 * CELL_PITCH - 1, 30 * CELL_PITCH), program_test::BLACK);

    press(VK_F5);  // off: the selection stays, and a press draws again
    EXPECT_TRUE(hasSelection);
    pointAtCell(50, 50);  // the editing acts where the pointer is
    mouseAtCell(WM_LBUTTONDOWN, MK_LBUTTON, 50, 50);
    mouseAtCell(WM_LBUTTONUP, 0, 50, 50);
    EXPECT_EQ(liveCells(), (Cells{{50, 50}}));
    EXPECT_TRUE(hasSelection);

    press(VK_F5);
    mouseAtCell(WM_RBUTTONDOWN, MK_RBUTTON, 60, 60);
    mouseAtCell(WM_RBUTTONUP, 0, 60, 60);
    EXPECT_FALSE(hasSelection) << "a click without a drag";
    EXPECT_EQ(boardPixel(30 * CELL_PITCH - 1, 30 * CELL_PITCH), program_test::BLACK) << "the outline went";
    EXPECT_TRUE(grayed(CMD_CLEAR_SELECTION));
}

TEST_F(ProgramTest, ZAndXSetOppositeCornersAndSelectAllAndNoneWorkWithTheToolOff) {
    place({{5, 5}});
    press(VK_F5);
    pointAtCell(40, 12);
    press('Z');
    pointAtCell(35, 18);
    press('X');
    EXPECT_TRUE(sameBox(selection, 35, 12, 40, 18));
    EXPECT_EQ(liveCells(), (Cells{{5, 5}})) << "Z and X select, they do not edit, with the tool on";
    press(VK_F5);
    press('A', false, true);
    EXPECT_TRUE(hasSelection && sameBox(selection, 1, 1, 120, 120)) << "Ctrl+A";
    press('A', true, true);
    EXPECT_FALSE(hasSelection) << "Ctrl+Shift+A";
    pointAtCell(35, 18);
    press('Z');
    EXPECT_EQ(liveCells(), (Cells{{5, 5}, {35, 18}})) << "with the tool off Z places again";
}

// Every operation on the selection 10,10..14,12: what it leaves, one undo
// step that brings the colony back, and the mode it keeps.
TEST_F(ProgramTest, EachOperationIsOneUndoStepAndKeepsRunMode) {
    const Cells start{{10, 10}, {11, 10}, {14, 12}, {9, 10}, {60, 60}};
    struct Row {
        const char* name;
        WORD command;
        Cells expected;
    };
    const Row rows[] = {
        {"cut", CMD_CUT_SELECTION, {{9, 10}, {60, 60}}},
        {"clear", CMD_CLEAR_SELECTION, {{9, 10}, {60, 60}}},
        {"clear outside", CMD_CLEAR_OUTSIDE_SELECTION, {{10, 10}, {11, 10}, {14, 12}}},
        {"flip left-right", CMD_FLIP_SELECTION_LEFT_RIGHT, {{14, 10}, {13, 10}, {10, 12}, {9, 10}, {60, 60}}},
        {"flip top-bottom", CMD_FLIP_SELECTION_TOP_BOTTOM, {{10, 12}, {11, 12}, {14, 10}, {9, 10}, {60, 60}}},
        // 5 x 3 about (12, 11) turns into 3 x 5 at 11..13, 9..13.
        {"rotate clockwise", CMD_ROTATE_SELECTION_CW, {{13, 9}, {13, 10}, {11, 13}, {9, 10}, {60, 60}}},
        {"rotate anticlockwise", CMD_ROTATE_SELECTION_CCW, {{11, 13}, {11, 12}, {13, 9}, {9, 10}, {60, 60}}},
    };
    for (const Row& row : rows) {
        for (const bool running : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (running ? " in Run Mode" : " in Edit Mode"));
            sendCommand(CMD_CLEAR_COLONY);
            place(start);
            selection = CellBox{10, 10, 14, 12};
            hasSelection = true;
            if (running) {
                sendCommand(CMD_RUN_MODE);
            }
            sendCommand(row.command);
            const Cells after = liveCells();
            if (!running) {
                EXPECT_EQ(after, row.expected);
            }
            EXPECT_EQ(settings.processMode, running ? MODE_RUN : MODE_EDIT);
            sendCommand(CMD_EDIT_MODE);
            sendCommand(CMD_UNDO);
            if (!running) {
                EXPECT_EQ(liveCells(), start) << "one undo brings the colony back";
            }
        }
    }
    sendCommand(CMD_CLEAR_COLONY);
    place(start);
    selection = CellBox{10, 10, 14, 12};
    packColony(savedImage);  // as if just saved: the fill alone must count as a change
    ASSERT_FALSE(colonyChanged());
    sendCommand(CMD_FILL_SELECTION);
    EXPECT_TRUE(colonyChanged()) << "the change check sees the fill";
    EXPECT_EQ(liveCells().size(), 15u + 2u) << "fill: the 15 cells of the box and the two outside";
    sendCommand(CMD_UNDO);
    EXPECT_EQ(liveCells(), start);
}

TEST_F(ProgramTest, WithNothingSelectedTheKeysOfTheOperationsDoNothing) {
    place({{10, 10}});
    press(VK_DELETE, true, true);
    press('X', true, true);
    EXPECT_EQ(liveCells(), (Cells{{10, 10}}));
    EXPECT_TRUE(headless::clipboardText() == std::nullopt) << "no cut reached the clipboard";
}

TEST_F(ProgramTest, ClearObeysTheDrawingSymmetryAndFillDoesNot) {
    place({{10, 10}, {111, 10}, {10, 111}});
    sendCommand(CMD_SYMMETRY_LEFT_RIGHT);
    selection = CellBox{9, 9, 11, 11};
    hasSelection = true;
    sendCommand(CMD_CLEAR_SELECTION);
    EXPECT_EQ(liveCells(), (Cells{{10, 111}})) << "the box and its mirror image are cleared";
    sendCommand(CMD_FILL_SELECTION);
    EXPECT_EQ(liveCells().size(), 10u) << "fill: only the box's nine cells";
}

TEST_F(ProgramTest, CopyOfASelectionIsItsBoxAndCutClearsIt) {
    place({{10, 10}, {11, 11}, {40, 40}});
    selection = CellBox{9, 9, 13, 12};
    hasSelection = true;
    sendCommand(CMD_CUT_SELECTION);
    const auto text = headless::clipboardText();
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("x = 5, y = 4"), std::string::npos) << *text;
    EXPECT_EQ(liveCells(), (Cells{{40, 40}}));
    hasSelection = false;
    sendCommand(CMD_COPY_COLONY_RLE);
    EXPECT_NE(headless::clipboardText()->find("x = 1, y = 1"), std::string::npos) << "the whole colony without one";
}

TEST_F(ProgramTest, APasteFloatsUnderThePointerUntilAClickOrEnterAndEscDropsIt) {
    headless::setClipboardText("x = 2, y = 1\n2o!\n");
    place({{50, 50}});
    pointAtCell(20, 30);
    sendCommand(CMD_PASTE_PATTERN);
    ASSERT_TRUE(pasteFloating);
    EXPECT_EQ(liveCells(), (Cells{{50, 50}})) << "nothing placed while it floats";
    EXPECT_EQ(cellPixel(21, 30), PASTE_CELL_TINT) << "its cells are shown tinted";
    pointAtCell(30, 35);
    headless::mouseMessage(mainWindow, WM_MOUSEMOVE, 0, 29 * CELL_PITCH + 2, 34 * CELL_PITCH + 2);
    runUntilIdle();
    EXPECT_EQ(cellPixel(21, 30), program_test::WHITE) << "it follows the pointer";
    EXPECT_EQ(cellPixel(31, 35), PASTE_CELL_TINT);
    press(VK_RETURN);
    EXPECT_FALSE(pasteFloating);
    EXPECT_EQ(liveCells(), (Cells{{50, 50}, {30, 35}, {31, 35}})) << "Enter places it at the pointer's cell";
    EXPECT_EQ(settings.processMode, MODE_EDIT) << "Enter placed; it did not start a run";
    sendCommand(CMD_UNDO);
    EXPECT_EQ(liveCells(), (Cells{{50, 50}})) << "one undo step";

    sendCommand(CMD_PASTE_PATTERN);
    press(VK_ESCAPE);
    EXPECT_FALSE(pasteFloating);
    EXPECT_EQ(liveCells(), (Cells{{50, 50}})) << "Esc drops it";
    EXPECT_EQ(cellPixel(31, 35), program_test::WHITE);

    // Replacing: the box's cells under the pattern are emptied; a click places.
    sendCommand(CMD_PASTE_REPLACES);
    headless::setClipboardText("x = 3, y = 1\nobo!\n");
    pointAtCell(49, 50);
    sendCommand(CMD_PASTE_PATTERN);
    mouseAtCell(WM_LBUTTONDOWN, MK_LBUTTON, 49, 50);
    pointAtCell(49, 52);
    mouseAtCell(WM_MOUSEMOVE, MK_LBUTTON, 49, 52);
    mouseAtCell(WM_LBUTTONUP, 0, 49, 52);
    EXPECT_EQ(liveCells(), (Cells{{49, 50}, {51, 50}})) << "the click placed it and its drag drew nothing";

    // Placing draws, so it follows the drawing symmetry.
    sendCommand(CMD_CLEAR_COLONY);
    sendCommand(CMD_PASTE_REPLACES);
    sendCommand(CMD_SYMMETRY_LEFT_RIGHT);
    headless::setClipboardText("x = 1, y = 1\no!\n");
    pointAtCell(10, 20);
    sendCommand(CMD_PASTE_PATTERN);
    press(VK_RETURN);
    EXPECT_EQ(liveCells(), (Cells{{10, 20}, {111, 20}})) << "the cell and its mirror image";
    sendCommand(CMD_SYMMETRY_NONE);

    // With the pointer off the board it is placed at the centre at once, as before.
    headless::setClipboardText("x = 3, y = 1\nobo!\n");
    pointAtCell(-20, 30);
    sendCommand(CMD_PASTE_PATTERN);
    EXPECT_FALSE(pasteFloating);
    EXPECT_EQ(currentGrid[59][60], CELL_LIVE);
    EXPECT_EQ(currentGrid[61][60], CELL_LIVE);
}

// A float placed where none of its cells lands says so and is dropped, and
// its rule is not taken.
TEST_F(ProgramTest, AFloatThatLandsNoCellSaysWhyAndTakesNoRule) {
    // The box's top-left cell is dead: at the corner cell both live cells fall off the board.
    headless::setClipboardText("x = 2, y = 2, rule = B36/S23\nbo$o!\n");
    place({{50, 50}});
    pointAtCell(120, 120);
    sendCommand(CMD_PASTE_PATTERN);
    ASSERT_TRUE(pasteFloating);
    headless::answerNextMessageBox(IDOK);
    press(VK_RETURN);
    EXPECT_FALSE(pasteFloating);
    ASSERT_EQ(headless::messageBoxCalls().size(), 1u);
    EXPECT_NE(headless::messageBoxCalls().back().text.find("none of them lands inside"), std::string::npos)
        << headless::messageBoxCalls().back().text;
    EXPECT_EQ(settings.birthTable[6], 0) << "the rule of a paste that laid nothing is not taken";
    EXPECT_EQ(liveCells(), (Cells{{50, 50}}));
}

// What the density field takes, and that the last density taken is the
// next opening's; a cancel fills nothing.
TEST_F(ProgramTest, RandomFillTakesOneTo99PercentAndKeepsTheLast) {
    struct Row {
        const char* typed;
        bool refused;
    };
    // The field holds two digits, so 100 cannot be typed at all.
    const Row rows[] = {{"", true}, {"0", true}, {"00", true}, {"1", false}, {"99", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        bool stayed = false;
        headless::onNextModalDialog([&](HWND dialog) {
            EXPECT_TRUE(platform::controlTextEdited(dialog, IDC_RANDOM_DENSITY, row.typed));
            if (row.refused) {
                headless::answerNextMessageBox(IDOK);
            }
            platform::controlClicked(dialog, IDOK);
            stayed = IsWindow(dialog) && !dialog->dialogEnded;
            if (stayed) {
                platform::dialogKeyPressed(dialog, VK_ESCAPE);
            }
        });
        sendCommand(CMD_CLEAR_COLONY);
        press('R', true, true);
        EXPECT_EQ(stayed, row.refused);
        const std::size_t live = liveCells().size();
        if (row.refused) {
            EXPECT_EQ(live, 0u) << "cancelled after the refusal: nothing filled";
            EXPECT_EQ(headless::messageBoxCalls().back().text, "Type a density from 1 to 99 percent.");
        } else {
            EXPECT_NEAR(static_cast<double>(live), 14400 * std::atoi(row.typed) / 100.0, 14400 * 0.03)
                << "the whole universe without a selection";
        }
    }
    std::string shown;
    headless::onNextModalDialog([&](HWND dialog) {
        char text[8] = {};
        GetDlgItemTextA(dialog, IDC_RANDOM_DENSITY, text, sizeof text);
        shown = text;
        platform::dialogKeyPressed(dialog, VK_ESCAPE);
    });
    press('R', true, true);
    EXPECT_EQ(shown, "99") << "the last density taken comes back";
}

std::string statisticsText(int id) {
    char text[64] = {};
    GetDlgItemTextA(statisticsWindow, id, text, sizeof text);
    return text;
}

TEST_F(ProgramTest, StatisticsDetailsShowTheSelectionsPlaceSizeAndPopulation) {
    sendCommand(CMD_STATISTICS_DETAILS);
    runUntilIdle();
    EXPECT_EQ(statisticsText(IDC_SELECTION_TEXT), "Nothing selected");
    place({{10, 10}, {12, 11}, {30, 30}});
    selection = CellBox{9, 10, 14, 12};
    hasSelection = true;
    sendCommand(CMD_SELECT_CELLS);  // any message brings the lines up to date
    runUntilIdle();
    EXPECT_EQ(statisticsText(IDC_SELECTION_TEXT), "At 9, 10");
    EXPECT_EQ(statisticsText(IDC_SELECTION_SIZE), "6 x 3, 2 live");
    sendCommand(CMD_FILL_SELECTION);
    runUntilIdle();
    EXPECT_EQ(statisticsText(IDC_SELECTION_SIZE), "6 x 3, 18 live") << "the cells changed under it";
    sendCommand(CMD_SELECT_NONE);
    runUntilIdle();
    EXPECT_EQ(statisticsText(IDC_SELECTION_TEXT), "Nothing selected");
    EXPECT_EQ(statisticsText(IDC_SELECTION_SIZE), "");
}

// Past 255 a place or a size no longer fits the 8 bits it once had, nor the
// population its word: the lines at the far corner of larger universes.
TEST_F(ProgramTest, SelectionLinesAtTheFarCornersOfLargerSides) {
    sendCommand(CMD_STATISTICS_DETAILS);
    const struct {
        int side;
        CellBox box;
        const char* place;
        const char* size;
    } rows[] = {
        {121, {121, 121, 121, 121}, "At 121, 121", "1 x 1, 1 live"},
        {300, {257, 1, 300, 300}, "At 257, 1", "44 x 300, 13200 live"},
        {4096, {1, 1, 4096, 4096}, "At 1, 1", "4096 x 4096, 16777216 live"},
    };
    for (const auto& row : rows) {
        setUniverseSize(row.side);
        selection = row.box;
        hasSelection = true;
        sendCommand(CMD_FILL_SELECTION);
        runUntilIdle();
        EXPECT_EQ(statisticsText(IDC_SELECTION_TEXT), row.place) << "N = " << row.side;
        EXPECT_EQ(statisticsText(IDC_SELECTION_SIZE), row.size) << "N = " << row.side;
    }
    // The universe shrinks under a selection: the selection keeps what it still holds.
    selection = CellBox{100, 4000, 4096, 4096};
    setUniverseSize(200);
    sendCommand(CMD_SELECT_CELLS);
    runUntilIdle();
    EXPECT_FALSE(hasSelection) << "nothing of it lies in the smaller universe";
    selection = CellBox{150, 190, 4096, 4096};
    hasSelection = true;
    sendCommand(CMD_SELECT_CELLS);
    runUntilIdle();
    EXPECT_TRUE(sameBox(selection, 150, 190, 200, 200));
    EXPECT_EQ(statisticsText(IDC_SELECTION_SIZE), "51 x 11, 0 live");
}

}  // namespace

// Select All, Cut and Paste Pattern at larger sides: the whole universe goes
// to the clipboard as its box, corners included, and a paste with the
// pointer off the board puts every cell back where it was.
TEST_F(ProgramTest, SelectAllCutAndPasteGiveLargerUniversesBack) {
    for (const int n : {121, 200, 1000}) {
        setUniverseSize(n);
        const Cells corners{{1, 1}, {n, n}, {n, 1}, {2, n}, {n / 2, n / 2 + 1}};
        for (const auto& [x, y] : corners) {
            currentGrid[x][y] = CELL_LIVE;
        }
        sendCommand(CMD_SELECT_ALL);
        runUntilIdle();
        ASSERT_TRUE(hasSelection);
        EXPECT_TRUE(sameBox(selection, 1, 1, n, n)) << "N = " << n;
        sendCommand(CMD_CUT_SELECTION);
        runUntilIdle();
        const auto text = headless::clipboardText();
        ASSERT_TRUE(text.has_value());
        const std::string size = "x = " + std::to_string(n) + ", y = " + std::to_string(n);
        EXPECT_NE(text->find(size), std::string::npos) << "N = " << n << ": " << *text;
        EXPECT_TRUE(liveCells().empty()) << "N = " << n << ": Cut clears the selection";
        sendCommand(CMD_SELECT_NONE);
        pointAtClientPixel(-50, -50);  // off the board: the paste is centred, not floating
        sendCommand(CMD_PASTE_PATTERN);
        runUntilIdle();
        EXPECT_FALSE(pasteFloating);
        EXPECT_EQ(liveCells(), corners) << "N = " << n;
    }
}
