// The pattern collection: every file reads as RLE with a name and a one-line
// comment, fits the universe, and behaves as the pattern it names under a
// plain Life step written here, so a mistyped cell shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/pattern_read.h"
#include "tests/storage/pattern_cells.h"

namespace {

using Cell = std::pair<std::int64_t, std::int64_t>;
using Cells = std::vector<Cell>;  // sorted, each cell once

Cells sortedCells(const Pattern& pattern) {
    const pattern_cells::Cells set = pattern_cells::cellsOf(pattern);
    return {set.begin(), set.end()};
}

// One generation of B3/S23 on an unbounded plane.
Cells lifeStep(const Cells& cells) {
    std::unordered_map<std::int64_t, int> counts;  // key: x * 2^32 + y, offset to stay positive
    counts.reserve(cells.size() * 9);
    constexpr std::int64_t OFFSET = 1 << 30;
    auto key = [](std::int64_t x, std::int64_t y) { return ((x + OFFSET) << 32) | (y + OFFSET); };
    for (const Cell& cell : cells) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                // A cell counts itself as 10, so that count % 10 is its neighbours.
                counts[key(cell.first + dx, cell.second + dy)] += dx == 0 && dy == 0 ? 10 : 1;
            }
        }
    }
    Cells next;
    for (const auto& [k, count] : counts) {
        const int neighbours = count % 10;
        if (neighbours == 3 || (neighbours == 2 && count >= 10)) {
            next.emplace_back((k >> 32) - OFFSET, (k & 0xFFFFFFFF) - OFFSET);
        }
    }
    std::sort(next.begin(), next.end());
    return next;
}

Cells shifted(const Cells& cells, std::int64_t dx, std::int64_t dy) {
    Cells moved;
    for (const Cell& cell : cells) {
        moved.emplace_back(cell.first + dx, cell.second + dy);
    }
    std::sort(moved.begin(), moved.end());
    return moved;
}

enum Kind { STILL_LIFE, OSCILLATOR, SPACESHIP, GUN, METHUSELAH };

struct Fact {
    Kind kind;
    int period;          // oscillators, spaceships, guns: the period; methuselahs: generation it settles at
    int dx, dy;          // spaceships: the move in one period
    std::size_t final;   // methuselahs: population once settled; guns: cells added each period
};

const std::map<std::string, Fact> FACTS = {
    {"still-lifes/block.rle", {STILL_LIFE, 1, 0, 0, 0}},
    {"still-lifes/beehive.rle", {STILL_LIFE, 1, 0, 0, 0}},
    {"still-lifes/loaf.rle", {STILL_LIFE, 1, 0, 0, 0}},
    {"still-lifes/boat.rle", {STILL_LIFE, 1, 0, 0, 0}},
    {"still-lifes/ship.rle", {STILL_LIFE, 1, 0, 0, 0}},
    {"still-lifes/tub.rle", {STILL_LIFE, 1, 0, 0, 0}},
    {"still-lifes/pond.rle", {STILL_LIFE, 1, 0, 0, 0}},
    {"still-lifes/barge.rle", {STILL_LIFE, 1, 0, 0, 0}},
    {"still-lifes/eater-1.rle", {STILL_LIFE, 1, 0, 0, 0}},
    {"oscillators/blinker.rle", {OSCILLATOR, 2, 0, 0, 0}},
    {"oscillators/toad.rle", {OSCILLATOR, 2, 0, 0, 0}},
    {"oscillators/beacon.rle", {OSCILLATOR, 2, 0, 0, 0}},
    {"oscillators/clock.rle", {OSCILLATOR, 2, 0, 0, 0}},
    {"oscillators/pulsar.rle", {OSCILLATOR, 3, 0, 0, 0}},
    {"oscillators/octagon-2.rle", {OSCILLATOR, 5, 0, 0, 0}},
    {"oscillators/koks-galaxy.rle", {OSCILLATOR, 8, 0, 0, 0}},
    {"oscillators/figure-eight.rle", {OSCILLATOR, 8, 0, 0, 0}},
    {"oscillators/tumbler.rle", {OSCILLATOR, 14, 0, 0, 0}},
    {"oscillators/pentadecathlon.rle", {OSCILLATOR, 15, 0, 0, 0}},
    {"spaceships/glider.rle", {SPACESHIP, 4, 1, 1, 0}},
    {"spaceships/lwss.rle", {SPACESHIP, 4, -2, 0, 0}},
    {"spaceships/mwss.rle", {SPACESHIP, 4, -2, 0, 0}},
    {"spaceships/hwss.rle", {SPACESHIP, 4, -2, 0, 0}},
    {"guns/gosper-glider-gun.rle", {GUN, 30, 0, 0, 5}},
    {"methuselahs/r-pentomino.rle", {METHUSELAH, 1103, 0, 0, 116}},
    {"methuselahs/pi-heptomino.rle", {METHUSELAH, 173, 0, 0, 55}},
    {"methuselahs/diehard.rle", {METHUSELAH, 130, 0, 0, 0}},
    {"methuselahs/acorn.rle", {METHUSELAH, 5206, 0, 0, 633}},
};

std::vector<std::string> collectionFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LIFE_PATTERN_FOLDER)) {
        if (entry.is_regular_file()) {
            files.push_back(std::filesystem::relative(entry.path(), LIFE_PATTERN_FOLDER).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

Pattern readCollectionFile(const std::string& file) {
    std::ifstream in(std::string(LIFE_PATTERN_FOLDER) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const PatternReadResult read = readPattern(text.str());
    EXPECT_TRUE(read.ok) << "line " << read.line << ": " << read.what;
    EXPECT_EQ(read.format, PATTERN_RLE);
    return read.pattern;
}

void checkFact(const Fact& fact, const Cells& start) {
    Cells cells = start;
    switch (fact.kind) {
    case STILL_LIFE:
        EXPECT_EQ(lifeStep(cells), start);
        break;
    case OSCILLATOR:
    case SPACESHIP:
        // Back (or moved) after exactly the period, not before.
        for (int generation = 1; generation < fact.period; ++generation) {
            cells = lifeStep(cells);
            EXPECT_NE(cells, start) << "already back at generation " << generation;
        }
        EXPECT_EQ(lifeStep(cells), shifted(start, fact.dx, fact.dy));
        break;
    case GUN:
        // Each period the gun comes back whole and one more glider flies.
        for (int period = 1; period <= 4; ++period) {
            for (int generation = 0; generation < fact.period; ++generation) {
                cells = lifeStep(cells);
            }
            EXPECT_EQ(cells.size(), start.size() + static_cast<std::size_t>(period) * fact.final) << "after period " << period;
            EXPECT_TRUE(std::includes(cells.begin(), cells.end(), start.begin(), start.end()))
                << "the gun is not whole after period " << period;
        }
        break;
    case METHUSELAH: {
        std::size_t before = 0;
        for (int generation = 1; generation <= fact.period; ++generation) {
            before = cells.size();
            cells = lifeStep(cells);
        }
        EXPECT_EQ(cells.size(), fact.final);
        EXPECT_NE(before, fact.final) << "settled before generation " << fact.period;
        // Settled: only blinkers and the like remain (gliders keep their count).
        EXPECT_EQ(lifeStep(lifeStep(cells)).size(), fact.final);
        break;
    }
    }
}

TEST(PatternCollection, EveryFileIsANamedRlePatternThatFits) {
    const std::vector<std::string> files = collectionFiles();
    EXPECT_GE(files.size(), 25u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(file.ends_with(".rle"));
        EXPECT_EQ(FACTS.count(file), 1u) << "a file without a fact to check";
        const Pattern pattern = readCollectionFile(file);
        EXPECT_FALSE(pattern.name.empty());
        EXPECT_EQ(pattern.comments.size(), 1u);
        EXPECT_EQ(pattern.rule, "B3/S23");
        EXPECT_TRUE(centrePattern(pattern).fits);
        EXPECT_FALSE(pattern.runs.empty());
    }
    for (const auto& [file, fact] : FACTS) {
        EXPECT_TRUE(std::binary_search(files.begin(), files.end(), file)) << file << " is missing";
    }
}

TEST(PatternCollection, EveryPatternBehavesAsItsKindSays) {
    for (const std::string& file : collectionFiles()) {
        const auto fact = FACTS.find(file);
        if (fact == FACTS.end()) {
            continue;  // reported by the test above
        }
        SCOPED_TRACE(file);
        checkFact(fact->second, sortedCells(readCollectionFile(file)));
    }
}

}  // namespace
