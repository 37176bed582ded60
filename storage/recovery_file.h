// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colony kept when a signal ends the program with unsaved changes: RLE
// text with the rule and the place of its box, in a file of its own under
// the user's state folder, offered at the next start.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/pattern.h"
#include "universe/cell_grid.h"
#include "universe/settings.h"

// $XDG_STATE_HOME/life when that is an absolute path, else
// $HOME/.local/state/life; empty when neither can be told. The first takes
// the environment's values, the second is the rule itself.
std::string recoveryFolder();
std::string recoveryFolderFor(const char* stateHome, const char* home);

// The live cells of `grid` as RLE under `current`'s rule, with a comment
// saying where the box's top-left cell stood.
std::string recoveryText(const CellGrid& grid, const Settings& current);

struct RecoveredColony {
    bool ok;              // false: not a kept colony this program can lay again
    Pattern pattern;      // the cells and the rule text
    std::int32_t left;    // the column and row the box's top-left cell goes to
    std::int32_t top;
    int neighborhood = 0;  // the neighbourhood and border the colony ran under; 0 when the text does not say
    int borderMode = 0;
    int side = 0;          // the side of the universe it ran in, from its rule line; 0: the side of now
};
// Reads recoveryText's text back; a box that would not lie inside the
// universe at its place is refused.
RecoveredColony readRecoveryText(std::string_view text);

struct RecoveryWrite {
    bool ok;
    std::string path;    // the file written
    std::string reason;  // the system's reason when not ok
};
// Writes `text` to a new file unsaved-<pid>.rle (or -2, -3... beside one of
// that name) in `folder`, made with mode 0700 where missing; the file is
// 0600, written whole under a temporary name first, so a file of that name
// is never half written.
RecoveryWrite writeRecoveryFile(const std::string& folder, const std::string& text);

// The kept colonies in `folder`, newest first: regular files named
// unsaved-*.rle.
std::vector<std::string> recoveryFiles(const std::string& folder);
