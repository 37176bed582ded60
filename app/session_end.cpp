// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The session's end and the colony kept through it.

#include "app/session_end.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "process/handles.h"
#include "process/statistics_post.h"
#include "resources/resource_ids.h"
#include "storage/file_commands.h"
#include "storage/pattern_read.h"
#include "storage/pattern_rule.h"
#include "app/universe_size.h"
#include "storage/recovery_file.h"
#include "universe/cell_grid.h"
#include "universe/generation.h"
#include "universe/settings.h"

namespace {

// The rule the colony ran under, where the tables can hold it; nothing is
// said of one they cannot, as the colony was made here.
void takeKeptRule(const RecoveredColony& kept) {
    const RuleSettings chosen = ruleSettingsFor(parsePatternRule(kept.pattern.rule), settings);
    if (chosen.notExpressible) {
        return;
    }
    std::memcpy(settings.birthTable, chosen.birthTable, sizeof settings.birthTable);
    std::memcpy(settings.surviveTable, chosen.surviveTable, sizeof settings.surviveTable);
    settings.neighborhood = chosen.neighborhood;
    settings.borderMode = chosen.borderMode;
    // What the rule line cannot say (Diagonal, the Reflect borders), the kept file's own line does.
    if (kept.neighborhood != 0) {
        settings.neighborhood = kept.neighborhood;
    }
    if (kept.borderMode != 0) {
        settings.borderMode = kept.borderMode;
    }
}

void layKeptColony(const RecoveredColony& kept) {
    // A colony kept from a larger universe comes back in one of its side.
    if (kept.side != 0 && kept.side != universeSize()) {
        showUniverseSide(kept.side);
    }
    takeKeptRule(kept);
    const PatternPlacement placement{kept.left, kept.top, patternWidth(kept.pattern), patternHeight(kept.pattern),
                                     true};
    layPattern(nextGrid, kept.pattern, placement);
    commitNextGrid();
    // It has no file: Save asks for a name, and closing asks about it.
    settings.untitled = 1;
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(CMD_EDIT_MODE, INTERNAL_NOTIFY), 0);
    postStatisticsRequest(IDC_RESET_GENERATION, 0);
}

}  // namespace

LRESULT answerSessionEndQuery(HWND window) {
    // Closing's own question: Yes saves, No goes on, Cancel keeps the window.
    closeMainWindow(window);
    return IsWindow(window) ? FALSE : TRUE;
}

void sessionEnds(WPARAM ending, LPARAM how) {
    if (ending == FALSE || (how & ENDSESSION_CRITICAL) == 0 || !colonyChanged()) {
        return;
    }
    const RecoveryWrite written = writeRecoveryFile(recoveryFolder(), recoveryText(currentGrid, settings));
    if (written.ok) {
        std::fprintf(stderr, "life: the unsaved colony was kept in %s\n", written.path.c_str());
    } else {
        std::fprintf(stderr, "life: the unsaved colony could not be kept in %s: %s\n", written.path.c_str(),
                     written.reason.c_str());
    }
    std::fflush(stderr);
}

bool offerKeptColony() {
    for (const std::string& path : recoveryFiles(recoveryFolder())) {
        std::string text;
        const RecoveredColony kept =
            readPatternText(path.c_str(), text).ok ? readRecoveryText(text) : RecoveredColony{false, {}, 1, 1};
        if (!kept.ok) {
            continue;  // not ours to lay, nor to delete
        }
        char format[256];
        LoadStringA(appInstance, IDS_MESSAGE_CAPTION, messageCaption, sizeof messageCaption);
        LoadStringA(appInstance, IDS_KEPT_COLONY, format, sizeof format);
        std::snprintf(messageText, sizeof messageText, format, path.c_str());
        const int answer = MessageBoxA(mainWindow, messageText, messageCaption, MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES && answer != IDNO) {
            return false;  // not shown: it waits for the next start
        }
        ::unlink(path.c_str());
        if (answer == IDYES) {
            layKeptColony(kept);
            return true;
        }
        return false;
    }
    return false;
}
