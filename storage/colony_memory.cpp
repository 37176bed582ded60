// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/colony_memory.h"

#include <bit>
#include <cstring>

#include "process/handles.h"
#include "process/statistics_post.h"
#include "resources/resource_ids.h"
#include "storage/colony_image.h"
#include "universe/cell_grid.h"
#include "universe/generation.h"
#include "universe/universe_resize.h"

namespace {

// An image's column is the plane's column as bytes: bit b of byte j is row
// 1 + 8 j + b in both, so on a little-endian machine a column is one copy.
static_assert(std::endian::native == std::endian::little);

void imageToPlane(const std::uint8_t* image, int side, CellPlane& plane) {
    plane.resize(side);
    const std::size_t columnBytes = imageColumnBytes(side);
    // Bits past the last row stay 0 in the plane, whatever the image's last byte holds there.
    const int spare = plane.wordsPerColumn() * 64 - side;
    const CellPlane::Word lastWordMask = spare == 0 ? ~CellPlane::Word{0} : ~CellPlane::Word{0} >> spare;
    for (int x = 1; x <= side; ++x) {
        CellPlane::Word* column = plane.column(x);
        std::memcpy(column, image + columnBytes * static_cast<std::size_t>(x - 1), columnBytes);
        column[plane.wordsPerColumn() - 1] &= lastWordMask;
    }
}

void planeToImage(const CellPlane& plane, std::uint8_t* image) {
    const std::size_t columnBytes = imageColumnBytes(plane.side());
    for (int x = 1; x <= plane.side(); ++x) {
        std::memcpy(image + columnBytes * static_cast<std::size_t>(x - 1), plane.column(x), columnBytes);
    }
}

void resizeImage(std::uint8_t* image, int fromSide, int toSide) {
    CellPlane before;
    CellPlane after;
    imageToPlane(image, fromSide, before);
    resizeCentred(before, toSide, after);
    planeToImage(after, image);
}

// After the commit: leave Run Mode, then (all but Paste) start counting again.
void finishColonyCommand(WPARAM wParam, LPARAM lParam, bool resetGeneration) {
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(CMD_EDIT_MODE, HIWORD(wParam)), lParam);
    if (resetGeneration) {
        postStatisticsRequest(IDC_RESET_GENERATION, 0);
    }
}

}  // namespace

void restoreColonyBeforeRun(WPARAM wParam, LPARAM lParam) {
    unpackColony(beforeRunImage);
    commitNextGrid();
    finishColonyCommand(wParam, lParam, true);
}

void pushColony(WPARAM, LPARAM) { packColony(memoryImage); }

void popColony(WPARAM wParam, LPARAM lParam) {
    unpackColony(memoryImage);
    commitNextGrid();
    finishColonyCommand(wParam, lParam, true);
}

void pasteColony(WPARAM wParam, LPARAM lParam) {
    unpackColony(memoryImage);
    // The memory's live cells go on top; everywhere else the board stays, dead cells included.
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (nextGrid[x][y] != CELL_LIVE) {
                nextGrid[x][y] = currentGrid[x][y];
            }
        }
    }
    commitNextGrid();
    finishColonyCommand(wParam, lParam, false);
}

void exchangeColony(WPARAM wParam, LPARAM lParam) {
    std::memcpy(ioImage, memoryImage, colonyImageSize());
    packColony(memoryImage);
    unpackColony(ioImage);
    commitNextGrid();
    finishColonyCommand(wParam, lParam, true);
}

void resizeColonyImages(int fromSide, int toSide) {
    resizeImage(memoryImage, fromSide, toSide);
    resizeImage(beforeRunImage, fromSide, toSide);
}
