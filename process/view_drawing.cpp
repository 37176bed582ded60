// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/view_drawing.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "process/board_view.h"
#include "process/cell_drawing.h"
#include "resources/resource_ids.h"
#include "universe/settings.h"

namespace {

// The one colour of each cell bitmap, 430 (empty) to 438.
constexpr unsigned BITMAP_COLOURS[] = {0xFFFFFF, 0x000000, 0x0000FF, 0x00FFFF, 0x00FF00,
                                       0xC0C0C0, 0xFF00FF, 0xFF0000, 0xFFFF00};

unsigned bitmapColour(int bitmapId) {
    const int index = bitmapId - BMP_EMPTY_CELL;
    return index >= 0 && index < static_cast<int>(std::size(BITMAP_COLOURS)) ? BITMAP_COLOURS[index] : 0xFFFFFF;
}

// One brush a state, made again when its colour changes.
HBRUSH brushes[3] = {};
unsigned brushColours[3] = {};

HBRUSH brushOf(CellState state) {
    const unsigned colour = viewedStateColour(state);
    if (brushes[state] == nullptr || brushColours[state] != colour) {
        if (brushes[state] != nullptr) {
            DeleteObject(brushes[state]);
        }
        brushes[state] = CreateSolidBrush(
            RGB(static_cast<BYTE>(colour >> 16), static_cast<BYTE>(colour >> 8 & 0xFF), static_cast<BYTE>(colour & 0xFF)));
        brushColours[state] = colour;
    }
    return brushes[state];
}

void fill(const RECT& area, CellState state) { FillRect(windowDC, &area, brushOf(state)); }

// What the pixel of a block shows: live beats dead beats empty. Cell
// (x, y) counts as `state`.
CellState blockState(int firstColumn, int firstRow, int x, int y, CellState state) {
    const int cells = zoomCellsPerPixel(boardView.zoom);
    const int side = universeSize();
    const int lastColumn = std::min(side, firstColumn + cells - 1);
    const int lastRow = std::min(side, firstRow + cells - 1);
    bool dead = state == CELL_DEAD;
    if (state == CELL_LIVE) {
        return CELL_LIVE;
    }
    for (int column = std::max(1, firstColumn); column <= lastColumn; ++column) {
        for (int row = std::max(1, firstRow); row <= lastRow; ++row) {
            if (column == x && row == y) {
                continue;
            }
            const CellState other = currentGrid[column][row];
            if (other == CELL_LIVE) {
                return CELL_LIVE;
            }
            dead = dead || other == CELL_DEAD;
        }
    }
    return dead ? CELL_DEAD : CELL_EMPTY;
}

// The first cell of the block that holds cell `cell` along one axis.
int blockStart(int cell, int origin) {
    const int cells = zoomCellsPerPixel(boardView.zoom);
    const int offset = cell - origin;
    return origin + (offset >= 0 ? offset / cells : -((-offset + cells - 1) / cells)) * cells;
}

// Where one pixel holds several cells, what each block of the view shows
// now, so that the step's frames fill only the pixels whose colour changes:
// in a soup most blocks stay live from one generation to the next.
struct ShownBlocks {
    int zoom = -1;
    int originColumn = 0;
    int originRow = 0;
    int side = 0;
    int across = 0;
    int down = 0;
    std::vector<std::uint8_t> states;  // UNKNOWN_BLOCK where nothing is known
};
ShownBlocks shownBlocks;
constexpr std::uint8_t UNKNOWN_BLOCK = 0xFF;

// The record of the block whose first cell is (x, y), made anew for a new
// view; null outside it.
std::uint8_t* shownBlock(int x, int y) {
    const BoardView& view = boardView;
    const int per = zoomCellsPerPixel(view.zoom);
    const ViewCells shown = viewCells(view);
    ShownBlocks& blocks = shownBlocks;
    const int across = (shown.lastColumn - view.originColumn) / per + 1;
    const int down = (shown.lastRow - view.originRow) / per + 1;
    if (blocks.zoom != view.zoom || blocks.originColumn != view.originColumn || blocks.originRow != view.originRow ||
        blocks.side != universeSize() || blocks.across != across || blocks.down != down) {
        blocks.zoom = view.zoom;
        blocks.originColumn = view.originColumn;
        blocks.originRow = view.originRow;
        blocks.side = universeSize();
        blocks.across = std::max(across, 0);
        blocks.down = std::max(down, 0);
        blocks.states.assign(static_cast<std::size_t>(blocks.across) * static_cast<std::size_t>(blocks.down),
                             UNKNOWN_BLOCK);
    }
    const int i = (x - view.originColumn) / per;
    const int j = (y - view.originRow) / per;
    if (x < view.originColumn || y < view.originRow || i >= blocks.across || j >= blocks.down) {
        return nullptr;
    }
    return &blocks.states[static_cast<std::size_t>(j) * static_cast<std::size_t>(blocks.across) +
                          static_cast<std::size_t>(i)];
}

void noteBlock(int x, int y, CellState state) {
    if (std::uint8_t* shown = shownBlock(x, y); shown != nullptr) {
        *shown = static_cast<std::uint8_t>(state);
    }
}

void line(int fromX, int fromY, int toX, int toY) {
    MoveToEx(windowDC, fromX, fromY, nullptr);
    LineTo(windowDC, toX, toY);
}

}  // namespace

unsigned viewedStateColour(CellState state) {
    switch (state) {
    case CELL_LIVE: return bitmapColour(settings.liveCellBitmapId);
    case CELL_DEAD: return bitmapColour(settings.deadCellBitmapId);
    default: return 0xFFFFFF;
    }
}

void drawViewedCell(int x, int y, CellState state) {
    const BoardView& view = boardView;
    if (!cellInView(view, x, y)) {
        return;
    }
    const RECT square = viewCellRect(view, x, y);
    if (zoomCellsPerPixel(view.zoom) > 1) {
        const int firstColumn = blockStart(x, view.originColumn);
        const int firstRow = blockStart(y, view.originRow);
        const CellState shows = blockState(firstColumn, firstRow, x, y, state);
        fill(square, shows);
        noteBlock(firstColumn, firstRow, shows);
    } else {
        fill(square, state);
    }
}

void redrawViewedCell(int x, int y) {
    switch (currentGrid[x][y]) {
    case CELL_LIVE: drawLiveCell(x, y); break;
    case CELL_DEAD: drawDeadCell(x, y); break;
    default: drawEmptyCell(x, y); break;
    }
}

void drawViewedCells(const BoardRows& cells) {
    const BoardView& view = boardView;
    const ViewCells shown = viewCells(view);
    const int per = zoomCellsPerPixel(view.zoom);
    const int words = cells.wordsPerColumn();
    const int side = cells.side();
    // The rows held in a block of columns; kept here so that drawing does not allocate.
    static CellPlane::Word any[MAX_UNIVERSE_SIZE / 64];
    const auto anyRow = [](int row) { return (any[(row - 1) / 64] >> ((row - 1) % 64) & 1) != 0; };
    for (int x = shown.firstColumn; x <= std::min(shown.lastColumn, side); x += per) {
        const int lastColumn = std::min({x + per - 1, shown.lastColumn, side});
        CellPlane::Word all = 0;
        for (int word = 0; word < words; ++word) {
            any[word] = 0;
            for (int column = x; column <= lastColumn; ++column) {
                any[word] |= cells.column(column)[word];
            }
            all |= any[word];
        }
        if (all == 0) {
            continue;
        }
        for (int y = shown.firstRow; y <= std::min(shown.lastRow, side); y += per) {
            const int lastRow = std::min({y + per - 1, shown.lastRow, side});
            bool changed = false;
            for (int row = y; row <= lastRow && !changed; ++row) {
                changed = anyRow(row);
            }
            if (!changed) {
                continue;
            }
            // A block of the cell's colour: the layer may call this in the middle
            // of a bitmap draw, so memoryDC is left alone.
            if (per == 1) {
                fill(viewCellRect(view, x, y), currentGrid[x][y]);
                continue;
            }
            const CellState shows = blockState(x, y, 0, 0, CELL_EMPTY);
            std::uint8_t* known = shownBlock(x, y);
            if (known != nullptr && *known == shows) {
                continue;  // the pixel has that colour already
            }
            fill(viewCellRect(view, x, y), shows);
            if (known != nullptr) {
                *known = static_cast<std::uint8_t>(shows);
            }
        }
    }
}

void paintViewedBoard(const RECT& area) {
    const BoardView& view = boardView;
    const ViewCells shown = viewCells(view);
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
    viewCellAt(view, area.left, area.top, &firstColumn, &firstRow);
    viewCellAt(view, area.right - 1, area.bottom - 1, &lastColumn, &lastRow);
    const int cells = zoomCellsPerPixel(view.zoom);
    firstColumn = std::max(firstColumn, shown.firstColumn);
    firstRow = std::max(firstRow, shown.firstRow);
    lastColumn = std::min(lastColumn + cells - 1, shown.lastColumn);
    lastRow = std::min(lastRow + cells - 1, shown.lastRow);

    if (settings.showGrid == 1 && zoomHasGridLines(view.zoom)) {
        SelectObject(windowDC, GetStockObject(BLACK_PEN));
        const int pitch = zoomPitch(view.zoom);
        const RECT first = viewCellRect(view, shown.firstColumn, shown.firstRow);
        const RECT last = viewCellRect(view, shown.lastColumn, shown.lastRow);
        const LONG top = std::max(area.top, first.top);
        const LONG bottom = std::min(area.bottom, last.bottom + 1);
        const LONG left = std::max(area.left, first.left);
        const LONG right = std::min(area.right, last.right + 1);
        for (int x = firstColumn; x <= lastColumn && x < view.side; ++x) {
            const LONG at = viewCellRect(view, x, firstRow).left + pitch - 1;
            line(at, top, at, bottom);
        }
        for (int y = firstRow; y <= lastRow && y < view.side; ++y) {
            const LONG at = viewCellRect(view, firstColumn, y).top + pitch - 1;
            line(left, at, right, at);
        }
    }

    for (int x = firstColumn; x <= lastColumn; x += cells) {
        for (int y = firstRow; y <= lastRow; y += cells) {
            const CellState state =
                cells > 1 ? blockState(x, y, 0, 0, CELL_EMPTY) : currentGrid[x][y];
            if (cells > 1) {
                noteBlock(x, y, state);  // empty ones too: the background is the empty colour
            }
            if (state != CELL_EMPTY) {
                if (view.zoom == ZOOM_ACTUAL_SIZE) {
                    redrawViewedCell(x, y);  // the bitmaps, as the board of old
                } else {
                    fill(viewCellRect(view, x, y), state);
                }
            }
        }
    }
}

void drawViewedGridLines(HGDIOBJ pen) {
    const BoardView& view = boardView;
    if (!zoomHasGridLines(view.zoom)) {
        return;
    }
    SelectObject(windowDC, pen);
    const ViewCells shown = viewCells(view);
    if (shown.lastColumn < shown.firstColumn || shown.lastRow < shown.firstRow) {
        return;
    }
    const int pitch = zoomPitch(view.zoom);
    const RECT first = viewCellRect(view, shown.firstColumn, shown.firstRow);
    const RECT last = viewCellRect(view, shown.lastColumn, shown.lastRow);
    const LONG right = std::min<LONG>(last.right, view.width);
    const LONG bottom = std::min<LONG>(last.bottom, view.height);
    for (int x = shown.firstColumn; x <= shown.lastColumn && x < view.side; ++x) {
        const LONG at = viewCellRect(view, x, shown.firstRow).left + pitch - 1;
        line(at, first.top, at, bottom);
    }
    for (int y = shown.firstRow; y <= shown.lastRow && y < view.side; ++y) {
        const LONG at = viewCellRect(view, shown.firstColumn, y).top + pitch - 1;
        line(first.left, at, right, at);
    }
}

void forgetViewedBrushes() {
    shownBlocks = ShownBlocks{};
    for (HBRUSH& brush : brushes) {
        brush = nullptr;
    }
}
