// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stop When Settled: a run ends by itself once its colony is empty or its
// live cells repeat a state of the last 1,000 generations.

#include <cstddef>
#include <cstdint>

constexpr int SETTLE_WINDOW = 1000;  // generations a repeat is looked for in
// The most the changes between those generations' live planes may take; a
// large colony that still changes much is looked at over fewer generations.
constexpr std::size_t SETTLE_BUDGET_BYTES = std::size_t{16} << 20;
constexpr int NOT_SETTLED = -1;
constexpr int DIED_OUT = 0;          // otherwise the period of the repeat

void resetSettleCheck();     // WM_CREATE
void switchStopWhenSettled();  // CMD_STOP_WHEN_SETTLED
// The run's colony is new: what was seen before no longer counts. Also
// takes away a reason the Statistics window still shows.
void forgetSettledStates();
// Looks at the colony as it stands and remembers it: NOT_SETTLED, DIED_OUT,
// or the number of generations since its live cells were last the same.
int checkSettled();
// Ends the run and has the Statistics window say why.
void stopSettledRun(int reason);
// True when nothing is remembered yet: the colony as it stands is the first state.
bool remembersNoStates();
// How many of the states remembered a repeat is looked for among now.
std::int64_t settleStatesLookedAt();
