// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/selection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>

#include "app/border_view.h"
#include "app/commands.h"
#include "app/drawing_symmetry.h"
#include "app/history.h"
#include "app/key_pointer.h"
#include "dialogs/random_fill_dialog.h"
#include "dialogs/statistics_details.h"
#include "dialogs/statistics_selection.h"
#include "process/board_view.h"
#include "process/cell_drawing.h"
#include "process/handles.h"
#include "process/statistics_post.h"
#include "resources/resource_ids.h"
#include "storage/pattern.h"
#include "storage/pattern_file.h"
#include "universe/generation.h"
#include "universe/settings.h"

bool selectToolOn = false;
bool pasteReplaces = false;
bool pasteFloating = false;
int randomDensity = 50;

namespace {

// ---- State of the drag and the floating pattern ------------------------------------
bool dragging = false;     // a button went down with the tool on and has not come up
bool dragMoved = false;    // the drag has left the cell it started on
int anchorColumn = 0;      // the drag's first corner, or the one Z set
int anchorRow = 0;
bool keyAnchorSet = false; // Z (or X alone) has set a corner since the tool came on
bool pressPlaced = false;  // the press placed a floating pattern: its drag draws nothing
Pattern floating;          // the pattern that floats
int floatColumn = 1;       // where its box's top-left lands
int floatRow = 1;

// ---- What the board shows of them -----------------------------------------------------
struct ShownBox {
    bool on;
    CellBox box;  // may reach beyond the universe for a floating pattern
    int grid;     // settings.showGrid when drawn: a grid toggle draws over the lines
    int offset;   // boardOffset() when drawn
    unsigned viewMoves;  // boardViewMoves when drawn: a move of the view repainted over it
};
ShownBox outlineShown{};
ShownBox previewShown{};
bool itemsEnabled = false;  // the Edit items that need a selection are enabled
HBRUSH outlineBrush = nullptr;
HBRUSH tintBrush = nullptr;
// What the Statistics window's Selection lines show; none posted yet while
// they are hidden or the window is closed.
constexpr LPARAM SELECTION_LINE_UNSENT = -2;
LPARAM shownSelectionLine = SELECTION_LINE_UNSENT;
int shownSelectionPopulation = 0;  // the box's live cells when it was last posted

HBRUSH brushOf(unsigned colour) {
    return CreateSolidBrush(RGB(static_cast<BYTE>(colour >> 16), static_cast<BYTE>(colour >> 8 & 0xFF),
                                static_cast<BYTE>(colour & 0xFF)));
}

void makeBrushes() {
    if (outlineBrush == nullptr) {
        outlineBrush = brushOf(SELECTION_COLOUR);
        tintBrush = brushOf(PASTE_CELL_TINT);
    }
}

// The grid lines around the box's cells, in the board's drawing coordinates.
// The universe's own edges have no line beyond them unless the ring shows:
// there the outline takes the edge cells' outer pixels.
RECT outlineRect(const CellBox& box) {
    const int low = -boardOffset();
    if (isPlainView(boardView)) {
        const int high = BOARD_EXTENT + boardOffset();
        return RECT{std::max((box.left - 1) * CELL_PITCH - 1, low), std::max((box.top - 1) * CELL_PITCH - 1, low),
                    std::min(box.right * CELL_PITCH, high), std::min(box.bottom * CELL_PITCH, high)};
    }
    const RECT first = viewCellRect(boardView, box.left, box.top);
    const RECT last = viewCellRect(boardView, box.right, box.bottom);
    // Zoomed, the board's own edges bound it: a universe in the middle of
    // the board has room for the outline around it.
    return RECT{std::max<LONG>(first.left - 1, low), std::max<LONG>(first.top - 1, low),
                std::min<LONG>(last.right + 1, boardView.width + boardOffset()),
                std::min<LONG>(last.bottom + 1, boardView.height + boardOffset())};
}

// The outline lies partly on cells, which the commit and the editing draw over.
bool outlineOnCells(const CellBox& box) {
    return !zoomHasGridLines(boardView.zoom) || (boardOffset() == 0 &&
           (box.left == 1 || box.top == 1 || box.right == universeSize() || box.bottom == universeSize()));
}

void fillStrip(LONG left, LONG top, LONG right, LONG bottom) {
    const RECT strip{left, top, right, bottom};
    FillRect(windowDC, &strip, outlineBrush);
}

void drawOutline(const CellBox& box) {
    makeBrushes();
    const RECT r = outlineRect(box);
    fillStrip(r.left, r.top, r.right, r.top + 1);
    fillStrip(r.left, r.bottom - 1, r.right, r.bottom);
    fillStrip(r.left, r.top + 1, r.left + 1, r.bottom - 1);
    fillStrip(r.right - 1, r.top + 1, r.right, r.bottom - 1);
}

// The paint puts back the lines and cells as they are without the outline.
void invalidateDrawing(LONG left, LONG top, LONG right, LONG bottom, int offset) {
    const RECT area{left + offset, top + offset, right + offset, bottom + offset};
    InvalidateRect(mainWindow, &area, TRUE);
}

void eraseOutline(const ShownBox& shown) {
    const RECT r = outlineRect(shown.box);
    invalidateDrawing(r.left, r.top, r.right, r.top + 1, shown.offset);
    invalidateDrawing(r.left, r.bottom - 1, r.right, r.bottom, shown.offset);
    invalidateDrawing(r.left, r.top, r.left + 1, r.bottom, shown.offset);
    invalidateDrawing(r.right - 1, r.top, r.right, r.bottom, shown.offset);
}

CellBox floatingBox() {
    const int width = static_cast<int>(std::min<std::int64_t>(patternWidth(floating), 2 * universeSize()));
    const int height = static_cast<int>(std::min<std::int64_t>(patternHeight(floating), 2 * universeSize()));
    return CellBox{floatColumn, floatRow, floatColumn + std::max(width, 1) - 1, floatRow + std::max(height, 1) - 1};
}

// Where the float lies now: its box's top-left at the cell shown.
PatternPlacement floatingPlacement() {
    return PatternPlacement{floatColumn, floatRow, patternWidth(floating), patternHeight(floating), true};
}

// Each cell of the floating pattern that lands on the universe, in turn.
template <typename Visit>
void forEachFloatingCell(Visit visit) {
    forEachRunInside(floating, floatingPlacement(), [&visit](std::int64_t row, std::int64_t first, std::int64_t last) {
        for (std::int64_t column = first; column <= last; ++column) {
            visit(static_cast<int>(column), static_cast<int>(row));
        }
    });
}

void drawPreview() {
    makeBrushes();
    forEachFloatingCell([](int x, int y) {
        const RECT cell = viewCellRect(boardView, x, y);
        FillRect(windowDC, &cell, tintBrush);
    });
    drawOutline(clipBox(previewShown.box));
}

void erasePreview(const ShownBox& shown) {
    const RECT r = outlineRect(clipBox(shown.box));
    invalidateDrawing(r.left, r.top, r.right, r.bottom, shown.offset);
}

// ---- Where the pointer is --------------------------------------------------------------
// The cell of client point `position`, signed: a captured drag reports
// points off the client area.
void cellOfPosition(LPARAM position, int* column, int* row) {
    const auto word = static_cast<std::uintptr_t>(position);
    const int x = static_cast<std::int16_t>(LOWORD(word)) - boardOffset();
    const int y = static_cast<std::int16_t>(HIWORD(word)) - boardOffset();
    // Floor division, so that the pixels left of the board are column 0 and below.
    viewCellAtFloor(boardView, x, y, column, row);
}

int clampToUniverse(int value) { return std::clamp(value, 1, universeSize()); }

// The universe's cell under the pointer the editing keys act under, or false
// when it is not over the board.
bool pointerCell(int* column, int* row) {
    const POINT client = clientPointOf(editingPointer());
    RECT area{};
    GetClientRect(mainWindow, &area);
    if (client.x < 0 || client.y < 0 || client.x >= area.right || client.y >= area.bottom) {
        return false;
    }
    viewCellAt(boardView, client.x - boardOffset(), client.y - boardOffset(), column, row);
    return isUniverseCell(*column, *row);
}

void select(const CellBox& box) {
    hasSelection = !boxIsEmpty(box);
    selection = box;
}

// ---- Changes of the colony -------------------------------------------------------------
// Cell (x, y) and its images under the drawing symmetry, in nextGrid.
void setWithImages(int x, int y, CellState state) {
    const CellImages images = symmetryImages(drawingSymmetry, x, y);
    for (int i = 0; i < images.count; ++i) {
        nextGrid[images.x[i]][images.y[i]] = state;
    }
}

void clearSelectedCells() {
    clearBox(nextGrid, currentGrid, selection);
    if (drawingSymmetry != SYMMETRY_NONE) {
        for (int x = selection.left; x <= selection.right; ++x) {
            for (int y = selection.top; y <= selection.bottom; ++y) {
                setWithImages(x, y, CELL_EMPTY);
            }
        }
    }
    commitNextGrid();
}

void placeFloating(WPARAM wParam, LPARAM lParam) {
    // A pattern none of whose cells lands here is dropped with a word, and its rule is not taken.
    if (!mayLayPattern(floating, floatingPlacement(), PatternSource::Clipboard)) {
        pasteFloating = false;
        return;
    }
    beginColonyChange();
    // The pattern's rule comes with it, as a centred paste's does, in the same undo step.
    applyPatternRule(floating, PatternSource::Clipboard);
    nextGrid = currentGrid;
    if (pasteReplaces) {
        const CellBox box = clipBox(floatingBox());
        for (int x = box.left; x <= box.right; ++x) {
            for (int y = box.top; y <= box.bottom; ++y) {
                setWithImages(x, y, CELL_EMPTY);
            }
        }
    }
    forEachFloatingCell([](int x, int y) { setWithImages(x, y, CELL_LIVE); });
    pasteFloating = false;
    commitNextGrid();
    // As Paste Pattern ends.
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(CMD_EDIT_MODE, HIWORD(wParam)), lParam);
    endColonyChange();
}

void startFloating() {
    if (!takeClipboardPattern(floating)) {
        return;
    }
    int column = 1;
    int row = 1;
    if (pointerCell(&column, &row)) {
        floatColumn = column;
        floatRow = row;
    }
    pasteFloating = true;
}

// Z and X with the tool on: the first corner, then the opposite one.
void setCorner(bool first) {
    int column = 0;
    int row = 0;
    if (!pointerCell(&column, &row)) {
        return;
    }
    if (first || !keyAnchorSet) {
        anchorColumn = column;
        anchorRow = row;
        keyAnchorSet = true;
    }
    select(boxFromCorners(anchorColumn, anchorRow, column, row));
}

// ---- The outline, the preview and the items, brought up to date -------------------------
void refreshOutline() {
    const bool wanted = hasSelection;
    const bool stale = outlineShown.on &&
                       (!wanted || std::memcmp(&outlineShown.box, &selection, sizeof selection) != 0 ||
                        outlineShown.grid != settings.showGrid || outlineShown.offset != boardOffset() ||
                        outlineShown.viewMoves != boardViewMoves);
    if (stale) {
        eraseOutline(outlineShown);
        outlineShown.on = false;
    }
    if (wanted && (!outlineShown.on || outlineOnCells(selection))) {
        outlineShown = ShownBox{true, selection, settings.showGrid, boardOffset(), boardViewMoves};
        drawOutline(selection);
    }
}

void refreshPreview() {
    if (pasteFloating) {
        int column = 0;
        int row = 0;
        if (pointerCell(&column, &row)) {
            floatColumn = column;
            floatRow = row;
        }
    }
    const CellBox box = floatingBox();
    const bool stale = previewShown.on &&
                       (!pasteFloating || std::memcmp(&previewShown.box, &box, sizeof box) != 0 ||
                        previewShown.grid != settings.showGrid || previewShown.offset != boardOffset() ||
                        previewShown.viewMoves != boardViewMoves);
    if (stale) {
        erasePreview(previewShown);
        previewShown.on = false;
    }
    if (!pasteFloating) {
        return;
    }
    // A run draws the cells under it anew each generation: the tint goes over them again.
    if (!previewShown.on || settings.processMode == MODE_RUN) {
        previewShown = ShownBox{true, box, settings.showGrid, boardOffset(), boardViewMoves};
        drawPreview();
    }
}

constexpr UINT NEEDS_SELECTION[] = {
    CMD_CUT_SELECTION,           CMD_CLEAR_SELECTION,           CMD_CLEAR_OUTSIDE_SELECTION,
    CMD_FILL_SELECTION,          CMD_FLIP_SELECTION_LEFT_RIGHT, CMD_FLIP_SELECTION_TOP_BOTTOM,
    CMD_ROTATE_SELECTION_CW,     CMD_ROTATE_SELECTION_CCW,
};

// Counting the box's cells costs a pass over it: only while the lines show.
// The window counts them again as it shows them; a new count alone is posted
// again so that it does.
void postSelectionLine() {
    if (settings.statisticsOpen == 0 || !statisticsDetailsShown) {
        shownSelectionLine = SELECTION_LINE_UNSENT;
        return;
    }
    const LPARAM now = hasSelection ? packSelectionLine(selection.left, selection.top, selection.right - selection.left + 1,
                                                        selection.bottom - selection.top + 1)
                                    : SELECTION_LINE_NONE;
    const int population = hasSelection ? liveCellsInBox(currentGrid, selection) : 0;
    if (now != shownSelectionLine || population != shownSelectionPopulation) {
        shownSelectionLine = now;
        shownSelectionPopulation = population;
        postStatisticsRequest(STAT_SHOW_SELECTION, now);
    }
}

void refreshItems() {
    if (itemsEnabled == hasSelection) {
        return;
    }
    itemsEnabled = hasSelection;
    HMENU menu = GetMenu(mainWindow);
    for (const UINT id : NEEDS_SELECTION) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (hasSelection ? MF_ENABLED : MF_GRAYED));
    }
}

}  // namespace

// ---- Commands -------------------------------------------------------------------------------

void switchSelectTool() {
    selectToolOn = !selectToolOn;
    keyAnchorSet = false;
    CheckMenuItem(mainMenu, CMD_SELECT_CELLS, MF_BYCOMMAND | (selectToolOn ? MF_CHECKED : MF_UNCHECKED));
}

void selectAll() { select(wholeUniverse()); }

void selectNone() {
    hasSelection = false;
    keyAnchorSet = false;
}

void switchPasteReplaces() {
    pasteReplaces = !pasteReplaces;
    CheckMenuItem(mainMenu, CMD_PASTE_REPLACES, MF_BYCOMMAND | (pasteReplaces ? MF_CHECKED : MF_UNCHECKED));
}

void cutSelection() {
    if (hasSelection) {
        copyColonyAsRle();
        clearSelectedCells();
    }
}

void clearSelection() {
    if (hasSelection) {
        clearSelectedCells();
    }
}

void clearOutsideSelection() {
    if (hasSelection) {
        clearOutsideBox(nextGrid, currentGrid, selection);
        commitNextGrid();
    }
}

void fillSelection() {
    if (hasSelection) {
        fillBox(nextGrid, currentGrid, selection);
        commitNextGrid();
    }
}

void randomFill() {
    const int density = askRandomDensity(randomDensity);
    if (density == 0) {
        return;
    }
    randomDensity = density;
    // A fresh seed each time, so that two fills of one box differ.
    std::random_device entropy;
    const std::uint64_t seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy() ^ GetTickCount64();
    randomFillBox(nextGrid, currentGrid, hasSelection ? selection : wholeUniverse(), density, seed);
    commitNextGrid();
}

void flipSelectionLeftRight() {
    if (hasSelection) {
        flipBoxLeftRight(nextGrid, currentGrid, selection);
        commitNextGrid();
    }
}

void flipSelectionTopBottom() {
    if (hasSelection) {
        flipBoxTopBottom(nextGrid, currentGrid, selection);
        commitNextGrid();
    }
}

void rotateSelectionClockwise() {
    if (hasSelection) {
        select(rotateBoxClockwise(nextGrid, currentGrid, selection));
        commitNextGrid();
    }
}

void rotateSelectionAnticlockwise() {
    if (hasSelection) {
        select(rotateBoxAnticlockwise(nextGrid, currentGrid, selection));
        commitNextGrid();
    }
}

// ---- Input ------------------------------------------------------------------------------------

bool selectionTakesCommand(WPARAM wParam, LPARAM lParam) {
    const WORD command = LOWORD(wParam);
    constexpr WORD FROM_ACCELERATOR = 1;
    if (pasteFloating && HIWORD(wParam) == FROM_ACCELERATOR) {
        if (command == CMD_RUN_MODE) {
            placeFloating(wParam, lParam);
            return true;
        }
        if (command == CMD_EDIT_MODE) {
            pasteFloating = false;
            return true;
        }
    }
    int column = 0;
    int row = 0;
    if (command == CMD_PASTE_PATTERN && pointerCell(&column, &row)) {
        startFloating();
        return true;
    }
    if (!selectToolOn) {
        return false;
    }
    switch (command) {
    case CMD_KEY_PLACE: setCorner(true); return true;
    case CMD_KEY_ERASE: setCorner(false); return true;
    default: return false;
    }
}

bool selectionTakesPress(LPARAM position) {
    if (pasteFloating) {
        refreshPreview();  // where the pointer is now, as the user sees it
        placeFloating(MAKEWPARAM(0, 0), 0);
        pressPlaced = true;
        return true;
    }
    if (!selectToolOn) {
        return false;
    }
    if (!dragging) {
        int column = 0;
        int row = 0;
        cellOfPosition(position, &column, &row);
        anchorColumn = clampToUniverse(column);
        anchorRow = clampToUniverse(row);
        dragging = true;
        dragMoved = false;
        SetCapture(mainWindow);
    }
    return true;
}

bool selectionTakesMove(WPARAM buttons, LPARAM position) {
    if (dragging) {
        int column = 0;
        int row = 0;
        cellOfPosition(position, &column, &row);
        column = clampToUniverse(column);
        row = clampToUniverse(row);
        if (column != anchorColumn || row != anchorRow) {
            dragMoved = true;
        }
        if (dragMoved) {
            select(boxFromCorners(anchorColumn, anchorRow, column, row));
        }
        return true;
    }
    constexpr WPARAM BUTTONS = MK_LBUTTON | MK_MBUTTON | MK_RBUTTON;
    const bool held = (buttons & BUTTONS) != 0;
    pressPlaced = pressPlaced && held;
    return pasteFloating || pressPlaced || (selectToolOn && held);
}

void buttonReleased(LPARAM position) {
    pressPlaced = false;
    if (!dragging) {
        return;
    }
    selectionTakesMove(0, position);
    dragging = false;
    ReleaseCapture();
    if (!dragMoved) {
        hasSelection = false;  // a click without a drag
    }
    keyAnchorSet = false;
}

// ---- The board ---------------------------------------------------------------------------------

void refreshSelection() {
    // A selection made on a larger universe keeps only what this one holds.
    if (hasSelection) {
        const CellBox inside = clipBox(selection);
        if (std::memcmp(&inside, &selection, sizeof inside) != 0) {
            select(inside);
        }
    }
    postSelectionLine();
    if (!hasSelection && !outlineShown.on && !pasteFloating && !previewShown.on && !itemsEnabled) {
        return;
    }
    refreshPreview();
    refreshOutline();
    refreshItems();
}

void paintSelection() {
    if (outlineShown.on) {
        drawOutline(outlineShown.box);
    }
    if (previewShown.on) {
        drawPreview();
    }
}

void resetSelection() {
    selectToolOn = false;
    pasteReplaces = false;
    pasteFloating = false;
    randomDensity = 50;
    hasSelection = false;
    selection = CellBox{};
    dragging = false;
    dragMoved = false;
    keyAnchorSet = false;
    pressPlaced = false;
    floating = Pattern{};
    outlineShown = ShownBox{};
    previewShown = ShownBox{};
    itemsEnabled = false;
    shownSelectionLine = SELECTION_LINE_UNSENT;
    shownSelectionPopulation = 0;
    outlineBrush = nullptr;  // the layer's objects went with the window
    tintBrush = nullptr;
}
