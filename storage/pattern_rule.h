// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule text of a pattern file and the program's rule settings, both ways.
//
// Read: "B3/S23" (letters in either order, any case, the slash optional) and
// the older survival-first "23/3"; a trailing "V" means the von Neumann
// neighbourhood (counts 0 to 4); a grid suffix ":TN,N" is a square torus of
// a side N we can make, 120 to 4096 (the Warp border), and ":PN,N" a bounded
// plane of it (the Blank border). Anything else the tables cannot hold (non-totalistic letters,
// hexagonal "H", Generations' third part, counts out of range) is not
// expressible and leaves the settings alone.

#include <cstdint>
#include <string>
#include <string_view>

#include "universe/cell_grid.h"
#include "universe/settings.h"

enum RuleGrid : std::int32_t {
    RULE_GRID_UNBOUNDED,  // no grid suffix
    RULE_GRID_WARP,       // :TN,N, gridSide N
    RULE_GRID_BLANK,      // :PN,N, gridSide N
    RULE_GRID_OTHER,      // a bounded grid we cannot make: another topology, not square, or out of range
};

struct PatternRule {
    bool present;                     // the text names a rule at all
    bool expressible;                 // the members below say everything the rule says
    bool birth[RULE_TABLE_SIZE];      // birth on n live neighbours
    bool survive[RULE_TABLE_SIZE];    // survival on n live neighbours
    bool vonNeumann;                  // the four orthogonal neighbours instead of eight
    RuleGrid grid;
    std::int32_t gridSide;            // N of a Warp or Blank grid (120..4096); 0 for any other
};

PatternRule parsePatternRule(std::string_view text);

// The rule settings a pattern brings, computed from `current` without
// touching the process-wide record.
struct RuleSettings {
    RuleTable birthTable;
    RuleTable surviveTable;
    std::int32_t neighborhood;  // NeighborhoodKind
    std::int32_t borderMode;    // BorderMode
    bool otherGrid;             // made for another bounded grid: the border was kept, the user should hear so
    bool notExpressible;        // nothing taken over: the cells run under the current rule, the user should hear so
};

// An absent rule changes nothing; an expressible one sets both tables (0 and
// 1 entries) and the neighbourhood, and the border when the suffix names a
// universe of `side`, the side the cells will run on.
RuleSettings ruleSettingsFor(const PatternRule& rule, const Settings& current, int side = universeSize());

// The rule of `current` in the B/S notation with the V and grid suffixes,
// the grid a universe of `side`. The Diagonal neighbourhood is written as
// "V" (the same counts, 0 to 4) and the reflecting borders without a
// suffix; neither has a notation of its own.
std::string ruleTextFor(const Settings& current, int side = universeSize());
