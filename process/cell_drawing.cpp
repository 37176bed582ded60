#include "process/cell_drawing.h"

#include <cassert>

#include "process/handles.h"
#include "universe/cell_grid.h"

HDC windowDC = nullptr;
HDC memoryDC = nullptr;
HBITMAP deadCellBitmap = nullptr;
HBITMAP liveCellBitmap = nullptr;
HBITMAP emptyCellBitmap = nullptr;

namespace {

void drawCell(HBITMAP bitmap, int x, int y) {
    assert(isUniverseCell(x, y));
    // Selected anew for every cell: the colours dialog may have replaced it.
    SelectObject(memoryDC, bitmap);
    BitBlt(windowDC, (x - 1) * CELL_PITCH, (y - 1) * CELL_PITCH, CELL_SIZE, CELL_SIZE, memoryDC, 0, 0, SRCCOPY);
}

}  // namespace

void drawLiveCell(int x, int y) { drawCell(liveCellBitmap, x, y); }
void drawDeadCell(int x, int y) { drawCell(deadCellBitmap, x, y); }
void drawEmptyCell(int x, int y) { drawCell(emptyCellBitmap, x, y); }

void replaceCellBitmap(HBITMAP* slot, int bitmapId) {
    HBITMAP replacement = LoadBitmapA(appInstance, bitmapId);
    if (replacement == nullptr) {
        return;  // keep drawing with the bitmap we have
    }
    HBITMAP old = *slot;
    *slot = replacement;
    // The old bitmap may still be selected into the memory context; select
    // the new one first, so the old one can really be released.
    SelectObject(memoryDC, replacement);
    if (old != nullptr && old != replacement && old != liveCellBitmap && old != deadCellBitmap &&
        old != emptyCellBitmap) {
        DeleteObject(old);
    }
}
