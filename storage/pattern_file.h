// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pattern files in the File menu: what Open makes of a file that is not a
// colony image, how Save writes the pattern types, the folders the Open
// dialog offers, and the two clipboard commands of the Edit menu.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windowing.h"
#include "storage/lif_file.h"
#include "storage/pattern.h"
#include "universe/cell_grid.h"

// The types Save writes; the filter index of Save As chooses one.
enum FileType : std::int32_t {
    FILE_TYPE_LIF,        // the 1800-byte colony image
    FILE_TYPE_RLE,        // RLE text
    FILE_TYPE_PLAINTEXT,  // plaintext (.cells)
};

// The filter pairs of both file dialogs: string 510's, then string 560's.
constexpr DWORD COLONY_FILTERS = 2;  // the pairs of string 510: Life Files, All Files
constexpr DWORD FILTER_INDEX_RLE = 3;
constexpr DWORD FILTER_INDEX_PLAINTEXT = 4;

extern std::int32_t fileType;  // FileType of the file last opened or saved: what Save writes

FileType fileTypeForFilter(DWORD filterIndex);
// Sets fileType and points the dialogs' filter at it, so that Save As offers
// the type of the file; a colony keeps whichever of the first two was chosen.
void noteFileType(FileType type);

enum class PatternOpen {
    NotAPattern,  // none of the formats: the colony file's own question decides
    Loaded,       // on the board and committed; the caller records it as the opened file
    Refused,      // malformed, too large, or declined: nothing changed
};

// Open's step for a file of any length but 1800 that readLifFile could read:
// reads filePath as text, and if it is a pattern, shows what the user must
// hear and brings it onto the board. Sets the untitled flag and fileType
// when it loads.
PatternOpen openPatternFile();

// Where a pattern comes from, for the words of what the user is told.
enum class PatternSource { File, Clipboard };

struct Pattern;
struct PatternPlacement;

// Takes over the rule a pattern names, as Open and Paste both do, and tells
// the user what of it the settings cannot hold; the border only when the
// rule's grid is a universe of `side`, the one the cells will run on.
void applyPatternRule(const Pattern& pattern, PatternSource source, int side = universeSize());

// Whether a pattern with cells may be laid at `placement`: false, with a
// note, when none of its cells lands inside the universe; for one larger
// than the universe, the user's answer to whether its middle part will do.
bool mayLayPattern(const Pattern& pattern, const PatternPlacement& placement, PatternSource source);

// Writes the colony on the board as `type` (RLE or plaintext) to `path`
// through the safe save.
LifFileResult writePatternFile(const char* path, FileType type);

// The folders of patterns to offer in the Open dialog's sidebar, for the
// program at `executable`: the collection installed beside it
// (<prefix>/bin/life -> <prefix>/share/<id>/patterns), or the checkout's
// when it runs from its build folder, then those other Life programs
// install. Only folders that exist, each once.
std::vector<std::string> patternFolders(const std::string& executable);
// The path of the running program, or empty when it cannot be told.
std::string runningExecutable();

// With a selection, its cells: their box from its top-left cell, empty rows and columns kept.
void copyColonyAsRle();                             // CMD_COPY_COLONY_RLE
void pastePattern(WPARAM wParam, LPARAM lParam);    // CMD_PASTE_PATTERN
// The clipboard's pattern for a paste; false, with the user told why, when it holds none.
bool takeClipboardPattern(Pattern& pattern);
