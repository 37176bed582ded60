// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/pattern_write.h"

#include <algorithm>
#include <string_view>

#include "storage/pattern_rule.h"

namespace {

constexpr const char* PROGRAM_NOTE = "Written by Life";
constexpr const char* DIAGONAL_NOTE =
    "The Diagonal neighbourhood (the four diagonal neighbours) has no standard notation; "
    "the rule is written as von Neumann.";
constexpr const char* REFLECT_EVEN_NOTE =
    "The Reflect Even border has no standard notation; the rule is written without a grid.";
constexpr const char* REFLECT_ODD_NOTE =
    "The Reflect Odd border has no standard notation; the rule is written without a grid.";

// The runs row by row from the top, each row from the left, overlaps merged:
// a pattern read from Life 1.06 may list a cell twice or out of order.
std::vector<PatternRun> orderedRuns(const Pattern& pattern) {
    std::vector<PatternRun> runs = pattern.runs;
    std::sort(runs.begin(), runs.end(), [](const PatternRun& a, const PatternRun& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    std::vector<PatternRun> merged;
    for (const PatternRun& run : runs) {
        if (!merged.empty() && merged.back().y == run.y && merged.back().x + merged.back().length >= run.x) {
            PatternRun& last = merged.back();
            last.length = std::max(last.length, run.x + run.length - last.x);
        } else {
            merged.push_back(run);
        }
    }
    return merged;
}

// Appends RLE items, breaking the line before one that would not fit.
struct RleLines {
    std::string text;
    std::size_t lineLength = 0;
};

void appendItem(RleLines& lines, std::int64_t count, char tag) {
    std::string item = count > 1 ? std::to_string(count) : std::string();
    item += tag;
    if (lines.lineLength + item.size() > RLE_LINE_LIMIT) {
        lines.text += '\n';
        lines.lineLength = 0;
    }
    lines.text += item;
    lines.lineLength += item.size();
}

// One comment line a piece of `body`, broken at spaces so that no line is
// longer than the RLE line limit (a word longer than that is cut).
void appendComment(std::string& text, std::string_view marker, std::string_view body) {
    const std::size_t room = RLE_LINE_LIMIT - marker.size() - 1;
    do {
        std::size_t piece = body.size();
        if (piece > room) {
            const std::size_t space = body.rfind(' ', room);
            piece = space == std::string_view::npos || space == 0 ? room : space;
        }
        text += marker;
        if (piece > 0) {
            text += ' ';
            text += body.substr(0, piece);
        }
        text += '\n';
        body.remove_prefix(piece);
        while (body.starts_with(' ')) {
            body.remove_prefix(1);
        }
    } while (!body.empty());
}

}  // namespace

std::string writeRle(const Pattern& pattern, const Settings& current, int side) {
    std::string text;
    if (pattern.placed && !pattern.runs.empty()) {
        // Where the box sits, so that it opens there again and evolves as it
        // would have: near a Blank border a centred copy is another colony.
        text += "#CXRLE Pos=" + std::to_string(pattern.minX) + "," + std::to_string(pattern.minY) + "\n";
    }
    if (!pattern.name.empty()) {
        // A name has one line; one too long for it is cut.
        text += "#N " + pattern.name.substr(0, RLE_LINE_LIMIT - 3) + "\n";
    }
    appendComment(text, "#C", PROGRAM_NOTE);
    for (const std::string& comment : pattern.comments) {
        appendComment(text, "#C", comment);
    }
    if (current.neighborhood == NEIGHBORHOOD_DIAGONAL) {
        appendComment(text, "#C", DIAGONAL_NOTE);
    }
    if (current.borderMode == BORDER_REFLECT_EVEN) {
        appendComment(text, "#C", REFLECT_EVEN_NOTE);
    } else if (current.borderMode == BORDER_REFLECT_ODD) {
        appendComment(text, "#C", REFLECT_ODD_NOTE);
    }
    text += "x = " + std::to_string(patternWidth(pattern)) + ", y = " + std::to_string(patternHeight(pattern)) +
            ", rule = " + ruleTextFor(current, side) + "\n";

    RleLines lines;
    std::int64_t row = pattern.minY;
    std::int64_t column = pattern.minX;
    for (const PatternRun& run : orderedRuns(pattern)) {
        if (run.y > row) {
            appendItem(lines, run.y - row, '$');
            row = run.y;
            column = pattern.minX;
        }
        if (run.x > column) {
            appendItem(lines, run.x - column, 'b');
        }
        appendItem(lines, run.length, 'o');
        column = static_cast<std::int64_t>(run.x) + run.length;
    }
    appendItem(lines, 1, '!');
    return text + lines.text + "\n";
}

std::string writePlaintext(const Pattern& pattern) {
    std::string text;
    if (!pattern.name.empty()) {
        text += "!Name: " + pattern.name + "\n";
    }
    appendComment(text, "!", PROGRAM_NOTE);
    for (const std::string& comment : pattern.comments) {
        appendComment(text, "!", comment);
    }
    std::int64_t row = pattern.minY;
    std::int64_t column = pattern.minX;
    for (const PatternRun& run : orderedRuns(pattern)) {
        for (; row < run.y; ++row) {
            text += '\n';
            column = pattern.minX;
        }
        text.append(static_cast<std::size_t>(run.x - column), '.');
        text.append(static_cast<std::size_t>(run.length), 'O');
        column = static_cast<std::int64_t>(run.x) + run.length;
    }
    // An empty colony is one dead cell, so that it reads as an empty pattern
    // and not as a text of comments only.
    text += pattern.runs.empty() ? ".\n" : "\n";
    return text;
}
