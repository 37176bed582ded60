// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settled check keeps a 64-bit hash of the live plane of each of the last
// 1,000 generations, and the planes themselves: the newest whole, each older
// one as what turns it into the one after it (an XOR, its zero runs left
// out). A hash only points at a candidate: the planes themselves are
// compared, so a collision can never stop a run.
//
// A colony that settles changes little from one generation to the next, so
// its changes are small; a soup of 4096 x 4096 changes megabytes' worth a
// generation. The changes are kept in one ring of SETTLE_BUDGET_BYTES at
// most, oldest dropped first: at 120 x 120 all 1,000 generations always fit,
// at large sides a colony that still changes much is looked at over fewer.

#include "app/settle.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/colony_planes.h"
#include "app/commands.h"
#include "app/plane_runs.h"
#include "dialogs/statistics.h"
#include "process/handles.h"
#include "process/player_state.h"
#include "resources/resource_ids.h"
#include "universe/cell_grid.h"

namespace {

struct Change {
    std::size_t offset;  // in the ring of changes
    std::size_t length;  // words of its stream
};

std::uint64_t seenHashes[SETTLE_WINDOW];   // generation t at t mod SETTLE_WINDOW
Change changes[SETTLE_WINDOW];             // plane(t) XOR plane(t + 1), for t in firstChange..seenCount - 2
std::int64_t seenCount = 0;                // states remembered since the last forget
std::int64_t firstChange = 0;              // the oldest change kept
CellPlane newest;                          // the live plane of generation seenCount - 1
CellPlane planeNow;
CellPlane walked;                          // an older plane, rebuilt from the newest
std::vector<PlaneWord> stream;             // the change being encoded
std::unique_ptr<PlaneWord[]> ring;         // the changes, oldest first, wrapping round
std::size_t ringWords = 0;
std::size_t ringHead = 0;                  // where the next change goes
int ringSide = 0;                          // the side the buffers are made for
bool reasonShown = false;                  // the Statistics window shows why a run stopped

void forgetAll() {
    seenCount = 0;
    firstChange = 0;
    ringHead = 0;
}

// Buffers for the universe's side; made anew only when it changes.
void followSide() {
    const int side = universeSize();
    if (side == ringSide) {
        return;
    }
    ringSide = side;
    newest.resize(side);
    planeNow.resize(side);
    walked = CellPlane();  // made on the first hash that matches
    const std::size_t planeWords = planeNow.interiorWords();
    stream.assign(maxRunWords(planeWords), 0);
    // Room for a whole window of the largest changes when the budget allows;
    // pages never written are never touched.
    const std::size_t wanted = (SETTLE_WINDOW + 1) * maxRunWords(planeWords);
    ringWords = std::min(wanted, SETTLE_BUDGET_BYTES / sizeof(PlaneWord));
    ring.reset(new PlaneWord[ringWords]);
    forgetAll();
}

std::uint64_t hashPlane(const CellPlane& plane) {
    std::uint64_t hash = 0x9E3779B97F4A7C15u;
    const PlaneWord* words = plane.interior();
    for (std::size_t i = 0; i < plane.interiorWords(); ++i) {
        hash = (hash ^ words[i]) * 0xFF51AFD7ED558CCDu;
        hash ^= hash >> 32;
    }
    return hash;
}

bool keepsChanges() { return firstChange <= seenCount - 2; }

// Room for `length` words (at least one, so that changes never share a
// place) after the newest change, dropping the oldest until there is.
std::size_t placeChange(std::size_t length) {
    length = std::max<std::size_t>(length, 1);
    assert(length <= ringWords);
    for (;;) {
        if (!keepsChanges()) {
            ringHead = 0;
            break;
        }
        const std::size_t tail = changes[firstChange % SETTLE_WINDOW].offset;
        if (ringHead > tail) {
            if (ringWords - ringHead >= length) {
                break;
            }
            if (tail >= length) {
                ringHead = 0;
                break;
            }
        } else if (tail - ringHead >= length) {
            break;
        }
        ++firstChange;
    }
    const std::size_t offset = ringHead;
    ringHead += length;
    return offset;
}

// The plane of now goes after the newest, which becomes a change.
void remember(std::uint64_t hash) {
    if (seenCount > 0) {
        firstChange = std::max(firstChange, seenCount + 1 - SETTLE_WINDOW);
        const std::size_t length =
            encodeXorRuns(newest.interior(), planeNow.interior(), planeNow.interiorWords(), stream.data());
        const std::size_t offset = placeChange(length);
        std::copy_n(stream.data(), length, ring.get() + offset);
        changes[(seenCount - 1) % SETTLE_WINDOW] = Change{offset, length};
    } else {
        firstChange = 0;
    }
    std::swap(newest, planeNow);
    seenHashes[seenCount % SETTLE_WINDOW] = hash;
    ++seenCount;
}

// The newest earlier generation with these live cells, or -1.
std::int64_t findRepeat(std::uint64_t hash) {
    if (seenCount == 0) {
        return -1;
    }
    const std::int64_t lowest = std::max(seenCount - SETTLE_WINDOW, std::min(firstChange, seenCount - 1));
    // A branch-free pass first: most generations match nothing.
    bool any = false;
    for (std::int64_t t = lowest; t < seenCount; ++t) {
        any |= seenHashes[t % SETTLE_WINDOW] == hash;
    }
    if (!any) {
        return -1;
    }
    walked = newest;  // allocates only the first time at this side
    for (std::int64_t t = seenCount - 1; t >= lowest; --t) {
        if (t < seenCount - 1) {
            const Change& change = changes[t % SETTLE_WINDOW];
            xorRuns(ring.get() + change.offset, change.length, walked.interior(), walked.interiorWords());
        }
        if (seenHashes[t % SETTLE_WINDOW] == hash && walked == planeNow) {
            return t;
        }
    }
    return -1;
}

}  // namespace

void resetSettleCheck() {
    stopWhenSettled = 0;
    forgetAll();
    reasonShown = false;
}

void switchStopWhenSettled() {
    stopWhenSettled = stopWhenSettled == 0 ? 1 : 0;
    CheckMenuItem(mainMenu, CMD_STOP_WHEN_SETTLED, MF_BYCOMMAND | (stopWhenSettled != 0 ? MF_CHECKED : MF_UNCHECKED));
    forgetAll();
}

void forgetSettledStates() {
    forgetAll();
    if (reasonShown) {
        reasonShown = false;
        postStatisticsRequest(STAT_SHOW_SETTLED, NOT_SETTLED);
    }
}

int checkSettled() {
    followSide();
    packLivePlane(planeNow);
    if (!planeNow.any()) {
        return DIED_OUT;
    }
    const std::uint64_t hash = hashPlane(planeNow);
    const std::int64_t earlier = findRepeat(hash);
    if (earlier >= 0) {
        return static_cast<int>(seenCount - earlier);
    }
    remember(hash);
    return NOT_SETTLED;
}

void stopSettledRun(int reason) {
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(CMD_EDIT_MODE, INTERNAL_NOTIFY), 0);
    postStatisticsRequest(STAT_SHOW_SETTLED, reason);
    reasonShown = true;
    forgetAll();
}

bool remembersNoStates() { return seenCount == 0; }

std::int64_t settleStatesLookedAt() {
    if (seenCount == 0) {
        return 0;
    }
    const std::int64_t lowest = std::max(seenCount - SETTLE_WINDOW, std::min(firstChange, seenCount - 1));
    return seenCount - lowest;
}
