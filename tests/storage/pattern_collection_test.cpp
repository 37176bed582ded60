// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern collection: every file reads as RLE with a name, who found the
// pattern and when, a licence line and a rule line naming the border it is
// meant for; and every file, run by this program's own step on the 120 x 120
// universe under that rule, behaves as its notes say, with the figures they
// give. A mistyped cell or a figure that holds only on an unbounded plane shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "storage/pattern_read.h"
#include "storage/pattern_rule.h"
#include "universe/generation.h"
#include "universe/settings.h"

namespace {

enum Kind { STILL_LIFE, OSCILLATOR, SPACESHIP, GUN, METHUSELAH };

struct Fact {
    Kind kind;
    std::int32_t border;  // what the file's rule line must bring
    int period;           // oscillators: the period; spaceships: generations until back where it started;
                          // guns: the gun's period
    int settlesAt;        // methuselahs and guns: the first generation whose board comes again
    int repeat;           // and how many generations later it does
    int population;       // methuselahs: the cells once settled
};

constexpr std::int32_t WARP = BORDER_WARP;
constexpr std::int32_t BLANK = BORDER_BLANK;

const std::map<std::string, Fact> FACTS = {
    {"still-lifes/block.rle", {STILL_LIFE, WARP, 1, 0, 0, 0}},
    {"still-lifes/beehive.rle", {STILL_LIFE, WARP, 1, 0, 0, 0}},
    {"still-lifes/loaf.rle", {STILL_LIFE, WARP, 1, 0, 0, 0}},
    {"still-lifes/boat.rle", {STILL_LIFE, WARP, 1, 0, 0, 0}},
    {"still-lifes/ship.rle", {STILL_LIFE, WARP, 1, 0, 0, 0}},
    {"still-lifes/tub.rle", {STILL_LIFE, WARP, 1, 0, 0, 0}},
    {"still-lifes/pond.rle", {STILL_LIFE, WARP, 1, 0, 0, 0}},
    {"still-lifes/barge.rle", {STILL_LIFE, WARP, 1, 0, 0, 0}},
    {"still-lifes/eater-1.rle", {STILL_LIFE, WARP, 1, 0, 0, 0}},
    {"oscillators/blinker.rle", {OSCILLATOR, WARP, 2, 0, 0, 0}},
    {"oscillators/toad.rle", {OSCILLATOR, WARP, 2, 0, 0, 0}},
    {"oscillators/beacon.rle", {OSCILLATOR, WARP, 2, 0, 0, 0}},
    {"oscillators/clock.rle", {OSCILLATOR, WARP, 2, 0, 0, 0}},
    {"oscillators/pulsar.rle", {OSCILLATOR, WARP, 3, 0, 0, 0}},
    {"oscillators/octagon-2.rle", {OSCILLATOR, WARP, 5, 0, 0, 0}},
    {"oscillators/koks-galaxy.rle", {OSCILLATOR, WARP, 8, 0, 0, 0}},
    {"oscillators/figure-eight.rle", {OSCILLATOR, WARP, 8, 0, 0, 0}},
    {"oscillators/tumbler.rle", {OSCILLATOR, WARP, 14, 0, 0, 0}},
    {"oscillators/pentadecathlon.rle", {OSCILLATOR, WARP, 15, 0, 0, 0}},
    {"spaceships/glider.rle", {SPACESHIP, WARP, 480, 0, 0, 0}},
    {"spaceships/lwss.rle", {SPACESHIP, WARP, 240, 0, 0, 0}},
    {"spaceships/mwss.rle", {SPACESHIP, WARP, 240, 0, 0, 0}},
    {"spaceships/hwss.rle", {SPACESHIP, WARP, 240, 0, 0, 0}},
    {"guns/gosper-glider-gun.rle", {GUN, BLANK, 30, 205, 60, 0}},
    {"methuselahs/r-pentomino.rle", {METHUSELAH, BLANK, 0, 1103, 2, 124}},
    {"methuselahs/pi-heptomino.rle", {METHUSELAH, BLANK, 0, 173, 2, 55}},
    {"methuselahs/diehard.rle", {METHUSELAH, BLANK, 0, 130, 1, 0}},
    {"methuselahs/acorn.rle", {METHUSELAH, BLANK, 0, 1223, 2, 183}},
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

// The comments as one text, since a note may run over several lines.
std::string notes(const Pattern& pattern) {
    std::string text;
    for (const std::string& comment : pattern.comments) {
        text += comment + " ";
    }
    return text;
}

// The board as Open leaves it: the file's rule taken over, the cells laid where Open lays them.
void openOnBoard(const Pattern& pattern) {
    settings = initialSettings();
    const RuleSettings rule = ruleSettingsFor(parsePatternRule(pattern.rule), settings);
    std::memcpy(settings.birthTable, rule.birthTable, sizeof(settings.birthTable));
    std::memcpy(settings.surviveTable, rule.surviveTable, sizeof(settings.surviveTable));
    settings.neighborhood = rule.neighborhood;
    settings.borderMode = rule.borderMode;
    layPattern(currentGrid, pattern, placePattern(pattern));
}

// The live cells, column by column: dead cells that the board marks count as empty.
std::string board() {
    std::string cells(static_cast<std::size_t>(universeSize() * universeSize()), '.');
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (currentGrid[x][y] == CELL_LIVE) {
                cells[static_cast<std::size_t>((x - 1) * universeSize() + y - 1)] = 'O';
            }
        }
    }
    return cells;
}

int population() {
    const std::string cells = board();
    return static_cast<int>(std::count(cells.begin(), cells.end(), 'O'));
}

// One generation as Next Generation computes it, nothing drawn.
void step() {
    stepGenerationsUnshown(1);
    currentGrid = nextGrid;
}

// Whether every live cell of `start` is live on the board.
bool holds(const std::string& start) {
    const std::string now = board();
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (start[i] == 'O' && now[i] != 'O') {
            return false;
        }
    }
    return true;
}

// The first generation whose board comes again, and how many generations
// later; {-1, 0} when none does within `limit`.
std::pair<int, int> firstRepeat(int limit) {
    std::map<std::string, int> seen;
    for (int generation = 0; generation <= limit; ++generation) {
        const auto [at, fresh] = seen.emplace(board(), generation);
        if (!fresh) {
            return {at->second, generation - at->second};
        }
        step();
    }
    return {-1, 0};
}

void checkFact(const Fact& fact, const Pattern& pattern) {
    const std::string notesText = notes(pattern);
    openOnBoard(pattern);
    const std::string start = board();
    switch (fact.kind) {
    case STILL_LIFE:
        step();
        EXPECT_TRUE(board() == start) << "not still";
        break;
    case OSCILLATOR:
    case SPACESHIP:
        // Back after exactly the period, not before.
        for (int generation = 1; generation < fact.period; ++generation) {
            step();
            EXPECT_FALSE(board() == start) << "already back at generation " << generation;
        }
        step();
        EXPECT_TRUE(board() == start) << "not back after " << fact.period;
        if (fact.kind == SPACESHIP) {
            EXPECT_NE(notesText.find(std::to_string(fact.period) + " generations"), std::string::npos) << notesText;
        }
        break;
    case GUN: {
        // Whole at every period, through the generations where the board starts to repeat.
        for (int period = 1; period * fact.period <= 2 * (fact.settlesAt + fact.repeat); ++period) {
            for (int generation = 0; generation < fact.period; ++generation) {
                step();
            }
            ASSERT_TRUE(holds(start)) << "the gun is not whole after period " << period;
        }
        openOnBoard(pattern);  // from its start again, for the repeat below
        break;
    }
    case METHUSELAH:
        break;
    }
    if (fact.kind == GUN || fact.kind == METHUSELAH) {
        const auto [at, repeat] = firstRepeat(fact.settlesAt + fact.repeat + 10);
        EXPECT_EQ(at, fact.settlesAt);
        EXPECT_EQ(repeat, fact.repeat);
        EXPECT_NE(notesText.find("generation " + std::to_string(fact.settlesAt)), std::string::npos) << notesText;
    }
    if (fact.kind == METHUSELAH) {
        EXPECT_EQ(population(), fact.population);
        if (fact.population > 0) {
            EXPECT_NE(notesText.find(std::to_string(fact.population) + " cells"), std::string::npos) << notesText;
        }
    }
}

TEST(PatternCollection, EveryFileIsANamedRlePatternWithItsFinderLicenceAndBorder) {
    const std::vector<std::string> files = collectionFiles();
    EXPECT_GE(files.size(), 25u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(file.ends_with(".rle"));
        const auto fact = FACTS.find(file);
        ASSERT_NE(fact, FACTS.end()) << "a file without a fact to check";
        const Pattern pattern = readCollectionFile(file);
        EXPECT_FALSE(pattern.name.empty());
        EXPECT_TRUE(pattern.comments.front().starts_with("Author: ")) << "the #O line comes first";
        EXPECT_NE(notes(pattern).find("CC0-1.0"), std::string::npos);
        const PatternRule rule = parsePatternRule(pattern.rule);
        ASSERT_TRUE(rule.expressible) << pattern.rule;
        EXPECT_EQ(ruleSettingsFor(rule, initialSettings()).borderMode, fact->second.border) << pattern.rule;
        EXPECT_TRUE(placePattern(pattern).fits);
        EXPECT_FALSE(pattern.runs.empty());
    }
    for (const auto& [file, fact] : FACTS) {
        EXPECT_TRUE(std::binary_search(files.begin(), files.end(), file)) << file << " is missing";
    }
}

TEST(PatternCollection, EveryPatternBehavesAsItsNotesSayInThisProgram) {
    for (const std::string& file : collectionFiles()) {
        const auto fact = FACTS.find(file);
        if (fact == FACTS.end()) {
            continue;  // reported by the test above
        }
        SCOPED_TRACE(file);
        checkFact(fact->second, readCollectionFile(file));
    }
    settings = initialSettings();
}

}  // namespace
