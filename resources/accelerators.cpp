// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ACCEL_MAIN: every key of the command table, by virtual key. A key listed
// without modifiers matches only while none of Shift, Ctrl and Alt is down.

#include "platform/windowing.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"

namespace {

constexpr BYTE KEY = FVIRTKEY;
constexpr BYTE SHIFT = FVIRTKEY | FSHIFT;
constexpr BYTE CTRL = FVIRTKEY | FCONTROL;
constexpr BYTE ALT = FVIRTKEY | FALT;
constexpr BYTE CTRL_ALT = FVIRTKEY | FCONTROL | FALT;
constexpr BYTE CTRL_SHIFT = FVIRTKEY | FCONTROL | FSHIFT;

constexpr AcceleratorEntry mainEntries[] = {
    {KEY, VK_F2, CMD_OPEN},
    {SHIFT, VK_F2, CMD_SAVE},
    {CTRL, VK_F2, CMD_SAVE_AS},
    {ALT, VK_F2, CMD_PRINT_SETUP},
    {CTRL_ALT, VK_F4, CMD_LOGOFF},

    {CTRL, VK_DELETE, CMD_CLEAR_COLONY},
    {KEY, VK_DELETE, CMD_CLEAR_DEAD_CELLS},
    {CTRL, VK_UP, CMD_SHIFT_UP},
    {CTRL, VK_DOWN, CMD_SHIFT_DOWN},
    {CTRL, VK_LEFT, CMD_SHIFT_LEFT},
    {CTRL, VK_RIGHT, CMD_SHIFT_RIGHT},
    {CTRL, VK_END, CMD_FLIP_VERTICAL},
    {CTRL, VK_NEXT, CMD_FLIP_HORIZONTAL},
    {CTRL, VK_HOME, CMD_ROTATE_CCW},
    {CTRL, VK_PRIOR, CMD_ROTATE_CW},
    {CTRL, 'X', CMD_CTRL_X},
    {CTRL, 'C', CMD_CTRL_C},
    {CTRL, 'V', CMD_CTRL_V},

    {KEY, VK_SPACE, CMD_NEXT_GENERATION},
    {KEY, VK_RETURN, CMD_RUN_MODE},
    {KEY, VK_ESCAPE, CMD_EDIT_MODE},
    {CTRL, VK_RETURN, CMD_RESTORE_BEFORE_RUN},
    {KEY, VK_F6, CMD_PUSH_COLONY},
    {SHIFT, VK_F6, CMD_POP_COLONY},
    {CTRL, VK_F6, CMD_PASTE_COLONY},
    {ALT, VK_F6, CMD_EXCHANGE_COLONY},

    {KEY, VK_F7, CMD_RULES},
    {KEY, VK_F8, CMD_CELL_COLORS},
    {KEY, VK_F9, CMD_MOUSE_BUTTONS},
    {KEY, VK_F10, CMD_STATISTICS},
    {KEY, VK_F11, CMD_SHOW_DEAD_CELLS},
    {KEY, VK_F12, CMD_SHOW_GRID},

    {SHIFT, VK_F1, CMD_INTRODUCTION},
    {KEY, VK_F1, CMD_HOW_TO_PLAY},
    {CTRL, VK_F1, CMD_ABOUT},

    {KEY, VK_END, CMD_POINTER_DOWN_LEFT},
    {KEY, VK_DOWN, CMD_POINTER_DOWN},
    {KEY, VK_NEXT, CMD_POINTER_DOWN_RIGHT},
    {KEY, VK_LEFT, CMD_POINTER_LEFT},
    {KEY, VK_RIGHT, CMD_POINTER_RIGHT},
    {KEY, VK_HOME, CMD_POINTER_UP_LEFT},
    {KEY, VK_UP, CMD_POINTER_UP},
    {KEY, VK_PRIOR, CMD_POINTER_UP_RIGHT},
    {KEY, 'Z', CMD_KEY_PLACE},
    {KEY, 'X', CMD_KEY_ERASE},
    {KEY, 'C', CMD_KEY_TOGGLE},

    {SHIFT, VK_UP, CMD_SCROLL_LINE_UP},
    {SHIFT, VK_DOWN, CMD_SCROLL_LINE_DOWN},
    {SHIFT, VK_LEFT, CMD_SCROLL_LINE_LEFT},
    {SHIFT, VK_RIGHT, CMD_SCROLL_LINE_RIGHT},
    {ALT, VK_UP, CMD_SCROLL_PAGE_UP},
    {ALT, VK_DOWN, CMD_SCROLL_PAGE_DOWN},
    {ALT, VK_LEFT, CMD_SCROLL_PAGE_LEFT},
    {ALT, VK_RIGHT, CMD_SCROLL_PAGE_RIGHT},

    {CTRL_SHIFT, 'C', CMD_COPY_COLONY_RLE},
    {CTRL_SHIFT, 'V', CMD_PASTE_PATTERN},

    // History and speed. Ctrl+Plus comes as Ctrl+Shift+= on most layouts.
    {CTRL, 'Z', CMD_UNDO},
    {CTRL, 'Y', CMD_REDO},
    {CTRL_SHIFT, 'Z', CMD_REDO},
    {KEY, VK_BACK, CMD_STEP_BACK},
    {CTRL, VK_OEM_PLUS, CMD_FASTER},
    {CTRL_SHIFT, VK_OEM_PLUS, CMD_FASTER},
    {CTRL, VK_ADD, CMD_FASTER},
    {CTRL, VK_OEM_MINUS, CMD_SLOWER},
    {CTRL, VK_SUBTRACT, CMD_SLOWER},
    {CTRL, '0', CMD_NORMAL_SPEED},
    {CTRL, 'G', CMD_STEP_GENERATIONS},

    // The View popup's toggles.
    {CTRL, 'N', CMD_SHOW_NEXT_GENERATION},
    {CTRL, 'M', CMD_COMPARE_MEMORY},
    {CTRL, 'B', CMD_SHOW_BORDER},

    // The Population window.
    {CTRL, VK_F10, CMD_POPULATION_WINDOW},

    // Second keys of the File commands, where desktops have them.
    {CTRL, 'O', CMD_OPEN},
    {CTRL, 'S', CMD_SAVE},
    {CTRL_SHIFT, 'S', CMD_SAVE_AS},
    {CTRL, 'Q', CMD_EXIT},

    // Work on a rectangle of cells.
    {KEY, VK_F5, CMD_SELECT_CELLS},
    {CTRL, 'A', CMD_SELECT_ALL},
    {CTRL_SHIFT, 'A', CMD_SELECT_NONE},
    {CTRL_SHIFT, 'X', CMD_CUT_SELECTION},
    {CTRL_SHIFT, VK_DELETE, CMD_CLEAR_SELECTION},
    {CTRL_SHIFT, 'R', CMD_RANDOM_FILL},

    // Zoom. Plus comes as Shift+= on most layouts, and = alone zooms in too.
    {KEY, VK_OEM_PLUS, CMD_ZOOM_IN},
    {SHIFT, VK_OEM_PLUS, CMD_ZOOM_IN},
    {KEY, VK_ADD, CMD_ZOOM_IN},
    {KEY, VK_OEM_MINUS, CMD_ZOOM_OUT},
    {KEY, VK_SUBTRACT, CMD_ZOOM_OUT},
    {KEY, '1', CMD_ACTUAL_SIZE},
    {KEY, 'F', CMD_FIT_UNIVERSE},
};
// The 54 keys of the command table, then the 2 of the clipboard, the 11 of
// history and speed, the 3 of the View popup, the Population window's,
// the 4 second keys of the File menu, the 6 of the selection and the 7 of zoom.
static_assert(std::size(mainEntries) == 54 + 2 + 11 + 3 + 1 + 4 + 6 + 7);

constexpr AcceleratorTable tables[] = {
    {ACCEL_MAIN, mainEntries},
};

}  // namespace

const std::span<const AcceleratorTable> acceleratorTables{tables};
