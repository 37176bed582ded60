// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history.h"

#include <vector>

#include "app/colony_planes.h"
#include "app/commands.h"
#include "app/settle.h"
#include "app/speed.h"
#include "app/universe_size.h"
#include "dialogs/statistics.h"
#include "process/handles.h"
#include "resources/resource_ids.h"
#include "storage/colony_image.h"
#include "universe/generation.h"
#include "universe/settings.h"

namespace {

constexpr std::uint32_t GENERATION_LIMIT = 1000000;
// One slot more than there are undo steps: the colony shown is kept there for redo.
constexpr int HISTORY_SLOTS = HISTORY_CAPACITY + 1;

// The planes take the size of the entry's universe; they allocate only when
// an entry first holds a larger universe than before.
struct HistoryEntry {
    std::int32_t side = DEFAULT_UNIVERSE_SIZE;  // the universe's side with this colony
    std::vector<std::uint8_t> live;
    std::vector<std::uint8_t> dead;
    std::uint32_t generation;  // the count shown with this colony
    std::int32_t group;        // 0: an edit followed this colony; otherwise its generations' group
    std::int32_t span;         // generations computed from this colony before the next entry
    GenerationRule rule;       // the rule in force with this colony, which its generations ran under
};

HistoryEntry entries[HISTORY_SLOTS];
int oldest = 0;           // slot of the first entry
int entryCount = 0;       // entries kept, redo ones included
int cursor = 0;           // entry of the colony shown; == entryCount while that colony is not kept
bool chainOpen = false;   // the last entry's generations led to the colony shown, nothing else changed it
bool strokeRecorded = false;
int changeDepth = 0;
std::int32_t groupCounter = 0;
HistoryEntry pending;     // the colony before the outermost change
HistoryEntry scratch;

HistoryEntry& at(int index) { return entries[(oldest + index) % HISTORY_SLOTS]; }

void capture(HistoryEntry& entry) {
    entry.side = universeSize();
    entry.live.resize(colonyImageSize());
    entry.dead.resize(colonyImageSize());
    packPlanes(entry.live.data(), entry.dead.data());
    entry.generation = settings.generationCount;
    entry.group = 0;
    entry.span = 0;
    entry.rule = currentGenerationRule();
}

void dropOldest() {
    oldest = (oldest + 1) % HISTORY_SLOTS;
    --entryCount;
    if (cursor > 0) {
        --cursor;
    }
}

// A new change from the colony shown: whatever could be redone is gone.
HistoryEntry& pushEntry() {
    entryCount = cursor;
    if (entryCount == HISTORY_CAPACITY) {
        dropOldest();
    }
    HistoryEntry& entry = at(cursor);
    ++cursor;
    entryCount = cursor;
    chainOpen = false;
    strokeRecorded = false;
    return entry;
}

void colonyChangedOtherwise() {
    chainOpen = false;
    strokeRecorded = false;
    forgetSettledStates();
}

// Undo and step back keep the colony shown, so that redo can come back to it.
void keepShownColony() {
    if (cursor < entryCount) {
        return;
    }
    if (entryCount == HISTORY_SLOTS) {
        dropOldest();
    }
    capture(at(cursor));
    entryCount = cursor + 1;
}

// Undo and its kin end a run, and a Step N Generations still computing.
void stopRun() {
    cancelStepGenerations();
    if (settings.processMode == MODE_RUN) {
        SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(CMD_EDIT_MODE, INTERNAL_NOTIFY), 0);
    }
}

// The rule goes back with the colony: a change of it is a step of its own.
// Show Dead Cells is part of it, so its check mark follows.
void restoreRule(const GenerationRule& rule) {
    applyGenerationRule(rule);
    CheckMenuItem(GetMenu(mainWindow), CMD_SHOW_DEAD_CELLS,
                  MF_BYCOMMAND | (rule.showDeadCells != 0 ? MF_CHECKED : MF_UNCHECKED));
}

// The entry's colony and rule, `extra` generations on, onto the board with its count.
void showEntry(const HistoryEntry& entry, int extra) {
    restoreRule(entry.rule);
    if (entry.side != universeSize()) {
        showUniverseSide(entry.side);
    }
    unpackPlanes(entry.live.data(), entry.dead.data());
    commitNextGrid();
    if (extra > 0) {
        computeGenerationsUnder(entry.rule, extra);
    }
    postStatisticsRequest(STAT_SET_GENERATION,
                          static_cast<LPARAM>((entry.generation + static_cast<std::uint32_t>(extra)) % GENERATION_LIMIT));
    postStatisticsRequest(STAT_REFRESH_RULE, 0);
    colonyChangedOtherwise();
}

bool sameState(const HistoryEntry& a, const HistoryEntry& b) {
    return a.side == b.side && a.live == b.live && a.dead == b.dead && sameGenerationRule(a.rule, b.rule);
}

}  // namespace

void resetHistory() {
    oldest = 0;
    entryCount = 0;
    cursor = 0;
    chainOpen = false;
    strokeRecorded = false;
    changeDepth = 0;
}

bool changesColony(WORD command) {
    switch (command) {
    case CMD_OPEN:
    case CMD_CLEAR_COLONY:
    case CMD_CLEAR_DEAD_CELLS:
    case CMD_SHIFT_UP:
    case CMD_SHIFT_DOWN:
    case CMD_SHIFT_LEFT:
    case CMD_SHIFT_RIGHT:
    case CMD_FLIP_VERTICAL:
    case CMD_FLIP_HORIZONTAL:
    case CMD_ROTATE_CCW:
    case CMD_ROTATE_CW:
    case CMD_RESTORE_BEFORE_RUN:
    case CMD_POP_COLONY:
    case CMD_PASTE_COLONY:
    case CMD_EXCHANGE_COLONY:
    case CMD_PASTE_PATTERN:
    case CMD_RULES:
    case CMD_SHOW_DEAD_CELLS:
    case CMD_CUT_SELECTION:
    case CMD_CLEAR_SELECTION:
    case CMD_CLEAR_OUTSIDE_SELECTION:
    case CMD_FILL_SELECTION:
    case CMD_RANDOM_FILL:
    case CMD_FLIP_SELECTION_LEFT_RIGHT:
    case CMD_FLIP_SELECTION_TOP_BOTTOM:
    case CMD_ROTATE_SELECTION_CW:
    case CMD_ROTATE_SELECTION_CCW:
    case CMD_UNIVERSE_SIZE: return true;
    default: return false;
    }
}

void beginColonyChange() {
    if (changeDepth++ == 0) {
        capture(pending);
    }
}

void endColonyChange() {
    if (--changeDepth != 0) {
        return;
    }
    capture(scratch);
    if (sameState(scratch, pending)) {
        return;
    }
    pushEntry() = pending;
    colonyChangedOtherwise();
}

void beginStroke() { strokeRecorded = false; }

void noteCellEdit() {
    if (strokeRecorded) {
        return;
    }
    capture(pushEntry());
    colonyChangedOtherwise();
    strokeRecorded = true;
}

std::int32_t newGenerationGroup() { return ++groupCounter; }

void beginGenerations(std::int32_t group, int planned) {
    const GenerationRule rule = currentGenerationRule();
    if (chainOpen && cursor == entryCount && cursor > 0) {
        const HistoryEntry& last = at(cursor - 1);
        if (last.group == group && last.span + planned <= GENERATION_SPAN_LIMIT &&
            sameGenerationRule(last.rule, rule)) {
            return;
        }
    }
    HistoryEntry& entry = pushEntry();
    capture(entry);
    entry.group = group;
    chainOpen = true;
}

void endGenerations(int done) {
    at(cursor - 1).span += done;
    if (done == 0 && at(cursor - 1).span == 0) {
        --cursor;  // nothing was computed after all
        entryCount = cursor;
        chainOpen = false;
    }
    // A run ticking behind a dialog: the change after it starts from here.
    if (changeDepth > 0) {
        capture(pending);
    }
}

void undoChange() {
    if (cursor == 0) {
        return;
    }
    stopRun();
    keepShownColony();
    --cursor;
    while (cursor > 0 && at(cursor - 1).group != 0 && at(cursor - 1).group == at(cursor).group) {
        --cursor;
    }
    showEntry(at(cursor), 0);
}

void redoChange() {
    if (cursor + 1 >= entryCount) {
        return;
    }
    stopRun();
    int target = cursor + 1;
    while (target < entryCount - 1 && at(target).group != 0 && at(target).group == at(target - 1).group) {
        ++target;
    }
    cursor = target;
    showEntry(at(cursor), 0);
}

void stepBack() {
    if (cursor == 0 || at(cursor - 1).group == 0) {
        return;
    }
    stopRun();
    keepShownColony();
    if (at(cursor - 1).span <= 1) {
        --cursor;
        showEntry(at(cursor), 0);
        return;
    }
    // Into the middle of a batch: a new entry after the batch's first colony
    // holds the generation before the one shown.
    if (entryCount == HISTORY_SLOTS) {
        if (cursor > 1) {
            dropOldest();
        } else {
            --entryCount;  // the batch is the oldest entry: give up the far end of redo instead
        }
    }
    for (int i = entryCount; i > cursor; --i) {
        at(i) = at(i - 1);
    }
    ++entryCount;
    HistoryEntry& batch = at(cursor - 1);
    --batch.span;
    showEntry(batch, batch.span);
    HistoryEntry& entry = at(cursor);
    capture(entry);
    entry.generation = (batch.generation + static_cast<std::uint32_t>(batch.span)) % GENERATION_LIMIT;
    entry.group = batch.group;
    entry.span = 1;
    entry.rule = batch.rule;
}
