// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog templates, control by control, in dialog units of the dialog's
// font (Times New Roman 10 pt: a unit is a quarter of the average character
// width across and an eighth of the line height down).

#include "life_version.h"
#include "platform/windowing.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"

namespace {

constexpr DWORD MODAL_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
// Owned by the main window but neither popup nor child: it stays beside the board.
constexpr DWORD MODELESS_STYLE = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
constexpr const char* FONT_NAME = "Times New Roman";
constexpr int POINT_SIZE = 10;
constexpr int NO_ID = -1;
constexpr DWORD GROUP_TAB = WS_GROUP | WS_TABSTOP;

using K = ControlKind;

// ---- Rules ----------------------------------------------------------------------
constexpr DialogControl rulesControls[] = {
    {K::GroupBox, NO_ID, "Generate with", 4, 0, 56, 124},
    {K::AutoCheckBox, IDC_BIRTH_FIRST + 0, "0 Neighbors", 8, 12, 48, 12, GROUP_TAB},
    {K::AutoCheckBox, IDC_BIRTH_FIRST + 1, "1 Neighbor", 8, 24, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_BIRTH_FIRST + 2, "2 Neighbors", 8, 36, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_BIRTH_FIRST + 3, "3 Neighbors", 8, 48, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_BIRTH_FIRST + 4, "4 Neighbors", 8, 60, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_BIRTH_FIRST + 5, "5 Neighbors", 8, 72, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_BIRTH_FIRST + 6, "6 Neighbors", 8, 84, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_BIRTH_FIRST + 7, "7 Neighbors", 8, 96, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_BIRTH_FIRST + 8, "8 Neighbors", 8, 108, 48, 12, WS_TABSTOP},
    {K::GroupBox, NO_ID, "Survive with", 64, 0, 56, 124},
    {K::AutoCheckBox, IDC_SURVIVE_FIRST + 0, "0 Neighbors", 68, 12, 48, 12, GROUP_TAB},
    {K::AutoCheckBox, IDC_SURVIVE_FIRST + 1, "1 Neighbor", 68, 24, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_SURVIVE_FIRST + 2, "2 Neighbors", 68, 36, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_SURVIVE_FIRST + 3, "3 Neighbors", 68, 48, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_SURVIVE_FIRST + 4, "4 Neighbors", 68, 60, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_SURVIVE_FIRST + 5, "5 Neighbors", 68, 72, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_SURVIVE_FIRST + 6, "6 Neighbors", 68, 84, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_SURVIVE_FIRST + 7, "7 Neighbors", 68, 96, 48, 12, WS_TABSTOP},
    {K::AutoCheckBox, IDC_SURVIVE_FIRST + 8, "8 Neighbors", 68, 108, 48, 12, WS_TABSTOP},
    {K::GroupBox, NO_ID, "", 0, 124, 119, 40, 0, false},
    {K::PushButton, IDC_PRESET_CONWAY, "Conway (Default) Rules", 4, 128, 116, 16, GROUP_TAB},
    {K::PushButton, IDC_PRESET_FREDKIN, "Fredkin Rules", 4, 148, 56, 16, WS_TABSTOP},
    {K::PushButton, IDC_PRESET_THREE_FOUR, "3-4 Life Rules", 64, 148, 56, 16, WS_TABSTOP},
    // The radio buttons reach 3 units further than the classic 52 so that
    // "von Neumann" fits beside the larger indicator of our toolkit.
    {K::GroupBox, NO_ID, "Borders", 124, 0, 60, 64},
    {K::AutoRadioButton, IDC_BORDER_WARP, "Warp", 128, 12, 55, 12, WS_GROUP},
    {K::AutoRadioButton, IDC_BORDER_WARP + 1, "Blank", 128, 24, 55, 12},
    {K::AutoRadioButton, IDC_BORDER_WARP + 2, "Reflect Even", 128, 36, 55, 12},
    {K::AutoRadioButton, IDC_BORDER_REFLECT_ODD, "Reflect Odd", 128, 48, 55, 12},
    {K::GroupBox, NO_ID, "Neighborhood", 124, 72, 60, 52},
    {K::AutoRadioButton, IDC_NEIGHBORHOOD_CONWAY, "Conway", 128, 84, 55, 12, WS_GROUP},
    {K::AutoRadioButton, IDC_NEIGHBORHOOD_CONWAY + 1, "von Neumann", 128, 96, 55, 12},
    {K::AutoRadioButton, IDC_NEIGHBORHOOD_DIAGONAL, "Diagonal", 128, 108, 55, 12},
    {K::GroupBox, NO_ID, "", 124, 124, 60, 40, 0, false},
    {K::DefaultPushButton, IDOK, "Okey-Dokey", 124, 128, 60, 16, GROUP_TAB},
    {K::PushButton, IDCANCEL, "Whoops!", 124, 148, 60, 16, WS_TABSTOP},
};

// ---- Cell Colors ------------------------------------------------------------------
constexpr DialogControl cellColorsControls[] = {
    {K::GroupBox, NO_ID, "Live Cells", 4, 0, 40, 108},
    {K::AutoRadioButton, IDC_LIVE_COLOR_FIRST + 0, "Black", 8, 8, 32, 12, WS_GROUP},
    {K::AutoRadioButton, IDC_LIVE_COLOR_FIRST + 1, "Blue", 8, 20, 32, 12},
    {K::AutoRadioButton, IDC_LIVE_COLOR_FIRST + 2, "Cyan", 8, 32, 32, 12},
    {K::AutoRadioButton, IDC_LIVE_COLOR_FIRST + 3, "Green", 8, 44, 32, 12},
    {K::AutoRadioButton, IDC_LIVE_COLOR_FIRST + 4, "Grey", 8, 56, 32, 12},
    {K::AutoRadioButton, IDC_LIVE_COLOR_FIRST + 5, "Purple", 8, 68, 32, 12},
    {K::AutoRadioButton, IDC_LIVE_COLOR_FIRST + 6, "Red", 8, 80, 32, 12},
    {K::AutoRadioButton, IDC_LIVE_COLOR_FIRST + 7, "Yellow", 8, 92, 32, 12},
    {K::GroupBox, NO_ID, "Dead Cells", 48, 0, 40, 108},
    {K::AutoRadioButton, IDC_DEAD_COLOR_FIRST + 0, "Black", 52, 8, 32, 12, WS_GROUP},
    {K::AutoRadioButton, IDC_DEAD_COLOR_FIRST + 1, "Blue", 52, 20, 32, 12},
    {K::AutoRadioButton, IDC_DEAD_COLOR_FIRST + 2, "Cyan", 52, 32, 32, 12},
    {K::AutoRadioButton, IDC_DEAD_COLOR_FIRST + 3, "Green", 52, 44, 32, 12},
    {K::AutoRadioButton, IDC_DEAD_COLOR_FIRST + 4, "Grey", 52, 56, 32, 12},
    {K::AutoRadioButton, IDC_DEAD_COLOR_FIRST + 5, "Purple", 52, 68, 32, 12},
    {K::AutoRadioButton, IDC_DEAD_COLOR_FIRST + 6, "Red", 52, 80, 32, 12},
    {K::AutoRadioButton, IDC_DEAD_COLOR_FIRST + 7, "Yellow", 52, 92, 32, 12},
    {K::GroupBox, NO_ID, "", 4, 108, 84, 60, 0, false},
    {K::PushButton, IDC_TEST, "Test", 4, 112, 84, 16, WS_TABSTOP},
    {K::DefaultPushButton, IDOK, "Okey-Dokey", 4, 132, 84, 16, GROUP_TAB},
    {K::PushButton, IDCANCEL, "Whoops!", 4, 152, 84, 16, WS_TABSTOP},
};

// ---- Mouse Buttons ------------------------------------------------------------------
constexpr DialogControl mouseButtonsControls[] = {
    {K::GroupBox, NO_ID, "Left Button", 4, 0, 56, 52},
    {K::AutoRadioButton, IDC_LEFT_ACTION_FIRST + 0, "Place Cell", 8, 12, 48, 12, WS_GROUP},
    {K::AutoRadioButton, IDC_LEFT_ACTION_FIRST + 1, "Erase Cell", 8, 24, 48, 12},
    {K::AutoRadioButton, IDC_LEFT_ACTION_FIRST + 2, "Toggle Cell", 8, 36, 48, 12},
    {K::GroupBox, NO_ID, "Middle Button", 64, 0, 56, 52},
    {K::AutoRadioButton, IDC_MIDDLE_ACTION_FIRST + 0, "Place Cell", 68, 12, 48, 12, WS_GROUP},
    {K::AutoRadioButton, IDC_MIDDLE_ACTION_FIRST + 1, "Erase Cell", 68, 24, 48, 12},
    {K::AutoRadioButton, IDC_MIDDLE_ACTION_FIRST + 2, "Toggle Cell", 68, 36, 48, 12},
    {K::GroupBox, NO_ID, "Right Button", 124, 0, 56, 52},
    {K::AutoRadioButton, IDC_RIGHT_ACTION_FIRST + 0, "Place Cell", 128, 12, 48, 12, WS_GROUP},
    {K::AutoRadioButton, IDC_RIGHT_ACTION_FIRST + 1, "Erase Cell", 128, 24, 48, 12},
    {K::AutoRadioButton, IDC_RIGHT_ACTION_FIRST + 2, "Toggle Cell", 128, 36, 48, 12},
    {K::GroupBox, NO_ID, "", 4, 52, 176, 20, 0, false},
    {K::DefaultPushButton, IDOK, "Okey-Dokey", 4, 56, 84, 16, GROUP_TAB},
    {K::PushButton, IDCANCEL, "Whoops!", 96, 56, 84, 16, WS_TABSTOP},
};

// ---- Statistics -----------------------------------------------------------------------
// The value fields start empty; the window's requests fill them.
constexpr DialogControl statisticsControls[] = {
    {K::GroupBox, NO_ID, "Statistics", 4, 0, 72, 60},
    {K::Static, NO_ID, "Generation:", 8, 12, 40, 8},
    {K::Static, NO_ID, "Population:", 8, 24, 36, 8},
    {K::Static, NO_ID, "Density:", 8, 36, 28, 8},
    {K::Static, NO_ID, "%", 64, 36, 8, 8, SS_RIGHT},
    {K::Static, NO_ID, "Mode:", 8, 48, 20, 8},
    {K::Static, IDC_MODE_TEXT, "", 28, 48, 44, 8, SS_RIGHT},
    {K::Static, IDC_GENERATION, "", 48, 12, 24, 8, SS_RIGHT},
    {K::Static, IDC_POPULATION, "", 44, 24, 28, 8, SS_RIGHT},
    {K::Static, IDC_DENSITY, "", 36, 36, 28, 8, SS_RIGHT},
    {K::PushButton, IDC_RESET_GENERATION, "Reset Generation", 4, 64, 72, 16, WS_TABSTOP},
    {K::PushButton, CMD_NEXT_GENERATION, "Next Generation", 4, 84, 72, 16, WS_TABSTOP},
    {K::PushButton, IDC_MODE_BUTTON, "", 4, 104, 72, 16, WS_TABSTOP},
    {K::GroupBox, NO_ID, "Cursor Position", 4, 120, 72, 36},
    {K::Static, NO_ID, "Horizontal:", 8, 132, 36, 8},
    {K::Static, NO_ID, "Vertical:", 8, 144, 28, 8},
    {K::Static, IDC_CURSOR_X, "", 44, 132, 28, 8, SS_RIGHT},
    {K::Static, IDC_CURSOR_Y, "", 36, 144, 36, 8, SS_RIGHT},
    {K::PushButton, IDOK, "Close", 4, 160, 72, 16, WS_TABSTOP},
    // Below the template's own height: shown while Statistics Details is on,
    // which makes the window as tall as STATISTICS_DETAILS_HEIGHT units.
    {K::GroupBox, NO_ID, "Run", 4, 180, 72, 72},
    {K::Static, IDC_SPEED_TEXT, "", 8, 190, 66, 8},
    {K::Static, IDC_RATE_TEXT, "", 8, 200, 66, 8},
    {K::Static, IDC_RULE_TEXT, "", 8, 210, 66, 8},
    {K::Static, IDC_NEIGHBORHOOD_TEXT, "", 8, 220, 66, 8},
    {K::Static, IDC_BORDER_TEXT, "", 8, 230, 66, 8},
    {K::Static, IDC_SETTLED_TEXT, "", 8, 240, 66, 8},
    // The View popup's lines, blank while its toggles are off.
    {K::GroupBox, NO_ID, "Board", 4, 254, 72, 50},
    {K::Static, IDC_NEIGHBOURS, "", 8, 264, 66, 8},
    {K::Static, IDC_NEXT_STATE, "", 8, 274, 66, 8},
    {K::Static, IDC_MEMORY_ONLY, "", 8, 284, 66, 8},
    {K::Static, IDC_BOARD_ONLY, "", 8, 294, 66, 8},
    // The selection of the Edit menu's region commands.
    {K::GroupBox, NO_ID, "Selection", 4, 306, 72, 32},
    {K::Static, IDC_SELECTION_TEXT, "", 8, 316, 66, 8},
    {K::Static, IDC_SELECTION_SIZE, "", 8, 326, 66, 8},
};

// ---- Step N Generations: a count typed on the dialog's own digit keys ------------------
constexpr DialogControl stepGenerationsControls[] = {
    {K::Static, NO_ID, "Generations (1 to 1,000,000):", 4, 4, 100, 8},
    {K::Edit, IDC_STEP_COUNT, "", 4, 16, 100, 12, GROUP_TAB | ES_NUMBER},
    {K::DefaultPushButton, IDOK, "Step", 4, 36, 48, 16, GROUP_TAB},
    {K::PushButton, IDCANCEL, "Cancel", 56, 36, 48, 16, WS_TABSTOP},
};

// ---- Random Fill ------------------------------------------------------------------
constexpr DialogControl randomFillControls[] = {
    {K::Static, NO_ID, "Live cells, in percent (1 to 99):", 4, 4, 120, 8},
    {K::Edit, IDC_RANDOM_DENSITY, "", 4, 16, 120, 12, GROUP_TAB | ES_NUMBER},
    {K::DefaultPushButton, IDOK, "Fill", 4, 36, 56, 16, GROUP_TAB},
    {K::PushButton, IDCANCEL, "Cancel", 68, 36, 56, 16, WS_TABSTOP},
};

// ---- Universe Size ------------------------------------------------------------------
// The box offers the usual sides and takes any other typed.
constexpr DialogControl universeSizeControls[] = {
    {K::Static, NO_ID, "Side in cells (120 to 4096):", 4, 4, 100, 8},
    {K::ComboBox, IDC_UNIVERSE_SIDE, "", 4, 16, 100, 12, GROUP_TAB | CBS_DROPDOWN},
    {K::DefaultPushButton, IDOK, "OK", 4, 36, 48, 16, GROUP_TAB},
    {K::PushButton, IDCANCEL, "Cancel", 56, 36, 48, 16, WS_TABSTOP},
};

// ---- Population -------------------------------------------------------------------
// The plot is drawn on the window itself, above the readout and the button.
constexpr DialogControl populationControls[] = {
    {K::Static, IDC_POPULATION_READOUT, "Click the plot to read a point.", 4, 134, 150, 8},
    {K::PushButton, IDC_POPULATION_EXPORT, "&Export CSV...", 160, 130, 56, 16, GROUP_TAB},
};

// ---- Introduction -----------------------------------------------------------------------
constexpr DialogControl introductionControls[] = {
    {K::Static, NO_ID,
     "This program is a version of Conway's Game of Life. The game was first published in a "
     "magazine column between October 1970 and April 1971. Those articles are well worth reading "
     "if you want to know more, but first, go ahead and experiment!",
     4, 4, 196, 48},
    {K::Static, NO_ID,
     "Life is a game of cellular automata: you create a colony of cells and follow it over many "
     "generations. A cell is a coloured blob in one space of a grid. In every generation a few "
     "simple rules decide which cells survive, which die and where new ones appear.",
     4, 56, 196, 48},
    {K::Static, NO_ID,
     "The default rules: a cell survives if two or three of its eight neighbouring spaces hold "
     "cells. With more it dies of overcrowding, with fewer of loneliness. A new cell is generated "
     "in an empty space with exactly three neighbours.",
     4, 108, 196, 48},
    {K::DefaultPushButton, IDOK, "Okey-Dokey", 64, 160, 76, 16, GROUP_TAB},
};

// ---- How To Play --------------------------------------------------------------------------
constexpr DialogControl howToPlayControls[] = {
    {K::Static, NO_ID,
     "Move the mouse around the board. The left button places a cell and the right button erases one.",
     4, 4, 236, 16},
    {K::Static, NO_ID, "Some of the less usual menu commands explained:", 4, 24, 236, 8},
    {K::Static, NO_ID,
     "The last five items of the Process menu restore the colony as it was before the last switch "
     "to Run Mode, copy the colony to a save slot in memory, load it back from there, lay the saved "
     "colony over the one on the screen, and exchange the two. Memory holds one colony only.",
     4, 36, 236, 40},
    {K::Static, NO_ID,
     "Borders, under Options, Rules: Warp joins the top of the board to the bottom and the left "
     "edge to the right. Blank takes the cells around the board as empty. Reflect Even takes them "
     "as equal to the cells just inside the board, and Reflect Odd as equal to the cells two spaces "
     "in from the edge.",
     4, 80, 236, 56},
    {K::Static, NO_ID,
     "Neighborhood: Conway, the standard, counts eight neighbours, the squares a chess king can move "
     "to. Von Neumann counts only the cells directly above, below, left and right. Diagonal counts "
     "the four cells one step away diagonally.",
     4, 140, 236, 48},
    {K::Static, NO_ID,
     "The universe is 120 cells wide and 120 cells high, with its upper-left corner at the upper-left "
     "corner of the board. Parts you cannot see are still processed.",
     4, 192, 236, 32},
    {K::DefaultPushButton, IDOK, "Okey-Dokey", 88, 228, 60, 16, GROUP_TAB},
};

// ---- Keys and Views: what the program has beyond the two help dialogs ---------------------
constexpr DialogControl keysAndViewsControls[] = {
    {K::Static, NO_ID,
     "Undo (Ctrl+Z) and Redo (Ctrl+Y) go back and forth over the last 1,000 changes to the colony, "
     "a whole run counting as one; Backspace steps back one generation at a time. Ctrl+Plus, "
     "Ctrl+Minus and Ctrl+0 set the speed of a run, and Ctrl+G steps a number of generations at once.",
     4, 4, 236, 40},
    {K::Static, NO_ID,
     "Ctrl+Shift+C copies the colony to the clipboard as RLE, and Ctrl+Shift+V pastes a pattern from "
     "it. Ctrl+F10 opens the Population window, the population plotted against the generation. "
     "Ctrl+O, Ctrl+S, Ctrl+Shift+S and Ctrl+Q open, save, save as and exit, as the File menu's keys do.",
     4, 48, 236, 32},
    {K::Static, NO_ID,
     "The View menu: Show Border (Ctrl+B) draws the ring of cells the border fills before each step, "
     "its live cells in a light tint, and grows the window by one cell on each side for it. Show Next "
     "Generation (Ctrl+N) marks the cells the next step brings to life in green and those it kills in "
     "orange. Compare with Memory (Ctrl+M) outlines the cells live only in memory in navy, only on the "
     "board in olive. Drawing Symmetry repeats each cell you draw in its mirror images about the centre. "
     "Statistics Details adds the run's speed and rule, and the lines of the two views, to the "
     "Statistics window.",
     4, 84, 236, 80},
    {K::Static, NO_ID,
     "Select Cells (F5) makes a drag of any button, or Z at one corner and X at the other, select a "
     "rectangle instead of drawing; Ctrl+A selects everything, Ctrl+Shift+A nothing. The Edit menu "
     "then cuts it (Ctrl+Shift+X), copies it (Ctrl+Shift+C), clears it (Ctrl+Shift+Del) or what lies "
     "outside it, fills it, flips or turns it, or fills it at random (Ctrl+Shift+R). Ctrl+Shift+V "
     "over the board floats the pattern under the pointer: a click or Enter places it, Esc drops it.",
     4, 168, 236, 48},
    {K::DefaultPushButton, IDOK, "Okey-Dokey", 88, 220, 60, 16, GROUP_TAB},
};

// ---- About ----------------------------------------------------------------------------------
constexpr DialogControl aboutControls[] = {
    {K::Icon, NO_ID, "", 20, 12, 18, 17, 0, true, ICON_MAIN},
    {K::Icon, NO_ID, "", 52, 12, 18, 17, 0, true, ICON_GLIDER_2},
    {K::Icon, NO_ID, "", 84, 12, 18, 17, 0, true, ICON_GLIDER_3},
    {K::Icon, NO_ID, "", 116, 12, 18, 17, 0, true, ICON_GLIDER_4},
    {K::Static, NO_ID, "Conway's Game of Life", 4, 40, 144, 8, SS_CENTER},
    {K::Static, NO_ID, "Version " LIFE_VERSION, 4, 50, 144, 8, SS_CENTER},
    {K::Static, NO_ID,
     "The Game of Life is a cellular automaton invented by the mathematician John Horton Conway.",
     4, 66, 144, 32},
    {K::Static, NO_ID,
     "Draw a colony with the mouse or the keys, step it one generation at a time or let it run, "
     "and keep your colonies in LIF files.",
     4, 102, 144, 40},
    {K::Static, NO_ID, "Press F1 to learn how to play, or Shift+F1 for an introduction to the game.", 4, 146,
     144, 24},
    {K::Static, NO_ID, "Written in C++ and shown through Qt.", 4, 174, 144, 16},
    {K::DefaultPushButton, IDOK, "Okey-Dokey", 4, 216, 144, 24, GROUP_TAB},
};

constexpr DialogTemplate dialogs[] = {
    {DLG_RULES, "Rules", MODAL_STYLE, 35, 21, 188, 168, FONT_NAME, POINT_SIZE, rulesControls},
    {DLG_CELL_COLORS, "Cell Colors", MODAL_STYLE, 35, 21, 92, 172, FONT_NAME, POINT_SIZE, cellColorsControls},
    {DLG_MOUSE_BUTTONS, "Mouse Buttons", MODAL_STYLE, 35, 21, 184, 76, FONT_NAME, POINT_SIZE, mouseButtonsControls},
    {DLG_STATISTICS, "Statistics", MODELESS_STYLE, 414, -10, 81, 180, FONT_NAME, POINT_SIZE, statisticsControls},
    {DLG_INTRODUCTION, "Introduction", MODAL_STYLE, 35, 21, 204, 180, FONT_NAME, POINT_SIZE, introductionControls},
    {DLG_HOW_TO_PLAY, "How To Play", MODAL_STYLE, 35, 21, 244, 248, FONT_NAME, POINT_SIZE, howToPlayControls},
    {DLG_ABOUT, "About Conway's Game of Life", MODAL_STYLE, 35, 21, 152, 244, FONT_NAME, POINT_SIZE, aboutControls},
    {DLG_STEP_GENERATIONS, "Step N Generations", MODAL_STYLE, 35, 21, 108, 56, FONT_NAME, POINT_SIZE,
     stepGenerationsControls},
    {DLG_KEYS_AND_VIEWS, "Keys and Views", MODAL_STYLE, 35, 21, 244, 240, FONT_NAME, POINT_SIZE,
     keysAndViewsControls},
    {DLG_POPULATION, "Population", MODELESS_STYLE, 499, -10, 220, 150, FONT_NAME, POINT_SIZE, populationControls},
    {DLG_RANDOM_FILL, "Random Fill", MODAL_STYLE, 35, 21, 128, 56, FONT_NAME, POINT_SIZE, randomFillControls},
    {DLG_UNIVERSE_SIZE, "Universe Size", MODAL_STYLE, 35, 21, 108, 56, FONT_NAME, POINT_SIZE, universeSizeControls},
};

}  // namespace

const std::span<const DialogTemplate> dialogTemplates{dialogs};
