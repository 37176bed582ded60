// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "universe/universe_resize.h"

#include <bit>
#include <cassert>

namespace {

// Calls `visit(x, y)` for every set cell, walking the words so that an empty
// stretch costs one test a word.
template <typename Visit>
void forEachSetCell(const CellPlane& plane, Visit visit) {
    for (int x = 1; x <= plane.side(); ++x) {
        const CellPlane::Word* column = plane.column(x);
        for (int w = 0; w < plane.wordsPerColumn(); ++w) {
            for (CellPlane::Word bits = column[w]; bits != 0; bits &= bits - 1) {
                visit(x, 1 + 64 * w + std::countr_zero(bits));
            }
        }
    }
}

bool inside(int side, int at) { return at >= 1 && at <= side; }

}  // namespace

std::optional<CellPlace> centredCell(int fromSide, int toSide, CellPlace cell) {
    assert(inside(fromSide, cell.x) && inside(fromSide, cell.y));
    const int offset = centringOffset(fromSide, toSide);
    const CellPlace moved{cell.x + offset, cell.y + offset};
    if (!inside(toSide, moved.x) || !inside(toSide, moved.y)) {
        return std::nullopt;
    }
    return moved;
}

long long cellsLostByResize(const CellPlane& plane, int toSide) {
    long long lost = 0;
    forEachSetCell(plane, [&](int x, int y) {
        if (!centredCell(plane.side(), toSide, CellPlace{x, y})) {
            ++lost;
        }
    });
    return lost;
}

void resizeCentred(const CellPlane& from, int toSide, CellPlane& to) {
    assert(&from != &to);
    to.resize(toSide);
    forEachSetCell(from, [&](int x, int y) {
        if (const std::optional<CellPlace> moved = centredCell(from.side(), toSide, CellPlace{x, y})) {
            to.set(moved->x, moved->y, true);
        }
    });
}
