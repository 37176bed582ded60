// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The universe: N x N cells (N = 120 unless the user picks another side) kept
// in byte grids with a one-cell ring around the interior, so that every
// interior cell has all eight neighbours inside the array and the step needs
// no bounds test.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "universe/cell_plane.h"

constexpr int DEFAULT_UNIVERSE_SIZE = 120;  // the side a universe starts with
constexpr int MIN_UNIVERSE_SIZE = 120;      // the smallest side a universe may be given
constexpr int MAX_UNIVERSE_SIZE = 4096;     // and the largest

namespace universe_detail {
inline int side = DEFAULT_UNIVERSE_SIZE;
}

// The side N of the universe of now: columns and rows 1..N.
inline int universeSize() { return universe_detail::side; }
// The side with the ring: columns and rows 0..N + 1.
inline int gridSize() { return universe_detail::side + 2; }

// One byte a cell. Live is 0, so a zero-filled grid reads as all live.
enum CellState : std::uint8_t {
    CELL_LIVE = 0,   // a live cell
    CELL_DEAD = 1,   // a cell that was live and has died (only while dead cells are shown)
    CELL_EMPTY = 2,  // an empty space
};

// A grid of (N + 2) x (N + 2) bytes: cell (x, y) lies at byte (N + 2) * x + y,
// so the cells of one column are consecutive. A grid made without a side
// takes the universe's side of the moment; every byte starts 0 (live).
class CellGrid {
  public:
    CellGrid() : CellGrid(universeSize()) {}
    explicit CellGrid(int side) { resize(side); }
    CellGrid(const CellGrid& other) : CellGrid(other.side_) { std::copy_n(other.cells_.get(), bytes(), cells_.get()); }
    CellGrid& operator=(const CellGrid& other) {
        if (this != &other) {
            if (other.side_ != side_) {
                resize(other.side_);
            }
            std::copy_n(other.cells_.get(), bytes(), cells_.get());
        }
        return *this;
    }

    // Every byte 0; allocates only when the side changes.
    void resize(int side) {
        if (side != side_ || !cells_) {
            side_ = side;
            stride_ = side + 2;
            cells_ = std::make_unique<CellState[]>(bytes());
        } else {
            fill(CELL_LIVE);
        }
    }
    // Resized to the universe's side when it has another.
    void follow() {
        if (side_ != universeSize()) {
            resize(universeSize());
        }
    }
    void fill(CellState state) { std::fill_n(cells_.get(), bytes(), state); }

    CellState* operator[](int x) { return cells_.get() + static_cast<std::ptrdiff_t>(x) * stride_; }
    const CellState* operator[](int x) const { return cells_.get() + static_cast<std::ptrdiff_t>(x) * stride_; }

    int side() const { return side_; }
    int stride() const { return stride_; }
    std::size_t bytes() const { return static_cast<std::size_t>(stride_) * static_cast<std::size_t>(stride_); }
    CellState* data() { return cells_.get(); }
    const CellState* data() const { return cells_.get(); }

    friend bool operator==(const CellGrid& a, const CellGrid& b) {
        return a.side_ == b.side_ && std::equal(a.cells_.get(), a.cells_.get() + a.bytes(), b.cells_.get());
    }

  private:
    int side_ = 0;
    int stride_ = 0;
    std::unique_ptr<CellState[]> cells_;
};

// Rows 1..120 of one column as bits: bit k of `low` is row 1 + k, bit k of
// `high` is row 65 + k. The 120 x 120 kernel's own shape of a column.
struct ColumnRows {
    std::uint64_t low;
    std::uint64_t high;
};
// Every column as bits, as the step reports them (column 0 unused).
using BoardRows = CellPlane;

// A 120-row column of a plane as the kernel's pair of words, and back.
inline ColumnRows columnRows(const CellPlane& plane, int x) {
    const std::uint64_t* words = plane.column(x);
    return {words[0], words[1]};
}
inline void setColumnRows(CellPlane& plane, int x, ColumnRows rows) {
    std::uint64_t* words = plane.column(x);
    words[0] = rows.low;
    words[1] = rows.high;
}

// ---- Process-wide grids -------------------------------------------------
extern CellGrid currentGrid;  // the colony shown, edited, counted and saved
extern CellGrid nextGrid;     // where a many-cell operation builds the new colony before the commit

// Sets every interior cell of currentGrid to CELL_EMPTY, column by column.
// Called once while the main window is created.
void emptyCurrentGridInterior();

// Gives the universe side n (MIN_UNIVERSE_SIZE..MAX_UNIVERSE_SIZE): currentGrid
// and nextGrid are made anew at that side with every interior cell empty.
// Whatever else holds a grid or plane of the universe follows on its next use.
void setUniverseSize(int n);

// The live cells of the universe proper (the ring not counted).
int liveCellCount(const CellGrid& grid);

// True for a cell of the universe proper, not of the ring.
inline bool isUniverseCell(int x, int y) { return x >= 1 && x <= universeSize() && y >= 1 && y <= universeSize(); }

// Store one cell of currentGrid; nothing is drawn, counted or posted. The cell
// must be inside the universe (columns and rows 1..N): checked in debug
// builds. Inline: the board's put operations call them for every changed cell.
inline void setCellLive(int x, int y) {
    assert(isUniverseCell(x, y));
    currentGrid[x][y] = CELL_LIVE;
}
inline void setCellDead(int x, int y) {
    assert(isUniverseCell(x, y));
    currentGrid[x][y] = CELL_DEAD;
}
inline void setCellEmpty(int x, int y) {
    assert(isUniverseCell(x, y));
    currentGrid[x][y] = CELL_EMPTY;
}
