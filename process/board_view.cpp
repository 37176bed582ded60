// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/board_view.h"

#include <algorithm>

// The functions below work on the view they are handed and never reach for this one, so a caller
// can try a zoom or a pan on a copy.
BoardView boardView{};
unsigned boardViewMoves = 0;

namespace {

// The board of old, which never scrolls: its universe and its zoom.
constexpr int PLAIN_SIDE = 120;

// Division rounding toward minus infinity, for pixels left of the origin.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Origin and margin along one axis.
void fitAxis(int zoom, int pixels, int side, int* origin, int* margin) {
    // A universe that fits is centred from cell 1: 120 cells at pitch 3 take 359 pixels, so a
    // board of 719 gets a margin of 180.
    const int extent = universeExtent(zoom, side);
    if (extent <= pixels) {
        *origin = 1;
        *margin = (pixels - extent) / 2;
        return;
    }
    *margin = 0;
    // At pitch 12, 719 pixels hold 59 whole cells, so for 120 cells the origin stops at 62. A
    // board too small for one cell still counts as showing one, or the origin could pass the last
    // cell.
    const int shown = std::max(1, cellsAcross(zoom, pixels));
    *origin = std::clamp(*origin, 1, std::max(1, side - shown + 1));
}

// The cell under pixel p along one axis.
int cellAlong(int zoom, int origin, int margin, int p) {
    const int pixel = p - margin;
    const int pitch = zoomPitch(zoom);
    const int cells = zoomCellsPerPixel(zoom);
    if (cells > 1) {
        return origin + floorDiv(pixel, 1) * cells;
    }
    // Truncating toward zero, as the pointer rule of the board of old does.
    return origin - 1 + (pixel + pitch) / pitch;
}

// The last cell in view along one axis: one whose square begins on the board.
int lastAlong(int zoom, int origin, int margin, int pixels, int side) {
    const int cells = zoomCellsPerPixel(zoom);
    const int pitch = zoomPitch(zoom);
    const int room = pixels - margin;
    // No pixels gives a last cell before the first, which callers see as an empty range.
    if (room <= 0) {
        return origin - 1;
    }
    // Rounds up, so a cell cut by the edge counts: 100 pixels at pitch 6 give 17 cells, the last
    // beginning at pixel 96.
    const int count = cells > 1 ? room * cells : (room + pitch - 1) / pitch;
    return std::min(side, origin + count - 1);
}

}  // namespace

// Rounds up where a pixel holds several cells: 120 cells at 16 a pixel take 8 pixels, the last
// half used. Otherwise the line after the last cell is left off.
int universeExtent(int zoom, int side) {
    const int cells = zoomCellsPerPixel(zoom);
    if (cells > 1) {
        return (side + cells - 1) / cells;
    }
    return side * zoomPitch(zoom) - (zoomHasGridLines(zoom) ? 1 : 0);
}

int cellsAcross(int zoom, int pixels) {
    const int cells = zoomCellsPerPixel(zoom);
    return cells > 1 ? pixels * cells : pixels / zoomPitch(zoom);
}

// Callers may store any origin and then call this to bring it into range. The zoom must already be
// a valid level, as it indexes the tables.
void fitView(BoardView& view, int width, int height, int side) {
    view.width = std::max(0, width);
    view.height = std::max(0, height);
    view.side = side;
    if (side == PLAIN_SIDE && view.zoom == ZOOM_ACTUAL_SIZE) {
        view.originColumn = view.originRow = 1;
        view.marginX = view.marginY = 0;
        return;
    }
    fitAxis(view.zoom, view.width, side, &view.originColumn, &view.marginX);
    fitAxis(view.zoom, view.height, side, &view.originRow, &view.marginY);
}

bool isPlainView(const BoardView& view) {
    return view.side == PLAIN_SIDE && view.zoom == ZOOM_ACTUAL_SIZE && view.originColumn == 1 && view.originRow == 1 && view.marginX == 0 &&
           view.marginY == 0;
}

// The plain board never pans, even in a smaller window, since fitView would put its origin back to
// 1, 1.
bool viewCanPan(const BoardView& view) {
    if (view.side == PLAIN_SIDE && view.zoom == ZOOM_ACTUAL_SIZE) {
        return false;
    }
    return universeExtent(view.zoom, view.side) > view.width || universeExtent(view.zoom, view.side) > view.height;
}

RECT viewCellRect(const BoardView& view, int x, int y) {
    const int cells = zoomCellsPerPixel(view.zoom);
    if (cells > 1) {
        // With origin 9 and 4 cells a pixel, cell 8 lands on pixel -1; plain division would put it
        // on pixel 0 with cell 9.
        const LONG left = view.marginX + floorDiv(x - view.originColumn, cells);
        const LONG top = view.marginY + floorDiv(y - view.originRow, cells);
        return RECT{left, top, left + 1, top + 1};
    }
    const int pitch = zoomPitch(view.zoom);
    const int square = zoomCellSquare(view.zoom);
    const LONG left = view.marginX + (x - view.originColumn) * pitch;
    const LONG top = view.marginY + (y - view.originRow) * pitch;
    return RECT{left, top, left + square, top + square};
}

void viewCellAt(const BoardView& view, int px, int py, int* column, int* row) {
    *column = cellAlong(view.zoom, view.originColumn, view.marginX, px);
    *row = cellAlong(view.zoom, view.originRow, view.marginY, py);
}

// At actual size with origin 1, pixels -6 to -1 give column 0 and -7 gives -1, while viewCellAt
// gives 0 for all of -11 to -1.
void viewCellAtFloor(const BoardView& view, int px, int py, int* column, int* row) {
    const auto along = [&view](int pixel, int origin) {
        const int cells = zoomCellsPerPixel(view.zoom);
        return cells > 1 ? origin + floorDiv(pixel, 1) * cells : origin + floorDiv(pixel, zoomPitch(view.zoom));
    };
    *column = along(px - view.marginX, view.originColumn);
    *row = along(py - view.marginY, view.originRow);
}

int viewUniverseRight(const BoardView& view) {
    // Only the right edge is used, so any row would do.
    return viewCellRect(view, view.side, view.originRow).right;
}

int viewUniverseBottom(const BoardView& view) {
    return viewCellRect(view, view.originColumn, view.side).bottom;
}

ViewCells viewCells(const BoardView& view) {
    return ViewCells{view.originColumn, lastAlong(view.zoom, view.originColumn, view.marginX, view.width, view.side),
                     view.originRow, lastAlong(view.zoom, view.originRow, view.marginY, view.height, view.side)};
}

bool cellInView(const BoardView& view, int x, int y) {
    const ViewCells cells = viewCells(view);
    return x >= cells.firstColumn && x <= cells.lastColumn && y >= cells.firstRow && y <= cells.lastRow;
}

// The origin is compared after fitting: with a limit of 62, a step of 5 from 60 ends at 62 and
// returns true, and the next returns false.
bool panView(BoardView& view, int columns, int rows) {
    if (!viewCanPan(view)) {
        return false;
    }
    const int column = view.originColumn;
    const int row = view.originRow;
    view.originColumn += columns;
    view.originRow += rows;
    fitView(view, view.width, view.height, view.side);
    return view.originColumn != column || view.originRow != row;
}

void zoomViewAbout(BoardView& view, int zoom, int px, int py) {
    int column = 0;
    int row = 0;
    // Must be read before the zoom changes. The cell is then clamped, as the pointer may be over a
    // margin.
    viewCellAt(view, px, py, &column, &row);
    column = std::clamp(column, 1, std::max(1, view.side));
    row = std::clamp(row, 1, std::max(1, view.side));
    view.zoom = std::clamp(zoom, ZOOM_CLOSEST, ZOOM_FARTHEST);
    // Margins first, at the new zoom; then the origin that puts the cell back under (px, py).
    view.originColumn = view.originRow = 1;
    fitView(view, view.width, view.height, view.side);
    const int cells = zoomCellsPerPixel(view.zoom);
    const int pitch = zoomPitch(view.zoom);
    const auto before = [cells, pitch](int pixel) { return cells > 1 ? pixel * cells : pixel / pitch; };
    // From actual size to pitch 12 with origin 1, pixel 300 is over cell 51; 25 cells lie before
    // it, so the origin becomes 26.
    view.originColumn = column - before(std::max(0, px - view.marginX));
    view.originRow = row - before(std::max(0, py - view.marginY));
    // Near an edge this moves the origin back inside the universe, and the cell may then shift
    // from under the pointer.
    fitView(view, view.width, view.height, view.side);
}
