// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One state of a universe of any side as bits, column by column: what the
// step works on, and what it reports. Column x (1..side) is wordsPerColumn()
// words; bit k of word w is row 1 + 64 w + k. Bits past row `side` stay 0.
// At 120 a column is two words, rows 1..64 and 65..120.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

class CellPlane {
  public:
    using Word = std::uint64_t;

    CellPlane() = default;
    explicit CellPlane(int side) { resize(side); }

    // Every bit cleared; allocates only when the side changes.
    void resize(int side) {
        if (side != side_) {
            side_ = side;
            words_ = (side + 63) / 64;
            // Column 0 is kept so that x indexes as it does everywhere else.
            bits_.assign(static_cast<std::size_t>(side + 1) * static_cast<std::size_t>(words_), 0);
        } else {
            clear();
        }
    }
    // Sized for `side`, keeping the bits when it is so already.
    void ensureSide(int side) {
        if (side != side_) {
            resize(side);
        }
    }
    void clear() { std::fill(bits_.begin(), bits_.end(), Word{0}); }

    int side() const { return side_; }
    int wordsPerColumn() const { return words_; }

    Word* column(int x) { return bits_.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(words_); }
    const Word* column(int x) const { return bits_.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(words_); }

    bool test(int x, int y) const { return (column(x)[(y - 1) / 64] >> ((y - 1) % 64) & 1) != 0; }
    void set(int x, int y, bool on) {
        Word& word = column(x)[(y - 1) / 64];
        const Word bit = Word{1} << ((y - 1) % 64);
        word = on ? word | bit : word & ~bit;
    }

    // Set bits over the whole plane.
    long long count() const {
        long long total = 0;
        for (const Word word : bits_) {
            total += std::popcount(word);
        }
        return total;
    }
    bool any() const {
        for (const Word word : bits_) {
            if (word != 0) {
                return true;
            }
        }
        return false;
    }

    // Words of columns 1..side, consecutive.
    Word* interior() { return column(1); }
    const Word* interior() const { return column(1); }
    std::size_t interiorWords() const { return static_cast<std::size_t>(side_) * static_cast<std::size_t>(words_); }

    friend bool operator==(const CellPlane& a, const CellPlane& b) { return a.side_ == b.side_ && a.bits_ == b.bits_; }

  private:
    int side_ = 0;
    int words_ = 0;
    std::vector<Word> bits_;
};
