// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/pattern.h"

#include <algorithm>
#include <cassert>

namespace {

// Rounds towards minus infinity, unlike `/`, so that a box wider than the
// universe moves its left edge the same way as a narrow one.
std::int64_t floorHalf(std::int64_t value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

void fillInterior(CellGrid& grid, const CellGrid& base) {
    if (&grid == &base) {
        return;
    }
    const int side = universeSize();
    for (int x = 1; x <= side; ++x) {
        for (int y = 1; y <= side; ++y) {
            grid[x][y] = base[x][y];
        }
    }
}

void layLiveCells(CellGrid& grid, const Pattern& pattern, const PatternPlacement& placement) {
    assert(placement.side == universeSize());
    forEachRunInside(pattern, placement, [&grid](std::int64_t row, std::int64_t first, std::int64_t last) {
        for (std::int64_t column = first; column <= last; ++column) {
            grid[static_cast<int>(column)][row] = CELL_LIVE;
        }
    });
}

}  // namespace

void addPatternRun(Pattern& pattern, std::int32_t x, std::int32_t y, std::int32_t length) {
    assert(length >= 1);
    assert(x >= -PATTERN_COORDINATE_LIMIT && y >= -PATTERN_COORDINATE_LIMIT && y <= PATTERN_COORDINATE_LIMIT);
    assert(static_cast<std::int64_t>(x) + length - 1 <= PATTERN_COORDINATE_LIMIT);
    const std::int32_t last = x + (length - 1);
    if (pattern.runs.empty()) {
        pattern.minX = x;
        pattern.maxX = last;
        pattern.minY = pattern.maxY = y;
    } else {
        pattern.minX = std::min(pattern.minX, x);
        pattern.maxX = std::max(pattern.maxX, last);
        pattern.minY = std::min(pattern.minY, y);
        pattern.maxY = std::max(pattern.maxY, y);
        PatternRun& previous = pattern.runs.back();
        if (previous.y == y && previous.x + previous.length == x) {
            previous.length += length;
            return;
        }
    }
    pattern.runs.push_back({x, y, length});
}

std::int64_t patternWidth(const Pattern& pattern) {
    return pattern.runs.empty() ? 0 : static_cast<std::int64_t>(pattern.maxX) - pattern.minX + 1;
}

std::int64_t patternHeight(const Pattern& pattern) {
    return pattern.runs.empty() ? 0 : static_cast<std::int64_t>(pattern.maxY) - pattern.minY + 1;
}

bool addPatternComment(Pattern& pattern, std::string_view comment) {
    if (pattern.comments.size() >= PATTERN_COMMENT_LIMIT ||
        pattern.commentBytes + comment.size() > PATTERN_COMMENT_BYTES) {
        return false;
    }
    pattern.comments.emplace_back(comment);
    pattern.commentBytes += comment.size();
    return true;
}

PatternPlacement centrePattern(const Pattern& pattern, std::int64_t side) {
    PatternPlacement placement{};
    placement.side = side;
    placement.width = patternWidth(pattern);
    placement.height = patternHeight(pattern);
    placement.left = 1 + floorHalf(side - placement.width);
    placement.top = 1 + floorHalf(side - placement.height);
    placement.fits = placement.width <= side && placement.height <= side;
    return placement;
}

PatternPlacement placePattern(const Pattern& pattern, std::int64_t side) {
    PatternPlacement placement = centrePattern(pattern, side);
    if (!pattern.placed || !placement.fits || pattern.runs.empty()) {
        return placement;
    }
    const std::int64_t left = universeCentre(side) + static_cast<std::int64_t>(pattern.minX);
    const std::int64_t top = universeCentre(side) + static_cast<std::int64_t>(pattern.minY);
    // A place off the universe (a pattern from an unbounded plane, far out)
    // cannot be kept without losing cells: such a pattern is centred instead.
    if (left >= 1 && top >= 1 && left + placement.width - 1 <= side && top + placement.height - 1 <= side) {
        placement.left = left;
        placement.top = top;
    }
    return placement;
}

std::int64_t sideToHold(const PatternPlacement& placement) {
    const std::int64_t side = std::max<std::int64_t>({MIN_UNIVERSE_SIZE, placement.width, placement.height});
    return side <= MAX_UNIVERSE_SIZE ? side : 0;
}

std::int64_t cellsInside(const Pattern& pattern, const PatternPlacement& placement) {
    std::int64_t count = 0;
    forEachRunInside(pattern, placement, [&count](std::int64_t, std::int64_t first, std::int64_t last) {
        count += std::max<std::int64_t>(0, last - first + 1);
    });
    return count;
}

void layPattern(CellGrid& grid, const Pattern& pattern, const PatternPlacement& placement) {
    const int side = universeSize();
    for (int x = 1; x <= side; ++x) {
        for (int y = 1; y <= side; ++y) {
            grid[x][y] = CELL_EMPTY;
        }
    }
    layLiveCells(grid, pattern, placement);
}

void overlayPattern(CellGrid& grid, const CellGrid& base, const Pattern& pattern, const PatternPlacement& placement) {
    fillInterior(grid, base);
    layLiveCells(grid, pattern, placement);
}

Pattern patternFromGrid(const CellGrid& grid) {
    Pattern pattern;
    pattern.placed = true;
    const int side = universeSize();
    const std::int32_t centre = universeCentre(side);
    for (int y = 1; y <= side; ++y) {
        for (int x = 1; x <= side; ++x) {
            if (grid[x][y] == CELL_LIVE) {
                addPatternRun(pattern, x - centre, y - centre, 1);
            }
        }
    }
    return pattern;
}
