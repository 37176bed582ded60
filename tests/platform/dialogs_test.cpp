// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs from templates: creation order, layout, controls, keys and the
// modal loop.

#include <algorithm>
#include <functional>

#include "tests/platform/layer_fixture.h"

using msglog::ANY_LPARAM;
using msglog::Expected;

namespace layer_test {
namespace {

HWND dialogToEndOnTick = nullptr;

// Ends `dialogToEndOnTick` with 77 at the first timer tick it gets.
LRESULT tickingMainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    msglog::record(window, message, wParam, lParam);
    if (message == WM_TIMER && dialogToEndOnTick != nullptr) {
        EndDialog(dialogToEndOnTick, 77);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Records every message and ends the dialog with 1000 + the command's id.
INT_PTR endingDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    msglog::record(dialog, message, wParam, lParam);
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, 1000 + LOWORD(wParam));
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

struct DialogTest : LayerTest {
    HWND owner = nullptr;
    void SetUp() override {
        LayerTest::SetUp();
        registerRecordingClass(CS_OWNDC, MENU_TEST, tickingMainProcedure);
        owner = CreateWindowExA(0, RECORDING_CLASS, "main", WS_VISIBLE | WS_OVERLAPPEDWINDOW, -1, -1, 727, 765, nullptr,
                                nullptr, instance, nullptr);
        pump();
        msglog::clear();
        dialogToEndOnTick = nullptr;
    }
};

TEST_F(DialogTest, ModelessDialogIsInitialisedBeforeCreationReturnsAndPlacedFromTheOwner) {
    HWND tool = CreateDialogParamA(instance, DLG_TOOL, owner, msglog::recordingDialogProcedure, 42);
    ASSERT_NE(tool, nullptr);
    msglog::expectSequence({{WM_INITDIALOG, 0, 42, 0, tool}}, "inside CreateDialogParamA");
    EXPECT_EQ(GetWindow(tool, GW_OWNER), owner);
    EXPECT_TRUE(tool->visible);
    // The client area 414 x -10 dialog units from the owner's client origin
    // (3, 41), the frame (4 at the side, 23 above) around it; 81 x 180 units of client.
    EXPECT_EQ(tool->clientOrigin.left, 3 + 725);
    EXPECT_EQ(tool->clientOrigin.top, 41 - 19);
    RECT rect{};
    GetWindowRect(tool, &rect);
    EXPECT_EQ(rect.left, 3 + 725 - platform::FRAME_SIDE);
    EXPECT_EQ(rect.top, 41 - 19 - platform::FRAME_TOP_CAPTION);
    GetClientRect(tool, &rect);
    EXPECT_EQ(rect.right, 142);
    EXPECT_EQ(rect.bottom, 338);
    const RECT field = tool->controls[0].rect;  // 48, 12, 24, 8 units
    EXPECT_EQ(field.left, 84);
    EXPECT_EQ(field.top, 23);
    EXPECT_EQ(field.right - field.left, 42);
    EXPECT_EQ(field.bottom - field.top, 15);
    EXPECT_EQ(CreateDialogParamA(instance, 999, owner, msglog::recordingDialogProcedure, 0), nullptr);
}

TEST_F(DialogTest, ClicksSetTheControlsFirstThenNotify) {
    HWND dialog = CreateDialogParamA(instance, DLG_CHOICES, owner, msglog::recordingDialogProcedure, 0);
    msglog::clear();
    CheckRadioButton(dialog, 201, 203, 201);
    CheckRadioButton(dialog, 204, 205, 204);
    struct Row {
        int clicked;
        std::vector<int> checked;  // of 201..205 and the check box, the ones checked after the click
    };
    const Row rows[] = {
        {202, {202, 204}},
        {203, {203, 204}},
        {205, {203, 205}},
        {IDC_CHECK, {203, 205, IDC_CHECK}},
        {201, {201, 205, IDC_CHECK}},
        {IDC_CHECK, {201, 205}},
    };
    for (const Row& row : rows) {
        platform::controlClicked(dialog, row.clicked);
        for (int id : {201, 202, 203, 204, 205, IDC_CHECK}) {
            const bool want = std::find(row.checked.begin(), row.checked.end(), id) != row.checked.end();
            EXPECT_EQ(IsDlgButtonChecked(dialog, id), want ? BST_CHECKED : BST_UNCHECKED)
                << "control " << id << " after a click on " << row.clicked;
        }
        msglog::expectSequence({{WM_COMMAND, MAKEWPARAM(static_cast<WORD>(row.clicked), BN_CLICKED), 0, 0, dialog}},
                               "click on " + std::to_string(row.clicked));
    }
    platform::controlClicked(dialog, IDC_VALUE);
    msglog::expectSequence({}, "a static does not notify");
}

TEST_F(DialogTest, ControlTextAndNumbers) {
    HWND dialog = CreateDialogParamA(instance, DLG_CHOICES, owner, msglog::recordingDialogProcedure, 0);
    char text[8];
    struct Row {
        UINT value;
        BOOL isSigned;
        const char* shown;
    };
    const Row rows[] = {{5, TRUE, "5"}, {static_cast<UINT>(-5), TRUE, "-5"}, {static_cast<UINT>(-5), FALSE, "4294967291"}};
    for (const Row& row : rows) {
        SetDlgItemInt(dialog, IDC_VALUE, row.value, row.isSigned);
        EXPECT_EQ(dialog->controls[7].text, row.shown);
    }
    EXPECT_EQ(GetDlgItemTextA(dialog, IDC_VALUE, text, sizeof text), 7u) << "cut to the buffer";
    EXPECT_STREQ(text, "4294967");
    EXPECT_TRUE(SetDlgItemTextA(dialog, IDC_APPLY, "Run Mode"));
    EXPECT_EQ(dialog->controls[8].text, "Run Mode");
    EXPECT_FALSE(SetDlgItemTextA(dialog, 999, "x"));
}

TEST_F(DialogTest, DialogItemIntReadsWholeNumbersOnly) {
    HWND dialog = CreateDialogParamA(instance, DLG_FIELD, owner, msglog::recordingDialogProcedure, 0);
    struct Row {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    const Row rows[] = {
        {"42", FALSE, TRUE, 42},           {"  7", FALSE, TRUE, 7},       {"-3", TRUE, TRUE, static_cast<UINT>(-3)},
        {"-3", FALSE, FALSE, 0},           {"", FALSE, FALSE, 0},         {"12a", FALSE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u}, {"4294967296", FALSE, FALSE, 0}, {"2147483648", TRUE, FALSE, 0},
        {"-2147483648", TRUE, TRUE, 0x80000000u}, {"1 ", FALSE, FALSE, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SetDlgItemTextA(dialog, IDC_TEXT_FIELD, row.text);
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, IDC_TEXT_FIELD, &translated, row.isSigned), row.value);
        EXPECT_EQ(translated, row.translated);
    }
    EXPECT_EQ(GetDlgItemInt(dialog, 999, nullptr, FALSE), 0u) << "no such control, no result pointer";
}

// What the user types: the record takes it and the dialog hears EN_CHANGE;
// a number field refuses anything but digits, a full field more characters.
TEST_F(DialogTest, EditFieldTakesTypingAndNotifiesItsChange) {
    HWND dialog = nullptr;
    headless::onNextModalDialog([&dialog](HWND opened) {
        dialog = opened;
        EXPECT_EQ(headless::focusedControl(opened), IDC_FIELD) << "the first tab stop is the field";
        const platform::ControlRecord& field = opened->controls[1];
        EXPECT_EQ(field.selectionStart, 0);
        EXPECT_EQ(field.selectionEnd, 2) << "reached from the keyboard, its text is selected";
        msglog::clear();
        EXPECT_TRUE(platform::controlTextEdited(opened, IDC_FIELD, "125"));
        msglog::expectSequence({{WM_COMMAND, MAKEWPARAM(IDC_FIELD, EN_CHANGE), 0, 0, opened}}, "typing notifies");
        EXPECT_EQ(field.selectionEnd, 3) << "the caret after the typed text";
        EXPECT_FALSE(platform::controlTextEdited(opened, IDC_FIELD, "12x"));
        SendDlgItemMessageA(opened, IDC_FIELD, EM_LIMITTEXT, 4, 0);
        EXPECT_TRUE(platform::controlTextEdited(opened, IDC_FIELD, "1234"));
        EXPECT_FALSE(platform::controlTextEdited(opened, IDC_FIELD, "12345"));
        EXPECT_TRUE(platform::controlTextEdited(opened, IDC_TEXT_FIELD, "a b"));
        msglog::expectSequence({{WM_COMMAND, MAKEWPARAM(IDC_FIELD, EN_CHANGE), 0, 0, opened},
                                {WM_COMMAND, MAKEWPARAM(IDC_TEXT_FIELD, EN_CHANGE), 0, 0, opened}},
                               "only the texts taken notify");
        char text[8];
        GetDlgItemTextA(opened, IDC_FIELD, text, sizeof text);
        EXPECT_STREQ(text, "1234");

        SendDlgItemMessageA(opened, IDC_FIELD, EM_SETSEL, 1, 3);
        EXPECT_EQ(field.selectionStart, 1);
        EXPECT_EQ(field.selectionEnd, 3);
        SendDlgItemMessageA(opened, IDC_FIELD, EM_SETSEL, 0, -1);
        EXPECT_EQ(field.selectionEnd, 4) << "0, -1 selects all";
        // The caret's keys stay the field's; Tab, Enter and Esc are the dialog's.
        EXPECT_FALSE(platform::dialogKeyPressed(opened, VK_LEFT));
        EXPECT_FALSE(platform::dialogKeyPressed(opened, VK_DOWN));
        EXPECT_EQ(headless::focusedControl(opened), IDC_FIELD);
        EXPECT_TRUE(platform::dialogKeyPressed(opened, VK_TAB));
        EXPECT_EQ(headless::focusedControl(opened), IDC_TEXT_FIELD);
        EXPECT_EQ(opened->controls[2].selectionEnd, 3) << "Tab into a field selects its text";
        msglog::clear();
        EXPECT_TRUE(platform::dialogKeyPressed(opened, VK_RETURN));
        msglog::expectSequence({{WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0, 0, opened}},
                               "Enter in a field presses the default button");
    });
    EXPECT_EQ(DialogBoxParamA(instance, DLG_FIELD, owner, endingDialogProcedure, 0), 1000 + IDOK);
    EXPECT_NE(dialog, nullptr);
}

// A combo box: its list as the CB_ messages build and read it, picking an
// item (from the list or with Up and Down) notifies CBN_SELCHANGE, typing
// CBN_EDITCHANGE and chooses the item of exactly that text, or none.
TEST_F(DialogTest, ComboBoxKeepsItsListAndTellsHowItsTextChanged) {
    headless::onNextModalDialog([](HWND dialog) {
        auto send = [dialog](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
            return SendDlgItemMessageA(dialog, IDC_COMBO, message, wParam, lParam);
        };
        const platform::ControlRecord& box = dialog->controls[0];
        EXPECT_EQ(send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("120")), 0);
        EXPECT_EQ(send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("240")), 1);
        EXPECT_EQ(send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("480")), 2);
        EXPECT_EQ(send(CB_GETCOUNT), 3);
        EXPECT_EQ(send(CB_GETCURSEL), CB_ERR);
        EXPECT_EQ(send(CB_GETLBTEXTLEN, 1), 3);
        EXPECT_EQ(send(CB_GETLBTEXTLEN, 3), CB_ERR);
        char item[8] = {};
        EXPECT_EQ(send(CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(item)), 3);
        EXPECT_STREQ(item, "480");
        EXPECT_EQ(send(CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(item)), CB_ERR);
        EXPECT_EQ(send(CB_SETCURSEL, 1), 1);
        EXPECT_EQ(send(CB_GETCURSEL), 1);
        char text[8] = {};
        GetDlgItemTextA(dialog, IDC_COMBO, text, sizeof text);
        EXPECT_STREQ(text, "240");
        EXPECT_EQ(send(CB_SETCURSEL, 5), CB_ERR) << "no such item";
        EXPECT_EQ(send(CB_GETCURSEL), 1);

        msglog::clear();
        EXPECT_TRUE(platform::controlTextEdited(dialog, IDC_COMBO, "1x"));
        EXPECT_EQ(send(CB_GETCURSEL), CB_ERR) << "typed text that is no item";
        EXPECT_TRUE(platform::controlTextEdited(dialog, IDC_COMBO, "480"));
        EXPECT_EQ(send(CB_GETCURSEL), 2) << "typed text that is one";
        EXPECT_TRUE(platform::controlItemChosen(dialog, IDC_COMBO, 0));
        EXPECT_FALSE(platform::controlItemChosen(dialog, IDC_COMBO, 3));
        EXPECT_EQ(box.selectionStart, 0);
        EXPECT_EQ(box.selectionEnd, 3) << "a picked item's text is selected";
        EXPECT_TRUE(platform::dialogKeyPressed(dialog, VK_DOWN));
        EXPECT_TRUE(platform::dialogKeyPressed(dialog, VK_DOWN));
        EXPECT_TRUE(platform::dialogKeyPressed(dialog, VK_DOWN));  // past the last: stays
        msglog::expectSequence({{WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_EDITCHANGE), 0, 0, dialog},
                                {WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_EDITCHANGE), 0, 0, dialog},
                                {WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_SELCHANGE), 0, 0, dialog},
                                {WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_SELCHANGE), 0, 0, dialog},
                                {WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_SELCHANGE), 0, 0, dialog}},
                               "typing, then picking");
        EXPECT_EQ(send(CB_GETCURSEL), 2);
        EXPECT_FALSE(platform::dialogKeyPressed(dialog, VK_LEFT)) << "the caret's keys stay the line's";

        send(CB_LIMITTEXT, 3);
        EXPECT_FALSE(platform::controlTextEdited(dialog, IDC_COMBO, "1234"));
        send(CB_SETEDITSEL, 0, MAKELPARAM(1, 2));
        EXPECT_EQ(box.selectionStart, 1);
        EXPECT_EQ(box.selectionEnd, 2);
        platform::dialogKeyPressed(dialog, VK_TAB);
        platform::dialogKeyPressed(dialog, VK_TAB);
        EXPECT_EQ(headless::focusedControl(dialog), IDC_COMBO);
        EXPECT_EQ(box.selectionEnd, 3) << "Tab into the box selects its text";
        EXPECT_EQ(send(CB_SETCURSEL, static_cast<WPARAM>(-1)), CB_ERR);
        EXPECT_EQ(box.text, "") << "no item, no text";
        send(CB_RESETCONTENT);
        EXPECT_EQ(send(CB_GETCOUNT), 0);
        EXPECT_TRUE(platform::dialogKeyPressed(dialog, VK_DOWN)) << "an empty list: nothing to pick";
        EXPECT_EQ(box.text, "");
        platform::dialogKeyPressed(dialog, VK_ESCAPE);
    });
    EXPECT_EQ(DialogBoxParamA(instance, DLG_COMBO, owner, endingDialogProcedure, 0), 1000 + IDCANCEL);
}

TEST_F(DialogTest, EnterAndEscapeOnlyInModalDialogs) {
    struct Row {
        int templateId;
        WORD key;
        int command;
    };
    const Row rows[] = {
        {DLG_CHOICES, VK_RETURN, IDC_APPLY},  // the default push button
        {DLG_CHOICES, VK_ESCAPE, IDCANCEL},
        {DLG_TOOL, VK_RETURN, IDOK},  // no default push button
    };
    for (const Row& row : rows) {
        headless::onNextModalDialog([&row](HWND dialog) {
            msglog::clear();
            platform::dialogKeyPressed(dialog, row.key);
            msglog::expectSequence({{WM_COMMAND, MAKEWPARAM(static_cast<WORD>(row.command), 0), 0, 0, dialog}},
                                   "key " + std::to_string(row.key) + " in dialog " + std::to_string(row.templateId));
            EndDialog(dialog, 1);
        });
        DialogBoxParamA(instance, row.templateId, owner, msglog::recordingDialogProcedure, 0);
    }
    HWND tool = CreateDialogParamA(instance, DLG_TOOL, owner, msglog::recordingDialogProcedure, 0);
    msglog::clear();
    platform::dialogKeyPressed(tool, VK_RETURN);
    platform::dialogKeyPressed(tool, VK_ESCAPE);
    msglog::expectSequence({}, "the modeless window takes no dialog keys");
}

// Puts the focus on IDCANCEL itself and returns FALSE, as a procedure that chooses its first focus does.
INT_PTR focusingDialogProcedure(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        SendMessageA(dialog, WM_NEXTDLGCTL, IDCANCEL, TRUE);
        return FALSE;
    }
    return FALSE;
}

// Runs `script` inside a modal Choices dialog with procedure `procedure`.
void inChoices(DLGPROC procedure, const std::function<void(HWND)>& script) {
    headless::onNextModalDialog([&script](HWND dialog) {
        script(dialog);
        EndDialog(dialog, 1);
    });
    DialogBoxParamA(instance, DLG_CHOICES, nullptr, procedure, 0);
}

TEST_F(DialogTest, TabVisitsOnlyTabStopsInTemplateOrderFromTheFirstOne) {
    inChoices(endingDialogProcedure, [](HWND dialog) {
        EXPECT_EQ(headless::focusedControl(dialog), 201) << "the first tab stop has the focus on opening";
        // 202, 203, 205 and the static have no tab stop; Tab wraps round.
        const int forward[] = {204, IDC_CHECK, IDC_APPLY, IDOK, IDCANCEL, 201, 204};
        for (int id : forward) {
            platform::dialogKeyPressed(dialog, VK_TAB);
            EXPECT_EQ(headless::focusedControl(dialog), id) << "Tab towards " << id;
        }
        const int back[] = {201, IDCANCEL, IDOK};
        for (int id : back) {
            platform::dialogKeyPressed(dialog, VK_TAB, KEY_SHIFT_DOWN);
            EXPECT_EQ(headless::focusedControl(dialog), id) << "Shift+Tab towards " << id;
        }
    });
    inChoices(focusingDialogProcedure, [](HWND dialog) {
        EXPECT_EQ(headless::focusedControl(dialog), IDCANCEL) << "the procedure's own first focus stays";
    });
}

TEST_F(DialogTest, EnterPressesTheFocusedPushButtonElseTheDefaultOne) {
    struct Row {
        int focused;
        int command;
    };
    const Row rows[] = {
        {IDCANCEL, IDCANCEL}, {IDOK, IDOK}, {IDC_APPLY, IDC_APPLY},
        {IDC_CHECK, IDC_APPLY}, {203, IDC_APPLY},  // not push buttons: the default one
    };
    for (const Row& row : rows) {
        inChoices(endingDialogProcedure, [&row](HWND dialog) {
            platform::dialogFocusMoved(dialog, row.focused);  // as a click puts it there
            ASSERT_EQ(headless::focusedControl(dialog), row.focused);
            msglog::clear();
            EXPECT_TRUE(platform::dialogKeyPressed(dialog, VK_RETURN));
            msglog::expectSequence({{WM_COMMAND, MAKEWPARAM(static_cast<WORD>(row.command), BN_CLICKED), 0, 0, dialog}},
                                   "Enter with the focus on " + std::to_string(row.focused));
        });
    }
}

TEST_F(DialogTest, ArrowsMoveInsideTheGroupAndCheckTheRadioButtonReached) {
    inChoices(endingDialogProcedure, [](HWND dialog) {
        CheckRadioButton(dialog, 201, 203, 201);
        CheckRadioButton(dialog, 204, 205, 205);
        msglog::clear();
        struct Row {
            WORD key;
            int focused;
        };
        // From Warp: the group 201..203 wraps round and never reaches 204.
        const Row rows[] = {{VK_DOWN, 202}, {VK_RIGHT, 203}, {VK_DOWN, 201}, {VK_UP, 203}, {VK_LEFT, 202}};
        for (const Row& row : rows) {
            platform::dialogKeyPressed(dialog, row.key);
            EXPECT_EQ(headless::focusedControl(dialog), row.focused) << "key " << row.key;
            for (int id = 201; id <= 203; ++id) {
                EXPECT_EQ(IsDlgButtonChecked(dialog, id), id == row.focused ? BST_CHECKED : BST_UNCHECKED)
                    << "radio " << id << " after key " << row.key << " to " << row.focused;
            }
            msglog::expectSequence({{WM_COMMAND, MAKEWPARAM(static_cast<WORD>(row.focused), BN_CLICKED), 0, 0, dialog}},
                                   "the arrow reaching " + std::to_string(row.focused) + " clicks it");
        }
        EXPECT_EQ(IsDlgButtonChecked(dialog, 205), BST_CHECKED) << "the other group keeps its choice";

        // Push buttons: the focus moves, nothing is pressed; a lone check box stays.
        platform::dialogFocusMoved(dialog, IDC_APPLY);
        platform::dialogKeyPressed(dialog, VK_RIGHT);
        EXPECT_EQ(headless::focusedControl(dialog), IDOK);
        platform::dialogFocusMoved(dialog, IDC_CHECK);
        platform::dialogKeyPressed(dialog, VK_DOWN);
        EXPECT_EQ(headless::focusedControl(dialog), IDC_CHECK);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CHECK), BST_UNCHECKED);
        msglog::expectSequence({}, "arrows among push buttons and on a lone check box send nothing");
    });
}

TEST_F(DialogTest, ModalDialogReturnsTheEndDialogValueAndIsDestroyed) {
    struct Row {
        const char* name;
        std::function<void(HWND)> script;
        INT_PTR result;
    };
    const Row rows[] = {
        {"Okey-Dokey", [](HWND dialog) { platform::controlClicked(dialog, IDOK); }, 1001},
        {"Escape", [](HWND dialog) { platform::dialogKeyPressed(dialog, VK_ESCAPE); }, 1002},
        {"close box", [](HWND dialog) { platform::closeRequested(dialog); }, 1002},
    };
    for (const Row& row : rows) {
        HWND seen = nullptr;
        headless::onNextModalDialog([&](HWND dialog) {
            seen = dialog;
            EXPECT_TRUE(IsWindow(dialog));
            row.script(dialog);
        });
        EXPECT_EQ(DialogBoxParamA(instance, DLG_CHOICES, owner, endingDialogProcedure, 9), row.result) << row.name;
        EXPECT_FALSE(IsWindow(seen)) << row.name;
        const std::vector<msglog::Entry> log = msglog::entries();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log.front().message, WM_INITDIALOG) << row.name;
        EXPECT_EQ(log.front().lParam, 9) << row.name;
        EXPECT_EQ(log.back().message, WM_DESTROY) << row.name;
        msglog::clear();
    }
}

TEST_F(DialogTest, TimerTicksReachTheMainWindowDuringTheModalLoopButNoAccelerators) {
    SetTimer(owner, 1, 1, nullptr);
    headless::onNextModalDialog([this](HWND dialog) {
        dialogToEndOnTick = dialog;
        headless::pressKey(owner, VK_F2);
        headless::advanceClock(1);
        msglog::clear();
    });
    EXPECT_EQ(DialogBoxParamA(instance, DLG_CHOICES, owner, msglog::recordingDialogProcedure, 0), 77);
    const std::vector<msglog::Entry> log = msglog::entries();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].message, WM_KEYDOWN) << "the key reaches the window as a key, not a command";
    EXPECT_EQ(log[0].window, owner);
    EXPECT_EQ(log[1].message, WM_TIMER) << "the tick comes inside the modal loop";
    EXPECT_EQ(log[1].window, owner);
}

TEST_F(DialogTest, ModalDialogWithoutScriptOrLeftOpenFailsLoudly) {
    EXPECT_EQ(DialogBoxParamA(instance, DLG_CHOICES, owner, msglog::recordingDialogProcedure, 0), -1);
    headless::onNextModalDialog([](HWND) {});
    EXPECT_EQ(DialogBoxParamA(instance, DLG_CHOICES, owner, msglog::recordingDialogProcedure, 0), -1);
    EXPECT_EQ(headless::failures().size(), 2u);
    expectedFailures = 2;
}

TEST_F(DialogTest, OwnedDialogGoesWithItsOwner) {
    HWND tool = CreateDialogParamA(instance, DLG_TOOL, owner, msglog::recordingDialogProcedure, 0);
    PostMessageA(tool, WM_COMMAND, 301, 0);
    msglog::clear();
    DestroyWindow(owner);
    msglog::expectSequence({{WM_DESTROY, 0, 0, 0, tool}, {WM_DESTROY, 0, 0, 0, owner}}, "owner destroyed");
    EXPECT_FALSE(IsWindow(tool));
    EXPECT_FALSE(headless::takeMessage().has_value()) << "requests still queued are dropped";
}

}  // namespace
}  // namespace layer_test
