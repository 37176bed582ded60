// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The zero-run streams of the history and the settled check: every plane
// comes back as it was, within its bound of n + 1 words.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "app/plane_runs.h"

TEST(PlaneRuns, EveryShapeOfPlaneComesBackWithinItsBound) {
    constexpr std::size_t UNKNOWN = SIZE_MAX;
    struct Row {
        const char* name;
        std::size_t words;
        std::function<PlaneWord(std::size_t)> word;
        std::size_t length;  // the stream's, or UNKNOWN
    };
    std::mt19937_64 random(5);
    const Row rows[] = {
        {"empty", 1000, [](std::size_t) { return PlaneWord{0}; }, 0},
        {"full", 1000, [](std::size_t) { return ~PlaneWord{0}; }, 1001},
        {"the last word only", 1000, [](std::size_t i) { return PlaneWord{i == 999}; }, 2},
        {"the first word only", 1000, [](std::size_t i) { return PlaneWord{i == 0} << 63; }, 2},
        {"every other word", 1000, [](std::size_t i) { return PlaneWord{i % 2 == 0}; }, 1000},
        {"one word in three", 999, [](std::size_t i) { return PlaneWord{i % 3 == 0}; }, 666},
        {"soup", 4096, [&random](std::size_t) { return random(); }, 4097},
        {"sparse", 4096, [&random](std::size_t) { return random() % 50 == 0 ? random() : 0; }, UNKNOWN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<PlaneWord> plane(row.words);
        std::vector<PlaneWord> other(row.words);
        for (std::size_t i = 0; i < row.words; ++i) {
            plane[i] = row.word(i);
            other[i] = random();
        }
        std::vector<PlaneWord> stream(maxRunWords(row.words));
        const std::size_t length = encodeRuns(plane.data(), row.words, stream.data());
        EXPECT_LE(length, maxRunWords(row.words));
        if (row.length != UNKNOWN) {
            EXPECT_EQ(length, row.length);
        }
        std::vector<PlaneWord> back(row.words, ~PlaneWord{0});
        decodeRuns(stream.data(), length, back.data(), row.words);
        EXPECT_EQ(back, plane) << "decoded";
        // As the change from another plane: XORed into it, it gives the plane.
        const std::size_t changeLength = encodeXorRuns(other.data(), plane.data(), row.words, stream.data());
        EXPECT_LE(changeLength, maxRunWords(row.words));
        xorRuns(stream.data(), changeLength, other.data(), row.words);
        EXPECT_EQ(other, plane) << "the change applied";
    }
}
