// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold for any input to a pattern reader, shared by the bounded
// random test of the normal suite and the libFuzzer targets: either a
// pattern whose runs and box agree and which lays into a grid, writes and
// reads back the same; or an error with a message and a line inside the text.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/pattern_read.h"
#include "storage/pattern_write.h"
#include "universe/settings.h"

namespace pattern_fuzz {

using Reader = PatternReadResult (*)(std::string_view);

// LF, CRLF and a lone CR each end a line.
inline int lineCount(std::string_view text) {
    int count = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        count += text[i] == '\n' ? (i > 0 && text[i - 1] == '\r' ? 0 : 1) : text[i] == '\r' ? 1 : 0;
    }
    return count;
}

// Empty when every rule holds, else what broke.
inline std::string brokenRule(Reader reader, std::string_view text) {
    const PatternReadResult result = reader(text);
    if (!result.ok) {
        if (result.what.empty()) {
            return "an error without a message";
        }
        if (result.line < 0 || result.line > lineCount(text)) {
            return "an error line outside the text: " + std::to_string(result.line);
        }
        return {};
    }
    const Pattern& pattern = result.pattern;
    if (pattern.runs.size() > PATTERN_RUN_LIMIT) {
        return "more runs than the limit";
    }
    std::int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
    for (const PatternRun& run : pattern.runs) {
        if (run.length < 1) {
            return "a run without cells";
        }
        const std::int64_t last = static_cast<std::int64_t>(run.x) + run.length - 1;
        if (run.x < -PATTERN_COORDINATE_LIMIT || last > PATTERN_COORDINATE_LIMIT ||
            run.y < -PATTERN_COORDINATE_LIMIT || run.y > PATTERN_COORDINATE_LIMIT) {
            return "a run beyond the coordinate limit";
        }
        minX = std::min<std::int64_t>(minX, run.x);
        maxX = std::max(maxX, last);
        minY = std::min<std::int64_t>(minY, run.y);
        maxY = std::max<std::int64_t>(maxY, run.y);
    }
    if (!pattern.runs.empty() &&
        (minX != pattern.minX || maxX != pattern.maxX || minY != pattern.minY || maxY != pattern.maxY)) {
        return "a box that is not that of the runs";
    }
    static CellGrid grid;
    const PatternPlacement placement = placePattern(pattern);
    layPattern(grid, pattern, placement);
    if (!placement.fits || patternWidth(pattern) > 200) {
        return {};
    }
    // A pattern of colony size writes as RLE and reads back to the same cells
    // in the same place.
    static CellGrid again;
    const PatternReadResult reread = readRle(writeRle(pattern, initialSettings()));
    if (!reread.ok) {
        return "its own RLE does not read back: " + reread.what;
    }
    layPattern(again, reread.pattern, placePattern(reread.pattern));
    for (int x = 1; x <= universeSize(); ++x) {
        for (int y = 1; y <= universeSize(); ++y) {
            if (grid[x][y] != again[x][y]) {
                return "its own RLE reads back other cells";
            }
        }
    }
    return {};
}

}  // namespace pattern_fuzz
