// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every resource and command identifier of the program, in bands by kind.

#include <cstdint>

// ---- Commands of the main window (WM_COMMAND, low word of wParam) -------
enum Command : std::uint16_t {
    CMD_OPEN = 101,
    CMD_SAVE = 102,
    CMD_SAVE_AS = 103,
    CMD_PRINT_SETUP = 104,
    CMD_EXIT = 105,
    CMD_LOGOFF = 106,

    CMD_CLEAR_COLONY = 110,
    CMD_CLEAR_DEAD_CELLS = 111,
    CMD_SHIFT_UP = 112,
    CMD_SHIFT_DOWN = 113,
    CMD_SHIFT_LEFT = 114,
    CMD_SHIFT_RIGHT = 115,
    CMD_FLIP_VERTICAL = 116,
    CMD_FLIP_HORIZONTAL = 117,
    CMD_ROTATE_CCW = 118,
    CMD_ROTATE_CW = 119,
    CMD_CTRL_X = 120,
    CMD_CTRL_C = 121,
    CMD_CTRL_V = 122,

    CMD_NEXT_GENERATION = 130,
    CMD_RUN_MODE = 131,
    CMD_EDIT_MODE = 132,
    CMD_RESTORE_BEFORE_RUN = 133,
    CMD_PUSH_COLONY = 134,
    CMD_POP_COLONY = 135,
    CMD_PASTE_COLONY = 136,
    CMD_EXCHANGE_COLONY = 137,

    CMD_RULES = 140,
    CMD_CELL_COLORS = 141,
    CMD_MOUSE_BUTTONS = 142,
    CMD_STATISTICS = 143,
    CMD_SHOW_DEAD_CELLS = 144,
    CMD_SHOW_GRID = 145,

    CMD_INTRODUCTION = 150,
    CMD_HOW_TO_PLAY = 151,
    CMD_ABOUT = 152,

    CMD_POINTER_DOWN_LEFT = 160,
    CMD_POINTER_DOWN = 161,
    CMD_POINTER_DOWN_RIGHT = 162,
    CMD_POINTER_LEFT = 163,
    CMD_POINTER_RIGHT = 164,
    CMD_POINTER_UP_LEFT = 165,
    CMD_POINTER_UP = 166,
    CMD_POINTER_UP_RIGHT = 167,
    CMD_KEY_PLACE = 168,
    CMD_KEY_ERASE = 169,
    CMD_KEY_TOGGLE = 170,

    CMD_SCROLL_LINE_UP = 180,
    CMD_SCROLL_LINE_DOWN = 181,
    CMD_SCROLL_LINE_LEFT = 182,
    CMD_SCROLL_LINE_RIGHT = 183,
    CMD_SCROLL_PAGE_UP = 184,
    CMD_SCROLL_PAGE_DOWN = 185,
    CMD_SCROLL_PAGE_LEFT = 186,
    CMD_SCROLL_PAGE_RIGHT = 187,

    // The clipboard's patterns, after the Edit menu's own items.
    CMD_COPY_COLONY_RLE = 190,
    CMD_PASTE_PATTERN = 191,
    // History, speed and the settled check.
    CMD_UNDO = 700,
    CMD_REDO = 701,
    CMD_STEP_BACK = 702,
    CMD_FASTER = 703,
    CMD_SLOWER = 704,
    CMD_NORMAL_SPEED = 705,
    CMD_STEP_GENERATIONS = 706,
    CMD_STOP_WHEN_SETTLED = 707,

    // The View popup: overlays on the board and the drawing symmetry.
    CMD_SHOW_NEXT_GENERATION = 801,
    CMD_COMPARE_MEMORY = 802,
    CMD_SHOW_BORDER = 803,
    CMD_SYMMETRY_NONE = 805,  // 805 + DrawingSymmetry: one item per choice
    CMD_SYMMETRY_LEFT_RIGHT = 806,
    CMD_SYMMETRY_TOP_BOTTOM = 807,
    CMD_SYMMETRY_FOUR_FOLD = 808,
    CMD_SYMMETRY_EIGHT_FOLD = 809,
    CMD_STATISTICS_DETAILS = 810,  // the Statistics window's Run and Board groups
    CMD_ZOOM_IN = 820,             // the board's zoom, after the View popup's separator
    CMD_ZOOM_OUT = 821,
    CMD_ACTUAL_SIZE = 822,
    CMD_FIT_UNIVERSE = 823,

    // The Population window.
    CMD_POPULATION_WINDOW = 900,

    // Help: the keys and views beyond the help dialogs'.
    CMD_KEYS_AND_VIEWS = 1100,

    // Edit: work on a rectangle of cells.
    CMD_SELECT_CELLS = 1200,
    CMD_SELECT_ALL = 1201,
    CMD_SELECT_NONE = 1202,
    CMD_CUT_SELECTION = 1203,
    CMD_PASTE_REPLACES = 1205,
    CMD_CLEAR_SELECTION = 1206,
    CMD_CLEAR_OUTSIDE_SELECTION = 1207,
    CMD_FILL_SELECTION = 1208,
    CMD_RANDOM_FILL = 1209,
    CMD_FLIP_SELECTION_LEFT_RIGHT = 1210,
    CMD_FLIP_SELECTION_TOP_BOTTOM = 1211,
    CMD_ROTATE_SELECTION_CW = 1212,
    CMD_ROTATE_SELECTION_CCW = 1213,

    // Options: the universe's side.
    CMD_UNIVERSE_SIZE = 1300,
};

// High word of wParam for a command the program starts outside a command
// handler, and for every request posted to the Statistics window.
constexpr std::uint16_t INTERNAL_NOTIFY = 2;

// ---- Controls of the dialogs --------------------------------------------
// Rules: check box 200 + n (birth), 210 + n (survive); radio = border mode + 206,
// neighbourhood + 224.
constexpr int IDC_BIRTH_FIRST = 200;
constexpr int IDC_SURVIVE_FIRST = 210;
constexpr int IDC_PRESET_CONWAY = 220;
constexpr int IDC_PRESET_FREDKIN = 221;
constexpr int IDC_PRESET_THREE_FOUR = 222;
constexpr int IDC_BORDER_WARP = 230;
constexpr int IDC_BORDER_REFLECT_ODD = 233;
constexpr int IDC_NEIGHBORHOOD_CONWAY = 240;
constexpr int IDC_NEIGHBORHOOD_DIAGONAL = 242;

// Cell Colors: live 250 + k, dead 260 + k stand for bitmap 431 + k.
constexpr int IDC_LIVE_COLOR_FIRST = 250;
constexpr int IDC_LIVE_COLOR_LAST = 257;
constexpr int IDC_DEAD_COLOR_FIRST = 260;
constexpr int IDC_DEAD_COLOR_LAST = 267;
constexpr int IDC_TEST = 270;

// Mouse Buttons: left 280 + (action - 32), middle 283 + ..., right 286 + ...
constexpr int IDC_LEFT_ACTION_FIRST = 280;
constexpr int IDC_MIDDLE_ACTION_FIRST = 283;
constexpr int IDC_RIGHT_ACTION_FIRST = 286;

// Statistics window fields.
constexpr int IDC_GENERATION = 290;
constexpr int IDC_POPULATION = 291;
constexpr int IDC_DENSITY = 292;
constexpr int IDC_MODE_TEXT = 293;
constexpr int IDC_CURSOR_X = 294;
constexpr int IDC_CURSOR_Y = 295;
// Below the cursor fields: the cell under the pointer as the next step sees
// it, and the compare sets while Compare with Memory is on.
constexpr int IDC_NEIGHBOURS = 830;
constexpr int IDC_NEXT_STATE = 831;
constexpr int IDC_MEMORY_ONLY = 832;
constexpr int IDC_BOARD_ONLY = 833;

// ---- Requests of the Statistics window (WM_COMMAND, low word) ----------
constexpr std::uint16_t STAT_ADD_GENERATIONS = 300;     // lParam: signed delta
constexpr std::uint16_t STAT_REFRESH_POPULATION = 301;  // recount population and density
constexpr std::uint16_t STAT_REFRESH_MODE = 302;        // show the current mode
constexpr std::uint16_t IDC_RESET_GENERATION = 303;     // count := 0, and end run mode
constexpr std::uint16_t IDC_MODE_BUTTON = 304;          // switch to the other mode
constexpr std::uint16_t STAT_CURSOR_POSITION = 305;     // lParam: column low word, row high word
// Requests of the history and speed commands, posted only by them.
constexpr std::uint16_t STAT_SET_GENERATION = 710;       // lParam: the count to show (an undone change's)
constexpr std::uint16_t STAT_ADVANCE_GENERATIONS = 711;  // lParam: generations computed at once; wraps like single ones
constexpr std::uint16_t STAT_REFRESH_SPEED = 712;        // show runSpeed
constexpr std::uint16_t STAT_SHOW_SETTLED = 713;         // lParam: period, 0 died out, -1 nothing to say
// Requests of the View popup's toggles, posted only while one is on (and once as it goes off).
constexpr std::uint16_t STAT_SHOW_CELL_NEXT = 820;       // lParam: neighbours low word, next state high; -1 blank
constexpr std::uint16_t STAT_SHOW_COMPARE_COUNTS = 821;  // lParam: memory only low 32 bits, board only high; -1 blank
// Posted wherever the rule, border or neighbourhood may have changed (Rules, Open, undo and redo).
constexpr std::uint16_t STAT_REFRESH_RULE = 1102;  // show the rule in force on the Run lines

// ---- Resources ------------------------------------------------------------
constexpr int MENU_MAIN = 400;
constexpr int ACCEL_MAIN = 410;

constexpr int ICON_MAIN = 420;  // glider, first phase (green); also the class icon
constexpr int ICON_GLIDER_2 = 421;
constexpr int ICON_GLIDER_3 = 422;
constexpr int ICON_GLIDER_4 = 423;

constexpr int BMP_EMPTY_CELL = 430;
constexpr int BMP_CELL_BLACK = 431;
constexpr int BMP_CELL_BLUE = 432;
constexpr int BMP_CELL_CYAN = 433;
constexpr int BMP_CELL_GREEN = 434;
constexpr int BMP_CELL_GREY = 435;
constexpr int BMP_CELL_PURPLE = 436;
constexpr int BMP_CELL_RED = 437;
constexpr int BMP_CELL_YELLOW = 438;

constexpr int DLG_RULES = 440;
constexpr int DLG_CELL_COLORS = 441;
constexpr int DLG_MOUSE_BUTTONS = 442;
constexpr int DLG_STATISTICS = 443;
constexpr int DLG_INTRODUCTION = 444;
constexpr int DLG_HOW_TO_PLAY = 445;
constexpr int DLG_ABOUT = 446;

// ---- Strings --------------------------------------------------------------
constexpr int IDS_CLASS_NAME = 500;         // "Conway's Game of Life"
constexpr int IDS_CAPTION = 501;            // "Conway's Game of Life - (untitled)"
constexpr int IDS_FILE_FILTER = 510;        // filter pairs, '|' separated
constexpr int IDS_DEFAULT_EXTENSION = 511;  // "LIF"
constexpr int IDS_RUN_MODE = 520;           // "Run Mode"
constexpr int IDS_EDIT_MODE = 521;          // "Edit Mode"
constexpr int IDS_MESSAGE_CAPTION = 530;    // "Hey, you!"
constexpr int IDS_COLONY_CHANGED = 541;     // "Your colony has changed.  Save it?"
constexpr int IDS_LOGOFF_SURE = 542;        // "R U Sure?"
constexpr int IDS_LOGOFF_DEFINITELY = 543;  // "ARE YOU DEFINITELY, ABSOLUTELY, POSITIVELY SURE?"
constexpr int IDS_NOT_LIFE_FILE = 547;      // "That's not a REAL Life file...  Well, ya wanna load it anywayz?"
// 548 and above: the program's own error texts (file failures).
constexpr int IDS_SAVE_FAILED = 548;        // format: the file, then the system's reason
constexpr int IDS_READ_FAILED = 549;        // format: the file, then the system's reason
constexpr int IDS_PATH_TOO_LONG = 550;      // a chosen path or name that does not fit its buffer
constexpr int IDS_SAVE_CUT_SHORT = 551;     // format: the file, then where its old content is kept
// 560 and above: the pattern files and the clipboard.
constexpr int IDS_PATTERN_FILE_TYPES = 560;   // the pattern pairs that follow string 510's
constexpr int IDS_PATTERN_MALFORMED = 561;    // format: the file, the line, what is wrong
constexpr int IDS_PATTERN_UNREADABLE = 562;   // format: the file, what is wrong (the text as a whole)
constexpr int IDS_PATTERN_TOO_LARGE = 563;    // format: the file, its width and height, the universe's side twice
constexpr int IDS_PATTERN_OTHER_GRID = 564;   // format: the file, its rule
constexpr int IDS_PATTERN_OTHER_RULE = 565;   // format: the file, its rule, the rule in force
constexpr int IDS_PASTE_NO_PATTERN = 566;     // the clipboard holds no pattern
constexpr int IDS_PASTE_MALFORMED = 567;      // format: the line, what is wrong
constexpr int IDS_FILE_TOO_LARGE = 568;       // format: the file (a pattern file past the read limit)
constexpr int IDS_PATTERN_NONE_INSIDE = 569;  // format: the file, its width and height, the side twice (no cell lands inside)
constexpr int IDS_PASTE_TOO_LARGE = 570;      // format: the width and height, the universe's side twice
constexpr int IDS_PASTE_OTHER_GRID = 571;     // format: the rule
constexpr int IDS_PASTE_OTHER_RULE = 572;     // format: the rule, the rule in force
constexpr int IDS_PASTE_NONE_INSIDE = 573;    // format: the width and height, the side twice (no cell lands inside)
constexpr int IDS_PASTE_CUT_AT_NUL = 574;     // format: the characters before the NUL
constexpr int IDS_PASTE_EMPTY = 575;          // the clipboard's pattern has no live cells
constexpr int IDS_READABLE_FILE_TYPES = 576;  // Open's pair after string 510's: every type Open reads
constexpr int IDS_KEPT_COLONY = 580;          // format: the kept colony's file, offered at start
constexpr int IDS_PATTERN_GROW = 585;         // format: the file, its width and height, the side twice, the side that holds it twice
constexpr int IDS_LIF_SIDE = 586;             // format: the file, the universe's side twice (a LIF file holds 120 only)
constexpr int IDS_SPEED_NORMAL = 720;       // "Speed: normal"
constexpr int IDS_SPEED_SLOWER = 721;       // format: milliseconds between generations
constexpr int IDS_SPEED_FASTER = 722;       // format: generations a tick
constexpr int IDS_RATE = 723;               // format: generations a second
constexpr int IDS_SETTLED_PERIOD = 724;     // format: the period
constexpr int IDS_DIED_OUT = 725;           // "Died out"
constexpr int IDS_STEP_COUNT_RANGE = 726;   // a count that is empty or outside 1..1,000,000

// ---- Speed and history controls ----------------------------------------------
constexpr int DLG_STEP_GENERATIONS = 750;
constexpr int IDC_STEP_COUNT = 751;         // the edit field of the count being chosen
constexpr int IDC_SPEED_TEXT = 760;
constexpr int IDC_RATE_TEXT = 761;
constexpr int IDC_RULE_TEXT = 762;
constexpr int IDC_SETTLED_TEXT = 763;
constexpr int IDC_NEIGHBORHOOD_TEXT = 764;
constexpr int IDC_BORDER_TEXT = 765;

// ---- The Population window ------------------------------------------------------
constexpr int DLG_POPULATION = 901;
constexpr int IDC_POPULATION_EXPORT = 902;   // "Export CSV..."
constexpr int IDC_POPULATION_READOUT = 903;  // the generation and population of the point clicked
constexpr int IDS_POPULATION_POINT = 910;        // format: generation, population
constexpr int IDS_POPULATION_FILTER = 911;       // the export's file types, '|' separated
constexpr int IDS_POPULATION_SAVE_FAILED = 912;  // format: the file, then the system's reason

// ---- Keys and Views ----------------------------------------------------------------
constexpr int DLG_KEYS_AND_VIEWS = 1101;

// ---- Random Fill ---------------------------------------------------------------------
constexpr int DLG_RANDOM_FILL = 1220;
constexpr int IDC_RANDOM_DENSITY = 1221;       // the edit field of the density in percent
constexpr int IDC_SELECTION_TEXT = 1222;       // Statistics Details: the selection's top-left cell
constexpr int IDC_SELECTION_SIZE = 1223;       // and its size and population
constexpr int IDS_RANDOM_DENSITY_RANGE = 1230; // a density that is empty or outside 1..99
constexpr int IDS_SELECTION_NONE = 1231;       // "Nothing selected"
constexpr int IDS_SELECTION_PLACE = 1232;      // format: column, row
constexpr int IDS_SELECTION_SIZE = 1233;       // format: width, height, population
// Posted by the selection while Statistics Details shows: lParam the
// SelectionLine packing of its place, size and population, or -1 for none.
constexpr std::uint16_t STAT_SHOW_SELECTION = 1240;

// ---- Universe Size --------------------------------------------------------------------
constexpr int DLG_UNIVERSE_SIZE = 1301;
constexpr int IDC_UNIVERSE_SIDE = 1302;       // the combo box of the side being chosen
constexpr int IDS_UNIVERSE_SIDE_RANGE = 1310; // a side that is not a number from 120 to 4096
constexpr int IDS_UNIVERSE_CELLS_LOST = 1311; // format: the new side twice, the live cells outside that middle
