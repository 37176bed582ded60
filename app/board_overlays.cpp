// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The overlays: a forecast mark in the middle 3 x 3 pixels of a cell, a
// compare tint on the outer ring of its 5 x 5 square, so both can show at
// once over the cell's own colour.

#include "app/board_overlays.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "app/board_statistics.h"
#include "app/border_view.h"
#include "app/key_pointer.h"
#include "app/shell.h"
#include "platform/windowing.h"
#include "process/board_view.h"
#include "process/cell_drawing.h"
#include "resources/resource_ids.h"
#include "storage/colony_compare.h"
#include "storage/colony_image.h"
#include "universe/cell_grid.h"
#include "universe/forecast.h"

bool forecastShown = false;
bool compareShown = false;

namespace {

using Word = std::uint64_t;

// Drawn code of a cell: the forecast mark in bits 0-1, the compare mark in bits 2-3.
std::uint8_t drawnCode[UNIVERSE_SIZE + 1][UNIVERSE_SIZE + 1];
ChangedRows markedRows[UNIVERSE_SIZE + 1];    // cells whose drawn code is not 0
ChangedRows redrawnRows[UNIVERSE_SIZE + 1];   // cells a put operation drew since the last pass
int markedCount = 0;
CompareCounts tintedCounts{0, 0};             // cells drawn with each compare tint
bool fullPassDue = false;                     // a toggle, the colours or the memory changed
ColonyImage comparedMemory{};                 // memoryImage at the last pass
CellGrid comparedColony;                      // currentGrid at the last pass, for the compare marks
HBITMAP lastLiveBitmap = nullptr;
HBITMAP lastDeadBitmap = nullptr;

HBRUSH brushes[4] = {};

HBRUSH brushFor(unsigned rgb) {
    const int slot = rgb == BORN_MARK_COLOUR ? 0 : rgb == DYING_MARK_COLOUR ? 1 : rgb == MEMORY_ONLY_COLOUR ? 2 : 3;
    if (brushes[slot] == nullptr) {
        brushes[slot] = CreateSolidBrush(RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8 & 0xFF),
                                             static_cast<BYTE>(rgb & 0xFF)));
    }
    return brushes[slot];
}

void fillPixels(int left, int top, int width, int height, unsigned rgb) {
    const RECT area{left, top, left + width, top + height};
    FillRect(windowDC, &area, brushFor(rgb));
}

void setRow(ChangedRows& rows, int y, bool on) {
    Word& word = y <= 64 ? rows.low : rows.high;
    const Word bit = Word{1} << ((y - 1) % 64);
    word = on ? word | bit : word & ~bit;
}

std::uint8_t codeOf(int x, int y) {
    std::uint8_t code = 0;
    if (forecastShown) {
        code = static_cast<std::uint8_t>(forecastMark(x, y));
    }
    if (compareShown) {
        code = static_cast<std::uint8_t>(code | compareCell(memoryImage, x, y) << 2);
    }
    return code;
}

void drawPlainCell(int x, int y) {
    switch (currentGrid[x][y]) {
        case CELL_LIVE: drawLiveCell(x, y); break;
        case CELL_DEAD: drawDeadCell(x, y); break;
        default: drawEmptyCell(x, y); break;
    }
}

void drawMarks(int x, int y, std::uint8_t code) {
    if (!isPlainView(boardView) && !cellInView(boardView, x, y)) {
        return;
    }
    const RECT square = viewCellRect(boardView, x, y);
    const int left = square.left;
    const int top = square.top;
    const int size = square.right - square.left;
    const int compare = code >> 2;
    const int forecast = code & 3;
    if (size < 3) {
        // Too small for a ring and a middle: the whole square, the forecast first.
        if (forecast != MARK_NONE || compare != COMPARE_SAME) {
            fillPixels(left, top, size, size,
                       forecast == MARK_BORN    ? BORN_MARK_COLOUR
                       : forecast != MARK_NONE  ? DYING_MARK_COLOUR
                       : compare == COMPARE_MEMORY_ONLY ? MEMORY_ONLY_COLOUR
                                                        : BOARD_ONLY_COLOUR);
        }
        return;
    }
    if (compare != COMPARE_SAME) {
        const unsigned tint = compare == COMPARE_MEMORY_ONLY ? MEMORY_ONLY_COLOUR : BOARD_ONLY_COLOUR;
        fillPixels(left, top, size, 1, tint);
        fillPixels(left, top + size - 1, size, 1, tint);
        fillPixels(left, top + 1, 1, size - 2, tint);
        fillPixels(left + size - 1, top + 1, 1, size - 2, tint);
    }
    if (forecast != MARK_NONE) {
        fillPixels(left + 1, top + 1, size - 2, size - 2, forecast == MARK_BORN ? BORN_MARK_COLOUR : DYING_MARK_COLOUR);
    }
}

// `redrawn`: a put operation drew the cell plain since the last pass;
// `repaint`: draw it afresh in any case (new cell colours).
void visit(int x, int y, bool redrawn, bool repaint) {
    const std::uint8_t code = codeOf(x, y);
    const std::uint8_t old = drawnCode[x][y];
    if (code == old && !redrawn && !repaint) {
        return;
    }
    if ((old != 0 && !redrawn) || repaint) {
        drawPlainCell(x, y);  // the old mark goes
    }
    if (code != 0) {
        drawMarks(x, y, code);
    }
    const auto tally = [](int compare, int delta) {
        tintedCounts.memoryOnly += compare == COMPARE_MEMORY_ONLY ? delta : 0;
        tintedCounts.boardOnly += compare == COMPARE_BOARD_ONLY ? delta : 0;
    };
    tally(old >> 2, -1);
    tally(code >> 2, +1);
    drawnCode[x][y] = code;
    setRow(markedRows[x], y, code != 0);
    markedCount += (code != 0 ? 1 : 0) - (old != 0 ? 1 : 0);
}

// The rows of column x whose bytes differ from the last pass: the compare
// marks of cells stored without a put operation (outside the client area).
ChangedRows changedColonyRows(int x) {
    ChangedRows rows{0, 0};
    if (std::memcmp(currentGrid[x] + 1, comparedColony[x] + 1, UNIVERSE_SIZE) == 0) {
        return rows;
    }
    for (int y = 1; y <= UNIVERSE_SIZE; ++y) {
        if (currentGrid[x][y] != comparedColony[x][y]) {
            setRow(rows, y, true);
        }
    }
    std::memcpy(comparedColony[x] + 1, currentGrid[x] + 1, UNIVERSE_SIZE);
    return rows;
}

void checkMenuItem(UINT id, bool on) { CheckMenuItem(mainMenu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); }

}  // namespace

void toggleForecastShown() {
    forecastShown = !forecastShown;
    checkMenuItem(CMD_SHOW_NEXT_GENERATION, forecastShown);
    if (!forecastShown) {
        discardForecast();  // the step computes its own again, as before
    }
    fullPassDue = true;
}

void toggleCompareShown() {
    compareShown = !compareShown;
    checkMenuItem(CMD_COMPARE_MEMORY, compareShown);
    fullPassDue = true;
}

void chooseDrawingSymmetry(DrawingSymmetry symmetry) {
    drawingSymmetry = symmetry;
    for (int choice = SYMMETRY_NONE; choice <= SYMMETRY_EIGHT_FOLD; ++choice) {
        checkMenuItem(static_cast<UINT>(CMD_SYMMETRY_NONE + choice), choice == symmetry);
    }
}

void resetBoardOverlays() {
    forecastShown = false;
    compareShown = false;
    drawingSymmetry = SYMMETRY_NONE;
    discardForecast();
    std::memset(drawnCode, 0, sizeof drawnCode);
    std::memset(markedRows, 0, sizeof markedRows);
    std::memset(redrawnRows, 0, sizeof redrawnRows);
    markedCount = 0;
    tintedCounts = {0, 0};
    fullPassDue = false;
    lastLiveBitmap = nullptr;
    lastDeadBitmap = nullptr;
    std::memset(brushes, 0, sizeof brushes);  // the layer's objects went with it
    resetBorderView();
    resetBoardLines();
    resetKeyPointer();
}

void noteCellRedrawn(int x, int y) {
    if (markedCount != 0 || forecastShown || compareShown) {
        setRow(redrawnRows[x], y, true);
    }
}

void refreshBoardOverlays() {
    if (!forecastShown && !compareShown && markedCount == 0 && !fullPassDue) {
        return;
    }
    if (forecastShown) {
        refreshForecast();
    }
    const bool newColours = liveCellBitmap != lastLiveBitmap || deadCellBitmap != lastDeadBitmap;
    bool all = fullPassDue;
    if (compareShown && std::memcmp(comparedMemory, memoryImage, sizeof comparedMemory) != 0) {
        std::memcpy(comparedMemory, memoryImage, sizeof comparedMemory);
        all = true;
    }
    const ChangedColumns& forecast = forecastChanges();
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        Word rows[2] = {~Word{0}, (Word{1} << (UNIVERSE_SIZE - 64)) - 1};
        if (!all && newColours) {
            rows[0] = markedRows[x].low | redrawnRows[x].low;  // the colours dialog drew over them
            rows[1] = markedRows[x].high | redrawnRows[x].high;
        } else if (!all) {
            const ChangedRows colony = compareShown ? changedColonyRows(x) : ChangedRows{0, 0};
            rows[0] = redrawnRows[x].low | markedRows[x].low | colony.low | (forecastShown ? forecast[x].low : 0);
            rows[1] = redrawnRows[x].high | markedRows[x].high | colony.high | (forecastShown ? forecast[x].high : 0);
        } else if (compareShown) {
            std::memcpy(comparedColony[x] + 1, currentGrid[x] + 1, UNIVERSE_SIZE);
        }
        const Word redrawn[2] = {redrawnRows[x].low, redrawnRows[x].high};
        for (int half = 0; half < 2; ++half) {
            for (Word bits = rows[half]; bits != 0; bits &= bits - 1) {
                const int bit = std::countr_zero(bits);
                const int y = 1 + 64 * half + bit;
                visit(x, y, (redrawn[half] >> bit & 1) != 0, newColours && drawnCode[x][y] != 0);
            }
        }
        redrawnRows[x] = {0, 0};
    }
    fullPassDue = false;
    lastLiveBitmap = liveCellBitmap;
    lastDeadBitmap = deadCellBitmap;
}

void paintBoardOverlays(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    if (markedCount == 0) {
        return;
    }
    for (int x = firstColumn; x <= lastColumn; ++x) {
        for (int y = firstRow; y <= lastRow; ++y) {
            if (drawnCode[x][y] != 0) {
                if (currentGrid[x][y] == CELL_EMPTY) {
                    drawEmptyCell(x, y);  // paint leaves empty cells to the background
                }
                drawMarks(x, y, drawnCode[x][y]);
            }
        }
    }
}

CompareCounts shownCompareCounts() { return tintedCounts; }
