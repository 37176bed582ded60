// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt presenter on the offscreen platform, with the real core behind it:
// what the widgets show of the records, and what Qt input becomes.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QUrl>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QJsonArray>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/qt/presenter_internal.h"

namespace {

using platform::qt::MainFrame;
using platform::qt::QtPresenter;

constexpr UINT CMD_FIRST = 101;
constexpr UINT CMD_CHECKED = 102;
constexpr UINT CMD_HELP = 103;

constexpr MenuItemTemplate fileItems[] = {
    {CMD_FIRST, "&First\tF2", 0},
    {0, nullptr, MF_SEPARATOR},
    {CMD_CHECKED, "&Checked\tCtrl+F12", MF_CHECKED},
};
constexpr MenuItemTemplate helpItems[] = {{CMD_HELP, "&About\tCtrl+F1", 0}};
constexpr MenuPopupTemplate popups[] = {
    {"&File", MF_POPUP, fileItems},
    {"\b&Help", MF_POPUP | MF_HELP, helpItems},
};
constexpr MenuItemTemplate editItems[] = {{CMD_FIRST + 10, "&Copy", 0}};
constexpr MenuPopupTemplate threePopups[] = {
    {"&File", MF_POPUP, fileItems},
    {"&Edit", MF_POPUP, editItems},
    {"\b&Help", MF_POPUP | MF_HELP, helpItems},
};
constexpr MenuTemplate menus[] = {{400, popups}, {401, threePopups}};

constexpr int ID_RADIO_A = 230;
constexpr int ID_RADIO_B = 231;
constexpr int ID_COUNT = 290;
constexpr DialogControl controls[] = {
    {ControlKind::GroupBox, -1, "Borders", 4, 4, 80, 40},
    {ControlKind::AutoRadioButton, ID_RADIO_A, "Warp", 8, 14, 60, 10, WS_GROUP | WS_TABSTOP},
    {ControlKind::AutoRadioButton, ID_RADIO_B, "Blank", 8, 26, 60, 10},
    {ControlKind::Static, ID_COUNT, "0", 8, 50, 40, 8, SS_RIGHT},
    {ControlKind::Static, -1, "Hidden", 8, 60, 40, 8, 0, false},
    {ControlKind::DefaultPushButton, IDOK, "&OK", 8, 70, 40, 14},
};
constexpr int ID_FIELD = 251;
constexpr DialogControl fieldControls[] = {
    {ControlKind::Edit, ID_FIELD, "12", 4, 4, 60, 12, WS_GROUP | WS_TABSTOP | ES_NUMBER},
    {ControlKind::DefaultPushButton, IDOK, "&OK", 4, 20, 40, 14, WS_GROUP | WS_TABSTOP},
};
constexpr int ID_COMBO = 252;
constexpr DialogControl comboControls[] = {
    {ControlKind::ComboBox, ID_COMBO, "", 4, 4, 60, 12, WS_GROUP | WS_TABSTOP | CBS_DROPDOWN},
    {ControlKind::DefaultPushButton, IDOK, "&OK", 4, 20, 40, 14, WS_GROUP | WS_TABSTOP},
};
constexpr int ID_STAT_FIELD = 291;
constexpr DialogControl statFieldControls[] = {
    {ControlKind::GroupBox, -1, "Statistics", 4, 0, 72, 40},
    {ControlKind::Static, -1, "Generation:", 8, 16, 40, 8},
    {ControlKind::Static, ID_STAT_FIELD, "0", 48, 16, 24, 8, SS_RIGHT},
    {ControlKind::Static, -1, "Over the title", 8, 4, 60, 8},
};
constexpr DialogTemplate dialogs[] = {
    {442, "Fields", WS_POPUP | WS_CAPTION | WS_SYSMENU, 10, 10, 81, 50, "Times New Roman", 10, statFieldControls},
    {440, "Rules", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 100, 90, "Times New Roman", 10, controls},
    {441, "Field", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 70, 40, "Times New Roman", 10,
     fieldControls},
    {443, "Combo", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 70, 40, "Times New Roman", 10,
     comboControls},
};

const ResourceModule module{menus, {}, {}, dialogs, {}, {}};

void (*onTimer)(HWND) = nullptr;  // what a test's run tick does

LRESULT mainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && onTimer != nullptr) {
        onTimer(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

INT_PTR dialogProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        presenter = std::make_unique<QtPresenter>(&module);
        platform::setPresenter(presenter.get());
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = mainProcedure;
        windowClass.hInstance = &module;
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.menuId = 400;
        windowClass.lpszClassName = "test";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        window = CreateWindowExA(0, "test", "Caption", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 727, 765, nullptr,
                                 nullptr, &module, nullptr);
        ASSERT_NE(window, nullptr);
        frame = dynamic_cast<MainFrame*>(static_cast<QWidget*>(window->presenterData));
        ASSERT_NE(frame, nullptr);
        QApplication::processEvents();
        drain();
    }

    void TearDown() override {
        onTimer = nullptr;
        presenter.reset();
        headless::reset();
    }

    // Messages the core holds now, in order.
    std::vector<MSG> drain() {
        std::vector<MSG> taken;
        while (std::optional<MSG> message = headless::takeMessage()) {
            if (message->message != WM_PAINT) {
                taken.push_back(*message);
            } else {
                DispatchMessageA(&*message);  // clears the update rectangle
            }
        }
        return taken;
    }

    std::unique_ptr<QtPresenter> presenter;
    HWND window = nullptr;
    MainFrame* frame = nullptr;
};

TEST_F(PresenterTest, KeysBecomeKeyMessagesWithVirtualKeysAndModifiers) {
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT message;
        WPARAM virtualKey;
        LPARAM bits;
    };
    const Row rows[] = {
        {Qt::Key_F12, Qt::NoModifier, WM_KEYDOWN, VK_F12, 0},
        {Qt::Key_Space, Qt::NoModifier, WM_KEYDOWN, VK_SPACE, 0},
        {Qt::Key_Enter, Qt::NoModifier, WM_KEYDOWN, VK_RETURN, 0},
        {Qt::Key_Return, Qt::ControlModifier, WM_KEYDOWN, VK_RETURN, KEY_CONTROL_DOWN},
        {Qt::Key_X, Qt::ControlModifier, WM_KEYDOWN, 'X', KEY_CONTROL_DOWN},
        {Qt::Key_Z, Qt::NoModifier, WM_KEYDOWN, 'Z', 0},
        {Qt::Key_PageUp, Qt::ControlModifier, WM_KEYDOWN, VK_PRIOR, KEY_CONTROL_DOWN},
        {Qt::Key_PageDown, Qt::NoModifier, WM_KEYDOWN, VK_NEXT, 0},
        {Qt::Key_F2, Qt::ShiftModifier, WM_KEYDOWN, VK_F2, KEY_SHIFT_DOWN},
        {Qt::Key_F4, Qt::AltModifier, WM_SYSKEYDOWN, VK_F4, KEY_ALT_DOWN},
        {Qt::Key_F4, Qt::AltModifier | Qt::ControlModifier, WM_SYSKEYDOWN, VK_F4, KEY_ALT_DOWN | KEY_CONTROL_DOWN},
        {Qt::Key_Left, Qt::AltModifier, WM_SYSKEYDOWN, VK_LEFT, KEY_ALT_DOWN},
        {Qt::Key_Delete, Qt::NoModifier, WM_KEYDOWN, VK_DELETE, 0},
        {Qt::Key_Escape, Qt::NoModifier, WM_KEYDOWN, VK_ESCAPE, 0},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        QTest::keyClick(frame->board, row.key, row.modifiers);
        const std::vector<MSG> taken = drain();
        ASSERT_EQ(taken.size(), 1u) << "row " << i;
        EXPECT_EQ(taken[0].hwnd, window) << "row " << i;
        EXPECT_EQ(taken[0].message, row.message) << "row " << i;
        EXPECT_EQ(taken[0].wParam, row.virtualKey) << "row " << i;
        EXPECT_EQ(taken[0].lParam, row.bits) << "row " << i;
    }
}

TEST_F(PresenterTest, ConsoleSwitchKeysAreStillFunctionKeys) {
    // What X delivers for Ctrl+Alt+F4: a key Qt has no name for, keysym XF86Switch_VT_4.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::ControlModifier | Qt::AltModifier, 70, 0x1008FE04, 0);
    QApplication::sendEvent(frame->board, &press);
    const std::vector<MSG> taken = drain();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(taken[0].wParam, VK_F4);
    EXPECT_EQ(taken[0].lParam, KEY_ALT_DOWN | KEY_CONTROL_DOWN);
}

TEST_F(PresenterTest, ModifierAloneIsLeftToQt) {
    QTest::keyClick(frame->board, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(frame->board, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(drain().empty());
}

TEST_F(PresenterTest, MenuBarMirrorsTheTemplateAndTheCoresCheckMarks) {
    auto* bar = qobject_cast<QMenuBar*>(frame->menuWidget());
    ASSERT_NE(bar, nullptr);
    // File, then the separator that right-aligns what follows, then Help (without its '\b').
    ASSERT_EQ(bar->actions().size(), 3);
    QMenu* file = bar->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), "&File");
    const QList<QAction*> items = file->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "&First\tF2");
    EXPECT_TRUE(items[0]->shortcut().isEmpty()) << "keys belong to the accelerator table";
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());

    EXPECT_TRUE(bar->actions()[1]->isSeparator());
    ASSERT_NE(bar->actions()[2]->menu(), nullptr);
    EXPECT_EQ(bar->actions()[2]->menu()->title(), "&Help");
    EXPECT_EQ(bar->cornerWidget(Qt::TopRightCorner), nullptr) << "one bar, no second one in its corner";

    CheckMenuItem(GetMenu(window), CMD_CHECKED, MF_UNCHECKED);
    CheckMenuItem(GetMenu(window), CMD_FIRST, MF_CHECKED);
    EXPECT_FALSE(items[2]->isChecked());
    EXPECT_TRUE(items[0]->isChecked());

    // Choosing an item posts the command; Qt's own toggle of a checkable
    // action does not outlive the core's state.
    items[0]->trigger();
    EXPECT_TRUE(items[0]->isChecked());
    const std::vector<MSG> taken = drain();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_COMMAND);
    EXPECT_EQ(taken[0].wParam, MAKEWPARAM(CMD_FIRST, 0));
}

// Left and Right in an open popup walk File, Edit, Help and round again,
// over the separator that puts Help at the right end, which stays there.
TEST_F(PresenterTest, ArrowKeysWalkRoundTheBarThroughTheRightAlignedHelp) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = mainProcedure;
    windowClass.hInstance = &module;
    windowClass.menuId = 401;
    windowClass.lpszClassName = "three menus";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND three = CreateWindowExA(0, "three menus", "Three", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                 nullptr, &module, nullptr);
    ASSERT_NE(three, nullptr);
    auto* threeFrame = dynamic_cast<MainFrame*>(static_cast<QWidget*>(three->presenterData));
    ASSERT_NE(threeFrame, nullptr);
    auto* bar = qobject_cast<QMenuBar*>(threeFrame->menuWidget());
    ASSERT_NE(bar, nullptr);
    threeFrame->show();
    QApplication::processEvents();
    const QRect edit = bar->actionGeometry(bar->actions()[1]);
    const QRect help = bar->actionGeometry(bar->actions().back());
    EXPECT_GT(help.left() - edit.right(), 100) << "Help lies apart, at the right";
    EXPECT_GE(help.right(), bar->width() - 12) << "Help ends at the bar's right end";

    auto openMenuTitle = [] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return open != nullptr ? open->title().toStdString() : std::string("none");
    };
    bar->setActiveAction(bar->actions()[0]);
    QApplication::processEvents();
    ASSERT_EQ(openMenuTitle(), "&File");

    const struct {
        Qt::Key key;
        const char* opens;
    } steps[] = {
        {Qt::Key_Right, "&Edit"}, {Qt::Key_Right, "&Help"}, {Qt::Key_Right, "&File"},
        {Qt::Key_Left, "&Help"},  {Qt::Key_Left, "&Edit"},  {Qt::Key_Left, "&File"},
    };
    for (const auto& step : steps) {
        const std::string from = openMenuTitle();
        QTest::keyClick(QApplication::activePopupWidget(), step.key);
        QApplication::processEvents();
        EXPECT_EQ(openMenuTitle(), step.opens) << (step.key == Qt::Key_Right ? "Right" : "Left") << " from " << from;
        if (QApplication::activePopupWidget() == nullptr) {
            break;
        }
    }
    // The popup opened across the bars takes its keys like any other: Esc closes it.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
    QApplication::processEvents();
    ASSERT_EQ(openMenuTitle(), "&Help");
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(drain().empty()) << "walking the menus chooses nothing";
    DestroyWindow(three);
}

TEST_F(PresenterTest, EscFromAMenuGivesTheKeysBackToTheBoardAtOnce) {
    frame->activateWindow();
    QApplication::processEvents();
    auto* bar = qobject_cast<QMenuBar*>(frame->menuWidget());
    ASSERT_NE(bar, nullptr);
    for (QAction* title : bar->actions()) {
        if (title->menu() == nullptr) {
            continue;
        }
        bar->setActiveAction(title);
        QApplication::processEvents();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, frame->board) << "the focus after Esc is on "
                                       << (focus != nullptr ? focus->metaObject()->className() : "nothing");
        QTest::keyClick(focus != nullptr ? focus : frame, Qt::Key_Return);
        const std::vector<MSG> taken = drain();
        ASSERT_EQ(taken.size(), 1u) << "Enter right after Esc reaches the program";
        EXPECT_EQ(taken[0].message, WM_KEYDOWN);
        EXPECT_EQ(taken[0].wParam, VK_RETURN);
    }
}

HWND openedDialog = nullptr;

INT_PTR keptDialogProcedure(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        openedDialog = dialog;
        return TRUE;
    }
    return FALSE;
}

TEST_F(PresenterTest, ModalDialogKeysMoveQtsFocusAndARadioGroupIsOneChoiceToQt) {
    openedDialog = nullptr;
    bool checkedInside = false;
    QTimer::singleShot(50, [&] {
        ASSERT_NE(openedDialog, nullptr);
        auto* dialogFrame = static_cast<QWidget*>(openedDialog->presenterData);
        auto* a = dialogFrame->findChild<QRadioButton*>("control-230");
        auto* b = dialogFrame->findChild<QRadioButton*>("control-231");
        ASSERT_NE(a->group(), nullptr) << "the template's group is a Qt button group";
        EXPECT_EQ(a->group(), b->group());
        EXPECT_TRUE(a->group()->exclusive());
        EXPECT_EQ(dialogFrame->focusWidget(), a) << "the first tab stop has Qt's focus";
        EXPECT_EQ(a->focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(b->focusPolicy(), Qt::ClickFocus) << "no tab stop: Qt's own Tab must pass it by";

        QTest::keyClick(a, Qt::Key_Down);
        EXPECT_EQ(dialogFrame->focusWidget(), b) << "Down moves Qt's focus with the core's";
        EXPECT_TRUE(b->isChecked());
        EXPECT_FALSE(a->isChecked());
        EXPECT_EQ(headless::focusedControl(openedDialog), ID_RADIO_B);
        QTest::keyClick(b, Qt::Key_Tab);
        EXPECT_EQ(dialogFrame->focusWidget(), a) << "the only tab stop";
        EXPECT_TRUE(b->isChecked()) << "Tab moves without choosing";

        // The core's records win even where an exclusive group would refuse.
        CheckDlgButton(openedDialog, ID_RADIO_B, BST_UNCHECKED);
        EXPECT_FALSE(b->isChecked());
        checkedInside = true;
        EndDialog(openedDialog, 5);
    });
    EXPECT_EQ(DialogBoxParamA(&module, 440, window, keptDialogProcedure, 0), 5);
    EXPECT_TRUE(checkedInside);
}

int fieldChanges = 0;

INT_PTR fieldDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        openedDialog = dialog;
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == MAKEWPARAM(ID_FIELD, EN_CHANGE)) {
        ++fieldChanges;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(dialog, 7);
    }
    return message == WM_COMMAND ? TRUE : FALSE;
}

TEST_F(PresenterTest, EditFieldIsALineEditWhoseTypingIsTheRecords) {
    openedDialog = nullptr;
    fieldChanges = 0;
    bool checkedInside = false;
    QTimer::singleShot(50, [&] {
        ASSERT_NE(openedDialog, nullptr);
        auto* dialogFrame = static_cast<QWidget*>(openedDialog->presenterData);
        auto* edit = dialogFrame->findChild<QLineEdit*>("control-251");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(dialogFrame->focusWidget(), edit);
        EXPECT_EQ(edit->selectedText(), "12") << "reached from the keyboard, all of it selected";

        QTest::keyClicks(edit, "7x5");
        char text[16] = {};
        GetDlgItemTextA(openedDialog, ID_FIELD, text, sizeof text);
        EXPECT_STREQ(text, "75") << "typing replaced the selection; a number field takes no letter";
        EXPECT_EQ(fieldChanges, 2);

        SetDlgItemTextA(openedDialog, ID_FIELD, "300");
        EXPECT_EQ(edit->text(), "300");
        EXPECT_EQ(fieldChanges, 2) << "the program's own text is no edit";
        SendDlgItemMessageA(openedDialog, ID_FIELD, EM_SETSEL, 0, -1);
        EXPECT_EQ(edit->selectedText(), "300");
        // As a refused entry is handed back: the focus put on the field, then
        // all of it selected again. Showing the record twice keeps the selection.
        SendMessageA(openedDialog, WM_NEXTDLGCTL, ID_FIELD, TRUE);
        SendDlgItemMessageA(openedDialog, ID_FIELD, EM_SETSEL, 0, -1);
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->selectedText(), "300");
        SendDlgItemMessageA(openedDialog, ID_FIELD, EM_LIMITTEXT, 4, 0);
        EXPECT_EQ(edit->maxLength(), 4);

        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Left);
        EXPECT_EQ(dialogFrame->focusWidget(), edit) << "the arrows move the caret, not the focus";
        const platform::ControlRecord& field = openedDialog->controls[0];
        EXPECT_EQ(field.selectionStart, 2);
        EXPECT_EQ(field.selectionEnd, 2) << "the record follows the caret";
        checkedInside = true;
        QTest::keyClick(edit, Qt::Key_Return);  // the default button
    });
    EXPECT_EQ(DialogBoxParamA(&module, 441, window, fieldDialogProcedure, 0), 7);
    EXPECT_TRUE(checkedInside);
}

int comboPicks = 0;
int comboEdits = 0;

INT_PTR comboDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        openedDialog = dialog;
        for (const char* side : {"120", "240", "480"}) {
            SendDlgItemMessageA(dialog, ID_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(side));
        }
        SendDlgItemMessageA(dialog, ID_COMBO, CB_SETCURSEL, 0, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == MAKEWPARAM(ID_COMBO, CBN_SELCHANGE)) {
        ++comboPicks;
    }
    if (message == WM_COMMAND && wParam == MAKEWPARAM(ID_COMBO, CBN_EDITCHANGE)) {
        ++comboEdits;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(dialog, 8);
    }
    return message == WM_COMMAND ? TRUE : FALSE;
}

// The combo box is an editable QComboBox whose list and text are the
// record's: typing goes to the record, an item picked in Qt's list and the
// Up and Down keys too, and nothing typed is added to the list.
TEST_F(PresenterTest, ComboBoxIsAnEditableListWhoseTextIsTheRecords) {
    openedDialog = nullptr;
    comboPicks = 0;
    comboEdits = 0;
    bool checkedInside = false;
    QTimer::singleShot(50, [&] {
        ASSERT_NE(openedDialog, nullptr);
        auto* dialogFrame = static_cast<QWidget*>(openedDialog->presenterData);
        auto* combo = dialogFrame->findChild<QComboBox*>("control-252");
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->isEditable());
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(2), "480");
        EXPECT_EQ(combo->lineEdit()->text(), "120");
        EXPECT_TRUE(combo->hasFocus());
        EXPECT_EQ(combo->lineEdit()->selectedText(), "120") << "reached from the keyboard, all of it selected";

        QTest::keyClicks(combo->lineEdit(), "99");
        char text[16] = {};
        GetDlgItemTextA(openedDialog, ID_COMBO, text, sizeof text);
        EXPECT_STREQ(text, "99");
        EXPECT_EQ(comboEdits, 2);
        EXPECT_EQ(SendDlgItemMessageA(openedDialog, ID_COMBO, CB_GETCURSEL, 0, 0), CB_ERR);

        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(comboPicks, 1);
        EXPECT_EQ(combo->lineEdit()->text(), "120") << "Down from no item: the first";
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->lineEdit()->text(), "240");
        EXPECT_EQ(combo->currentIndex(), 1);

        emit combo->activated(2);  // what a click on the third item of the open list gives
        GetDlgItemTextA(openedDialog, ID_COMBO, text, sizeof text);
        EXPECT_STREQ(text, "480");
        EXPECT_EQ(comboPicks, 3);
        EXPECT_EQ(combo->lineEdit()->selectedText(), "480");

        SendDlgItemMessageA(openedDialog, ID_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("960"));
        EXPECT_EQ(combo->count(), 4) << "the program's items reach Qt's list";
        QTest::keyClicks(combo->lineEdit(), "1000");
        QTest::keyClick(combo, Qt::Key_Return);  // the dialog's Enter: the default button
        EXPECT_EQ(combo->count(), 4) << "nothing typed joins the list";
        checkedInside = true;
    });
    EXPECT_EQ(DialogBoxParamA(&module, 443, window, comboDialogProcedure, 0), 8);
    EXPECT_TRUE(checkedInside);
}

// A dialog that draws on itself shows its surface under the controls, and
// a click on it is a mouse message to the dialog.
TEST_F(PresenterTest, DialogDrawingShowsAndDrawnTextIsInTheDialogFace) {
    HWND dialog = CreateDialogParamA(&module, 440, window, dialogProcedure, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    auto* dialogFrame = static_cast<QWidget*>(dialog->presenterData);
    HDC dc = GetDC(dialog);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, red);
    Rectangle(dc, 100, 0, 140, 20);
    SIZE size{};
    GetTextExtentPoint32A(dc, "Generation", 10, &size);
    EXPECT_GT(size.cx, 40);
    EXPECT_GE(size.cy, 13);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 100, 30, "Generation", 10);
    ReleaseDC(dialog, dc);
    int ink = 0;
    bool opaqueByte = false;
    for (int y = 30; y < 30 + size.cy; ++y) {
        for (int x = 100; x < 100 + size.cx; ++x) {
            const std::uint32_t value = headless::pixel(dialog, x, y);
            ink += (value & 0xFF) < 0x80 ? 1 : 0;
            opaqueByte = opaqueByte || (value >> 24) != 0;
        }
    }
    EXPECT_GT(ink, 20) << "glyphs drawn";
    EXPECT_FALSE(opaqueByte) << "the surface keeps 0x00RRGGBB";
    QApplication::processEvents();
    const QImage shown = dialogFrame->grab().toImage();
    EXPECT_EQ(shown.pixel(100, 0) & 0xFFFFFF, 0xFF0000u) << "the outline shows";
    EXPECT_EQ(shown.pixel(120, 10) & 0xFFFFFF, 0xFFFFFFu) << "the inside in the brush";

    drain();
    QTest::mouseClick(dialogFrame, Qt::LeftButton, Qt::NoModifier, QPoint(120, 10));
    const std::vector<MSG> taken = drain();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken[0].hwnd, dialog);
    EXPECT_EQ(taken[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(taken[0].lParam, MAKELPARAM(120, 10));
    DestroyWindow(dialog);
}

TEST_F(PresenterTest, BoardIsTheClientAreaAndFollowsTheCoresResize) {
    EXPECT_EQ(frame->board->size(), QSize(719, 719));
    SetWindowPos(window, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(frame->board->size(), QSize(400 - 8, 300 - 46));
}

TEST_F(PresenterTest, SurfacePixelsReachTheScreenAtTheNextFlush) {
    HDC dc = GetDC(window);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 0, 5, nullptr);
    LineTo(dc, 719, 5);
    ReleaseDC(window, dc);
    QImage shown;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        shown = frame->board->grab().toImage();
        return (shown.pixel(300, 5) & 0xFFFFFF) == 0x000000u;
    }, 5000));
    EXPECT_EQ(shown.pixel(300, 4) & 0xFFFFFF, 0xFFFFFFu);
}

// Drawing held back with DeferDrawing is done by the next frame, once, with
// nothing else drawn to bring it on.
int heldLineRuns = 0;
void drawHeldLine(HWND window) {
    ++heldLineRuns;
    HDC dc = GetDC(window);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 0, 7, nullptr);
    LineTo(dc, 719, 7);
    ReleaseDC(window, dc);
}

TEST_F(PresenterTest, HeldBackDrawingReachesTheScreenAtTheNextFrame) {
    heldLineRuns = 0;
    ASSERT_TRUE(DeferDrawing(window, drawHeldLine));
    QImage shown;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        shown = frame->board->grab().toImage();
        return (shown.pixel(300, 7) & 0xFFFFFF) == 0x000000u;
    }, 5000));
    EXPECT_EQ(heldLineRuns, 1);
    EXPECT_EQ(shown.pixel(300, 6) & 0xFFFFFF, 0xFFFFFFu);
}

// The region of each paint a widget gets.
class PaintRegions final : public QObject {
public:
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }
};

// Waits for the paint of the whole of the board: the flush of what the
// fixture drew, the window's first. Nothing runs the event loop between that
// and the call, so the paint cannot have come already.
void waitForWholePaint(QWidget* widget) {
    PaintRegions painted;
    widget->installEventFilter(&painted);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QRegion left(widget->rect());
        for (const QRegion& region : painted.regions) {
            left -= region;
        }
        return left.isEmpty();
    }, 5000));
    widget->removeEventFilter(&painted);
}

TEST_F(PresenterTest, AFlushRepaintsTheDrawnTilesNotTheBoxAroundThem) {
    waitForWholePaint(frame->board);  // the first paint of the window
    drain();
    PaintRegions painted;
    frame->board->installEventFilter(&painted);
    HDC dc = GetDC(window);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 2, 5, nullptr);
    LineTo(dc, 12, 5);
    MoveToEx(dc, 700, 710, nullptr);
    LineTo(dc, 710, 710);
    ReleaseDC(window, dc);
    QRegion all;
    // The flush comes with the next frame; a busy machine may hold it back.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        all = QRegion();
        for (const QRegion& region : painted.regions) {
            all += region;
        }
        return all.contains(QRect(2, 5, 10, 1)) && all.contains(QRect(700, 710, 10, 1));
    }, 5000));
    EXPECT_FALSE(all.contains(QPoint(360, 360))) << "the box around both was repainted: " << all.rectCount() << " "
                                                 << all.boundingRect().width() << "x" << all.boundingRect().height();
    EXPECT_FALSE(all.contains(QPoint(100, 5)));
    const QImage shown = frame->board->grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(shown.pixel(705, 710) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(drain().size(), 0u) << "our own repaint taken for an expose";
}

TEST(TileRegion, CoversEveryDrawnTileInsideTheBoxWithAtMostTheCap) {
    using platform::DrawnArea;
    struct Case {
        const char* name;
        int cap;
        std::uint64_t pattern;  // every tile row
        int rowsEvery;          // marked rows: every n-th
    };
    const Case cases[] = {
        {"one run a row, all rows alike: one band", 1, 0x0F0, 1},
        {"scattered tiles under the cap", 32, 0x5, 8},
        {"a checkerboard over the cap", 32, 0x5555555555555555u, 1},
        {"every other tile, every other row, cap 4", 4, 0x5555555555555555u, 2},
        {"past the last tile: folded into it", 2, std::uint64_t{1} << 63, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnArea area;
        area.bounds = RECT{3, 1, 2100, 2050};  // wider and taller than 64 tiles reach
        for (int row = 0; row < DrawnArea::TILES; row += c.rowsEvery) {
            area.rows[row] = c.pattern;
        }
        const QRegion region = platform::qt::tileRegion(area, c.cap);
        EXPECT_LE(region.rectCount(), c.cap);
        const QRect box(QPoint(3, 1), QPoint(2099, 2049));
        EXPECT_TRUE(box.contains(region.boundingRect()));
        for (int row = 0; row < DrawnArea::TILES; ++row) {
            for (int column = 0; column < DrawnArea::TILES; ++column) {
                if ((area.rows[row] >> column & 1) == 0) {
                    continue;
                }
                const int right = column == DrawnArea::TILES - 1 ? 2100 : (column + 1) * DrawnArea::TILE;
                const int bottom = row == DrawnArea::TILES - 1 ? 2050 : (row + 1) * DrawnArea::TILE;
                const QRect tile = QRect(QPoint(column * DrawnArea::TILE, row * DrawnArea::TILE),
                                         QPoint(right - 1, bottom - 1)) & box;
                ASSERT_TRUE(region.contains(tile)) << "tile " << column << ", " << row;
            }
        }
    }
    DrawnArea scattered;
    scattered.bounds = RECT{0, 0, 720, 720};
    scattered.rows[0] = 1;
    scattered.rows[20] = std::uint64_t{1} << 20;
    EXPECT_EQ(platform::qt::tileRegion(scattered, 32).rectCount(), 2);
    EXPECT_FALSE(platform::qt::tileRegion(scattered, 32).contains(QPoint(360, 360)));
}

TEST_F(PresenterTest, MouseMovesCountOnlyInsideTheClientArea) {
    QTest::mousePress(frame->board, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QMouseEvent inside(QEvent::MouseMove, QPointF(30, 40), frame->board->mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                       Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(frame->board, &inside);
    QMouseEvent outside(QEvent::MouseMove, QPointF(-3, 40), frame->board->mapToGlobal(QPointF(-3, 40)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame->board, &outside);
    const std::vector<MSG> taken = drain();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(taken[0].wParam, MK_LBUTTON);
    EXPECT_EQ(taken[0].lParam, MAKELPARAM(10, 20));
    EXPECT_EQ(taken[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(taken[1].wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(taken[1].lParam, MAKELPARAM(30, 40));
}

TEST_F(PresenterTest, ClipboardTextIsTheSystemClipboards) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(block), "x = 0", 6);
    GlobalUnlock(block);
    ASSERT_EQ(OpenClipboard(window), TRUE);
    EmptyClipboard();
    ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
    CloseClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("x = 0"));

    QGuiApplication::clipboard()->setText(QStringLiteral("bo$2bo$3o!"));
    ASSERT_EQ(OpenClipboard(window), TRUE);
    HANDLE got = GetClipboardData(CF_TEXT);
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "bo$2bo$3o!");
    GlobalUnlock(got);
    CloseClipboard();
}

TEST_F(PresenterTest, FileUrlsDroppedOnTheBoardReachAWindowThatAcceptsFiles) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/glider.rle")), QUrl(QStringLiteral("https://x.org/a"))});
    // As a drag does it: the board is entered, then the files dropped.
    const auto drop = [&] {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame->board, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &files, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame->board, &event);
        return drain();
    };
    EXPECT_FALSE(frame->board->acceptDrops());
    EXPECT_TRUE(drop().empty()) << "not before DragAcceptFiles";

    DragAcceptFiles(window, TRUE);
    EXPECT_TRUE(frame->board->acceptDrops());
    // A file manager that offers Copy and Move may propose Move (here with
    // Shift, as Qt proposes it), and deletes the file after a Move; the
    // board gives back Copy at every step.
    {
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(QPoint(10, 10), offered, &files, Qt::NoButton, Qt::ShiftModifier);
        ASSERT_EQ(enter.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(frame->board, &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << "entering";
        QDragMoveEvent move(QPoint(12, 12), offered, &files, Qt::NoButton, Qt::ShiftModifier);
        QApplication::sendEvent(frame->board, &move);
        EXPECT_TRUE(move.isAccepted());
        EXPECT_EQ(move.dropAction(), Qt::CopyAction) << "moving over the board";
        QDropEvent event(QPointF(12, 12), offered, &files, Qt::NoButton, Qt::ShiftModifier);
        QApplication::sendEvent(frame->board, &event);
        EXPECT_TRUE(event.isAccepted());
        EXPECT_EQ(event.dropAction(), Qt::CopyAction) << "dropped";
        const std::vector<MSG> moved = drain();
        ASSERT_EQ(moved.size(), 1u);
        DragFinish(reinterpret_cast<HDROP>(moved[0].wParam));
    }
    const std::vector<MSG> taken = drop();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_DROPFILES);
    auto handle = reinterpret_cast<HDROP>(taken[0].wParam);
    ASSERT_EQ(DragQueryFileA(handle, 0xFFFFFFFF, nullptr, 0), 1u) << "local files only";
    char path[64];
    DragQueryFileA(handle, 0, path, sizeof path);
    EXPECT_STREQ(path, "/tmp/glider.rle");
    DragFinish(handle);
}

TEST_F(PresenterTest, DialogControlsSitAtTheirRectanglesAndTheCoreOwnsCheckStates) {
    HWND dialog = CreateDialogParamA(&module, 440, window, dialogProcedure, 0);
    ASSERT_NE(dialog, nullptr);
    auto* frameWidget = static_cast<QWidget*>(dialog->presenterData);
    ASSERT_NE(frameWidget, nullptr);
    EXPECT_EQ(frameWidget->size(), QSize(dialog->clientRect.right, dialog->clientRect.bottom));
    for (const platform::ControlRecord& control : dialog->controls) {
        if (control.id == -1) {
            continue;
        }
        auto* widget = frameWidget->findChild<QWidget*>(QStringLiteral("control-%1").arg(control.id));
        ASSERT_NE(widget, nullptr) << control.id;
        EXPECT_EQ(widget->geometry(), QRect(control.rect.left, control.rect.top, control.rect.right - control.rect.left,
                                            control.rect.bottom - control.rect.top))
            << control.id;
    }
    auto* label = frameWidget->findChild<QLabel*>("control-290");
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    auto* ok = frameWidget->findChild<QPushButton*>("control-1");
    EXPECT_TRUE(ok->isDefault());

    // A hidden template control stays hidden when the dialog shows.
    ShowWindow(dialog, SW_SHOW);
    QApplication::processEvents();
    for (QLabel* other : frameWidget->findChildren<QLabel*>("control--1")) {
        EXPECT_FALSE(other->isVisible()) << other->text().toStdString();
    }

    // A click on an unchecked radio button checks it and unchecks its group;
    // a click on the checked one leaves it checked (Qt alone would uncheck it).
    CheckRadioButton(dialog, ID_RADIO_A, ID_RADIO_B, ID_RADIO_A);
    auto* a = frameWidget->findChild<QRadioButton*>("control-230");
    auto* b = frameWidget->findChild<QRadioButton*>("control-231");
    EXPECT_TRUE(a->isChecked());
    b->click();
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(a->isChecked());
    b->click();
    EXPECT_TRUE(b->isChecked());
    // A click right of the short label, still inside the control's rectangle,
    // presses it as a click on the label does.
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(a->width() - 3, a->height() / 2));
    EXPECT_TRUE(a->isChecked());
    EXPECT_EQ(IsDlgButtonChecked(dialog, ID_RADIO_A), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, ID_RADIO_B), BST_UNCHECKED);

    // Static texts are shown once a frame, the last one set.
    SetDlgItemInt(dialog, ID_COUNT, 41, TRUE);
    SetDlgItemInt(dialog, ID_COUNT, 42, TRUE);
    // The flush comes with the next frame; a busy machine may hold it back.
    EXPECT_TRUE(QTest::qWaitFor([label] { return label->text() == "42"; }, 5000)) << label->text().toStdString();
    DestroyWindow(dialog);
}

TEST_F(PresenterTest, AStaticTextThatChangesRepaintsOnlyItselfWithTheSamePixels) {
    HWND dialog = CreateDialogParamA(&module, 442, window, dialogProcedure, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    auto* frameWidget = static_cast<QWidget*>(dialog->presenterData);
    auto* field = frameWidget->findChild<QLabel*>("control-291");
    auto* box = frameWidget->findChild<QGroupBox*>("control--1");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(box, nullptr);
    PaintRegions boxPaints;
    PaintRegions framePaints;
    PaintRegions fieldPaints;
    box->installEventFilter(&boxPaints);
    frameWidget->installEventFilter(&framePaints);
    field->installEventFilter(&fieldPaints);
    // The first paint of the dialog, all three in it; none can have come
    // before, since nothing ran the event loop since the dialog was shown.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !boxPaints.regions.empty() && !framePaints.regions.empty() && !fieldPaints.regions.empty();
    }, 5000));
    boxPaints.regions.clear();
    framePaints.regions.clear();
    fieldPaints.regions.clear();
    std::size_t painted = 0;
    for (const char* text : {"1", "22", "333"}) {
        SetDlgItemTextA(dialog, ID_STAT_FIELD, text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return fieldPaints.regions.size() > painted; }, 5000)) << text;
        painted = fieldPaints.regions.size();
        QTest::qWait(20);  // time for any repaint of what lies behind to come too
    }
    EXPECT_EQ(field->text(), "333");
    EXPECT_EQ(boxPaints.regions.size(), 0u) << "the group box behind the field was repainted";
    EXPECT_EQ(framePaints.regions.size(), 0u) << "the dialog behind the field was repainted";
    // The same pixels as texts that let what is behind them show through.
    const QImage shown = frameWidget->grab().toImage();
    int filled = 0;
    for (QLabel* label : frameWidget->findChildren<QLabel*>()) {
        filled += label->autoFillBackground() ? 1 : 0;
        label->setAutoFillBackground(false);
    }
    EXPECT_EQ(filled, 2) << "the two texts inside the box, not the one over its title";
    EXPECT_EQ(frameWidget->grab().toImage(), shown);
    DestroyWindow(dialog);
}

// How long each of `count` waits of `timeoutUs` took, in milliseconds, shortest first.
std::vector<double> sortedWaits(QtPresenter& presenter, int count, std::int64_t timeoutUs) {
    std::vector<double> waits;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        presenter.waitForInput(timeoutUs);
        waits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(waits.begin(), waits.end());
    return waits;
}

TEST_F(PresenterTest, ShortWaitsReturnAfterAboutTheirTimeout) {
    const std::vector<double> waits = sortedWaits(*presenter, 60, 1000);
    EXPECT_GE(waits.front(), 0.5) << "a wait that does not wait spins the processor";
    EXPECT_LT(waits[waits.size() / 2], 4.0) << "a 1 ms wait must not take a coarse timer's 10 ms";
}

// A run tick waits for what is left of its millisecond: a wait rounded up to
// whole milliseconds would make every tick of a 1 ms run take two.
TEST_F(PresenterTest, WaitsEndAtTheirDeadlineNotAtTheNextMillisecond) {
    const std::vector<double> waits = sortedWaits(*presenter, 40, 1500);
    EXPECT_GE(waits.front(), 1.5) << "no wait ends before its time";
    // The lower quartile: a loaded machine may wake some waits late, but a
    // rounded wait is never under 2 ms.
    EXPECT_LT(waits[waits.size() / 4], 1.9);
}

// Counts the paints a widget gets.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A run tick that takes three times the timer's interval, as a slow step on a
// slow build does: the next tick is due the moment each one ends.
TEST_F(PresenterTest, SlowRunTicksLeaveRoomForInputAndPainting) {
    onTimer = [](HWND ticked) {
        static int row = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
        while (std::chrono::steady_clock::now() < end) {
        }
        HDC dc = GetDC(ticked);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        MoveToEx(dc, 0, row, nullptr);
        LineTo(dc, 100, row);
        ReleaseDC(ticked, dc);
        row = (row + 1) % 700;
    };
    PaintCounter counter;
    frame->board->installEventFilter(&counter);
    SetTimer(window, 1, 1, nullptr);
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    int ticks = 0;
    int ticksAfterKey = -1;  // ticks between the key reaching Qt and our queue
    bool keyArrived = false;
    while (clock::now() - start < std::chrono::milliseconds(600)) {
        MSG message{};
        ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
        if (message.message == WM_TIMER && ++ticks == 20) {
            QCoreApplication::postEvent(frame->board, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            ticksAfterKey = 0;
        } else if (message.message == WM_TIMER && ticksAfterKey >= 0 && !keyArrived) {
            ++ticksAfterKey;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            keyArrived = true;
        }
        DispatchMessageA(&message);
    }
    KillTimer(window, 1);
    const double seconds = std::chrono::duration<double>(clock::now() - start).count();
    ASSERT_GE(ticks, 20);
    EXPECT_TRUE(keyArrived) << "a key held by Qt while the ticks ran";
    EXPECT_LE(ticksAfterKey, 1) << "the key waits for one tick at most";
    // About 45 a second on a quiet machine; a starved loop paints next to none.
    // The bound leaves room for a machine busy with other tests.
    EXPECT_GE(counter.paints / seconds, 20.0) << counter.paints << " paints in " << seconds << " s";
}

TEST_F(PresenterTest, InspectionSnapshotReadsTheWidgets) {
    CheckMenuItem(GetMenu(window), CMD_FIRST, MF_CHECKED);
    const QJsonObject snapshot = QJsonDocument::fromJson(platform::qt::inspectionSnapshot()).object();
    QJsonObject main;
    for (const QJsonValue& value : snapshot["windows"].toArray()) {
        if (value["title"] == "Caption") {
            main = value.toObject();
        }
    }
    ASSERT_FALSE(main.isEmpty());
    EXPECT_EQ(main["kind"], "main");
    bool sawBoard = false;
    for (const QJsonValue& control : main["controls"].toArray()) {
        if (control["objectName"] == "board") {
            sawBoard = true;
            EXPECT_EQ(control["geometry"]["width"], 719);
            EXPECT_EQ(main["client"].toObject()["x"], control["geometry"]["x"]);
        }
    }
    EXPECT_TRUE(sawBoard);
    const QJsonArray menuPopups = snapshot["menus"].toArray();
    ASSERT_EQ(menuPopups.size(), 2);
    EXPECT_EQ(menuPopups[1]["title"], "&Help");
    const QJsonArray items = menuPopups[0]["items"].toArray();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]["text"], "&First");
    EXPECT_EQ(items[0]["hint"], "F2");
    EXPECT_EQ(items[0]["checked"], true);
    EXPECT_EQ(items[1]["separator"], true);
}

// The question before a file is replaced must not run a loop of its own:
// the program's queue, and with it the run, would stop behind it.
TEST_F(PresenterTest, SaveDialogAsksBeforeReplacingWithoutALoopOfItsOwn) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString existing = directory.filePath("old.LIF");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    for (const bool ask : {true, false}) {
        SCOPED_TRACE(ask ? "OFN_OVERWRITEPROMPT" : "no prompt");
        std::string path = existing.toStdString();
        path.resize(260, '\0');
        OPENFILENAMEA request{};
        request.lStructSize = sizeof request;
        request.lpstrFilter = "Life Files\0*.LIF\0";
        request.nFilterIndex = 1;
        request.lpstrFile = path.data();
        request.nMaxFile = 260;
        request.lpstrDefExt = "LIF";
        request.Flags = ask ? OFN_OVERWRITEPROMPT : 0;
        const int token = presenter->beginFileDialog(window, &request, true);
        QFileDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<QFileDialog*>(widget); found != nullptr && found->isVisible()) {
                dialog = found;
            }
        }
        ASSERT_NE(dialog, nullptr);
        QApplication::processEvents();

        // A box that ran its own loop would still be up when this fires inside accept().
        bool inside = false;
        bool nestedLoop = false;
        QTimer::singleShot(0, [&] {
            if (inside) {
                nestedLoop = true;
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    box->reject();
                }
            }
        });
        inside = true;
        QMetaObject::invokeMethod(dialog, "accept");  // what the Save button does
        inside = false;
        EXPECT_FALSE(nestedLoop);
        QApplication::processEvents();

        auto* question = dialog->findChild<QMessageBox*>();
        if (!ask) {
            EXPECT_TRUE(question == nullptr || !question->isVisible());
            const auto result = presenter->fileDialogResult(token);
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(result->value_or("(cancelled)"), existing.toStdString());
            continue;
        }
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(question->isVisible());
        EXPECT_TRUE(question->text().contains("old.LIF")) << question->text().toStdString();
        EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::No));
        EXPECT_FALSE(presenter->fileDialogResult(token).has_value()) << "nothing is chosen while it asks";

        question->button(QMessageBox::No)->click();
        QApplication::processEvents();
        EXPECT_TRUE(dialog->isVisible()) << "No goes back to the dialog";
        EXPECT_FALSE(presenter->fileDialogResult(token).has_value());

        QMetaObject::invokeMethod(dialog, "accept");  // what the Save button does
        QApplication::processEvents();
        ASSERT_TRUE(question->isVisible()) << "a second Save asks again";
        question->button(QMessageBox::Yes)->click();
        QApplication::processEvents();
        const auto result = presenter->fileDialogResult(token);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->value_or("(cancelled)"), existing.toStdString());
    }
}

// The newest file dialog on screen.
QFileDialog* shownFileDialog() {
    QFileDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<QFileDialog*>(widget); found != nullptr && found->isVisible()) {
            dialog = found;
        }
    }
    return dialog;
}

// Presses the dialog's accept button as the user would; true when something
// ran a loop of its own inside (and was then rejected so the test goes on).
bool acceptRanALoop(QFileDialog* dialog) {
    bool inside = false;
    bool nestedLoop = false;
    QTimer::singleShot(0, [&] {
        if (inside) {
            nestedLoop = true;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->reject();
            }
        }
    });
    inside = true;
    QMetaObject::invokeMethod(dialog, "accept");
    inside = false;
    QApplication::processEvents();
    return nestedLoop;
}

// Opening takes the name as typed when that file exists; what cannot be
// opened or saved to is refused with a warning that opens without a loop of
// its own, and the dialog stays open for another name.
TEST_F(PresenterTest, FileDialogsCheckTheTypedNameAndRefuseInsideTheDialog) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    for (const char* name : {"glider", "kept.LIF"}) {
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    ASSERT_TRUE(QFile::setPermissions(directory.filePath("kept.LIF"), QFileDevice::ReadOwner));
    struct Row {
        const char* name;
        bool save;
        QString typed;
        QString chosen;       // empty: refused
        const char* warning;  // part of the refusal
    };
    const Row rows[] = {
        {"open a name without a dot", false, "glider", directory.filePath("glider"), nullptr},
        {"open a missing name", false, "nothing", {}, "not found"},
        {"save into a missing folder", true, directory.filePath("gone/new.LIF"), {}, "does not exist"},
        {"save over a read-only file", true, "kept", {}, "may not be written"},
        {"save a new name", true, "new", directory.filePath("new.LIF"), nullptr},
    };
    const QByteArray folder = directory.path().toUtf8();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string path(260, '\0');
        OPENFILENAMEA request{};
        request.lStructSize = sizeof request;
        request.lpstrFilter = "Life Files\0*.LIF\0";
        request.nFilterIndex = 1;
        request.lpstrFile = path.data();
        request.nMaxFile = 260;
        request.lpstrInitialDir = folder.constData();
        request.lpstrDefExt = "LIF";
        request.Flags = row.save ? OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN
                                 : OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
        const int token = presenter->beginFileDialog(window, &request, row.save);
        QFileDialog* dialog = shownFileDialog();
        ASSERT_NE(dialog, nullptr);
        QApplication::processEvents();
        auto* typed = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(typed, nullptr);
        typed->setText(row.typed);  // as the user types it
        EXPECT_FALSE(acceptRanALoop(dialog));
        auto* warning = dialog->findChild<QMessageBox*>();
        if (row.warning == nullptr) {
            EXPECT_TRUE(warning == nullptr || !warning->isVisible()) << warning->text().toStdString();
            const auto result = presenter->fileDialogResult(token);
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(result->value_or("(cancelled)"), row.chosen.toStdString());
            continue;
        }
        ASSERT_NE(warning, nullptr);
        ASSERT_TRUE(warning->isVisible());
        EXPECT_TRUE(warning->text().contains(row.warning)) << warning->text().toStdString();
        EXPECT_FALSE(presenter->fileDialogResult(token).has_value()) << "nothing is chosen while it warns";
        warning->button(QMessageBox::Ok)->click();
        QApplication::processEvents();
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        EXPECT_FALSE(presenter->fileDialogResult(token).has_value());
        dialog->reject();
        QApplication::processEvents();
        const auto result = presenter->fileDialogResult(token);
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->has_value()) << "a refused name is never given back";
    }
}

// A user's files need not be named in upper case: "*.LIF" shows glider.lif too.
TEST_F(PresenterTest, FileDialogListsFilesOfItsFilterWhateverTheirCase) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    for (const char* name : {"x.lif", "z.LIF", "y.txt"}) {
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    std::string path = directory.filePath("new").toStdString();
    path.resize(260, '\0');
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.lpstrFilter = "Life Files\0*.LIF\0";
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = 260;
    request.Flags = OFN_FILEMUSTEXIST;
    const int token = presenter->beginFileDialog(window, &request, false);
    QFileDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<QFileDialog*>(widget); found != nullptr && found->isVisible()) {
            dialog = found;
        }
    }
    ASSERT_NE(dialog, nullptr);
    auto* list = dialog->findChild<QAbstractItemView*>("listView");
    ASSERT_NE(list, nullptr);
    // The folder is read on a thread of its own: wait for the name every filter shows.
    QStringList shown;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!shown.contains("z.LIF") && std::chrono::steady_clock::now() < deadline) {
        QTest::qWait(20);
        shown.clear();
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            shown << list->model()->index(row, 0, list->rootIndex()).data().toString();
        }
    }
    EXPECT_TRUE(shown.contains("z.LIF")) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.contains("x.lif")) << shown.join(", ").toStdString();
    EXPECT_FALSE(shown.contains("y.txt")) << shown.join(", ").toStdString();
    dialog->reject();
    QApplication::processEvents();
    EXPECT_TRUE(presenter->fileDialogResult(token).has_value());
}

// The program's Save As list: the colony pairs, then the pattern types.
constexpr char saveTypes[] =
    "Life Files (*.LIF)\0*.LIF\0All Files (*.*)\0*.*\0RLE pattern (*.rle)\0*.rle\0"
    "Plaintext pattern (*.cells)\0*.cells\0";

// The type picked in the list is the one given back, and it decides the
// extension of a bare name; a name typed with an extension of the type picked
// after it keeps that extension as typed.
TEST_F(PresenterTest, SaveDialogGivesBackTheTypePickedInItsList) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    struct Row {
        const char* name;
        DWORD startIndex;
        const char* typed;  // before the type is picked
        int steps;          // Down (+) or Up (-) presses on the type list
        const char* chosen;
        DWORD index;
    };
    const Row rows[] = {
        {"RLE picked, bare name", 1, "mine", 2, "mine.rle", 3},
        {"plaintext picked, bare name", 1, "mine", 3, "mine.cells", 4},
        {"All Files picked, bare name", 3, "mine", -1, "mine.LIF", 2},
        {"Life Files picked after typing shape.lif", 3, "shape.lif", -2, "shape.lif", 1},
        {"RLE picked after typing shape.RLE", 1, "shape.RLE", 2, "shape.RLE", 3},
        {"Life Files picked after typing shape.rle", 3, "shape.rle", -2, "shape.LIF", 1},
        {"nothing picked", 4, "mine", 0, "mine.cells", 4},
    };
    const QByteArray folder = directory.path().toUtf8();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string path(260, '\0');
        OPENFILENAMEA request{};
        request.lStructSize = sizeof request;
        request.lpstrFilter = saveTypes;
        request.nFilterIndex = row.startIndex;
        request.lpstrFile = path.data();
        request.nMaxFile = 260;
        request.lpstrInitialDir = folder.constData();
        request.lpstrDefExt = "LIF";
        request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
        const int token = presenter->beginFileDialog(window, &request, true);
        QFileDialog* dialog = shownFileDialog();
        ASSERT_NE(dialog, nullptr);
        QApplication::processEvents();
        auto* typed = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(typed, nullptr);
        ASSERT_NE(types, nullptr);
        typed->setText(row.typed);
        for (int step = 0; step < std::abs(row.steps); ++step) {
            QTest::keyClick(types, row.steps > 0 ? Qt::Key_Down : Qt::Key_Up);  // as the user picks
        }
        EXPECT_EQ(types->currentIndex() + 1, static_cast<int>(row.index));
        EXPECT_FALSE(acceptRanALoop(dialog));
        const auto result = presenter->fileDialogResult(token);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->value_or("(cancelled)"), directory.filePath(row.chosen).toStdString());
        EXPECT_EQ(request.nFilterIndex, row.index) << "the record holds the type picked";
    }
}

// Choosing a file is all the dialogs do: a folder survives Delete and Yes,
// no name in the list can be edited, and nothing can be dragged onto a folder.
TEST_F(PresenterTest, FileDialogsDeleteRenameAndMoveNothing) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    ASSERT_TRUE(QDir(directory.path()).mkpath("keep/inside"));
    const QByteArray folder = directory.path().toUtf8();
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save As" : "Open");
        std::string path(260, '\0');
        OPENFILENAMEA request{};
        request.lStructSize = sizeof request;
        request.lpstrFilter = "All Files (*.*)\0*.*\0";
        request.nFilterIndex = 1;
        request.lpstrFile = path.data();
        request.nMaxFile = 260;
        request.lpstrInitialDir = folder.constData();
        request.Flags = save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST;
        const int token = presenter->beginFileDialog(window, &request, save);
        QFileDialog* dialog = shownFileDialog();
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QAbstractItemView*>("listView");
        ASSERT_NE(list, nullptr);
        QModelIndex kept;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!kept.isValid() && std::chrono::steady_clock::now() < deadline) {
            QTest::qWait(20);
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
                if (index.data().toString() == "keep") {
                    kept = index;
                }
            }
        }
        ASSERT_TRUE(kept.isValid()) << "the folder is listed";
        EXPECT_FALSE(list->model()->flags(kept) & Qt::ItemIsEditable);
        EXPECT_FALSE(list->model()->flags(kept) & Qt::ItemIsDropEnabled);
        for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
            EXPECT_EQ(view->dragDropMode(), QAbstractItemView::NoDragDrop) << view->objectName().toStdString();
        }
        list->setFocus();
        list->setCurrentIndex(kept);
        // Should a question come, the user says Yes to it.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                    yes->click();
                }
            }
        });
        answer.start(10);
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClick(list, Qt::Key_F2);
        QTest::qWait(50);
        answer.stop();
        EXPECT_TRUE(QDir(directory.filePath("keep/inside")).exists()) << "the folder is still there";
        dialog->reject();
        QApplication::processEvents();
        EXPECT_TRUE(presenter->fileDialogResult(token).has_value());
    }
}

TEST_F(PresenterTest, CaptionShowsAFileNameAsItIs) {
    for (const char* caption : {"Life - a[*]b.LIF", "Life - [*][*]&x[*].LIF", "Life - R&D.LIF"}) {
        ASSERT_TRUE(SetWindowTextA(window, caption));
        QApplication::processEvents();
        ASSERT_NE(frame->windowHandle(), nullptr);
        EXPECT_EQ(frame->windowHandle()->title().toStdString(), caption);
    }
}

TEST(CommonDialogParts, FilterPairsBecomeQtFiltersUnderTheirOwnLabels) {
    const char pairs[] = "Life Files (*.LIF)\0*.LIF\0All Files (*.*)\0*.*\0";
    const QStringList filters = platform::qt::nameFiltersFor(pairs);
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0], "Life Files (*.LIF) (*.LIF)");
    EXPECT_EQ(filters[1], "All Files (*.*) (*)");
    EXPECT_TRUE(QDir::match(QStringList{"*"}, "README"));
}

TEST(CommonDialogParts, EscapeGivesCancelOrTheAnswerThatChangesNothing) {
    EXPECT_EQ(platform::qt::escapeResultFor(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(platform::qt::escapeResultFor(MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(platform::qt::escapeResultFor(MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(platform::qt::escapeResultFor(MB_OK | MB_ICONEXCLAMATION), IDOK);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
