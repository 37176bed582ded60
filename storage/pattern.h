// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pattern read from one of the community's text formats, or taken from the
// colony to be written as one: its live cells as horizontal runs, their
// bounding box, the name, the comments and the rule text.
//
// A pattern knows nothing of the universe until it is placed: its cells keep
// the coordinates of the file, which may be negative or far larger than the universe.
// A file that says where its cells sit (RLE's `#CXRLE Pos=`, Life 1.05's
// `#P`, Life 1.06's coordinates) gives them relative to the universe's
// centre cell; placing puts them there, and centres the box of the live
// cells of any other pattern (see placePattern; a paste is always centred); laying writes the placed
// cells into a grid.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "universe/cell_grid.h"

// No coordinate beyond this, negative or positive, is accepted from a file,
// so that widths and offsets stay far from overflowing in any sum below.
constexpr std::int32_t PATTERN_COORDINATE_LIMIT = 1'000'000'000;

// The runs grow only with cells actually read, never by a count that a file
// states; this bounds them also for a file that packs long runs densely.
// A 120 x 120 checkerboard has 7,200 runs.
constexpr std::size_t PATTERN_RUN_LIMIT = 2'000'000;

// `length` live cells in row `y` from column `x` to the right.
struct PatternRun {
    std::int32_t x;
    std::int32_t y;
    std::int32_t length;
};

struct Pattern {
    std::vector<PatternRun> runs;       // in the order read; runs may overlap (a cell listed twice)
    std::int32_t minX = 0, minY = 0;    // top-left of the box of live cells; meaningful only with runs
    std::int32_t maxX = -1, maxY = -1;  // bottom-right of that box, inclusive
    std::string name;                   // the pattern's name, empty when the file gives none
    std::vector<std::string> comments;  // comment lines, without their markers, in file order
    std::string rule;                   // the rule as the file wrote it, trimmed; empty when it names none
    bool placed = false;                // the cells' coordinates are relative to universeCentre()
    std::size_t commentBytes = 0;       // the text of `comments`, for the limit below
};

// The cell that a place of (0, 0) names in a universe of `side`: column and
// row N / 2 + 1 of 1..N, so that a universe of 120 runs from -60 to 59 each
// way and one of 121 from -60 to 60, as bounded grids do in other Life programs.
inline std::int32_t universeCentre(std::int64_t side = universeSize()) { return static_cast<std::int32_t>(side / 2 + 1); }

// A pattern keeps at most this many comment lines, and this much of their
// text, so that a file of nothing but comments costs little memory; the rest
// is dropped.
constexpr std::size_t PATTERN_COMMENT_LIMIT = 1000;
constexpr std::size_t PATTERN_COMMENT_BYTES = 64u * 1024u;

// Keeps a comment within the limits above; false when it was dropped.
bool addPatternComment(Pattern& pattern, std::string_view comment);

// Adds a run and widens the box. Precondition (asserted): length >= 1 and
// the run lies within +-PATTERN_COORDINATE_LIMIT. A run that continues the
// last one in the same row is merged into it.
void addPatternRun(Pattern& pattern, std::int32_t x, std::int32_t y, std::int32_t length);

// Width and height of the box of live cells; 0 x 0 for a pattern without cells.
std::int64_t patternWidth(const Pattern& pattern);
std::int64_t patternHeight(const Pattern& pattern);

// Where a pattern's box lands on a universe of `side`, in columns and rows 1..side.
struct PatternPlacement {
    std::int64_t left;    // column of the box's left edge; below 1 when the box is wider than the universe
    std::int64_t top;     // row of the box's top edge; below 1 when the box is taller than the universe
    std::int64_t width;   // the box's size, for the question about a pattern too large
    std::int64_t height;
    bool fits;            // both sizes at most the side: every cell lands inside the universe
    std::int64_t side = universeSize();  // the side of the universe placed on
};

// Centres the box: left = 1 + floor((side - width) / 2), top likewise, with
// floor rounding down also below zero. A pattern larger than the universe
// gets the same formula; laying it keeps only the cells that land inside.
PatternPlacement centrePattern(const Pattern& pattern, std::int64_t side = universeSize());

// Where Open puts a pattern: at its place when it has one and the
// whole box lands inside the universe there, else centred.
PatternPlacement placePattern(const Pattern& pattern, std::int64_t side = universeSize());

// The side of the smallest universe that holds the whole box (at least the
// smallest side a universe may have), or 0 when not even the largest does.
std::int64_t sideToHold(const PatternPlacement& placement);

// Calls `use(row, first, last)` for the part of each run that lands inside the universe.
template <typename Use>
inline void forEachRunInside(const Pattern& pattern, const PatternPlacement& placement, Use use) {
    for (const PatternRun& run : pattern.runs) {
        // In 64 bits: two coordinates of a file may lie 2,000,000,000 apart.
        const std::int64_t row = placement.top + (static_cast<std::int64_t>(run.y) - pattern.minY);
        if (row < 1 || row > placement.side) {
            continue;
        }
        const std::int64_t left = placement.left + (static_cast<std::int64_t>(run.x) - pattern.minX);
        const std::int64_t first = std::max<std::int64_t>(1, left);
        const std::int64_t last = std::min<std::int64_t>(placement.side, left + run.length - 1);
        use(row, first, last);
    }
}

// How many of the pattern's live cells land inside the universe.
std::int64_t cellsInside(const Pattern& pattern, const PatternPlacement& placement);

// Writes every interior cell of `grid`: CELL_LIVE where a placed cell
// lands, CELL_EMPTY elsewhere. The ring is not touched. This is what Open
// builds in nextGrid before the commit. The placement is on the universe of now.
void layPattern(CellGrid& grid, const Pattern& pattern, const PatternPlacement& placement);

// Writes every interior cell of `grid`: CELL_LIVE where a placed cell
// lands, the cell of `base` elsewhere (a paste over the board). `grid` and
// `base` may be the same grid.
void overlayPattern(CellGrid& grid, const CellGrid& base, const Pattern& pattern, const PatternPlacement& placement);

// The live interior cells of `grid` as a pattern, row by row from the top,
// each row from the left, placed: relative to universeCentre().
Pattern patternFromGrid(const CellGrid& grid);
