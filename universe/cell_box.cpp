// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/cell_box.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

bool hasSelection = false;
CellBox selection{};

namespace {

void copyInterior(CellGrid& target, const CellGrid& source) {
    if (&target == &source) {
        return;
    }
    for (int x = 1; x <= universeSize(); ++x) {
        std::memcpy(&target[x][1], &source[x][1], static_cast<std::size_t>(universeSize()));
    }
}

// splitmix64: a fast generator of good quality, its whole state one word,
// so that a fill allocates nothing and a test can replay a seed.
std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The box's cells as they were, read before the target is written, since a
// caller may turn a box of currentGrid into currentGrid's own copy.
// Too many for a command's stack; made again only when the side changes.
struct BoxCells {
    CellGrid cells{0};
    CellState& at(int i, int j) { return cells[i][j]; }
};

BoxCells keptCells;

void readBox(BoxCells& kept, const CellGrid& source, const CellBox& box) {
    kept.cells.follow();
    for (int x = box.left; x <= box.right; ++x) {
        for (int y = box.top; y <= box.bottom; ++y) {
            kept.at(x - box.left, y - box.top) = source[x][y];
        }
    }
}

void setIfInside(CellGrid& target, int x, int y, CellState state) {
    if (isUniverseCell(x, y)) {
        target[x][y] = state;
    }
}

enum class Turn { Clockwise, Anticlockwise };

// Halves rounding down, also below zero, where a box near the corner turns
// partly off the universe.
int floorHalf(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

// The turned box's top-left before it is cut to the universe. Twice the
// new left is left + right less height - 1. Where width and height differ in
// parity that is odd: a wide box rounds its half cell right and down, a tall
// one left and up, so that a wide box turned and turned back (or turned
// twice) comes back to its own place.
int turnedLeft(const CellBox& box) {
    const int width = box.right - box.left + 1;
    const int height = box.bottom - box.top + 1;
    return floorHalf(box.left + box.right - height + 1 + (width > height ? 1 : 0));
}
int turnedTop(const CellBox& box) {
    const int width = box.right - box.left + 1;
    const int height = box.bottom - box.top + 1;
    return floorHalf(box.top + box.bottom - width + 1 + (width > height ? 1 : 0));
}

CellBox rotateBox(CellGrid& target, const CellGrid& source, const CellBox& box, Turn turn) {
    copyInterior(target, source);
    if (boxIsEmpty(box)) {
        return box;
    }
    BoxCells& kept = keptCells;
    readBox(kept, source, box);
    const int width = box.right - box.left + 1;
    const int height = box.bottom - box.top + 1;
    // Unclipped, so that cells beyond the universe are left out one by one.
    const int left = turnedLeft(box);
    const int top = turnedTop(box);
    const CellBox landed = turnedBox(box);
    clearBox(target, target, box);
    clearBox(target, target, landed);
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            const CellState state = kept.at(i, j);
            if (turn == Turn::Clockwise) {
                setIfInside(target, left + (height - 1 - j), top + i, state);
            } else {
                setIfInside(target, left + j, top + (width - 1 - i), state);
            }
        }
    }
    return landed;
}

}  // namespace

CellBox clipBox(const CellBox& box) {
    return CellBox{std::max(box.left, 1), std::max(box.top, 1), std::min(box.right, universeSize()),
                   std::min(box.bottom, universeSize())};
}

CellBox boxFromCorners(int x0, int y0, int x1, int y1) {
    return clipBox(CellBox{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
}

bool boxIsEmpty(const CellBox& box) { return box.left > box.right || box.top > box.bottom; }

bool boxContains(const CellBox& box, int x, int y) {
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

int liveCellsInBox(const CellGrid& grid, const CellBox& box) {
    int count = 0;
    for (int x = box.left; x <= box.right; ++x) {
        for (int y = box.top; y <= box.bottom; ++y) {
            count += grid[x][y] == CELL_LIVE ? 1 : 0;
        }
    }
    return count;
}

void clearBox(CellGrid& target, const CellGrid& source, const CellBox& box) {
    copyInterior(target, source);
    for (int x = box.left; x <= box.right; ++x) {
        for (int y = box.top; y <= box.bottom; ++y) {
            target[x][y] = CELL_EMPTY;
        }
    }
}

void clearOutsideBox(CellGrid& target, const CellGrid& source, const CellBox& box) {
    copyInterior(target, source);
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (!boxContains(box, x, y)) {
                target[x][y] = CELL_EMPTY;
            }
        }
    }
}

void fillBox(CellGrid& target, const CellGrid& source, const CellBox& box) {
    copyInterior(target, source);
    for (int x = box.left; x <= box.right; ++x) {
        for (int y = box.top; y <= box.bottom; ++y) {
            target[x][y] = CELL_LIVE;
        }
    }
}

void flipBoxLeftRight(CellGrid& target, const CellGrid& source, const CellBox& box) {
    copyInterior(target, source);
    for (int x = box.left, mirror = box.right; x < mirror; ++x, --mirror) {
        for (int y = box.top; y <= box.bottom; ++y) {
            std::swap(target[x][y], target[mirror][y]);
        }
    }
}

void flipBoxTopBottom(CellGrid& target, const CellGrid& source, const CellBox& box) {
    copyInterior(target, source);
    for (int x = box.left; x <= box.right; ++x) {
        for (int y = box.top, mirror = box.bottom; y < mirror; ++y, --mirror) {
            std::swap(target[x][y], target[x][mirror]);
        }
    }
}

CellBox turnedBox(const CellBox& box) {
    if (boxIsEmpty(box)) {
        return box;
    }
    const int width = box.right - box.left + 1;
    const int height = box.bottom - box.top + 1;
    const int left = turnedLeft(box);
    const int top = turnedTop(box);
    return clipBox(CellBox{left, top, left + height - 1, top + width - 1});
}

CellBox rotateBoxClockwise(CellGrid& target, const CellGrid& source, const CellBox& box) {
    return rotateBox(target, source, box, Turn::Clockwise);
}

CellBox rotateBoxAnticlockwise(CellGrid& target, const CellGrid& source, const CellBox& box) {
    return rotateBox(target, source, box, Turn::Anticlockwise);
}

void randomFillBox(CellGrid& target, const CellGrid& source, const CellBox& box, int percent, std::uint64_t seed) {
    copyInterior(target, source);
    std::uint64_t state = seed;
    // A cell is live when a draw below 2^64 falls under percent / 100 of it.
    constexpr std::uint64_t HUNDREDTH = UINT64_MAX / 100;
    const std::uint64_t threshold = HUNDREDTH * static_cast<std::uint64_t>(std::clamp(percent, 0, 100));
    for (int x = box.left; x <= box.right; ++x) {
        for (int y = box.top; y <= box.bottom; ++y) {
            target[x][y] = nextRandom(state) < threshold ? CELL_LIVE : CELL_EMPTY;
        }
    }
}
