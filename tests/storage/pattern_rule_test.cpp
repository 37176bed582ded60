// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Rule texts of pattern files: what each form means, what cannot be held in
// the tables, how a rule becomes settings without touching the record, and
// how the settings are written back.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "storage/pattern_rule.h"

namespace {

std::string countsOf(const bool* table) {
    std::string digits;
    for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
        if (table[n]) {
            digits += static_cast<char>('0' + n);
        }
    }
    return digits;
}

Settings unusualSettings();

struct RuleRow {
    const char* text;
    const char* birth;
    const char* survive;
    bool vonNeumann;
    RuleGrid grid;
};

TEST(PatternRule, ExpressibleFormsFillTheTables) {
    const RuleRow rows[] = {
        {"B3/S23", "3", "23", false, RULE_GRID_UNBOUNDED},
        {"  b36/s23 ", "36", "23", false, RULE_GRID_UNBOUNDED},
        {"23/3", "3", "23", false, RULE_GRID_UNBOUNDED},  // survival first in the old form
        {"/2", "2", "", false, RULE_GRID_UNBOUNDED},
        {"S23/B3", "3", "23", false, RULE_GRID_UNBOUNDED},
        {"B3S23", "3", "23", false, RULE_GRID_UNBOUNDED},
        {"B2/S", "2", "", false, RULE_GRID_UNBOUNDED},
        {"B012345678/S012345678", "012345678", "012345678", false, RULE_GRID_UNBOUNDED},
        {"B13/S024v", "13", "024", true, RULE_GRID_UNBOUNDED},
        {"B3/S23:T120,120", "3", "23", false, RULE_GRID_WARP},
        {"B3/S23:t120", "3", "23", false, RULE_GRID_WARP},
        {"B3/S23V:P120,120", "3", "23", true, RULE_GRID_BLANK},
        {"23/3:P120,120", "3", "23", false, RULE_GRID_BLANK},
        {"B3/S23:T100,80", "3", "23", false, RULE_GRID_OTHER},
        {"B3/S23:P120,0", "3", "23", false, RULE_GRID_OTHER},
        {"B3/S23:K120,120", "3", "23", false, RULE_GRID_OTHER},
    };
    for (const RuleRow& row : rows) {
        SCOPED_TRACE(row.text);
        const PatternRule rule = parsePatternRule(row.text);
        EXPECT_TRUE(rule.present);
        ASSERT_TRUE(rule.expressible);
        EXPECT_EQ(countsOf(rule.birth), row.birth);
        EXPECT_EQ(countsOf(rule.survive), row.survive);
        EXPECT_EQ(rule.vonNeumann, row.vonNeumann);
        EXPECT_EQ(rule.grid, row.grid);
    }
}

// A square torus or plane of a side we can make names that side; every
// other grid is one made for somewhere else, whose side is not taken.
TEST(PatternRule, GridSuffixesNameTheSideOfASquareUniverse) {
    const struct {
        const char* text;
        RuleGrid grid;
        std::int32_t side;
    } rows[] = {
        {"B3/S23:T120,120", RULE_GRID_WARP, 120},
        {"B3/S23:P480,480", RULE_GRID_BLANK, 480},
        {"B3/S23:p121", RULE_GRID_BLANK, 121},
        {"B3/S23:T4096,4096", RULE_GRID_WARP, 4096},
        {"B3/S23:P1000, 1000", RULE_GRID_OTHER, 0},  // Golly writes no space there
        {"B3/S23:T119,119", RULE_GRID_OTHER, 0},
        {"B3/S23:T4097,4097", RULE_GRID_OTHER, 0},
        {"B3/S23:P480,200", RULE_GRID_OTHER, 0},
        {"B3/S23:P480,", RULE_GRID_OTHER, 0},
        {"B3/S23:T0,480", RULE_GRID_OTHER, 0},
        {"B3/S23:T99999999999,99999999999", RULE_GRID_OTHER, 0},
        {"B3/S23:T480*,480", RULE_GRID_OTHER, 0},
        {"B3/S23:T480,480+2", RULE_GRID_OTHER, 0},
        {"B3/S23:K480,480", RULE_GRID_OTHER, 0},
        {"B3/S23", RULE_GRID_UNBOUNDED, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const PatternRule rule = parsePatternRule(row.text);
        ASSERT_TRUE(rule.expressible);
        EXPECT_EQ(rule.grid, row.grid);
        EXPECT_EQ(rule.gridSide, row.side);
    }
}

// The border is taken only for the side the cells will run on; any other
// side is a grid made for somewhere else.
TEST(PatternRule, TheBorderIsTakenForTheSideTheCellsRunOn) {
    const struct {
        const char* text;
        int side;
        std::int32_t borderMode;
        bool otherGrid;
    } rows[] = {
        {"B3/S23:P480,480", 480, BORDER_BLANK, false},
        {"B3/S23:T480,480", 480, BORDER_WARP, false},
        {"B3/S23:P480,480", 120, BORDER_REFLECT_ODD, true},
        {"B3/S23:P120,120", 480, BORDER_REFLECT_ODD, true},
        {"B3/S23:T121,121", 121, BORDER_WARP, false},
        {"B3/S23:P480,200", 480, BORDER_REFLECT_ODD, true},
        {"B3/S23", 480, BORDER_REFLECT_ODD, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " on " + std::to_string(row.side));
        const RuleSettings result = ruleSettingsFor(parsePatternRule(row.text), unusualSettings(), row.side);
        EXPECT_EQ(result.borderMode, row.borderMode);
        EXPECT_EQ(result.otherGrid, row.otherGrid);
        EXPECT_FALSE(result.notExpressible);
    }
}

TEST(PatternRule, OtherRulesAreNotExpressible) {
    for (const char* text : {"B2a/S12", "B3/S23-q", "B2/S34H", "B2/S/C3", "23/3/2", "/2/3", "B9/S23", "B5/S23V",
                             "B3/S5V", "Life", "B3/B3/S23", "B3/S23/", "B3/S23:", "B3/S23:X120,120", "B3/S23:T",
                             "3", "B3/S23 extra"}) {
        SCOPED_TRACE(text);
        const PatternRule rule = parsePatternRule(text);
        EXPECT_TRUE(rule.present);
        EXPECT_FALSE(rule.expressible);
    }
    EXPECT_FALSE(parsePatternRule("  ").present);
}

Settings unusualSettings() {
    Settings current = initialSettings();
    for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
        current.birthTable[n] = current.fredkinPreset[n];
        current.surviveTable[n] = current.fredkinPreset[n];
    }
    current.borderMode = BORDER_REFLECT_ODD;
    current.neighborhood = NEIGHBORHOOD_DIAGONAL;
    return current;
}

std::string tableOf(const RuleTable& table) {
    std::string digits;
    for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
        digits += static_cast<char>('0' + table[n]);
    }
    return digits;
}

struct SettingsRow {
    const char* text;
    const char* birthTable;    // entries 0..8
    const char* surviveTable;
    std::int32_t neighborhood;
    std::int32_t borderMode;
    bool otherGrid;
    bool notExpressible;
};

TEST(PatternRule, BecomesSettingsFromTheCurrentOnes) {
    const Settings current = unusualSettings();
    const SettingsRow rows[] = {
        {"B3/S23", "000100000", "001100000", NEIGHBORHOOD_CONWAY, BORDER_REFLECT_ODD, false, false},
        {"B3/S23V:P120,120", "000100000", "001100000", NEIGHBORHOOD_VON_NEUMANN, BORDER_BLANK, false, false},
        {"34/34:T120,120", "000110000", "000110000", NEIGHBORHOOD_CONWAY, BORDER_WARP, false, false},
        {"B3/S23:T60,60", "000100000", "001100000", NEIGHBORHOOD_CONWAY, BORDER_REFLECT_ODD, true, false},
        {"B2a/S12", "010101010", "010101010", NEIGHBORHOOD_DIAGONAL, BORDER_REFLECT_ODD, false, true},
        {"", "010101010", "010101010", NEIGHBORHOOD_DIAGONAL, BORDER_REFLECT_ODD, false, false},
    };
    const Settings before = current;
    for (const SettingsRow& row : rows) {
        SCOPED_TRACE(row.text);
        const RuleSettings result = ruleSettingsFor(parsePatternRule(row.text), current);
        EXPECT_EQ(tableOf(result.birthTable), row.birthTable);
        EXPECT_EQ(tableOf(result.surviveTable), row.surviveTable);
        EXPECT_EQ(result.neighborhood, row.neighborhood);
        EXPECT_EQ(result.borderMode, row.borderMode);
        EXPECT_EQ(result.otherGrid, row.otherGrid);
        EXPECT_EQ(result.notExpressible, row.notExpressible);
    }
    EXPECT_EQ(tableOf(current.birthTable), tableOf(before.birthTable));
}

TEST(PatternRule, SettingsAreWrittenInTheStandardNotation) {
    Settings current = initialSettings();
    EXPECT_EQ(ruleTextFor(current), "B3/S23:T120,120");
    current.borderMode = BORDER_BLANK;
    current.neighborhood = NEIGHBORHOOD_VON_NEUMANN;
    current.birthTable[7] = 1;  // unreachable with four neighbours, so not written
    current.surviveTable[0] = 5;  // any non-zero entry is set
    EXPECT_EQ(ruleTextFor(current), "B3/S023V:P120,120");
    current.borderMode = BORDER_REFLECT_EVEN;
    current.neighborhood = NEIGHBORHOOD_DIAGONAL;
    EXPECT_EQ(ruleTextFor(current), "B3/S023V");
    const Settings none = [] {
        Settings s = initialSettings();
        for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
            s.birthTable[n] = s.surviveTable[n] = 0;
        }
        return s;
    }();
    EXPECT_EQ(ruleTextFor(none), "B/S:T120,120");
}

// Other Life programs open the file on the same torus or plane; the
// reflecting borders have no grid to name at any side.
TEST(PatternRule, TheGridIsWrittenWithTheUniverseSide) {
    const struct {
        std::int32_t borderMode;
        int side;
        const char* text;
    } rows[] = {
        {BORDER_WARP, 120, "B3/S23:T120,120"},   {BORDER_BLANK, 480, "B3/S23:P480,480"},
        {BORDER_WARP, 121, "B3/S23:T121,121"},   {BORDER_BLANK, 4096, "B3/S23:P4096,4096"},
        {BORDER_REFLECT_EVEN, 480, "B3/S23"},    {BORDER_REFLECT_ODD, 1000, "B3/S23"},
    };
    for (const auto& row : rows) {
        Settings current = initialSettings();
        current.borderMode = row.borderMode;
        const std::string text = ruleTextFor(current, row.side);
        EXPECT_EQ(text, row.text);
        const PatternRule back = parsePatternRule(text);
        if (row.borderMode == BORDER_WARP || row.borderMode == BORDER_BLANK) {
            EXPECT_EQ(back.gridSide, row.side) << text;
            EXPECT_EQ(ruleSettingsFor(back, initialSettings(), row.side).borderMode, row.borderMode) << text;
        }
    }
}

TEST(PatternRule, WrittenRulesReadBackAsTheSameSettings) {
    std::mt19937 random(1306u);
    const std::int32_t neighborhoods[] = {NEIGHBORHOOD_CONWAY, NEIGHBORHOOD_VON_NEUMANN};
    const std::int32_t borders[] = {BORDER_WARP, BORDER_BLANK};
    for (int round = 0; round < 200; ++round) {
        Settings written = initialSettings();
        written.neighborhood = neighborhoods[round % 2];
        written.borderMode = borders[(round / 2) % 2];
        const int highest = written.neighborhood == NEIGHBORHOOD_CONWAY ? 8 : 4;
        for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
            written.birthTable[n] = n <= highest ? static_cast<std::int32_t>(random() % 2) : 0;
            written.surviveTable[n] = n <= highest ? static_cast<std::int32_t>(random() % 2) : 0;
        }
        const std::string text = ruleTextFor(written);
        SCOPED_TRACE(text);
        const RuleSettings read = ruleSettingsFor(parsePatternRule(text), unusualSettings());
        EXPECT_EQ(tableOf(read.birthTable), tableOf(written.birthTable));
        EXPECT_EQ(tableOf(read.surviveTable), tableOf(written.surviveTable));
        EXPECT_EQ(read.neighborhood, written.neighborhood);
        EXPECT_EQ(read.borderMode, written.borderMode);
        EXPECT_FALSE(read.otherGrid || read.notExpressible);
    }
}

}  // namespace
