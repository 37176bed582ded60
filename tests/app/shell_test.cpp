// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the command table, the accelerators and the window's size limits.

#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/program_fixture.h"
#include "tests/app/storage_fixture.h"

using program_test::ProgramTest;
using program_test::resetProgram;
using program_test::runUntilIdle;
using program_test::sendCommand;
using program_test::StatRequest;

TEST(StartUp, QueueShowsGenerationZeroEditModeAndResetsTheCount) {
    resetProgram();
    ASSERT_TRUE(startApplication(lifeResources(), SW_SHOWNORMAL));
    ASSERT_EQ(settings.statisticsOpen, 1) << "the Statistics window opens inside the main window's creation";
    runUntilIdle();
    EXPECT_STATISTICS("start-up queue", StatRequest{STAT_REFRESH_POPULATION, 0}, StatRequest{STAT_ADD_GENERATIONS, 0},
                      StatRequest{STAT_REFRESH_MODE, 0}, StatRequest{STAT_REFRESH_POPULATION, 0},
                      StatRequest{IDC_RESET_GENERATION, 0},
                      // the window's own answer to 303: minus the count, to itself
                      StatRequest{STAT_ADD_GENERATIONS, 0});
    resetProgram();
}

TEST(StartUp, WindowClassCaptionGeometryAndEmptyBoard) {
    resetProgram();
    ASSERT_TRUE(startApplication(lifeResources(), SW_SHOWNORMAL));
    EXPECT_STREQ(windowClassName, "Conway's Game of Life");
    EXPECT_STREQ(windowCaption, "Conway's Game of Life - (untitled)");
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(mainWindow->className, "Conway's Game of Life");
    EXPECT_EQ(mainWindow->caption, "Conway's Game of Life - (untitled)");
    EXPECT_EQ(mainWindow->style, 0x12CF0000u);
    EXPECT_TRUE(mainWindow->visible);
    RECT outer{};
    GetWindowRect(mainWindow, &outer);
    EXPECT_EQ(outer.left, -1);
    EXPECT_EQ(outer.top, -1);
    EXPECT_EQ(outer.right - outer.left, 727);
    EXPECT_EQ(outer.bottom - outer.top, 765);
    RECT client{};
    GetClientRect(mainWindow, &client);
    EXPECT_EQ(client.right, BOARD_EXTENT);
    EXPECT_EQ(client.bottom, BOARD_EXTENT);
    EXPECT_NE(mainAccelerators, nullptr);
    ASSERT_EQ(settings.statisticsOpen, 1);
    EXPECT_EQ(GetWindow(statisticsWindow, GW_OWNER), mainWindow)
        << "the Statistics window opened during creation belongs to the main window";

    int emptyCells = 0;
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            emptyCells += currentGrid[x][y] == CELL_EMPTY;
        }
    }
    EXPECT_EQ(emptyCells, universeSize() * universeSize());
    EXPECT_EQ(currentGrid[0][0], CELL_LIVE) << "the ring stays as it was";
    resetProgram();
}

TEST(StartUp, FailedRegistrationEndsWithExitCodeZero) {
    resetProgram();
    // A class of that name already exists, so the program's registration fails.
    WNDCLASSA taken{};
    taken.lpfnWndProc = DefWindowProcA;
    taken.lpszClassName = "Conway's Game of Life";
    ASSERT_NE(RegisterClassA(&taken), 0);
    EXPECT_EQ(WinMain(lifeResources(), nullptr, nullptr, SW_SHOWNORMAL), 0);
    EXPECT_EQ(mainWindow, nullptr);
    resetProgram();
}

TEST(StartUp, WinMainRunsTheLoopUntilTheQuitMessageAndReturnsItsCode) {
    resetProgram();
    PostQuitMessage(3);  // taken once the start-up queue is empty
    EXPECT_EQ(WinMain(lifeResources(), nullptr, nullptr, SW_SHOWNORMAL), 3);
    EXPECT_EQ(settings.generationCount, 0u);
    resetProgram();
}

TEST_F(ProgramTest, KeysInTheStatisticsWindowActOnTheBoard) {
    putLiveCell(4, 4);
    putLiveCell(5, 4);
    putLiveCell(6, 4);
    headless::pressKey(statisticsWindow, VK_SPACE);
    runUntilIdle();
    EXPECT_EQ(currentGrid[5][3], CELL_LIVE) << "Space stepped the blinker";
    headless::pressKey(statisticsWindow, VK_RETURN);
    runUntilIdle();
    EXPECT_EQ(settings.processMode, MODE_RUN);
    headless::pressKey(statisticsWindow, VK_ESCAPE);
    runUntilIdle();
    EXPECT_EQ(settings.processMode, MODE_EDIT);
    EXPECT_EQ(settings.statisticsOpen, 1) << "Esc is the main window's key there, not the window's Cancel";
}

TEST_F(ProgramTest, MenuStartsWithEditModeDeadCellsAndGridChecked) {
    struct Row {
        UINT id;
        bool checked;
    };
    constexpr Row rows[] = {
        {CMD_RUN_MODE, false}, {CMD_EDIT_MODE, true}, {CMD_SHOW_DEAD_CELLS, true},
        {CMD_SHOW_GRID, true}, {CMD_NEXT_GENERATION, false}, {CMD_STATISTICS, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(headless::menuItemChecked(mainWindow, row.id), row.checked) << "item " << row.id;
    }
}

// Alt and a letter picks an item only when no other item of its popup has
// that letter: an item added later must never take a letter in use, or the
// older item's key stops working. (Process's Edit Mode and Exchange share
// their E since the first menu.)
TEST(Menu, NoTwoItemsOfAPopupShareTheirAccessLetter) {
    for (const MenuPopupTemplate& popup : menuTemplates[0].popups) {
        std::array<std::vector<std::string>, 26> byLetter{};
        for (const MenuItemTemplate& item : popup.items) {
            const char* mark = item.text != nullptr ? std::strchr(item.text, '&') : nullptr;
            if (mark != nullptr && std::isalpha(static_cast<unsigned char>(mark[1]))) {
                byLetter[static_cast<std::size_t>(std::tolower(static_cast<unsigned char>(mark[1])) - 'a')]
                    .push_back(item.text);
            }
        }
        for (std::size_t letter = 0; letter < byLetter.size(); ++letter) {
            const auto& items = byLetter[letter];
            const bool inherited = items.size() == 2 && std::strcmp(popup.text, "&Process") == 0 && letter == 'e' - 'a';
            EXPECT_TRUE(items.size() <= 1 || inherited)
                << popup.text << ": '" << static_cast<char>('a' + letter) << "' leads " << ::testing::PrintToString(items);
        }
    }
}

TEST_F(ProgramTest, CheckMarksFollowModeDeadCellsAndGrid) {
    sendCommand(CMD_RUN_MODE);
    EXPECT_TRUE(headless::menuItemChecked(mainWindow, CMD_RUN_MODE));
    EXPECT_FALSE(headless::menuItemChecked(mainWindow, CMD_EDIT_MODE));
    sendCommand(CMD_EDIT_MODE);
    EXPECT_FALSE(headless::menuItemChecked(mainWindow, CMD_RUN_MODE));
    EXPECT_TRUE(headless::menuItemChecked(mainWindow, CMD_EDIT_MODE));

    sendCommand(CMD_SHOW_DEAD_CELLS);
    EXPECT_FALSE(headless::menuItemChecked(mainWindow, CMD_SHOW_DEAD_CELLS));
    EXPECT_EQ(settings.showDeadCells, 0);
    sendCommand(CMD_SHOW_DEAD_CELLS);
    EXPECT_TRUE(headless::menuItemChecked(mainWindow, CMD_SHOW_DEAD_CELLS));
    EXPECT_EQ(settings.showDeadCells, 1);

    sendCommand(CMD_SHOW_GRID);
    EXPECT_FALSE(headless::menuItemChecked(mainWindow, CMD_SHOW_GRID));
    EXPECT_EQ(settings.showGrid, 0);
    sendCommand(CMD_SHOW_GRID);
    EXPECT_TRUE(headless::menuItemChecked(mainWindow, CMD_SHOW_GRID));
    EXPECT_EQ(settings.showGrid, 1);
}

namespace {

// The command table's Key column, written out again independently of resources/.
struct KeyRow {
    WORD key;
    bool shift, control, alt;
    WORD command;
};
constexpr KeyRow KEY_TABLE[] = {
    {VK_F2, 0, 0, 0, 101},     {VK_F2, 1, 0, 0, 102},     {VK_F2, 0, 1, 0, 103},     {VK_F2, 0, 0, 1, 104},
    {VK_F4, 0, 1, 1, 106},     {VK_DELETE, 0, 1, 0, 110}, {VK_DELETE, 0, 0, 0, 111}, {VK_UP, 0, 1, 0, 112},
    {VK_DOWN, 0, 1, 0, 113},   {VK_LEFT, 0, 1, 0, 114},   {VK_RIGHT, 0, 1, 0, 115},  {VK_END, 0, 1, 0, 116},
    {VK_NEXT, 0, 1, 0, 117},   {VK_HOME, 0, 1, 0, 118},   {VK_PRIOR, 0, 1, 0, 119},  {'X', 0, 1, 0, 120},
    {'C', 0, 1, 0, 121},       {'V', 0, 1, 0, 122},       {VK_SPACE, 0, 0, 0, 130},  {VK_RETURN, 0, 0, 0, 131},
    {VK_ESCAPE, 0, 0, 0, 132}, {VK_RETURN, 0, 1, 0, 133}, {VK_F6, 0, 0, 0, 134},     {VK_F6, 1, 0, 0, 135},
    {VK_F6, 0, 1, 0, 136},     {VK_F6, 0, 0, 1, 137},     {VK_F7, 0, 0, 0, 140},     {VK_F8, 0, 0, 0, 141},
    {VK_F9, 0, 0, 0, 142},     {VK_F10, 0, 0, 0, 143},    {VK_F11, 0, 0, 0, 144},    {VK_F12, 0, 0, 0, 145},
    {VK_F1, 1, 0, 0, 150},     {VK_F1, 0, 0, 0, 151},     {VK_F1, 0, 1, 0, 152},     {VK_END, 0, 0, 0, 160},
    {VK_DOWN, 0, 0, 0, 161},   {VK_NEXT, 0, 0, 0, 162},   {VK_LEFT, 0, 0, 0, 163},   {VK_RIGHT, 0, 0, 0, 164},
    {VK_HOME, 0, 0, 0, 165},   {VK_UP, 0, 0, 0, 166},     {VK_PRIOR, 0, 0, 0, 167},  {'Z', 0, 0, 0, 168},
    {'X', 0, 0, 0, 169},       {'C', 0, 0, 0, 170},       {VK_UP, 1, 0, 0, 180},     {VK_DOWN, 1, 0, 0, 181},
    {VK_LEFT, 1, 0, 0, 182},   {VK_RIGHT, 1, 0, 0, 183},  {VK_UP, 0, 0, 1, 184},     {VK_DOWN, 0, 0, 1, 185},
    {VK_LEFT, 0, 0, 1, 186},   {VK_RIGHT, 0, 0, 1, 187},  {'C', 1, 1, 0, 190},       {'V', 1, 1, 0, 191},
    {'N', 0, 1, 0, 801},       {'M', 0, 1, 0, 802},
};
static_assert(std::size(KEY_TABLE) == 58);

// Keys added after the command table, on combinations it left free.
constexpr KeyRow ADDED_KEYS[] = {
    {'Z', 0, 1, 0, 700}, {'Z', 1, 1, 0, 701}, {'Y', 0, 1, 0, 701}, {VK_BACK, 0, 0, 0, 702},
    {VK_OEM_PLUS, 0, 1, 0, 703}, {VK_OEM_PLUS, 1, 1, 0, 703}, {VK_ADD, 0, 1, 0, 703},
    {VK_OEM_MINUS, 0, 1, 0, 704}, {VK_SUBTRACT, 0, 1, 0, 704}, {'0', 0, 1, 0, 705}, {'G', 0, 1, 0, 706},
    {VK_F10, 0, 1, 0, 900},  // the Population window
    {'O', 0, 1, 0, 101}, {'S', 0, 1, 0, 102}, {'S', 1, 1, 0, 103}, {'Q', 0, 1, 0, 105},  // the File menu's second keys
    // The selection's
    {VK_F5, 0, 0, 0, 1200}, {'A', 0, 1, 0, 1201}, {'A', 1, 1, 0, 1202}, {'X', 1, 1, 0, 1203},
    {VK_DELETE, 1, 1, 0, 1206}, {'R', 1, 1, 0, 1209},
    // Zoom: In (= and +, keypad +), Out (-, keypad -), Actual Size, Fit Universe
    {VK_OEM_PLUS, 0, 0, 0, 820}, {VK_OEM_PLUS, 1, 0, 0, 820}, {VK_ADD, 0, 0, 0, 820},
    {VK_OEM_MINUS, 0, 0, 0, 821}, {VK_SUBTRACT, 0, 0, 0, 821}, {'1', 0, 0, 0, 822}, {'F', 0, 0, 0, 823},
};

std::optional<WORD> expectedCommand(WORD key, bool shift, bool control, bool alt) {
    for (const KeyRow& row : KEY_TABLE) {
        if (row.key == key && row.shift == shift && row.control == control && row.alt == alt) {
            return row.command;
        }
    }
    for (const KeyRow& row : ADDED_KEYS) {
        if (row.key == key && row.shift == shift && row.control == control && row.alt == alt) {
            return row.command;
        }
    }
    return std::nullopt;
}

std::vector<MSG> recorded;

LRESULT recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        recorded.push_back({window, message, wParam, lParam});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Presses the key on a recording window and offers it to the program's
// accelerator table; returns the command it became, if any.
std::optional<WPARAM> translate(HWND target, WORD key, bool shift, bool control, bool alt) {
    recorded.clear();
    headless::pressKey(target, key, shift, control, alt);
    std::optional<WPARAM> result;
    while (auto message = headless::takeMessage()) {
        if (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) {
            TranslateAcceleratorA(target, mainAccelerators, &*message);
        }
    }
    if (!recorded.empty()) {
        result = recorded.front().wParam;
    }
    EXPECT_LE(recorded.size(), 1u);
    return result;
}

}  // namespace

TEST_F(ProgramTest, EveryAcceleratorGivesItsCommandAndModifiersMustMatchExactly) {
    WNDCLASSA recorderClass{};
    recorderClass.lpfnWndProc = recordingProc;
    recorderClass.hInstance = appInstance;
    recorderClass.lpszClassName = "recorder";
    ASSERT_NE(RegisterClassA(&recorderClass), 0);
    HWND recorder =
        CreateWindowExA(0, "recorder", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, appInstance, nullptr);
    ASSERT_NE(recorder, nullptr);
    runUntilIdle();

    // Every key of the table under every combination of the three modifiers:
    // exactly the row with those modifiers, or nothing.
    std::vector<KeyRow> keys(std::begin(KEY_TABLE), std::end(KEY_TABLE));
    keys.insert(keys.end(), std::begin(ADDED_KEYS), std::end(ADDED_KEYS));
    for (const KeyRow& row : keys) {
        for (int modifiers = 0; modifiers < 8; ++modifiers) {
            const bool shift = modifiers & 1, control = modifiers & 2, alt = modifiers & 4;
            const auto expected = expectedCommand(row.key, shift, control, alt);
            const auto actual = translate(recorder, row.key, shift, control, alt);
            SCOPED_TRACE(::testing::Message() << "key " << row.key << " shift " << shift << " ctrl " << control
                                              << " alt " << alt);
            ASSERT_EQ(actual.has_value(), expected.has_value());
            if (expected) {
                EXPECT_EQ(LOWORD(*actual), *expected);
                EXPECT_EQ(HIWORD(*actual), 1) << "accelerators carry high word 1";
            }
        }
    }
    // Keys outside the table, and Alt+F4 (the system's close key), are not accelerators.
    EXPECT_FALSE(translate(recorder, 'A', false, false, false).has_value());
    EXPECT_FALSE(translate(recorder, VK_F4, false, false, true).has_value());
    EXPECT_FALSE(translate(recorder, VK_F3, false, false, false).has_value());
}

TEST_F(ProgramTest, UnknownCommandsDoNothing) {
    currentGrid[10][10] = CELL_LIVE;
    currentGrid[11][10] = CELL_DEAD;
    CellGrid gridBefore;
    gridBefore = currentGrid;
    const Settings settingsBefore = settings;
    for (WORD id : {WORD{107}, WORD{175}, WORD{100}, WORD{123}, WORD{188}}) {
        EXPECT_EQ(SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(id, 0), 0), 0) << id;
        runUntilIdle();
        EXPECT_STATISTICS("unknown command", );
        EXPECT_TRUE(gridBefore == currentGrid) << id;
        EXPECT_EQ(std::memcmp(&settingsBefore, &settings, sizeof settings), 0) << id;
        EXPECT_TRUE(IsWindow(mainWindow)) << id;
    }
}

TEST_F(ProgramTest, ScrollRequestsChangeNothing) {
    currentGrid[3][4] = CELL_LIVE;
    CellGrid gridBefore;
    gridBefore = currentGrid;
    const auto surfaceBefore = mainWindow->surface.pixels;
    for (WORD id = CMD_SCROLL_LINE_UP; id <= CMD_SCROLL_PAGE_RIGHT; ++id) {
        sendCommand(id, 1);
    }
    SendMessageA(mainWindow, WM_HSCROLL, 0, 0);
    SendMessageA(mainWindow, WM_VSCROLL, 0, 0);
    runUntilIdle();
    EXPECT_STATISTICS("scrolls", );
    EXPECT_TRUE(gridBefore == currentGrid);
    EXPECT_EQ(mainWindow->surface.pixels, surfaceBefore);
}

namespace {

struct SizeRow {
    const char* name;
    int width, height;  // asked for
    int expectedWidth, expectedHeight;
};

void resizeTo(RECT outer, bool minimized = false) {
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    platform::windowResizedByUser(mainWindow, outer, RECT{outer.left + 4, outer.top + 42, 0, 0}, width - 8,
                                  height - 46, minimized);
    runUntilIdle();
}

}  // namespace

TEST_F(ProgramTest, SizeIsClampedOnBothAxes) {
    constexpr SizeRow rows[] = {
        {"too large", 900, 1000, 727, 765},  {"too small", 100, 60, 278, 139}, {"too wide", 800, 400, 727, 400},
        {"too low", 500, 100, 500, 139},     {"within", 400, 300, 400, 300},   {"at the limits", 278, 765, 278, 765},
        {"too narrow, too high", 277, 766, 278, 765},
    };
    for (const SizeRow& row : rows) {
        resizeTo(RECT{10, 20, 10 + row.width, 20 + row.height});
        RECT outer{};
        GetWindowRect(mainWindow, &outer);
        EXPECT_EQ(outer.left, 10) << row.name;
        EXPECT_EQ(outer.top, 20) << row.name;
        EXPECT_EQ(outer.right - outer.left, row.expectedWidth) << row.name;
        EXPECT_EQ(outer.bottom - outer.top, row.expectedHeight) << row.name;
    }
}

TEST_F(ProgramTest, LeftAndTopDragsMoveTheOppositeBorderBack) {
    // Dragging the left border from x = -1 to -200 widens the window to 926;
    // the correction keeps the new left edge and pulls the right one back.
    resizeTo(RECT{-200, -300, 726, 764});
    RECT outer{};
    GetWindowRect(mainWindow, &outer);
    EXPECT_EQ(outer.left, -200);
    EXPECT_EQ(outer.top, -300);
    EXPECT_EQ(outer.right, -200 + 727);
    EXPECT_EQ(outer.bottom, -300 + 765);
}

TEST_F(ProgramTest, MinimizedSizeIsLeftAloneAndRestoringKeepsTheSize) {
    // A minimized window's rectangle is not the user's size: it stays as it is.
    mainWindow->windowRect = RECT{0, 0, 160, 30};
    SendMessageA(mainWindow, WM_SIZE, SIZE_MINIMIZED, 0);
    RECT outer{};
    GetWindowRect(mainWindow, &outer);
    EXPECT_EQ(outer.right - outer.left, 160);
    EXPECT_EQ(outer.bottom - outer.top, 30);
    SendMessageA(mainWindow, WM_SIZE, SIZE_RESTORED, 0);
    GetWindowRect(mainWindow, &outer);
    EXPECT_EQ(outer.right - outer.left, MIN_WINDOW_WIDTH);
    EXPECT_EQ(outer.bottom - outer.top, MIN_WINDOW_HEIGHT);

    resizeTo(RECT{5, 6, 5 + 500, 6 + 400});
    resizeTo(RECT{5, 6, 5 + 500, 6 + 400}, true);
    resizeTo(RECT{5, 6, 5 + 500, 6 + 400});
    GetWindowRect(mainWindow, &outer);
    EXPECT_EQ(outer.right - outer.left, 500);
    EXPECT_EQ(outer.bottom - outer.top, 400);
}

TEST_F(ProgramTest, ExitClosesLikeTheCloseBoxAndTheLoopEndsWithZero) {
    sendCommand(CMD_EXIT);
    EXPECT_FALSE(IsWindow(mainWindow)) << "an unchanged colony closes without a question";
    bool quit = false;
    while (auto message = headless::takeMessage()) {
        if (message->message == WM_QUIT) {
            quit = true;
            EXPECT_EQ(message->wParam, 0u);
            break;
        }
        program_test::dispatch(*message);
    }
    EXPECT_TRUE(quit);
    EXPECT_TRUE(headless::messageBoxCalls().empty());
}

namespace {

// Dispatches what is queued and says whether the loop would have ended.
bool loopEnds() {
    while (auto message = headless::takeMessage()) {
        if (message->message == WM_QUIT) {
            return true;
        }
        program_test::dispatch(*message);
    }
    return false;
}

}  // namespace

// Yes to saving, then Cancel in Save As: the colony exists nowhere else, so
// the program goes on until the user lets it go.
TEST_F(ProgramTest, ExitWithAnUnsavedColonyEndsOnlyWhenTheUserLetsItGo) {
    storage_test::setBoard(storage_test::GLIDER);
    headless::answerNextMessageBox(IDYES);
    headless::answerNextFileDialog(std::nullopt);
    sendCommand(CMD_EXIT);
    EXPECT_TRUE(IsWindow(mainWindow));
    EXPECT_FALSE(loopEnds());
    EXPECT_EQ(storage_test::cellsIn(CELL_LIVE), storage_test::GLIDER);

    headless::answerNextMessageBox(IDNO);
    sendCommand(CMD_EXIT);
    EXPECT_FALSE(IsWindow(mainWindow));
    EXPECT_TRUE(loopEnds());
    EXPECT_EQ(headless::messageBoxCalls().size(), 2u);
    EXPECT_EQ(headless::fileDialogCalls().size(), 1u);
}

// The File menu's second keys through the program's own loop: each reaches
// its command as its first key does, and Ctrl+Q asks before a changed colony
// is lost, as closing does.
TEST_F(ProgramTest, DesktopFileKeysOpenSaveAndExitAsTheirMenuItems) {
    struct Row {
        const char* name;
        WORD key;
        bool shift;
        bool save;  // the dialog that comes
    };
    const Row rows[] = {
        {"Ctrl+O opens", 'O', false, false},
        {"Ctrl+S on an untitled colony asks for a name", 'S', false, true},
        {"Ctrl+Shift+S is Save As", 'S', true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        headless::answerNextFileDialog(std::nullopt);
        const std::size_t before = headless::fileDialogCalls().size();
        headless::pressKey(mainWindow, row.key, row.shift, true, false);
        runUntilIdle();
        ASSERT_EQ(headless::fileDialogCalls().size(), before + 1);
        EXPECT_EQ(headless::fileDialogCalls().back().save, row.save);
    }

    storage_test::setBoard(storage_test::GLIDER);
    headless::answerNextMessageBox(IDCANCEL);
    headless::pressKey(mainWindow, 'Q', false, true, false);
    EXPECT_FALSE(loopEnds());
    ASSERT_EQ(headless::messageBoxCalls().size(), 1u);
    EXPECT_EQ(headless::messageBoxCalls()[0].text, "Your colony has changed.  Save it?");
    EXPECT_TRUE(IsWindow(mainWindow)) << "Cancel keeps the window";
    headless::answerNextMessageBox(IDNO);
    headless::pressKey(mainWindow, 'Q', false, true, false);
    EXPECT_TRUE(loopEnds());
    EXPECT_FALSE(IsWindow(mainWindow));
}
