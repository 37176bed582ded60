// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Show Border on the board: the ring's pixels against what the border mode
// will fill, the window one cell larger on each side with the cells where
// they were on the screen, the pointer still on the cell it points at, and
// everything as before once it is off.

#include "app/border_view.h"
#include "platform/presenter.h"
#include "tests/app/program_fixture.h"
#include "universe/border_halo.h"

using program_test::pointAtClientPixel;
using program_test::ProgramTest;
using program_test::RED;
using program_test::runUntilIdle;
using program_test::sendCommand;
using program_test::WHITE;

namespace {

// The middle pixel of grid cell (x, y), ring included, while the ring shows.
std::uint32_t shownPixel(int x, int y) { return headless::pixel(mainWindow, x * CELL_PITCH + 2, y * CELL_PITCH + 2); }

// Ring cells whose pixel is not what the border mode puts there.
int wrongRingCells(BorderMode mode) {
    const std::uint32_t tint = borderTint(settings.liveCellBitmapId);
    int wrong = 0;
    for (int x = 0; x < gridSize(); ++x) {
        for (int y = 0; y < gridSize(); ++y) {
            if (isRingCell(x, y)) {
                const std::uint32_t want = haloCell(mode, x, y) == CELL_LIVE ? tint : WHITE;
                wrong += shownPixel(x, y) != want ? 1 : 0;
            }
        }
    }
    return wrong;
}

RECT windowRect() {
    RECT outer{};
    GetWindowRect(mainWindow, &outer);
    return outer;
}

}  // namespace

TEST_F(ProgramTest, BorderRingShowsWhatEachModeFillsAndFollowsEdits) {
    const BorderMode modes[] = {BORDER_WARP, BORDER_BLANK, BORDER_REFLECT_EVEN, BORDER_REFLECT_ODD};
    for (auto [x, y] : {std::pair{1, 1}, {120, 5}, {3, 120}, {60, 1}, {2, 2}}) {
        putLiveCell(x, y);
    }
    sendCommand(CMD_SHOW_BORDER);
    runUntilIdle();
    EXPECT_TRUE(headless::menuItemChecked(mainWindow, CMD_SHOW_BORDER));
    EXPECT_EQ(borderTint(settings.liveCellBitmapId), 0xFF8080U) << "red live cells, the ring in light red";
    for (const BorderMode mode : modes) {
        settings.borderMode = mode;
        sendCommand(CMD_SHOW_GRID);  // any message: the ring follows the mode
        runUntilIdle();
        EXPECT_EQ(wrongRingCells(mode), 0) << "border mode " << mode;
        EXPECT_EQ(shownPixel(1, 1), RED) << "border mode " << mode;
    }
    settings.borderMode = BORDER_WARP;
    putLiveCell(1, 70);
    sendCommand(CMD_SHOW_GRID);
    runUntilIdle();
    EXPECT_EQ(shownPixel(121, 70), borderTint(settings.liveCellBitmapId)) << "an edit shows beyond the far edge";
    EXPECT_EQ(wrongRingCells(BORDER_WARP), 0);
}

TEST_F(ProgramTest, BorderGrowsTheWindowByOneCellOnEachSideAndBack) {
    // Away from the screen's corner the window grows up and left, the cells staying put.
    SetWindowPos(mainWindow, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    runUntilIdle();
    const RECT before = windowRect();
    sendCommand(CMD_SHOW_BORDER);
    runUntilIdle();
    const RECT grown = windowRect();
    EXPECT_EQ(grown.left, before.left - CELL_PITCH);
    EXPECT_EQ(grown.top, before.top - CELL_PITCH);
    EXPECT_EQ(grown.right, before.right + CELL_PITCH);
    EXPECT_EQ(grown.bottom, before.bottom + CELL_PITCH);

    // The size limits grew with it: the largest window is still all universe and ring.
    MINMAXINFO limits{};
    SendMessageA(mainWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMaxTrackSize.x, MAX_WINDOW_WIDTH + 2 * CELL_PITCH);
    EXPECT_EQ(limits.ptMaxTrackSize.y, MAX_WINDOW_HEIGHT + 2 * CELL_PITCH);
    EXPECT_EQ(limits.ptMinTrackSize.x, MIN_WINDOW_WIDTH + 2 * CELL_PITCH);
    EXPECT_EQ(grown.right - grown.left, MAX_WINDOW_WIDTH + 2 * CELL_PITCH) << "the full size is not clamped back";

    // The pointer over cell (10, 20), one cell in from the client's corner, places that cell.
    pointAtClientPixel(10 * CELL_PITCH + 2, 20 * CELL_PITCH + 2);
    sendCommand(CMD_KEY_PLACE);
    runUntilIdle();
    EXPECT_EQ(currentGrid[10][20], CELL_LIVE);
    EXPECT_EQ(shownPixel(10, 20), RED);

    sendCommand(CMD_SHOW_BORDER);
    runUntilIdle();
    const RECT back = windowRect();
    EXPECT_EQ(std::make_tuple(back.left, back.top, back.right, back.bottom),
              std::make_tuple(before.left, before.top, before.right, before.bottom));
    EXPECT_FALSE(headless::menuItemChecked(mainWindow, CMD_SHOW_BORDER));
    EXPECT_EQ(program_test::cellPixel(10, 20), RED) << "the cells back at their own pixels";
    EXPECT_EQ(program_test::cellPixel(1, 1), WHITE);
    SendMessageA(mainWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMaxTrackSize.x, MAX_WINDOW_WIDTH);
}

TEST_F(ProgramTest, StepsWhileTheRingShowsDrawTheCellsOneCellInAsEditsDo) {
    // A blinker in the middle and one across the corner: a step changes cells
    // that the commit draws in batches, which must honour the shifted board.
    for (auto [x, y] : {std::pair{60, 59}, {60, 60}, {60, 61}, {120, 1}, {1, 1}, {2, 1}}) {
        putLiveCell(x, y);
    }
    sendCommand(CMD_SHOW_BORDER);
    runUntilIdle();
    sendCommand(CMD_NEXT_GENERATION);
    runUntilIdle();
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            const bool live = currentGrid[x][y] == CELL_LIVE;
            ASSERT_EQ(shownPixel(x, y) == RED, live) << "cell (" << x << ", " << y << ") after a step";
        }
    }
    EXPECT_EQ(currentGrid[59][60], CELL_LIVE) << "the blinker turned";
    EXPECT_EQ(wrongRingCells(BORDER_WARP), 0);
}

namespace {

RECT statisticsClient() {
    POINT corner{0, 0};
    ClientToScreen(statisticsWindow, &corner);
    RECT client{};
    GetClientRect(statisticsWindow, &client);
    return RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::tuple<LONG, LONG, LONG, LONG> asTuple(const RECT& rect) {
    return std::make_tuple(rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace

// Wherever the window stands, the ring on keeps all of it (so every cell and
// the menu bar) on the work area, and the ring off puts it back exactly, also
// after many toggles; a Statistics window beside it moves aside and back.
TEST_F(ProgramTest, BorderKeepsTheWindowOnTheWorkAreaAndComesBackExactly) {
    struct Row {
        const char* name;
        RECT work;
        POINT corner;  // the window's outer corner before the ring
    };
    const Row rows[] = {
        {"at the screen's corner, as at start", RECT{0, 0, 1280, 1024}, POINT{-1, -1}},
        {"under a panel at the top", RECT{0, 30, 1280, 1024}, POINT{-1, -1}},
        {"at the bottom right", RECT{0, 0, 1280, 1024}, POINT{1280 - 727, 1024 - 765}},
        {"away from the edges", RECT{0, 0, 1280, 1024}, POINT{200, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        headless::setWorkArea(row.work);
        SetWindowPos(mainWindow, nullptr, row.corner.x, row.corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SetWindowPos(statisticsWindow, nullptr, row.corner.x + 727, row.corner.y + 10, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
        runUntilIdle();
        const RECT before = windowRect();
        RECT statisticsBefore{};
        GetWindowRect(statisticsWindow, &statisticsBefore);
        const LONG gap = statisticsClient().left - (before.right - 4);
        for (int cycle = 0; cycle < 3; ++cycle) {
            sendCommand(CMD_SHOW_BORDER);
            runUntilIdle();
            const RECT grown = windowRect();
            EXPECT_EQ(grown.right - grown.left, before.right - before.left + 2 * CELL_PITCH);
            EXPECT_EQ(grown.bottom - grown.top, before.bottom - before.top + 2 * CELL_PITCH);
            EXPECT_TRUE(inside(grown, row.work)) << "cycle " << cycle;
            EXPECT_EQ(statisticsClient().left - (grown.right - 4), gap) << "the Statistics window keeps its gap";
            sendCommand(CMD_SHOW_BORDER);
            runUntilIdle();
            EXPECT_EQ(asTuple(windowRect()), asTuple(before)) << "cycle " << cycle;
            RECT statistics{};
            GetWindowRect(statisticsWindow, &statistics);
            EXPECT_EQ(asTuple(statistics), asTuple(statisticsBefore)) << "cycle " << cycle;
        }
    }
}

// Moved while the ring shows, the window shrinks around its cells when it goes off.
TEST_F(ProgramTest, BorderOffAfterAMoveShrinksAroundTheCells) {
    sendCommand(CMD_SHOW_BORDER);
    runUntilIdle();
    SetWindowPos(mainWindow, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const RECT moved = windowRect();
    sendCommand(CMD_SHOW_BORDER);
    runUntilIdle();
    EXPECT_EQ(asTuple(windowRect()), std::make_tuple(moved.left + CELL_PITCH, moved.top + CELL_PITCH,
                                                     moved.right - CELL_PITCH, moved.bottom - CELL_PITCH));
}

// Past 120 the ring's near column and row (0) copy the far edge N, which the
// board cannot show at 6 pixels a cell yet: those near cells, the corner
// (0, 0) included, against what each mode fills, also after the side changed
// while the ring showed.
TEST_F(ProgramTest, BorderRingOfLargerSidesShowsTheFarEdgeOnItsNearSide) {
    sendCommand(CMD_SHOW_BORDER);
    runUntilIdle();
    const std::uint32_t tint = borderTint(settings.liveCellBitmapId);
    for (const int n : {121, 200, 1000}) {
        setUniverseSize(n);
        for (auto [x, y] : {std::pair{n, 5}, {7, n}, {n, n}, {2, 2}, {n - 1, 9}}) {
            currentGrid[x][y] = CELL_LIVE;
        }
        for (const BorderMode mode : {BORDER_WARP, BORDER_BLANK, BORDER_REFLECT_EVEN, BORDER_REFLECT_ODD}) {
            settings.borderMode = mode;
            sendCommand(CMD_SHOW_GRID);  // any message: the ring follows the colony and the mode
            runUntilIdle();
            int wrong = 0;
            for (int i = 0; i <= 119; ++i) {
                wrong += shownPixel(0, i) != (haloCell(mode, 0, i) == CELL_LIVE ? tint : WHITE) ? 1 : 0;
                wrong += shownPixel(i, 0) != (haloCell(mode, i, 0) == CELL_LIVE ? tint : WHITE) ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0) << "N = " << n << ", border mode " << mode;
        }
        settings.borderMode = BORDER_WARP;
        sendCommand(CMD_SHOW_GRID);
        runUntilIdle();
        EXPECT_EQ(shownPixel(0, 5), tint) << "N = " << n << ": (N, 5) beyond the near edge under Warp";
        EXPECT_EQ(shownPixel(7, 0), tint) << "N = " << n;
        EXPECT_EQ(shownPixel(0, 0), tint) << "N = " << n << ": the corner (N, N)";
        settings.borderMode = BORDER_REFLECT_ODD;
        sendCommand(CMD_SHOW_GRID);
        runUntilIdle();
        EXPECT_EQ(shownPixel(0, 2), tint) << "N = " << n << ": column 2 mirrored";
        EXPECT_EQ(shownPixel(0, 5), WHITE) << "N = " << n;
    }
}
