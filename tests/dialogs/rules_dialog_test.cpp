// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Rules dialog driven through its controls: what it shows on opening,
// the presets, and what "Okey-Dokey" and the ways of cancelling store.

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "tests/dialogs/dialog_driver.h"

using dialog_test::checked;
using dialog_test::click;
using dialog_test::runDialog;
using program_test::ProgramTest;

namespace {

using Column = std::array<int, RULE_TABLE_SIZE>;

Column boxes(HWND dialog, int firstId) {
    Column column{};
    for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
        column[static_cast<std::size_t>(n)] = checked(dialog, firstId + n) ? 1 : 0;
    }
    return column;
}

Column table(const RuleTable& rule) {
    Column column{};
    std::memcpy(column.data(), rule, sizeof rule);
    return column;
}

int checkedInRange(HWND dialog, int first, int last) {
    int found = 0;
    for (int id = first; id <= last; ++id) {
        if (checked(dialog, id)) {
            found = found == 0 ? id : -1;  // -1: more than one
        }
    }
    return found;
}

int liveCells() {
    int live = 0;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            live += currentGrid[x][y] == CELL_LIVE;
        }
    }
    return live;
}

class RulesDialogTest : public ProgramTest {};

}  // namespace

TEST_F(RulesDialogTest, OpeningShowsTheSettings) {
    const RuleTable birth = {1, 0, 0, 1, 0, 0, 0, 0, 1};
    const RuleTable survive = {0, 1, 1, 0, 0, 0, 1, 0, 0};
    std::memcpy(settings.birthTable, birth, sizeof(settings.birthTable));
    std::memcpy(settings.surviveTable, survive, sizeof(settings.surviveTable));
    settings.borderMode = BORDER_REFLECT_EVEN;
    settings.neighborhood = NEIGHBORHOOD_DIAGONAL;
    const Settings before = settings;

    runDialog(CMD_RULES, [&](HWND dialog) {
        EXPECT_EQ(boxes(dialog, IDC_BIRTH_FIRST), table(birth));
        EXPECT_EQ(boxes(dialog, IDC_SURVIVE_FIRST), table(survive));
        EXPECT_EQ(checkedInRange(dialog, IDC_BORDER_WARP, IDC_BORDER_REFLECT_ODD), 232);
        EXPECT_EQ(checkedInRange(dialog, IDC_NEIGHBORHOOD_CONWAY, IDC_NEIGHBORHOOD_DIAGONAL), 242);
        click(dialog, IDOK);
    });
    EXPECT_EQ(std::memcmp(&settings, &before, sizeof settings), 0) << "confirming at once changes nothing";
}

TEST_F(RulesDialogTest, PresetsFillBothColumnsOnly) {
    struct Row {
        const char* name;
        int button;
        Column birth;
        Column survive;
    };
    const Row rows[] = {
        {"Fredkin", IDC_PRESET_FREDKIN, {0, 1, 0, 1, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 1, 0, 1, 0}},
        {"3-4 Life", IDC_PRESET_THREE_FOUR, {0, 0, 0, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 0, 0, 0, 0}},
        {"Conway", IDC_PRESET_CONWAY, {0, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every box checked before, so a preset must also clear boxes.
        for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
            settings.birthTable[n] = 1;
            settings.surviveTable[n] = 1;
        }
        settings.borderMode = BORDER_BLANK;
        settings.neighborhood = NEIGHBORHOOD_VON_NEUMANN;
        runDialog(CMD_RULES, [&](HWND dialog) {
            click(dialog, row.button);
            EXPECT_EQ(boxes(dialog, IDC_BIRTH_FIRST), row.birth);
            EXPECT_EQ(boxes(dialog, IDC_SURVIVE_FIRST), row.survive);
            EXPECT_EQ(settings.birthTable[0], 1) << "a preset stores nothing by itself";
            EXPECT_EQ(checkedInRange(dialog, IDC_BORDER_WARP, IDC_BORDER_REFLECT_ODD), 231);
            EXPECT_EQ(checkedInRange(dialog, IDC_NEIGHBORHOOD_CONWAY, IDC_NEIGHBORHOOD_DIAGONAL), 241);
            click(dialog, IDOK);
        });
        EXPECT_EQ(table(settings.birthTable), row.birth);
        EXPECT_EQ(table(settings.surviveTable), row.survive);
        EXPECT_EQ(settings.borderMode, BORDER_BLANK);
        EXPECT_EQ(settings.neighborhood, NEIGHBORHOOD_VON_NEUMANN);
    }
}

TEST_F(RulesDialogTest, EveryWayOfCancellingStoresNothing) {
    using dialog_test::Close;
    const Settings before = settings;
    for (Close how : {Close::CancelButton, Close::EscapeKey, Close::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(how));
        runDialog(CMD_RULES, [&](HWND dialog) {
            click(dialog, IDC_PRESET_FREDKIN);
            click(dialog, IDC_BORDER_REFLECT_ODD);
            click(dialog, IDC_NEIGHBORHOOD_DIAGONAL);
            dialog_test::close(dialog, how);
        });
        EXPECT_EQ(std::memcmp(&settings, &before, sizeof settings), 0);
    }
}

TEST_F(RulesDialogTest, ReflectOddAndVonNeumannStoreTheirValues) {
    runDialog(CMD_RULES, [](HWND dialog) {
        click(dialog, IDC_BORDER_REFLECT_ODD);
        click(dialog, IDC_NEIGHBORHOOD_CONWAY + 1);
        EXPECT_FALSE(checked(dialog, IDC_BORDER_WARP)) << "one radio button per group";
        click(dialog, IDOK);
    });
    EXPECT_EQ(settings.borderMode, 27);
    EXPECT_EQ(settings.neighborhood, 17);
}

TEST_F(RulesDialogTest, NoBoxCheckedGivesEmptyTablesAndTheNextStepKillsAll) {
    putLiveCell(10, 10);
    putLiveCell(11, 10);
    putLiveCell(12, 10);
    runDialog(CMD_RULES, [](HWND dialog) {
        for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
            CheckDlgButton(dialog, IDC_BIRTH_FIRST + n, BST_UNCHECKED);
            CheckDlgButton(dialog, IDC_SURVIVE_FIRST + n, BST_UNCHECKED);
        }
        click(dialog, IDOK);
    });
    EXPECT_EQ(table(settings.birthTable), Column{});
    EXPECT_EQ(table(settings.surviveTable), Column{});
    program_test::sendCommand(CMD_NEXT_GENERATION);
    EXPECT_EQ(liveCells(), 0);
}

TEST_F(RulesDialogTest, TheNextGenerationUsesTheConfirmedRule) {
    // Under Fredkin's rule a lone cell dies and its eight neighbours, each
    // with one live neighbour, are born.
    putLiveCell(50, 50);
    runDialog(CMD_RULES, [](HWND dialog) {
        click(dialog, IDC_PRESET_FREDKIN);
        click(dialog, IDOK);
    });
    program_test::sendCommand(CMD_NEXT_GENERATION);
    EXPECT_EQ(liveCells(), 8);
    EXPECT_NE(currentGrid[50][50], CELL_LIVE);
    EXPECT_EQ(currentGrid[49][49], CELL_LIVE);
    EXPECT_EQ(currentGrid[51][51], CELL_LIVE);
}

TEST_F(RulesDialogTest, RunKeepsSteppingBehindTheDialogUnderTheOldRule) {
    putLiveCell(10, 10);
    putLiveCell(11, 10);
    putLiveCell(12, 10);
    program_test::sendCommand(CMD_RUN_MODE);
    program_test::runUntilIdle();
    runDialog(CMD_RULES, [](HWND dialog) {
        click(dialog, IDC_PRESET_FREDKIN);
        // One tick while the dialog is up, handled as its own loop would.
        headless::advanceClock(1);
        program_test::runUntilIdle();
        EXPECT_EQ(settings.generationCount, 1u);
        EXPECT_EQ(liveCells(), 3) << "still Conway's rule: the blinker turned";
        EXPECT_EQ(currentGrid[11][9], CELL_LIVE);
        click(dialog, IDOK);
    });
    headless::advanceClock(1);
    program_test::runUntilIdle();
    EXPECT_EQ(settings.generationCount, 2u);
    // Fredkin's rule on the upright blinker: both ends survive, the middle
    // dies, and eight cells with an odd count of neighbours are born.
    EXPECT_EQ(liveCells(), 10);
    EXPECT_EQ(settings.processMode, MODE_RUN);
}

TEST_F(RulesDialogTest, TabToWhoopsThenEnterStoresNothing) {
    const Settings before = settings;
    int presses = 0;
    runDialog(CMD_RULES, [&](HWND dialog) {
        EXPECT_EQ(headless::focusedControl(dialog), IDC_BIRTH_FIRST) << "the first tab stop has the focus";
        // Changes made without moving the focus, as a click would.
        CheckDlgButton(dialog, IDC_BIRTH_FIRST + 1, BST_CHECKED);
        CheckRadioButton(dialog, IDC_BORDER_WARP, IDC_BORDER_REFLECT_ODD, IDC_BORDER_REFLECT_ODD);
        // The template's tab stops: nine and nine boxes, three presets, then Okey-Dokey.
        std::vector<int> visited;
        while (headless::focusedControl(dialog) != IDCANCEL && presses < 60) {
            platform::dialogKeyPressed(dialog, VK_TAB);
            visited.push_back(headless::focusedControl(dialog));
            ++presses;
        }
        EXPECT_EQ(std::count(visited.begin(), visited.end(), IDC_BORDER_WARP), 0) << "the radio buttons are no tab stops";
        EXPECT_EQ(visited[visited.size() - 2], IDOK);
        platform::dialogKeyPressed(dialog, VK_RETURN);
    });
    EXPECT_EQ(presses, 22);
    EXPECT_EQ(std::memcmp(&settings, &before, sizeof settings), 0) << "Enter on Whoops! throws the changes away";
}

TEST_F(RulesDialogTest, ArrowsInsideTheBordersGroupChooseTheBorder) {
    runDialog(CMD_RULES, [](HWND dialog) {
        click(dialog, IDC_BORDER_WARP);  // the mouse puts the focus there; the group has no tab stop
        platform::dialogKeyPressed(dialog, VK_DOWN);
        platform::dialogKeyPressed(dialog, VK_DOWN);
        EXPECT_EQ(checkedInRange(dialog, IDC_BORDER_WARP, IDC_BORDER_REFLECT_ODD), IDC_BORDER_WARP + 2);
        platform::dialogKeyPressed(dialog, VK_DOWN);
        platform::dialogKeyPressed(dialog, VK_DOWN);  // past the last: round to Warp, not into Neighborhood
        EXPECT_EQ(checkedInRange(dialog, IDC_BORDER_WARP, IDC_BORDER_REFLECT_ODD), IDC_BORDER_WARP);
        EXPECT_EQ(checkedInRange(dialog, IDC_NEIGHBORHOOD_CONWAY, IDC_NEIGHBORHOOD_DIAGONAL), IDC_NEIGHBORHOOD_CONWAY);
        platform::dialogKeyPressed(dialog, VK_UP);
        platform::dialogKeyPressed(dialog, VK_RETURN);  // on a radio button: the default Okey-Dokey
    });
    EXPECT_EQ(settings.borderMode, 27) << "Reflect Odd stored";
}
