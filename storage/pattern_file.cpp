// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Open and Save for the pattern types: the file's text read, checked and
// placed, the user told what a file asks that the board cannot give, and
// the colony written back as RLE or plaintext.

#include "storage/pattern_file.h"

#include <cstdio>
#include <cstring>

#include "process/handles.h"
#include "process/statistics_post.h"
#include "resources/resource_ids.h"
#include "storage/file_commands.h"
#include "storage/open_side.h"
#include "storage/pattern.h"
#include "storage/pattern_read.h"
#include "storage/pattern_rule.h"
#include "storage/pattern_write.h"
#include "universe/cell_grid.h"
#include "universe/generation.h"
#include "universe/settings.h"

std::int32_t fileType = FILE_TYPE_LIF;

namespace {

constexpr DWORD FILTER_INDEX_LIF = 1;

// A box whose text is string `textId` formatted with the file first, then
// `args`. A path too long for the box gives way to the file's title, so
// that the rest still shows.
template <typename... Args>
int showFileMessage(int textId, UINT style, Args... args) {
    char format[256];
    LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
    LoadStringA(appInstance, static_cast<UINT>(textId), format, sizeof format);
    const int length = std::snprintf(messageText, sizeof messageText, format, filePath, args...);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof messageText) {
        std::snprintf(messageText, sizeof messageText, format, fileTitle, args...);
    }
    return MessageBoxA(mainWindow, messageText, messageCaption, style);
}

// A box for a pattern from the clipboard: string `textId` formatted with `args`.
template <typename... Args>
int showClipboardMessage(int textId, UINT style, Args... args) {
    char format[256];
    LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
    LoadStringA(appInstance, static_cast<UINT>(textId), format, sizeof format);
    std::snprintf(messageText, sizeof messageText, format, args...);
    return MessageBoxA(mainWindow, messageText, messageCaption, style);
}

// The same question or note for either source: a file's names the file.
template <typename... Args>
int showPatternMessage(PatternSource source, int fileTextId, int clipboardTextId, UINT style, Args... args) {
    return source == PatternSource::File ? showFileMessage(fileTextId, style, args...)
                                         : showClipboardMessage(clipboardTextId, style, args...);
}

void reportMalformed(const PatternReadResult& read) {
    if (read.line > 0) {
        showFileMessage(IDS_PATTERN_MALFORMED, MB_OK | MB_ICONEXCLAMATION, read.line, read.what.c_str());
    } else {
        showFileMessage(IDS_PATTERN_UNREADABLE, MB_OK | MB_ICONEXCLAMATION, read.what.c_str());
    }
}

}  // namespace

void applyPatternRule(const Pattern& pattern, PatternSource source, int side) {
    const PatternRule rule = parsePatternRule(pattern.rule);
    const RuleSettings chosen = ruleSettingsFor(rule, settings, side);
    if (chosen.notExpressible) {
        const std::string inForce = ruleTextFor(settings, side);
        showPatternMessage(source, IDS_PATTERN_OTHER_RULE, IDS_PASTE_OTHER_RULE, MB_OK | MB_ICONINFORMATION,
                           pattern.rule.c_str(), inForce.c_str());
        return;
    }
    if (chosen.otherGrid) {
        showPatternMessage(source, IDS_PATTERN_OTHER_GRID, IDS_PASTE_OTHER_GRID, MB_OK | MB_ICONINFORMATION,
                           pattern.rule.c_str());
    }
    std::memcpy(settings.birthTable, chosen.birthTable, sizeof settings.birthTable);
    std::memcpy(settings.surviveTable, chosen.surviveTable, sizeof settings.surviveTable);
    settings.neighborhood = chosen.neighborhood;
    settings.borderMode = chosen.borderMode;
    postStatisticsRequest(STAT_REFRESH_RULE, 0);
}

bool mayLayPattern(const Pattern& pattern, const PatternPlacement& placement, PatternSource source) {
    const auto width = static_cast<long long>(placement.width);
    const auto height = static_cast<long long>(placement.height);
    const auto side = static_cast<long long>(placement.side);
    if (cellsInside(pattern, placement) == 0) {
        showPatternMessage(source, IDS_PATTERN_NONE_INSIDE, IDS_PASTE_NONE_INSIDE, MB_OK | MB_ICONEXCLAMATION, width,
                           height, side, side);
        return false;
    }
    return placement.fits || showPatternMessage(source, IDS_PATTERN_TOO_LARGE, IDS_PASTE_TOO_LARGE,
                                                MB_YESNO | MB_ICONQUESTION, width, height, side, side) == IDYES;
}

namespace {

// The side of the universe a pattern file opens on: the one its rule's grid
// names when the rule is one we run, else the universe's of now.
int sideNamedBy(const Pattern& pattern) {
    const PatternRule rule = parsePatternRule(pattern.rule);
    return rule.expressible && rule.gridSide != 0 ? rule.gridSide : universeSize();
}

// Open's question for a pattern larger than the universe, when a universe
// up to the largest holds it whole: Yes grows the universe to the smallest
// such side (`placement` is moved onto it), No keeps the middle part as for
// any pattern too large, Cancel opens nothing. False when nothing opens.
bool mayOpenPattern(const Pattern& pattern, PatternPlacement& placement) {
    const std::int64_t holding = sideToHold(placement);
    if (placement.fits || holding == 0) {
        return mayLayPattern(pattern, placement, PatternSource::File);
    }
    const auto side = static_cast<long long>(placement.side);
    const auto grown = static_cast<long long>(holding);
    const int answer =
        showFileMessage(IDS_PATTERN_GROW, MB_YESNOCANCEL | MB_ICONQUESTION, static_cast<long long>(placement.width),
                        static_cast<long long>(placement.height), side, side, grown, grown);
    if (answer == IDYES) {
        placement = placePattern(pattern, holding);
        return true;
    }
    if (answer != IDNO) {
        return false;
    }
    if (cellsInside(pattern, placement) == 0) {
        showFileMessage(IDS_PATTERN_NONE_INSIDE, MB_OK | MB_ICONEXCLAMATION, static_cast<long long>(placement.width),
                        static_cast<long long>(placement.height), side, side);
        return false;
    }
    return true;
}

}  // namespace

FileType fileTypeForFilter(DWORD filterIndex) {
    switch (filterIndex) {
    case FILTER_INDEX_RLE: return FILE_TYPE_RLE;
    case FILTER_INDEX_PLAINTEXT: return FILE_TYPE_PLAINTEXT;
    default: return FILE_TYPE_LIF;
    }
}

void noteFileType(FileType type) {
    fileType = type;
    if (type == FILE_TYPE_RLE) {
        openFileRecord.nFilterIndex = FILTER_INDEX_RLE;
    } else if (type == FILE_TYPE_PLAINTEXT) {
        openFileRecord.nFilterIndex = FILTER_INDEX_PLAINTEXT;
    } else if (openFileRecord.nFilterIndex > COLONY_FILTERS) {
        openFileRecord.nFilterIndex = FILTER_INDEX_LIF;
    }
}

PatternOpen openPatternFile() {
    std::string text;
    const PatternTextResult got = readPatternText(filePath, text);
    if (got.tooLarge) {
        // Whatever it holds: its first 1800 bytes are no colony either.
        showFileMessage(IDS_FILE_TOO_LARGE, MB_OK | MB_ICONEXCLAMATION);
        return PatternOpen::Refused;
    }
    if (!got.ok) {
        return PatternOpen::NotAPattern;  // gone since the first read: the caller's question covers it
    }
    const PatternFormat format = detectPatternFormat(text);
    if (format == PATTERN_NONE && !isUtf16Pattern(text)) {
        return PatternOpen::NotAPattern;
    }
    const PatternReadResult read = readPattern(text);
    if (!read.ok) {
        reportMalformed(read);
        return PatternOpen::Refused;
    }
    PatternPlacement placement = placePattern(read.pattern, sideNamedBy(read.pattern));
    if (!read.pattern.runs.empty() && !mayOpenPattern(read.pattern, placement)) {
        return PatternOpen::Refused;
    }
    const int side = static_cast<int>(placement.side);
    applyPatternRule(read.pattern, PatternSource::File, side);
    takeSideForOpen(side);  // emptied; the commit below brings the cells
    layPattern(nextGrid, read.pattern, placement);
    commitNextGrid();
    // Life 1.05 and 1.06 have no writer here: Save asks for a name, offering RLE.
    const bool writable = format == PATTERN_RLE || format == PATTERN_PLAINTEXT;
    settings.untitled = writable ? 0 : 1;
    noteFileType(format == PATTERN_PLAINTEXT ? FILE_TYPE_PLAINTEXT : FILE_TYPE_RLE);
    return PatternOpen::Loaded;
}

LifFileResult writePatternFile(const char* path, FileType type) {
    const Pattern pattern = patternFromGrid(currentGrid);
    const std::string text = type == FILE_TYPE_PLAINTEXT ? writePlaintext(pattern) : writeRle(pattern, settings);
    return writeFileBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
