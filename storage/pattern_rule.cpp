// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/pattern_rule.h"

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Sets the entries of `digits` in `table`; false for anything but a digit
// up to `highest`.
bool readCounts(std::string_view digits, int highest, bool* table) {
    for (const char c : digits) {
        if (c < '0' || c > '0' + highest) {
            return false;
        }
        table[c - '0'] = true;
    }
    return true;
}

// A side of the grid suffix: digits only, at most MAX_UNIVERSE_SIZE;
// anything longer or larger is no side we could make, and is 0.
std::int32_t readSide(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) {
        return 0;
    }
    std::int32_t side = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        side = side * 10 + (c - '0');
    }
    return side >= MIN_UNIVERSE_SIZE && side <= MAX_UNIVERSE_SIZE ? side : 0;
}

// "TN,N" and "PN,N" (or the one-number square form "TN") with N from 120 to
// 4096 are grids we can make; other sizes, other shapes and the other
// topologies are grids made for somewhere else.
bool readGrid(std::string_view suffix, RuleGrid& grid, std::int32_t& gridSide) {
    suffix = trimmed(suffix);
    if (suffix.empty()) {
        return false;
    }
    const char topology = lower(suffix.front());
    const std::string_view size = suffix.substr(1);
    if (std::string_view("tpkcs").find(topology) == std::string_view::npos || size.empty() || size[0] < '0' ||
        size[0] > '9') {
        return false;
    }
    const std::size_t comma = size.find(',');
    const std::int32_t width = readSide(size.substr(0, comma));
    const std::int32_t height = comma == std::string_view::npos ? width : readSide(size.substr(comma + 1));
    const bool square = width != 0 && width == height;
    if (square && topology == 't') {
        grid = RULE_GRID_WARP;
    } else if (square && topology == 'p') {
        grid = RULE_GRID_BLANK;
    } else {
        grid = RULE_GRID_OTHER;
    }
    gridSide = grid == RULE_GRID_OTHER ? 0 : width;
    return true;
}

// "B3/S23", "S23/B3", "B3S23", any case.
bool readLetterForm(std::string_view body, int highest, PatternRule& rule) {
    bool seenBirth = false;
    bool seenSurvive = false;
    while (!body.empty()) {
        const char letter = lower(body.front());
        body.remove_prefix(1);
        std::size_t end = 0;
        while (end < body.size() && body[end] != '/' && lower(body[end]) != 'b' && lower(body[end]) != 's') {
            ++end;
        }
        bool& seen = letter == 'b' ? seenBirth : seenSurvive;
        if ((letter != 'b' && letter != 's') || seen ||
            !readCounts(body.substr(0, end), highest, letter == 'b' ? rule.birth : rule.survive)) {
            return false;
        }
        seen = true;
        body.remove_prefix(end);
        if (body.starts_with('/')) {
            body.remove_prefix(1);
            if (body.empty()) {
                return false;
            }
        }
    }
    return seenBirth && seenSurvive;
}

// The older survival-first "23/3".
bool readOldForm(std::string_view body, int highest, PatternRule& rule) {
    const std::size_t slash = body.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    return readCounts(body.substr(0, slash), highest, rule.survive) &&
           readCounts(body.substr(slash + 1), highest, rule.birth);
}

}  // namespace

PatternRule parsePatternRule(std::string_view text) {
    PatternRule rule{};
    text = trimmed(text);
    rule.present = !text.empty();
    if (!rule.present) {
        return rule;
    }
    std::string_view body = text;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        body = text.substr(0, colon);
        if (!readGrid(text.substr(colon + 1), rule.grid, rule.gridSide)) {
            return rule;
        }
    }
    body = trimmed(body);
    if (!body.empty() && lower(body.back()) == 'v') {
        rule.vonNeumann = true;
        body.remove_suffix(1);
    }
    const int highest = rule.vonNeumann ? 4 : 8;
    const bool letters = body.find_first_of("BbSs") != std::string_view::npos;
    const bool read = letters ? readLetterForm(body, highest, rule) : readOldForm(body, highest, rule);
    if (!read) {
        PatternRule unread{};
        unread.present = true;
        return unread;
    }
    rule.expressible = true;
    return rule;
}

RuleSettings ruleSettingsFor(const PatternRule& rule, const Settings& current, int side) {
    RuleSettings result{};
    for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
        result.birthTable[n] = current.birthTable[n];
        result.surviveTable[n] = current.surviveTable[n];
    }
    result.neighborhood = current.neighborhood;
    result.borderMode = current.borderMode;
    if (!rule.present) {
        return result;
    }
    if (!rule.expressible) {
        result.notExpressible = true;
        return result;
    }
    for (int n = 0; n < RULE_TABLE_SIZE; ++n) {
        result.birthTable[n] = rule.birth[n] ? 1 : 0;
        result.surviveTable[n] = rule.survive[n] ? 1 : 0;
    }
    result.neighborhood = rule.vonNeumann ? NEIGHBORHOOD_VON_NEUMANN : NEIGHBORHOOD_CONWAY;
    const bool ourSide = rule.gridSide == side;
    if (rule.grid == RULE_GRID_WARP && ourSide) {
        result.borderMode = BORDER_WARP;
    } else if (rule.grid == RULE_GRID_BLANK && ourSide) {
        result.borderMode = BORDER_BLANK;
    }
    result.otherGrid = rule.grid == RULE_GRID_OTHER || (rule.grid != RULE_GRID_UNBOUNDED && !ourSide);
    return result;
}

std::string ruleTextFor(const Settings& current, int side) {
    // With four neighbours, entries above 4 can never be reached: leave them out.
    const int highest = current.neighborhood == NEIGHBORHOOD_CONWAY ? 8 : 4;
    std::string text = "B";
    for (int n = 0; n <= highest; ++n) {
        if (current.birthTable[n] != 0) {
            text += static_cast<char>('0' + n);
        }
    }
    text += "/S";
    for (int n = 0; n <= highest; ++n) {
        if (current.surviveTable[n] != 0) {
            text += static_cast<char>('0' + n);
        }
    }
    if (current.neighborhood != NEIGHBORHOOD_CONWAY) {
        text += 'V';
    }
    // Other Life programs open such a file on the same torus or plane.
    const std::string grid = std::to_string(side) + "," + std::to_string(side);
    if (current.borderMode == BORDER_WARP) {
        text += ":T" + grid;
    } else if (current.borderMode == BORDER_BLANK) {
        text += ":P" + grid;
    }
    return text;
}
