// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The overlays: a forecast mark in the middle 3 x 3 pixels of a cell, a
// compare tint on the outer ring of its 5 x 5 square, so both can show at
// once over the cell's own colour.

#include "app/board_overlays.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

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
// Drawn code of each cell, by column; sized with the universe when the overlays are first used.
std::vector<std::uint8_t> drawnCodes;
int codesSide = 0;
CellPlane markedRows;                         // cells whose drawn code is not 0
CellPlane redrawnRows;                        // cells a put operation drew since the last pass
int markedCount = 0;
CompareCounts tintedCounts{0, 0};             // cells drawn with each compare tint
bool fullPassDue = false;                     // a toggle, the colours or the memory changed
ColonyImage comparedMemory{};                 // memoryImage at the last pass
CellGrid comparedColony;                      // currentGrid at the last pass, for the compare marks
HBITMAP lastLiveBitmap = nullptr;
HBITMAP lastDeadBitmap = nullptr;

HBRUSH brushes[4] = {};

std::uint8_t& drawnCode(int x, int y) {
    return drawnCodes[static_cast<std::size_t>(x) * static_cast<std::size_t>(codesSide + 1) + static_cast<std::size_t>(y)];
}

// The marks' records follow the universe's side; a new side starts with none.
void followSide() {
    const int side = universeSize();
    if (codesSide != side) {
        codesSide = side;
        drawnCodes.assign(static_cast<std::size_t>(side + 1) * static_cast<std::size_t>(side + 1), 0);
        markedRows.resize(side);
        redrawnRows.resize(side);
        markedCount = 0;
        tintedCounts = {0, 0};
        fullPassDue = true;
    }
    comparedColony.follow();
}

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
    const std::uint8_t old = drawnCode(x, y);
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
    drawnCode(x, y) = code;
    markedRows.set(x, y, code != 0);
    markedCount += (code != 0 ? 1 : 0) - (old != 0 ? 1 : 0);
}

// The rows of column x whose bytes differ from the last pass: the compare
// marks of cells stored without a put operation (outside the client area).
void changedColonyRows(int x, Word* rows) {
    const int side = universeSize();
    const auto bytes = static_cast<std::size_t>(side);
    if (std::memcmp(currentGrid[x] + 1, comparedColony[x] + 1, bytes) == 0) {
        return;
    }
    for (int y = 1; y <= side; ++y) {
        if (currentGrid[x][y] != comparedColony[x][y]) {
            rows[(y - 1) / 64] |= Word{1} << ((y - 1) % 64);
        }
    }
    std::memcpy(comparedColony[x] + 1, currentGrid[x] + 1, bytes);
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
    codesSide = 0;
    followSide();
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
        followSide();
        redrawnRows.set(x, y, true);
    }
}

void refreshBoardOverlays() {
    if (!forecastShown && !compareShown && markedCount == 0 && !fullPassDue) {
        return;
    }
    followSide();
    if (forecastShown) {
        refreshForecast();
    }
    const bool newColours = liveCellBitmap != lastLiveBitmap || deadCellBitmap != lastDeadBitmap;
    bool all = fullPassDue;
    const std::size_t imageBytes = colonyImageSize();
    if (compareShown && std::memcmp(comparedMemory, memoryImage, imageBytes) != 0) {
        std::memcpy(comparedMemory, memoryImage, imageBytes);
        all = true;
    }
    const ChangedColumns& forecast = forecastChanges();
    const bool forecastRows = forecastShown && forecast.side() == universeSize();
    const int side = universeSize();
    const int words = markedRows.wordsPerColumn();
    Word rows[MAX_UNIVERSE_SIZE / 64];
    for (int x = 1; x <= side; ++x) {
        Word* redrawn = redrawnRows.column(x);
        const Word* marked = markedRows.column(x);
        if (all) {
            for (int word = 0; word < words; ++word) {
                const int count = std::min(64, side - 64 * word);
                rows[word] = count == 64 ? ~Word{0} : (Word{1} << count) - 1;
            }
            if (compareShown) {
                std::memcpy(comparedColony[x] + 1, currentGrid[x] + 1, static_cast<std::size_t>(side));
            }
        } else if (newColours) {
            for (int word = 0; word < words; ++word) {
                rows[word] = marked[word] | redrawn[word];  // the colours dialog drew over them
            }
        } else {
            std::fill_n(rows, words, Word{0});
            if (compareShown) {
                changedColonyRows(x, rows);
            }
            const Word* next = forecastRows ? forecast.column(x) : nullptr;
            for (int word = 0; word < words; ++word) {
                rows[word] |= redrawn[word] | marked[word] | (next != nullptr ? next[word] : 0);
            }
        }
        for (int word = 0; word < words; ++word) {
            for (Word bits = rows[word]; bits != 0; bits &= bits - 1) {
                const int bit = std::countr_zero(bits);
                const int y = 1 + 64 * word + bit;
                visit(x, y, (redrawn[word] >> bit & 1) != 0, newColours && drawnCode(x, y) != 0);
            }
            redrawn[word] = 0;
        }
    }
    fullPassDue = false;
    lastLiveBitmap = liveCellBitmap;
    lastDeadBitmap = deadCellBitmap;
}

void paintBoardOverlays(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    if (markedCount == 0) {
        return;
    }
    followSide();
    for (int x = firstColumn; x <= lastColumn; ++x) {
        for (int y = firstRow; y <= lastRow; ++y) {
            if (drawnCode(x, y) != 0) {
                if (currentGrid[x][y] == CELL_EMPTY) {
                    drawEmptyCell(x, y);  // paint leaves empty cells to the background
                }
                drawMarks(x, y, drawnCode(x, y));
            }
        }
    }
}

CompareCounts shownCompareCounts() { return tintedCounts; }
