// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Undo, redo and step back over every change to the colony and its rule. The
// history is a ring of at most HISTORY_CAPACITY colonies, each with its side
// and both planes as bits with their zero runs left out; an entry is kept as
// what turns the entry after it into its colony where that is shorter, as it
// is for edits and for ash. Entries and their buffers take at most
// HISTORY_BUDGET_BYTES together; the oldest are dropped first when over
// either limit. At 120 x 120 the budget is never reached.
//
// Generations are kept cheaply: one entry holds the colony before a batch of
// up to GENERATION_SPAN_LIMIT generations computed from it under one rule, so
// stepping back into the batch computes again from that entry. The entries
// of one run (or one Step N) share a group and are undone as one step.

#include <cstddef>
#include <cstdint>

#include "platform/windowing.h"

constexpr int HISTORY_CAPACITY = 1000;
constexpr int GENERATION_SPAN_LIMIT = 1024;
// 64 MB leaves room at 4096 x 4096 for the byte grids, the overlays and the
// toolkit within 300 MB of resident memory.
constexpr std::size_t HISTORY_BUDGET_BYTES = std::size_t{64} << 20;

void resetHistory();  // WM_CREATE

// Around a command that may bring a new colony or a new rule (the Rules
// dialog, a file's rule line): one undo step if either differs afterwards.
// Nested calls count as the outer one.
void beginColonyChange();
void endColonyChange();
// True for the commands that beginColonyChange must wrap. A change that
// comes other than by a command (a dropped file) is wrapped where it comes in.
bool changesColony(WORD command);

// A button press or an editing key starts a stroke; the first cell it
// changes records one undo step for the whole stroke.
void beginStroke();
void noteCellEdit();  // before a cell of the stroke changes

// A fresh group for generations that are undone together.
std::int32_t newGenerationGroup();
// Before and after up to `planned` generations computed from the colony as it
// is now, of which `done` were computed.
void beginGenerations(std::int32_t group, int planned);
void endGenerations(int done);

void undoChange();  // CMD_UNDO
void redoChange();  // CMD_REDO
void stepBack();    // CMD_STEP_BACK

// Entries kept (redo ones included) and the bytes their buffers hold.
int historyEntryCount();
std::size_t historyBytesHeld();

// Undo and redo bring back the side of the colony they bring back; a change
// of side is one undo step when its command is wrapped in beginColonyChange
// and endColonyChange. By default the side comes back through
// setUniverseSize; whoever owns the universe's size sets a function that also
// lays out the window and the memory for it (null: setUniverseSize again).
void setHistorySideRestorer(void (*restore)(int side));
