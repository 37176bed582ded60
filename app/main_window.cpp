// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MainWindowProc: one branch per message and, for WM_COMMAND, one per command.

#include <algorithm>
#include <cstring>

#include "app/board.h"
#include "app/board_overlays.h"
#include "app/board_scroll.h"
#include "app/board_statistics.h"
#include "app/board_zoom.h"
#include "app/border_view.h"
#include "app/commands.h"
#include "app/history.h"
#include "app/key_pointer.h"
#include "app/session_end.h"
#include "app/selection.h"
#include "app/settle.h"
#include "app/shell.h"
#include "app/speed.h"
#include "app/universe_size.h"
#include "dialogs/dialog_commands.h"
#include "dialogs/population_window.h"
#include "dialogs/statistics.h"
#include "dialogs/statistics_details.h"
#include "resources/resource_ids.h"
#include "storage/colony_image.h"
#include "storage/colony_memory.h"
#include "storage/file_commands.h"
#include "storage/open_side.h"
#include "storage/pattern_file.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

namespace {

// The window's outer size at its largest: 727 x 765 for the board of old,
// else the board at its zoom up to the work area.
SIZE largestWindow() {
    const SIZE client = largestBoardClient();
    return SIZE{client.cx + MAX_WINDOW_WIDTH - BOARD_EXTENT, client.cy + MAX_WINDOW_HEIGHT - BOARD_EXTENT};
}

LRESULT dispatchTableCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case CMD_OPEN: openColonyFile(wParam, lParam); return 0;
    case CMD_SAVE: saveColonyFile(wParam, lParam); return 0;
    case CMD_SAVE_AS: saveColonyFileAs(wParam, lParam); return 0;
    case CMD_PRINT_SETUP: openPrintSetup(); return 0;
    case CMD_EXIT: exitProgram(); return 0;
    case CMD_LOGOFF: confirmLogoff(); return 0;

    case CMD_CLEAR_COLONY: clearColony(wParam, lParam); return 0;
    case CMD_CLEAR_DEAD_CELLS: clearDeadCells(); return 0;
    case CMD_SHIFT_UP: shiftColonyUp(); return 0;
    case CMD_SHIFT_DOWN: shiftColonyDown(); return 0;
    case CMD_SHIFT_LEFT: shiftColonyLeft(); return 0;
    case CMD_SHIFT_RIGHT: shiftColonyRight(); return 0;
    case CMD_FLIP_VERTICAL: flipColonyVertically(); return 0;
    case CMD_FLIP_HORIZONTAL: flipColonyHorizontally(); return 0;
    case CMD_ROTATE_CCW: rotateColonyCounterclockwise(); return 0;
    case CMD_ROTATE_CW: rotateColonyClockwise(); return 0;
    case CMD_COPY_COLONY_RLE: copyColonyAsRle(); return 0;
    case CMD_PASTE_PATTERN: pastePattern(wParam, lParam); return 0;
    case CMD_CTRL_X: nextGeneration(wParam, lParam); return 0;
    case CMD_CTRL_C: nextGeneration(wParam, lParam); return 0;
    case CMD_CTRL_V: nextGeneration(wParam, lParam); return 0;

    case CMD_NEXT_GENERATION: nextGeneration(wParam, lParam); return 0;
    case CMD_RUN_MODE: enterRunMode(); return 0;
    case CMD_EDIT_MODE: enterEditMode(); return 0;
    case CMD_RESTORE_BEFORE_RUN: restoreColonyBeforeRun(wParam, lParam); return 0;
    case CMD_PUSH_COLONY: pushColony(wParam, lParam); return 0;
    case CMD_POP_COLONY: popColony(wParam, lParam); return 0;
    case CMD_PASTE_COLONY: pasteColony(wParam, lParam); return 0;
    case CMD_EXCHANGE_COLONY: exchangeColony(wParam, lParam); return 0;

    case CMD_RULES: openRulesDialog(); return 0;
    case CMD_CELL_COLORS: openCellColorsDialog(); return 0;
    case CMD_MOUSE_BUTTONS: openMouseButtonsDialog(); return 0;
    case CMD_STATISTICS: openStatisticsWindow(); return 0;
    case CMD_SHOW_DEAD_CELLS: switchShowDeadCells(wParam, lParam); return 0;
    case CMD_SHOW_GRID: toggleGrid(); return 0;

    case CMD_SHOW_BORDER: toggleBorderShown(window); return 0;
    case CMD_SHOW_NEXT_GENERATION: toggleForecastShown(); return 0;
    case CMD_COMPARE_MEMORY: toggleCompareShown(); return 0;
    case CMD_SYMMETRY_NONE: chooseDrawingSymmetry(SYMMETRY_NONE); return 0;
    case CMD_SYMMETRY_LEFT_RIGHT: chooseDrawingSymmetry(SYMMETRY_LEFT_RIGHT); return 0;
    case CMD_SYMMETRY_TOP_BOTTOM: chooseDrawingSymmetry(SYMMETRY_TOP_BOTTOM); return 0;
    case CMD_SYMMETRY_FOUR_FOLD: chooseDrawingSymmetry(SYMMETRY_FOUR_FOLD); return 0;
    case CMD_SYMMETRY_EIGHT_FOLD: chooseDrawingSymmetry(SYMMETRY_EIGHT_FOLD); return 0;
    case CMD_STATISTICS_DETAILS: switchStatisticsDetails(); return 0;
    case CMD_ZOOM_IN: zoomIn(); return 0;
    case CMD_ZOOM_OUT: zoomOut(); return 0;
    case CMD_ACTUAL_SIZE: zoomActualSize(); return 0;
    case CMD_FIT_UNIVERSE: zoomToFit(); return 0;

    case CMD_INTRODUCTION: openInfoDialog(DLG_INTRODUCTION); return 0;
    case CMD_HOW_TO_PLAY: openInfoDialog(DLG_HOW_TO_PLAY); return 0;
    case CMD_ABOUT: openInfoDialog(DLG_ABOUT); return 0;
    case CMD_KEYS_AND_VIEWS: openInfoDialog(DLG_KEYS_AND_VIEWS); return 0;

    case CMD_POINTER_DOWN_LEFT: movePointer(-1, +1); return 0;
    case CMD_POINTER_DOWN: movePointer(0, +1); return 0;
    case CMD_POINTER_DOWN_RIGHT: movePointer(+1, +1); return 0;
    case CMD_POINTER_LEFT: movePointer(-1, 0); return 0;
    case CMD_POINTER_RIGHT: movePointer(+1, 0); return 0;
    case CMD_POINTER_UP_LEFT: movePointer(-1, -1); return 0;
    case CMD_POINTER_UP: movePointer(0, -1); return 0;
    case CMD_POINTER_UP_RIGHT: movePointer(+1, -1); return 0;
    case CMD_KEY_PLACE: startStroke(ACTION_PLACE_CELL); return 0;
    case CMD_KEY_ERASE: startStroke(ACTION_ERASE_CELL); return 0;
    case CMD_KEY_TOGGLE: startStroke(ACTION_TOGGLE_CELL); return 0;

    // The view scrolls only while some of the universe is out of it.
    case CMD_SCROLL_LINE_UP: scrollByLines(0, -1); return 0;
    case CMD_SCROLL_LINE_DOWN: scrollByLines(0, +1); return 0;
    case CMD_SCROLL_LINE_LEFT: scrollByLines(-1, 0); return 0;
    case CMD_SCROLL_LINE_RIGHT: scrollByLines(+1, 0); return 0;
    case CMD_SCROLL_PAGE_UP: scrollByPages(0, -1); return 0;
    case CMD_SCROLL_PAGE_DOWN: scrollByPages(0, +1); return 0;
    case CMD_SCROLL_PAGE_LEFT: scrollByPages(-1, 0); return 0;
    case CMD_SCROLL_PAGE_RIGHT: scrollByPages(+1, 0); return 0;

    case CMD_UNDO: undoChange(); return 0;
    case CMD_REDO: redoChange(); return 0;
    case CMD_STEP_BACK: stepBack(); return 0;
    case CMD_FASTER: speedUp(); return 0;
    case CMD_SLOWER: slowDown(); return 0;
    case CMD_NORMAL_SPEED: normalSpeed(); return 0;
    case CMD_STEP_GENERATIONS: stepGenerations(); return 0;
    case CMD_STOP_WHEN_SETTLED: switchStopWhenSettled(); return 0;
    case CMD_POPULATION_WINDOW: switchPopulationWindow(); return 0;
    case CMD_UNIVERSE_SIZE: changeUniverseSize(wParam, lParam); return 0;

    case CMD_SELECT_CELLS: switchSelectTool(); return 0;
    case CMD_SELECT_ALL: selectAll(); return 0;
    case CMD_SELECT_NONE: selectNone(); return 0;
    case CMD_CUT_SELECTION: cutSelection(); return 0;
    case CMD_PASTE_REPLACES: switchPasteReplaces(); return 0;
    case CMD_CLEAR_SELECTION: clearSelection(); return 0;
    case CMD_CLEAR_OUTSIDE_SELECTION: clearOutsideSelection(); return 0;
    case CMD_FILL_SELECTION: fillSelection(); return 0;
    case CMD_RANDOM_FILL: randomFill(); return 0;
    case CMD_FLIP_SELECTION_LEFT_RIGHT: flipSelectionLeftRight(); return 0;
    case CMD_FLIP_SELECTION_TOP_BOTTOM: flipSelectionTopBottom(); return 0;
    case CMD_ROTATE_SELECTION_CW: rotateSelectionClockwise(); return 0;
    case CMD_ROTATE_SELECTION_CCW: rotateSelectionAnticlockwise(); return 0;

    default: return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
    }
}

// The commands that may bring a new colony are wrapped, so that each is one
// undo step when (and only when) the colony came out different.
LRESULT dispatchCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    mainMenu = GetMenu(window);
    if (selectionTakesCommand(wParam, lParam)) {
        return 0;
    }
    if (!changesColony(LOWORD(wParam))) {
        return dispatchTableCommand(window, wParam, lParam);
    }
    beginColonyChange();
    const LRESULT result = dispatchTableCommand(window, wParam, lParam);
    endColonyChange();
    return result;
}

// A dropped file opens as Open does, and is undone as one step as Open is.
void openDroppedFileAsOneStep(HDROP drop) {
    beginColonyChange();
    openDroppedFile(drop);
    endColonyChange();
}

// The run timer's ticks step the run; those of a Step N Generations its batches.
void timerTicked(WPARAM timerId) {
    if (timerId == STEP_TIMER_ID) {
        stepGenerationsTick();
    } else {
        runTimerTick();
    }
}

LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: createMainWindow(window); return 0;
    case WM_SIZE: clampWindowSize(window, wParam); return 0;
    case WM_GETMINMAXINFO: reportSizeLimits(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_DESTROY: destroyMainWindow(window); return 0;
    case WM_CLOSE: closeMainWindow(window); return 0;
    case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return 0;
    case WM_COMMAND: return dispatchCommand(window, wParam, lParam);
    case WM_TIMER: timerTicked(wParam); return 0;
    case WM_PAINT: paintBoard(window); return 0;
    case WM_HSCROLL: boardScrolled(window, SB_HORZ, wParam); return 0;
    case WM_VSCROLL: boardScrolled(window, SB_VERT, wParam); return 0;
    case WM_MOUSEWHEEL: boardWheelTurned(wParam, lParam, false); return 0;
    case WM_MOUSEHWHEEL: boardWheelTurned(wParam, lParam, true); return 0;
    case WM_LBUTTONDOWN: buttonPressed(settings.leftButtonAction, lParam); return 0;
    case WM_MBUTTONDOWN: buttonPressed(settings.middleButtonAction, lParam); return 0;
    case WM_RBUTTONDOWN: buttonPressed(settings.rightButtonAction, lParam); return 0;
    case WM_MOUSEMOVE: mouseMoved(wParam, lParam); return 0;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP: buttonReleased(lParam); return 0;
    case WM_DROPFILES: openDroppedFileAsOneStep(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_QUERYENDSESSION: return answerSessionEndQuery(window);
    case WM_ENDSESSION: sessionEnds(wParam, lParam); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

// The overlays follow whatever a message changed, whoever changed it.
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = handleMessage(window, message, wParam, lParam);
    if (message != WM_DESTROY && message != WM_CREATE) {
        refreshBoardOverlays();
        refreshBorderView();
        refreshKeyPointer();
        refreshSelection();
        postBoardLines();
    }
    return result;
}

void createMainWindow(HWND window) {
    // CreateWindowExA has not returned yet, but the Statistics window opened
    // below must be owned by this window (its buttons ask the owner for steps
    // and mode changes), so the handle is known from here on.
    mainWindow = window;
    resetHistory();
    setHistorySideRestorer(showUniverseSide);  // undo of a size change lays out the memory and the window too
    setOpenSideTaker(showUniverseSide);        // and so does a file that names another side
    resetSpeed();
    resetSettleCheck();
    resetPopulationWindow();
    resetSelection();
    resetBoardZoom();
    createBoardResources(window);
    connectBoardLink();
    fitBoardView(window);
    setUpFileDialogs(window);
    DragAcceptFiles(window, TRUE);
    nameBoard(window);
    emptyCurrentGridInterior();
#ifdef LIFE_TEST_HOOKS
    takeTestUniverseSize();
#endif
    std::memset(savedImage, 0, sizeof savedImage);
    std::memset(beforeRunImage, 0, sizeof beforeRunImage);
    std::memset(memoryImage, 0, sizeof memoryImage);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(CMD_STATISTICS, INTERNAL_NOTIFY), 0);
    postStatisticsRequest(STAT_REFRESH_POPULATION, 0);
    postStatisticsRequest(IDC_RESET_GENERATION, 0);
}

void clampWindowSize(HWND window, WPARAM sizeKind) {
    if (sizeKind == SIZE_MINIMIZED) {
        return;
    }
    RECT outer{};
    GetWindowRect(window, &outer);
    // Without the ring the allowance is 0; with it every limit is one cell
    // larger on each side, as the window is.
    const int allowance = borderSizeAllowance();
    const int width = outer.right - outer.left - allowance;
    const int height = outer.bottom - outer.top - allowance;
    const SIZE largest = largestWindow();
    if (boardScrollBarsChanging()) {
        // A bar came or went: the outer rectangle is as it was, and a zoom
        // out does not shrink the window; the universe sits in its middle.
    } else if (height > largest.cy || height < MIN_WINDOW_HEIGHT || width > largest.cx || width < MIN_WINDOW_WIDTH) {
        SetWindowPos(window, nullptr, 0, 0, std::clamp<int>(width, MIN_WINDOW_WIDTH, largest.cx) + allowance,
                     std::clamp<int>(height, MIN_WINDOW_HEIGHT, largest.cy) + allowance, SWP_NOMOVE | SWP_NOZORDER);
    }
    fitBoardView(window);
}

// The same limits as the clamp above, told ahead so that a drag stops at them
// instead of snapping back after it.
void reportSizeLimits(MINMAXINFO* limits) {
    if (limits == nullptr) {
        return;
    }
    const int allowance = borderSizeAllowance();
    const SIZE largest = largestWindow();
    limits->ptMinTrackSize = POINT{MIN_WINDOW_WIDTH + allowance, MIN_WINDOW_HEIGHT + allowance};
    limits->ptMaxTrackSize = POINT{largest.cx + allowance, largest.cy + allowance};
    limits->ptMaxSize = POINT{largest.cx + allowance, largest.cy + allowance};
}

void destroyMainWindow(HWND window) {
    releaseBoardResources(window);
    PostQuitMessage(0);
}

void exitProgram() { SendMessageA(mainWindow, WM_CLOSE, 0, 0); }
