#include "app/border_view.h"

#include <cstring>

#include "app/shell.h"
#include "process/cell_drawing.h"
#include "resources/resource_ids.h"
#include "universe/border_halo.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

bool borderShown = false;

namespace {

// What each ring cell shows now: true for a tinted (live) cell. Only live
// cells are tinted, because only they count for the edge cells.
bool drawnLive[GRID_SIZE][GRID_SIZE];
bool redrawDue = false;  // a toggle, a paint or a new colour: draw every ring cell
int drawnColourId = 0;
HBRUSH tintBrush = nullptr;
HBRUSH emptyBrush = nullptr;

constexpr unsigned CELL_COLOURS[] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00,
                                     0xC0C0C0, 0xFF00FF, 0xFF0000, 0xFFFF00};

HBRUSH brushOf(unsigned rgb) {
    return CreateSolidBrush(RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8 & 0xFF),
                                static_cast<BYTE>(rgb & 0xFF)));
}

void drawRingCell(int x, int y, bool live) {
    const int left = (x - 1) * CELL_PITCH;
    const int top = (y - 1) * CELL_PITCH;
    const RECT square{left, top, left + CELL_SIZE, top + CELL_SIZE};
    FillRect(windowDC, &square, live ? tintBrush : emptyBrush);
    drawnLive[x][y] = live;
}

// Moves and sizes the window by one cell on each side: `grow` +1 or -1.
void resizeAround(HWND window, int grow) {
    RECT outer{};
    GetWindowRect(window, &outer);
    const int margin = grow * CELL_PITCH;
    SetWindowPos(window, nullptr, outer.left - margin, outer.top - margin, outer.right - outer.left + 2 * margin,
                 outer.bottom - outer.top + 2 * margin, SWP_NOZORDER);
}

}  // namespace

unsigned borderTint(int liveBitmapId) {
    const int index = liveBitmapId - BMP_CELL_BLACK;
    const unsigned base = index >= 0 && index < 8 ? CELL_COLOURS[index] : 0x000000;
    unsigned tint = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned channel = base >> shift & 0xFF;
        tint |= (channel + 0xFF + 1) / 2 << shift;
    }
    return tint;
}

int boardOffset() { return borderShown ? CELL_PITCH : 0; }

int borderSizeAllowance() { return borderShown ? 2 * CELL_PITCH : 0; }

void toggleBorderShown(HWND window) {
    borderShown = !borderShown;
    CheckMenuItem(mainMenu, CMD_SHOW_BORDER, MF_BYCOMMAND | (borderShown ? MF_CHECKED : MF_UNCHECKED));
    SetViewportOrgEx(windowDC, boardOffset(), boardOffset(), nullptr);
    resizeAround(window, borderShown ? 1 : -1);
    // Every cell moved within the client area.
    InvalidateRect(window, nullptr, TRUE);
    redrawDue = true;
}

void borderViewPainted() { redrawDue = borderShown; }

void refreshBorderView() {
    if (!borderShown) {
        return;
    }
    if (tintBrush == nullptr || drawnColourId != settings.liveCellBitmapId) {
        if (tintBrush != nullptr) {
            DeleteObject(tintBrush);
        }
        tintBrush = brushOf(borderTint(settings.liveCellBitmapId));
        drawnColourId = settings.liveCellBitmapId;
        redrawDue = true;
    }
    if (emptyBrush == nullptr) {
        emptyBrush = brushOf(0xFFFFFF);
    }
    const auto mode = static_cast<BorderMode>(settings.borderMode);
    const bool all = redrawDue;
    auto visit = [mode, all](int x, int y) {
        const bool live = haloCell(mode, x, y) == CELL_LIVE;
        if (all || live != drawnLive[x][y]) {
            drawRingCell(x, y, live);
        }
    };
    constexpr int LAST = GRID_SIZE - 1;
    for (int x = 0; x <= LAST; ++x) {  // the top and bottom rows with the corners
        visit(x, 0);
        visit(x, LAST);
    }
    for (int y = 1; y < LAST; ++y) {  // the left and right columns between them
        visit(0, y);
        visit(LAST, y);
    }
    redrawDue = false;
}

void resetBorderView() {
    borderShown = false;
    std::memset(drawnLive, 0, sizeof drawnLive);
    redrawDue = false;
    drawnColourId = 0;
    tintBrush = nullptr;  // the layer's objects went with it
    emptyBrush = nullptr;
}
