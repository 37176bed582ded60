// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Universe Size dialog: its template, the sides it offers and the sides it takes.

#include <string>
#include <vector>

#include "tests/dialogs/dialog_driver.h"

using dialog_test::itemText;
using dialog_test::runDialog;
using program_test::ProgramTest;
using program_test::runUntilIdle;

namespace {

const platform::ControlRecord& sideBox(HWND dialog) {
    for (const platform::ControlRecord& control : dialog->controls) {
        if (control.id == IDC_UNIVERSE_SIDE) {
            return control;
        }
    }
    ADD_FAILURE() << "no side box";
    return dialog->controls.front();
}

std::vector<std::string> offered(HWND dialog) {
    std::vector<std::string> items;
    const auto count = SendDlgItemMessageA(dialog, IDC_UNIVERSE_SIDE, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[16] = {};
        if (SendDlgItemMessageA(dialog, IDC_UNIVERSE_SIDE, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >=
            static_cast<LRESULT>(sizeof text)) {
            ADD_FAILURE() << "item " << i << " too long";
            break;
        }
        SendDlgItemMessageA(dialog, IDC_UNIVERSE_SIDE, CB_GETLBTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

// The dialog's face, from the menu: caption, size in pixels of its client
// area (108 x 56 dialog units at 7 x 15 pixels a base unit), its texts, the
// sides it offers, and the side of now in its box, selected, with the focus.
TEST_F(ProgramTest, UniverseSizeDialogOffersTheUsualSidesAndStartsAtTheSideOfNow) {
    struct Row {
        int side;
        const char* shown;
        LRESULT chosen;
    };
    for (const Row row : {Row{120, "120", 0}, Row{200, "200", CB_ERR}, Row{4096, "4096", 5}}) {
        SCOPED_TRACE(row.side);
        setUniverseSize(row.side);
        runDialog(CMD_UNIVERSE_SIZE, [&row](HWND dialog) {
            EXPECT_EQ(dialog_test::windowText(dialog), "Universe Size");
            EXPECT_EQ(dialog->clientRect.right - dialog->clientRect.left, 189);
            EXPECT_EQ(dialog->clientRect.bottom - dialog->clientRect.top, 105);
            std::vector<std::string> texts;
            for (const platform::ControlRecord& control : dialog->controls) {
                texts.push_back(control.text);
            }
            EXPECT_EQ(texts, (std::vector<std::string>{"Side in cells (120 to 4096):", row.shown, "OK", "Cancel"}));
            EXPECT_EQ(sideBox(dialog).kind, ControlKind::ComboBox);
            EXPECT_EQ(offered(dialog), (std::vector<std::string>{"120", "240", "480", "960", "1920", "4096"}));
            EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_UNIVERSE_SIDE, CB_GETCURSEL, 0, 0), row.chosen);
            EXPECT_EQ(headless::focusedControl(dialog), IDC_UNIVERSE_SIDE);
            EXPECT_EQ(sideBox(dialog).selectionStart, 0);
            EXPECT_EQ(sideBox(dialog).selectionEnd, static_cast<int>(std::string(row.shown).size()));
            dialog_test::close(dialog, dialog_test::Close::CancelButton);
        });
        runUntilIdle();
        EXPECT_EQ(universeSize(), row.side) << "Cancel changes nothing";
    }
}

// What the box takes: any whole number from 120 to 4096, typed or picked;
// anything else gets one message that says so, and the dialog stays with the
// box's text selected for typing again.
TEST_F(ProgramTest, UniverseSizeDialogTakesSidesInRangeAndRefusesTheRest) {
    struct Row {
        const char* typed;
        int side;  // 0: refused
    };
    const Row rows[] = {{"", 0},      {"119", 0},  {"4097", 0},  {"abc", 0}, {"48O", 0}, {"-480", 0},
                        {"120", 120}, {"121", 121}, {"1000", 1000}, {"4096", 4096}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        setUniverseSize(200);  // another side than any row's, and an empty colony: no loss question
        bool stayed = false;
        const std::size_t boxesBefore = headless::messageBoxCalls().size();
        runDialog(CMD_UNIVERSE_SIZE, [&](HWND dialog) {
            EXPECT_TRUE(platform::controlTextEdited(dialog, IDC_UNIVERSE_SIDE, row.typed));
            // The refusal; or the change question that follows, since a side other than the start's counts as a change.
            headless::answerNextMessageBox(row.side == 0 ? IDOK : IDNO);
            platform::dialogKeyPressed(dialog, VK_RETURN);
            stayed = IsWindow(dialog) && !dialog->dialogEnded;
            if (stayed) {
                EXPECT_EQ(headless::focusedControl(dialog), IDC_UNIVERSE_SIDE);
                EXPECT_EQ(sideBox(dialog).selectionStart, 0);
                EXPECT_EQ(sideBox(dialog).selectionEnd, static_cast<int>(std::string(row.typed).size()));
                platform::dialogKeyPressed(dialog, VK_ESCAPE);
            }
        });
        runUntilIdle();
        EXPECT_EQ(stayed, row.side == 0);
        ASSERT_EQ(headless::messageBoxCalls().size(), boxesBefore + 1);
        if (row.side == 0) {
            EXPECT_EQ(headless::messageBoxCalls().back().text, "Type a side from 120 to 4096 cells.");
            EXPECT_EQ(headless::messageBoxCalls().back().caption, "Universe Size");
        } else {
            EXPECT_EQ(headless::messageBoxCalls().back().text, "Your colony has changed.  Save it?");
        }
        EXPECT_EQ(universeSize(), row.side != 0 ? row.side : 200);
    }
}

// The list: a click on an item, or Up and Down in the box, puts its side in
// the box; four digits at most can be typed.
TEST_F(ProgramTest, UniverseSizeDialogPicksFromItsList) {
    runDialog(CMD_UNIVERSE_SIZE, [](HWND dialog) {
        EXPECT_FALSE(platform::controlTextEdited(dialog, IDC_UNIVERSE_SIDE, "40960")) << "four digits at most";
        EXPECT_TRUE(platform::dialogKeyPressed(dialog, VK_UP));
        EXPECT_EQ(itemText(dialog, IDC_UNIVERSE_SIDE), "120") << "nothing above the first";
        platform::dialogKeyPressed(dialog, VK_DOWN);
        platform::dialogKeyPressed(dialog, VK_DOWN);
        EXPECT_EQ(itemText(dialog, IDC_UNIVERSE_SIDE), "480");
        EXPECT_TRUE(platform::controlItemChosen(dialog, IDC_UNIVERSE_SIDE, 4));
        EXPECT_EQ(itemText(dialog, IDC_UNIVERSE_SIDE), "1920");
        platform::dialogKeyPressed(dialog, VK_UP);
        EXPECT_EQ(itemText(dialog, IDC_UNIVERSE_SIDE), "960");
        dialog_test::close(dialog, dialog_test::Close::OkButton);
    });
    runUntilIdle();
    EXPECT_EQ(universeSize(), 960);
}

}  // namespace
