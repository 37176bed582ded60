// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "app/colony_planes.h"
#include "app/commands.h"
#include "app/plane_runs.h"
#include "app/settle.h"
#include "app/speed.h"
#include "dialogs/statistics.h"
#include "process/handles.h"
#include "resources/resource_ids.h"
#include "universe/cell_grid.h"
#include "universe/generation.h"
#include "universe/settings.h"

namespace {

constexpr std::uint32_t GENERATION_LIMIT = 1000000;
// One slot more than there are undo steps: the colony shown is kept there for redo.
constexpr int HISTORY_SLOTS = HISTORY_CAPACITY + 1;
// An entry kept as a change is rebuilt from the whole entry after it through
// the changes between: a run of changes stops once it holds CHANGE_RUN_WHOLES
// times the whole entry's words (and CHANGE_RUN_SLACK more), so that no undo
// reads more than some colonies' worth (at 4096 x 4096, a few milliseconds),
// while the whole entries that end the runs cost an eighth of the changes.
constexpr std::size_t CHANGE_RUN_WHOLES = 8;
constexpr std::size_t CHANGE_RUN_SLACK = 4096;
// A buffer much larger than its entry gives the room back.
constexpr std::size_t SHRINK_SLACK = 512;

// A colony and its rule as they stand, both planes whole.
struct Capture {
    CellPlane live;
    CellPlane dead;
    std::uint32_t generation = 0;
    GenerationRule rule{};
};

struct HistoryEntry {
    // The live plane's stream, then the dead plane's: the planes themselves,
    // or (`change`) what turns the entry after this one into them.
    std::vector<PlaneWord> words;
    std::size_t liveLength = 0;
    std::size_t deadLength = 0;
    bool change = false;
    int side = 0;              // the universe's side with this colony
    std::uint32_t generation;  // the count shown with this colony
    std::int32_t group;        // 0: an edit followed this colony; otherwise its generations' group
    std::int32_t span;         // generations computed from this colony before the next entry
    GenerationRule rule;       // the rule in force with this colony, which its generations ran under
};

HistoryEntry entries[HISTORY_SLOTS];
int oldest = 0;           // slot of the first entry
int entryCount = 0;       // entries kept, redo ones included; the last is always whole
int cursor = 0;           // entry of the colony shown; == entryCount while that colony is not kept
bool chainOpen = false;   // the last entry's generations led to the colony shown, nothing else changed it
bool strokeRecorded = false;
int changeDepth = 0;
std::int32_t groupCounter = 0;
std::size_t bytesHeld = 0;  // the buffers of every slot
Capture pending;            // the colony before the outermost change
Capture scratch;
Capture work;               // an entry's colony, rebuilt
std::vector<PlaneWord> stream;  // an entry's words being encoded
void (*sideRestorer)(int side) = nullptr;

HistoryEntry& at(int index) { return entries[(oldest + index) % HISTORY_SLOTS]; }

void capture(Capture& taken) {
    packPlanes(taken.live, taken.dead);
    taken.generation = settings.generationCount;
    taken.rule = currentGenerationRule();
}

void takeMeta(HistoryEntry& entry, const Capture& taken) {
    entry.side = taken.live.side();
    entry.generation = taken.generation;
    entry.group = 0;
    entry.span = 0;
    entry.rule = taken.rule;
}

// Streams as large as the largest of this side can be.
void followSide(int side) {
    const std::size_t planeWords = static_cast<std::size_t>(side) * static_cast<std::size_t>((side + 63) / 64);
    const std::size_t needed = 2 * maxRunWords(planeWords);
    if (stream.size() < needed) {
        stream.assign(needed, 0);
    }
}

void releaseWords(HistoryEntry& entry) {
    bytesHeld -= entry.words.capacity() * sizeof(PlaneWord);
    std::vector<PlaneWord>().swap(entry.words);
}

void setWords(HistoryEntry& entry, const PlaneWord* source, std::size_t liveLength, std::size_t deadLength,
              bool change) {
    const std::size_t length = liveLength + deadLength;
    if (entry.words.capacity() > 2 * length + SHRINK_SLACK) {
        releaseWords(entry);
    }
    const std::size_t before = entry.words.capacity();
    entry.words.assign(source, source + length);
    bytesHeld += (entry.words.capacity() - before) * sizeof(PlaneWord);
    entry.liveLength = liveLength;
    entry.deadLength = deadLength;
    entry.change = change;
}

std::size_t encodeWhole(const Capture& taken, std::size_t* liveLength) {
    followSide(taken.live.side());
    const std::size_t words = taken.live.interiorWords();
    *liveLength = encodeRuns(taken.live.interior(), words, stream.data());
    return *liveLength + encodeRuns(taken.dead.interior(), words, stream.data() + *liveLength);
}

void storeWhole(HistoryEntry& entry, const Capture& taken) {
    std::size_t liveLength = 0;
    const std::size_t length = encodeWhole(taken, &liveLength);
    setWords(entry, stream.data(), liveLength, length - liveLength, false);
}

// The words of the changes from entry `index` up to the next whole entry.
std::size_t changeRunAt(int index) {
    std::size_t words = 0;
    for (int i = index; i >= 0 && at(i).change; --i) {
        words += at(i).words.size();
    }
    return words;
}

// Entry `index`, whole now, becomes the change from `next` (the colony of
// the entry after it) where that is shorter and keeps undo cheap.
void storeAsChange(int index, const Capture& taken, const Capture& next) {
    HistoryEntry& entry = at(index);
    if (next.live.side() != taken.live.side()) {
        return;
    }
    followSide(taken.live.side());
    const std::size_t words = taken.live.interiorWords();
    const std::size_t liveLength = encodeXorRuns(taken.live.interior(), next.live.interior(), words, stream.data());
    const std::size_t length =
        liveLength + encodeXorRuns(taken.dead.interior(), next.dead.interior(), words, stream.data() + liveLength);
    const std::size_t whole = entry.change ? 0 : entry.words.size();
    if (entry.change || length >= whole) {
        return;
    }
    const std::size_t run = (index > 0 ? changeRunAt(index - 1) : 0) + length;
    if (run > CHANGE_RUN_WHOLES * whole + CHANGE_RUN_SLACK) {
        return;
    }
    setWords(entry, stream.data(), liveLength, length - liveLength, true);
}

void decodeWhole(const HistoryEntry& entry, Capture& into) {
    into.live.ensureSide(entry.side);
    into.dead.ensureSide(entry.side);
    const std::size_t words = into.live.interiorWords();
    decodeRuns(entry.words.data(), entry.liveLength, into.live.interior(), words);
    decodeRuns(entry.words.data() + entry.liveLength, entry.deadLength, into.dead.interior(), words);
}

// The colony of entry `index`, rebuilt from the next whole entry back.
void decodeEntry(int index, Capture& into) {
    int whole = index;
    while (at(whole).change) {
        ++whole;
    }
    decodeWhole(at(whole), into);
    const std::size_t words = into.live.interiorWords();
    for (int i = whole - 1; i >= index; --i) {
        const HistoryEntry& entry = at(i);
        xorRuns(entry.words.data(), entry.liveLength, into.live.interior(), words);
        xorRuns(entry.words.data() + entry.liveLength, entry.deadLength, into.dead.interior(), words);
    }
    into.generation = at(index).generation;
    into.rule = at(index).rule;
}

void dropOldest() {
    oldest = (oldest + 1) % HISTORY_SLOTS;
    --entryCount;
    if (cursor > 0) {
        --cursor;
    }
}

// Entries from `count` on are gone; the last one left is made whole.
void truncateTo(int count) {
    if (count < entryCount && count > 0 && at(count - 1).change) {
        decodeEntry(count - 1, work);
        storeWhole(at(count - 1), work);
    }
    entryCount = count;
}

// Over the budget: the room of unused slots first, then the oldest entries,
// while the cursor stays past `keep`.
void trimToBudget(int keep) {
    if (bytesHeld <= HISTORY_BUDGET_BYTES) {
        return;
    }
    for (int i = entryCount; i < HISTORY_SLOTS; ++i) {
        releaseWords(at(i));
    }
    while (bytesHeld > HISTORY_BUDGET_BYTES && cursor > keep && entryCount > 1) {
        releaseWords(at(0));
        dropOldest();
    }
}

// `taken` as the entry after the last; the last one before it may become a change.
HistoryEntry& appendEntry(const Capture& taken) {
    if (entryCount == HISTORY_SLOTS) {
        dropOldest();
    }
    const int index = entryCount;
    storeWhole(at(index), taken);
    takeMeta(at(index), taken);
    ++entryCount;
    if (index > 0 && at(index - 1).side == taken.live.side()) {
        decodeWhole(at(index - 1), work);
        storeAsChange(index - 1, work, taken);
    }
    return at(index);
}

// A new change from the colony shown: whatever could be redone is gone.
HistoryEntry& pushEntry(const Capture& taken) {
    truncateTo(cursor);
    if (entryCount == HISTORY_CAPACITY) {
        dropOldest();
    }
    appendEntry(taken);
    cursor = entryCount;
    trimToBudget(1);
    chainOpen = false;
    strokeRecorded = false;
    return at(cursor - 1);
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
    capture(scratch);
    appendEntry(scratch);
    cursor = entryCount - 1;
    trimToBudget(1);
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

// The universe takes the side the colony had.
void restoreSide(int side) {
    if (side == universeSize()) {
        return;
    }
    if (sideRestorer != nullptr) {
        sideRestorer(side);
    } else {
        setUniverseSize(side);
    }
}

// The colony and rule rebuilt in `shown`, `extra` generations on, onto the board with its count.
void showColony(const Capture& shown, int extra) {
    restoreSide(shown.live.side());
    restoreRule(shown.rule);
    unpackPlanes(shown.live, shown.dead);
    commitNextGrid();
    if (extra > 0) {
        computeGenerationsUnder(shown.rule, extra);
    }
    postStatisticsRequest(STAT_SET_GENERATION,
                          static_cast<LPARAM>((shown.generation + static_cast<std::uint32_t>(extra)) % GENERATION_LIMIT));
    postStatisticsRequest(STAT_REFRESH_RULE, 0);
    colonyChangedOtherwise();
}

void showEntry(int index) {
    decodeEntry(index, work);
    showColony(work, 0);
}

bool sameState(const Capture& a, const Capture& b) {
    return a.live == b.live && a.dead == b.dead && sameGenerationRule(a.rule, b.rule);
}

}  // namespace



void resetHistory() {
    oldest = 0;
    entryCount = 0;
    cursor = 0;
    chainOpen = false;
    strokeRecorded = false;
    changeDepth = 0;
    for (HistoryEntry& entry : entries) {
        releaseWords(entry);
    }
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
    pushEntry(pending);
    colonyChangedOtherwise();
}

void beginStroke() { strokeRecorded = false; }

void noteCellEdit() {
    if (strokeRecorded) {
        return;
    }
    capture(scratch);
    pushEntry(scratch);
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
    capture(scratch);
    pushEntry(scratch).group = group;
    chainOpen = true;
}

void endGenerations(int done) {
    at(cursor - 1).span += done;
    if (done == 0 && at(cursor - 1).span == 0) {
        --cursor;  // nothing was computed after all
        truncateTo(cursor);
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
    showEntry(cursor);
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
    showEntry(cursor);
}

void stepBack() {
    if (cursor == 0 || at(cursor - 1).group == 0) {
        return;
    }
    stopRun();
    keepShownColony();
    if (at(cursor - 1).span <= 1) {
        --cursor;
        showEntry(cursor);
        return;
    }
    // Into the middle of a batch: a new entry after the batch's first colony
    // holds the generation before the one shown.
    if (entryCount == HISTORY_SLOTS) {
        if (cursor > 1) {
            releaseWords(at(0));
            dropOldest();
        } else {
            truncateTo(entryCount - 1);  // the batch is the oldest entry: give up the far end of redo instead
        }
    }
    // The batch's colony, rebuilt before the new entry comes between it and
    // the entry it may be kept as a change from.
    decodeEntry(cursor - 1, work);
    for (int i = entryCount; i > cursor; --i) {
        std::swap(at(i), at(i - 1));
    }
    ++entryCount;
    HistoryEntry& batch = at(cursor - 1);
    --batch.span;
    showColony(work, batch.span);
    capture(scratch);
    scratch.generation = (batch.generation + static_cast<std::uint32_t>(batch.span)) % GENERATION_LIMIT;
    scratch.rule = batch.rule;
    HistoryEntry& entry = at(cursor);
    storeWhole(entry, scratch);
    takeMeta(entry, scratch);
    entry.group = batch.group;
    entry.span = 1;
    if (batch.change) {
        storeWhole(batch, work);
        storeAsChange(cursor - 1, work, scratch);
    }
    trimToBudget(1);
}

int historyEntryCount() { return entryCount; }

std::size_t historyBytesHeld() { return bytesHeld; }

void setHistorySideRestorer(void (*restore)(int side)) { sideRestorer = restore; }
