// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MENU_MAIN: the main window's menu bar, popups left to right.

#include "platform/windowing.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"

namespace {

constexpr MenuItemTemplate SEPARATOR{0, nullptr, MF_SEPARATOR};

constexpr MenuItemTemplate fileItems[] = {
    {CMD_OPEN, "&Open...\tF2", 0},
    {CMD_SAVE, "&Save\tShift+F2", 0},
    {CMD_SAVE_AS, "Save &As...\tCtrl+F2", 0},
    SEPARATOR,
    {CMD_EXIT, "E&xit\tAlt+F4", 0},
    {CMD_LOGOFF, "&Logoff\tCtrl+Alt+F4", 0},
};

constexpr MenuItemTemplate editItems[] = {
    {CMD_CLEAR_COLONY, "Cl&ear Colony\tCtrl+Del", 0},
    {CMD_CLEAR_DEAD_CELLS, "&Clear Dead Cells\tDel", 0},
    SEPARATOR,
    {CMD_SHIFT_UP, "Shift Colony &Up\tCtrl+Up", 0},
    {CMD_SHIFT_DOWN, "Shift Colony &Down\tCtrl+Down", 0},
    {CMD_SHIFT_LEFT, "Shift Colony &Left\tCtrl+Left", 0},
    {CMD_SHIFT_RIGHT, "Shift Colony &Right\tCtrl+Right", 0},
    SEPARATOR,
    {CMD_FLIP_VERTICAL, "Flip Colony &Vertically\tCtrl+End", 0},
    {CMD_FLIP_HORIZONTAL, "Flip Colony &Horizontally\tCtrl+PgDn", 0},
    SEPARATOR,
    {CMD_ROTATE_CCW, "Rotate Colony Cou&nterclockwise\tCtrl+Home", 0},
    {CMD_ROTATE_CW, "Rotate Colony Cloc&kwise\tCtrl+PgUp", 0},
    SEPARATOR,
    {CMD_COPY_COLONY_RLE, "Cop&y Colony as RLE\tCtrl+Shift+C", 0},
    {CMD_PASTE_PATTERN, "&Paste Pattern\tCtrl+Shift+V", 0},
    SEPARATOR,
    {CMD_UNDO, "Und&o\tCtrl+Z", 0},
    {CMD_REDO, "Redo\tCtrl+Y", 0},
    {CMD_STEP_BACK, "Step &Back\tBackspace", 0},
    SEPARATOR,
    {CMD_SELECT_CELLS, "Select Cell&s\tF5", 0},
    {CMD_SELECT_ALL, "Select &All\tCtrl+A", 0},
    {CMD_SELECT_NONE, "Select None\tCtrl+Shift+A", 0},  // every letter of it already leads another item
    SEPARATOR,
    {CMD_CUT_SELECTION, "Cu&t Selection\tCtrl+Shift+X", MF_GRAYED},
    {CMD_PASTE_REPLACES, "Paste Replaces", 0},          // likewise
    {CMD_CLEAR_SELECTION, "Clear Selection\tCtrl+Shift+Del", MF_GRAYED},
    {CMD_CLEAR_OUTSIDE_SELECTION, "Clear Outside Selection", MF_GRAYED},
    {CMD_FILL_SELECTION, "&Fill Selection", MF_GRAYED},
    {CMD_RANDOM_FILL, "Random F&ill...\tCtrl+Shift+R", 0},
    {CMD_FLIP_SELECTION_LEFT_RIGHT, "Flip Selection Left-Right", MF_GRAYED},
    {CMD_FLIP_SELECTION_TOP_BOTTOM, "Flip Selection Top-Bottom", MF_GRAYED},
    {CMD_ROTATE_SELECTION_CW, "Rotate Selection Clockwise", MF_GRAYED},
    {CMD_ROTATE_SELECTION_CCW, "Rotate Selection Anticlockwise", MF_GRAYED},
};

// The check marks agree with the start values of the settings: Edit Mode,
// dead cells shown, grid shown.
constexpr MenuItemTemplate processItems[] = {
    {CMD_NEXT_GENERATION, "&Next Generation\tSpace", 0},
    SEPARATOR,
    {CMD_RUN_MODE, "&Run Mode\tEnter", 0},
    {CMD_EDIT_MODE, "&Edit Mode\tEsc", MF_CHECKED},
    SEPARATOR,
    {CMD_RESTORE_BEFORE_RUN, "Restore Colony to &Before Run\tCtrl+Enter", 0},
    SEPARATOR,
    {CMD_PUSH_COLONY, "Push &Colony to Memory\tF6", 0},
    {CMD_POP_COLONY, "&Pop Colony from Memory\tShift+F6", 0},
    {CMD_PASTE_COLONY, "Paste Colony from &Memory\tCtrl+F6", 0},
    {CMD_EXCHANGE_COLONY, "&Exchange Colony with Memory\tAlt+F6", 0},
    SEPARATOR,
    {CMD_STEP_GENERATIONS, "Step N &Generations...\tCtrl+G", 0},
    {CMD_FASTER, "&Faster\tCtrl+Plus", 0},
    {CMD_SLOWER, "S&lower\tCtrl+Minus", 0},
    {CMD_NORMAL_SPEED, "Normal Spee&d\tCtrl+0", 0},
    {CMD_STOP_WHEN_SETTLED, "Stop When Se&ttled", 0},
};

constexpr MenuItemTemplate optionsItems[] = {
    {CMD_RULES, "&Rules...\tF7", 0},
    {CMD_CELL_COLORS, "&Cell Colors...\tF8", 0},
    {CMD_MOUSE_BUTTONS, "&Mouse Buttons...\tF9", 0},
    SEPARATOR,
    {CMD_STATISTICS, "Statistics...\tF10", 0},
    SEPARATOR,
    {CMD_SHOW_DEAD_CELLS, "Show &Dead Cells\tF11", MF_CHECKED},
    {CMD_SHOW_GRID, "&Show Grid\tF12", MF_CHECKED},
    SEPARATOR,
    {CMD_POPULATION_WINDOW, "&Population\tCtrl+F10", 0},
    {CMD_UNIVERSE_SIZE, "&Universe Size...", 0},
};

// All off at start; the symmetry items are one choice, bullet-checked.
constexpr MenuItemTemplate viewItems[] = {
    {CMD_SHOW_BORDER, "Show &Border\tCtrl+B", 0},
    {CMD_SHOW_NEXT_GENERATION, "Show &Next Generation\tCtrl+N", 0},
    {CMD_COMPARE_MEMORY, "&Compare with Memory\tCtrl+M", 0},
    SEPARATOR,
    {CMD_SYMMETRY_NONE, "Drawing Symmetry: N&one", MF_CHECKED | MFT_RADIOCHECK},
    {CMD_SYMMETRY_LEFT_RIGHT, "Drawing Symmetry: Mirror &Left-Right", MFT_RADIOCHECK},
    {CMD_SYMMETRY_TOP_BOTTOM, "Drawing Symmetry: Mirror &Top-Bottom", MFT_RADIOCHECK},
    {CMD_SYMMETRY_FOUR_FOLD, "Drawing Symmetry: Both Mirrors (&4-fold)", MFT_RADIOCHECK},
    {CMD_SYMMETRY_EIGHT_FOLD, "Drawing Symmetry: Mirrors and Diagonal (&8-fold)", MFT_RADIOCHECK},
    SEPARATOR,
    {CMD_STATISTICS_DETAILS, "Statistics &Details", 0},
    SEPARATOR,
    {CMD_ZOOM_IN, "Zoom &In\t+", 0},
    {CMD_ZOOM_OUT, "Zoom O&ut\t-", 0},
    {CMD_ACTUAL_SIZE, "&Actual Size\t1", 0},
    {CMD_FIT_UNIVERSE, "&Fit Universe\tF", 0},
};

constexpr MenuItemTemplate helpItems[] = {
    {CMD_INTRODUCTION, "&Introduction...\tShift+F1", 0},
    {CMD_HOW_TO_PLAY, "&How to Play...\tF1", 0},
    SEPARATOR,
    {CMD_ABOUT, "&About Life...\tCtrl+F1", 0},
    SEPARATOR,
    {CMD_KEYS_AND_VIEWS, "&Keys and Views...", 0},
};

// The backspace before "&Help" and MF_HELP both put the Help popup at the
// right end of the bar.
constexpr MenuPopupTemplate mainPopups[] = {
    {"&File", MF_POPUP, fileItems},
    {"&Edit", MF_POPUP, editItems},
    {"&Process", MF_POPUP, processItems},
    {"&Options", MF_POPUP, optionsItems},
    {"&View", MF_POPUP, viewItems},
    {"\b&Help", MF_POPUP | MF_HELP, helpItems},
};

constexpr MenuTemplate menus[] = {
    {MENU_MAIN, mainPopups},
};

}  // namespace

const std::span<const MenuTemplate> menuTemplates{menus};
