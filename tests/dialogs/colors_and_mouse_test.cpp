// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Cell Colors and Mouse Buttons dialogs. Redraws are counted on the
// board's pixels: before each step the cells are painted white without
// touching their state, so afterwards only the cells the dialog redrew show
// a colour.

#include <map>

#include "tests/dialogs/dialog_driver.h"

using dialog_test::checked;
using dialog_test::click;
using dialog_test::runDialog;
using program_test::cellPixel;
using program_test::ProgramTest;
using program_test::WHITE;
using program_test::RED;
using program_test::BLUE;
using program_test::GREY;

namespace {

constexpr int LIVE_BLUE = IDC_LIVE_COLOR_FIRST + 1;
constexpr int LIVE_RED = IDC_LIVE_COLOR_FIRST + 6;
constexpr int DEAD_BLUE = IDC_DEAD_COLOR_FIRST + 1;

// How many cells of the board show each colour.
std::map<std::uint32_t, int> cellColours() {
    std::map<std::uint32_t, int> counts;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            const std::uint32_t colour = cellPixel(x, y);
            if (colour != WHITE) {
                ++counts[colour];
            }
        }
    }
    return counts;
}

using Colours = std::map<std::uint32_t, int>;

void paintAllWhite() {
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            drawEmptyCell(x, y);
        }
    }
}

class CellColorsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        putLiveCell(2, 2);
        putLiveCell(3, 2);
        putLiveCell(120, 120);
        putDeadCell(5, 7);
        putDeadCell(6, 7);
    }
};

}  // namespace

TEST_F(CellColorsTest, OpeningShowsTheColoursAndOkWithoutChangeRedrawsNothing) {
    runDialog(CMD_CELL_COLORS, [](HWND dialog) {
        EXPECT_TRUE(checked(dialog, LIVE_RED));
        EXPECT_TRUE(checked(dialog, IDC_DEAD_COLOR_FIRST + 4)) << "grey";
        paintAllWhite();
        click(dialog, IDOK);
    });
    EXPECT_EQ(cellColours(), Colours{});
    EXPECT_EQ(settings.liveCellBitmapId, BMP_CELL_RED);
    EXPECT_EQ(settings.deadCellBitmapId, BMP_CELL_GREY);
}

TEST_F(CellColorsTest, TestRedrawsOnlyTheChangedClassAndWhoopsPutsItBack) {
    runDialog(CMD_CELL_COLORS, [](HWND dialog) {
        paintAllWhite();
        drawLiveCell(60, 60);  // an empty cell painted red: must never be redrawn
        click(dialog, LIVE_BLUE);
        click(dialog, IDC_TEST);
        EXPECT_EQ(cellColours(), (Colours{{BLUE, 3}, {RED, 1}})) << "live cells only, dead and empty untouched";
        EXPECT_EQ(settings.liveCellBitmapId, BMP_CELL_BLUE);

        paintAllWhite();
        click(dialog, IDC_TEST);
        EXPECT_EQ(cellColours(), Colours{}) << "the same choice again redraws nothing";

        click(dialog, IDCANCEL);
        EXPECT_EQ(cellColours(), (Colours{{RED, 3}})) << "Whoops redraws the live cells in the old colour";
    });
    EXPECT_EQ(settings.liveCellBitmapId, BMP_CELL_RED);
    EXPECT_EQ(settings.deadCellBitmapId, BMP_CELL_GREY);
    ASSERT_NE(liveCellBitmap, nullptr);
    ASSERT_NE(deadCellBitmap, nullptr);
    EXPECT_FALSE(liveCellBitmap->deleted);
    EXPECT_FALSE(deadCellBitmap->deleted);
    putLiveCell(30, 30);
    EXPECT_EQ(cellPixel(30, 30), RED) << "the board draws with the restored bitmap";
}

TEST_F(CellColorsTest, TestThenTheOldColourAndOkRedrawsInTheOldColour) {
    runDialog(CMD_CELL_COLORS, [](HWND dialog) {
        click(dialog, LIVE_BLUE);
        click(dialog, IDC_TEST);
        paintAllWhite();
        click(dialog, LIVE_RED);
        click(dialog, IDOK);
    });
    EXPECT_EQ(cellColours(), (Colours{{RED, 3}}));
    EXPECT_EQ(settings.liveCellBitmapId, BMP_CELL_RED);
}

TEST_F(CellColorsTest, ANewDeadColourRedrawsOnlyDeadCells) {
    runDialog(CMD_CELL_COLORS, [](HWND dialog) {
        paintAllWhite();
        click(dialog, DEAD_BLUE);
        click(dialog, IDOK);
    });
    EXPECT_EQ(cellColours(), (Colours{{BLUE, 2}}));
    EXPECT_EQ(settings.deadCellBitmapId, BMP_CELL_BLUE);
}

TEST_F(CellColorsTest, ANewDeadColourWithoutDeadCellsWaitsForTheNextDeath) {
    putEmptyCell(5, 7);
    putEmptyCell(6, 7);
    runDialog(CMD_CELL_COLORS, [](HWND dialog) {
        paintAllWhite();
        click(dialog, DEAD_BLUE);
        click(dialog, IDOK);
    });
    EXPECT_EQ(cellColours(), Colours{});
    // The lone cell at the corner dies in the next step and shows the new colour.
    program_test::sendCommand(CMD_NEXT_GENERATION);
    EXPECT_EQ(currentGrid[120][120], CELL_DEAD);
    EXPECT_EQ(cellPixel(120, 120), BLUE);
}

TEST_F(CellColorsTest, ColoursTestedInsideTheDialogAreUsedForNewCells) {
    runDialog(CMD_CELL_COLORS, [](HWND dialog) {
        click(dialog, LIVE_BLUE);
        click(dialog, IDC_TEST);
        putLiveCell(40, 40);
        EXPECT_EQ(cellPixel(40, 40), BLUE);
        click(dialog, IDCANCEL);
    });
    EXPECT_EQ(cellPixel(40, 40), RED) << "Whoops redraws cells drawn while testing too";
    EXPECT_EQ(cellPixel(5, 7), GREY);
}

// ---- Mouse Buttons ----------------------------------------------------------------

namespace {

void clickCell(UINT message, int column, int row) {
    program_test::pointAtCell(column, row);
    headless::mouseMessage(mainWindow, message, 0, (column - 1) * CELL_PITCH + 2, (row - 1) * CELL_PITCH + 2);
    program_test::runUntilIdle();
}

}  // namespace

TEST_F(ProgramTest, MouseButtonsShowAndStoreTheActions) {
    struct Row {
        const char* name;
        int first;  // first radio button of the group
        std::int32_t Settings::*action;
        int choice;  // 0 place, 1 erase, 2 toggle
    };
    const Row rows[] = {
        {"left", IDC_LEFT_ACTION_FIRST, &Settings::leftButtonAction, 2},
        {"middle", IDC_MIDDLE_ACTION_FIRST, &Settings::middleButtonAction, 1},
        {"right", IDC_RIGHT_ACTION_FIRST, &Settings::rightButtonAction, 0},
    };
    runDialog(CMD_MOUSE_BUTTONS, [&](HWND dialog) {
        EXPECT_TRUE(checked(dialog, IDC_LEFT_ACTION_FIRST + 0)) << "left places";
        EXPECT_TRUE(checked(dialog, IDC_MIDDLE_ACTION_FIRST + 2)) << "middle toggles";
        EXPECT_TRUE(checked(dialog, IDC_RIGHT_ACTION_FIRST + 1)) << "right erases";
        for (const Row& row : rows) {
            click(dialog, row.first + row.choice);
        }
        click(dialog, IDOK);
    });
    for (const Row& row : rows) {
        EXPECT_EQ(settings.*row.action, ACTION_PLACE_CELL + row.choice) << row.name;
    }

    clickCell(WM_LBUTTONDOWN, 8, 8);
    EXPECT_EQ(currentGrid[8][8], CELL_LIVE) << "left now toggles an empty cell on";
    clickCell(WM_LBUTTONDOWN, 8, 8);
    EXPECT_EQ(currentGrid[8][8], CELL_EMPTY) << "and off again";
}

TEST_F(ProgramTest, MouseButtonsWhoopsAndEscKeepTheActions) {
    const Settings before = settings;
    for (auto how : {dialog_test::Close::CancelButton, dialog_test::Close::EscapeKey}) {
        runDialog(CMD_MOUSE_BUTTONS, [how](HWND dialog) {
            click(dialog, IDC_LEFT_ACTION_FIRST + 1);
            click(dialog, IDC_RIGHT_ACTION_FIRST + 2);
            dialog_test::close(dialog, how);
        });
        EXPECT_EQ(settings.leftButtonAction, before.leftButtonAction);
        EXPECT_EQ(settings.middleButtonAction, before.middleButtonAction);
        EXPECT_EQ(settings.rightButtonAction, before.rightButtonAction);
    }
}
