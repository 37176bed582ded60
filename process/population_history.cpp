// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/population_history.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "universe/cell_blocks.h"
#include "universe/grid_planes.h"

namespace {

// The live cells at the last sample, for births and deaths: a column's
// flags in 128 bytes, laid out as the counting below reads them.
constexpr int COLUMN_FLAG_BYTES = 128;
alignas(16) std::array<std::uint8_t, static_cast<std::size_t>(DEFAULT_UNIVERSE_SIZE) * COLUMN_FLAG_BYTES> lastLive{};
// Another side: the live cells at the last sample as a plane.
CellPlane lastLivePlane;

struct Counts {
    std::uint64_t population = 0;
    std::uint64_t births = 0;
    std::uint64_t deaths = 0;
};

// Any side, a bit a cell: the live cells packed as a plane, compared with the last sample's.
CellPlane currentLivePlane;
CellPlane currentDeadPlane;

Counts countAnySide(const CellGrid& grid) {
    const int side = grid.side();
    if (lastLivePlane.side() != side) {
        lastLivePlane.resize(side);
    }
    packGridPlanes(grid, currentLivePlane, currentDeadPlane);
    Counts counts;
    const std::uint64_t* now = currentLivePlane.interior();
    std::uint64_t* last = lastLivePlane.interior();
    for (std::size_t i = 0; i < currentLivePlane.interiorWords(); ++i) {
        counts.population += static_cast<std::uint64_t>(std::popcount(now[i]));
        counts.births += static_cast<std::uint64_t>(std::popcount(now[i] & ~last[i]));
        counts.deaths += static_cast<std::uint64_t>(std::popcount(last[i] & ~now[i]));
        last[i] = now[i];
    }
    return counts;
}

#ifdef __SSE2__
// Sixteen cells at a time, a live cell's flag 0xFF; each byte lane counts at
// most 8 a column, summed across lanes once a column.
Counts countClassic(const CellGrid& grid) {
    const __m128i zero = _mm_setzero_si128();
    __m128i population = zero;
    __m128i births = zero;
    __m128i deaths = zero;
    std::uint8_t* flags = lastLive.data();
    // Taken once: the flag stores below may alias the grid's own pointer.
    const CellState* cells = grid[1];
    const std::ptrdiff_t stride = grid.stride();
    for (int x = 1; x <= DEFAULT_UNIVERSE_SIZE; ++x, flags += COLUMN_FLAG_BYTES, cells += stride) {
        __m128i columnPopulation = zero;
        __m128i columnBirths = zero;
        __m128i columnDeaths = zero;
        for (int block = 0; block < CELL_BLOCKS; ++block) {
            const __m128i live = liveBlock(cells, block);
            auto* slot = reinterpret_cast<__m128i*>(flags + 16 * block);
            const __m128i last = _mm_load_si128(slot);
            columnPopulation = _mm_sub_epi8(columnPopulation, live);
            columnBirths = _mm_sub_epi8(columnBirths, _mm_andnot_si128(last, live));
            columnDeaths = _mm_sub_epi8(columnDeaths, _mm_andnot_si128(live, last));
            _mm_store_si128(slot, live);
        }
        population = _mm_add_epi64(population, _mm_sad_epu8(columnPopulation, zero));
        births = _mm_add_epi64(births, _mm_sad_epu8(columnBirths, zero));
        deaths = _mm_add_epi64(deaths, _mm_sad_epu8(columnDeaths, zero));
    }
    const auto total = [](__m128i halves) { return static_cast<std::uint64_t>(sumOfHalves(halves)); };
    return Counts{total(population), total(births), total(deaths)};
}
#else
// The top bit of each byte of `cells` set where the byte is CELL_LIVE (0),
// and nothing else: exact for every byte value.
inline std::uint64_t liveBits(std::uint64_t cells) {
    constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7FULL;
    static_assert(CELL_LIVE == 0);
    return ~(((cells & LOW7) + LOW7) | cells | LOW7);
}

// Eight cells a word, counted a byte lane each (at most 15 a lane over a
// column's words), the lanes added once a column.
Counts countClassic(const CellGrid& grid) {
    static_assert(DEFAULT_UNIVERSE_SIZE % 8 == 0);
    constexpr int WORDS = DEFAULT_UNIVERSE_SIZE / 8;
    constexpr std::uint64_t LANES = 0x0101010101010101ULL;
    Counts counts;
    std::uint8_t* flags = lastLive.data();
    for (int x = 1; x <= DEFAULT_UNIVERSE_SIZE; ++x, flags += COLUMN_FLAG_BYTES) {
        const CellState* column = grid[x] + 1;
        std::uint64_t population = 0;
        std::uint64_t births = 0;
        std::uint64_t deaths = 0;
        for (int word = 0; word < WORDS; ++word) {
            std::uint64_t cells = 0;
            std::uint64_t last = 0;
            std::memcpy(&cells, column + 8 * word, sizeof cells);
            std::memcpy(&last, flags + 8 * word, sizeof last);
            const std::uint64_t live = liveBits(cells);
            population += live >> 7;
            births += (live & ~last) >> 7;
            deaths += (last & ~live) >> 7;
            std::memcpy(flags + 8 * word, &live, sizeof live);
        }
        counts.population += (population * LANES) >> 56;
        counts.births += (births * LANES) >> 56;
        counts.deaths += (deaths * LANES) >> 56;
    }
    return counts;
}
#endif

Counts countColumns(const CellGrid& grid) {
    return grid.side() == DEFAULT_UNIVERSE_SIZE ? countClassic(grid) : countAnySide(grid);
}

constexpr std::uint32_t GENERATION_LIMIT = 1000000;  // the count's wrap

// Counts of batches posted and not yet counted by the Statistics window:
// two batches of 1,024 at most wait at once, since a tick comes only when
// no request waits.
constexpr std::size_t QUEUE_SIZE = 4096;
std::array<GenerationCounts, QUEUE_SIZE> queued;
std::size_t queueFirst = 0;
std::size_t queueCount = 0;

std::array<PopulationSample, POPULATION_HISTORY_SIZE> ring;
std::size_t oldest = 0;  // ring index of sample 0
std::size_t count = 0;

PopulationSample& slot(std::size_t index) { return ring[(oldest + index) % POPULATION_HISTORY_SIZE]; }

void append(const PopulationSample& sample) {
    if (count == POPULATION_HISTORY_SIZE) {
        oldest = (oldest + 1) % POPULATION_HISTORY_SIZE;  // the oldest goes first
        --count;
    }
    slot(count) = sample;
    ++count;
}

}  // namespace

void clearPopulationHistory() {
    oldest = 0;
    count = 0;
    clearQueuedGenerationCounts();
}

void queueGenerationCounts(const GenerationCounts* counts, int generations) {
    if (generations <= 0) {
        return;
    }
    if (queueCount + static_cast<std::size_t>(generations) > QUEUE_SIZE) {
        clearQueuedGenerationCounts();
    }
    for (int i = 0; i < generations && queueCount < QUEUE_SIZE; ++i) {
        queued[(queueFirst + queueCount) % QUEUE_SIZE] = counts[i];
        ++queueCount;
    }
}

void clearQueuedGenerationCounts() {
    queueFirst = 0;
    queueCount = 0;
}

void recordGenerations(std::uint32_t last, int generations, const CellGrid& grid) {
    if (generations <= 0) {
        return;
    }
    const auto wanted = static_cast<std::size_t>(generations);
    if (queueCount < wanted) {
        clearQueuedGenerationCounts();
        recordPopulation(last, grid);
        return;
    }
    const std::uint32_t first = (last + GENERATION_LIMIT - static_cast<std::uint32_t>(wanted % GENERATION_LIMIT) + 1) %
                                GENERATION_LIMIT;
    for (std::size_t i = 0; i < wanted; ++i) {
        const GenerationCounts& counted = queued[queueFirst];
        queueFirst = (queueFirst + 1) % QUEUE_SIZE;
        --queueCount;
        const auto generation = static_cast<std::uint32_t>((first + i) % GENERATION_LIMIT);
        PopulationSample sample{generation, counted.population, counted.births, counted.deaths};
        // Past 999,999 the count starts again at 0, and so does the history.
        if (count > 0 && slot(count - 1).generation >= generation) {
            oldest = 0;
            count = 0;
            sample.births = 0;
            sample.deaths = 0;
        }
        append(sample);
    }
    countColumns(grid);  // the live cells the next sample counts against
}

void returnToGeneration(std::uint32_t generation, const CellGrid& grid) {
    bool dropped = false;
    while (count > 0 && slot(count - 1).generation > generation) {
        --count;
        dropped = true;
    }
    const Counts counts = countColumns(grid);
    if (count > 0 && slot(count - 1).generation == generation &&
        slot(count - 1).population == static_cast<std::uint32_t>(counts.population)) {
        return;
    }
    // Births and deaths count against the last sample's colony, which is the
    // one just compared only when nothing was dropped (a redo forward).
    const bool follows = !dropped && count > 0 && slot(count - 1).generation < generation;
    if (count > 0 && slot(count - 1).generation == generation) {
        --count;
    }
    append(PopulationSample{generation, static_cast<std::uint32_t>(counts.population),
                            follows ? static_cast<std::uint32_t>(counts.births) : 0,
                            follows ? static_cast<std::uint32_t>(counts.deaths) : 0});
}

void recordPopulation(std::uint32_t generation, const CellGrid& grid) {
    // Births and deaths mean something only against the sample just before.
    const bool follows = count > 0 && slot(count - 1).generation < generation;
    const bool sameGeneration = count > 0 && slot(count - 1).generation == generation;
    // It runs at every generation, the Population window open or not.
    const Counts counts = countColumns(grid);
    if (sameGeneration && counts.births == 0 && counts.deaths == 0) {
        return;  // the colony it was taken of: a recount that changed nothing
    }
    while (count > 0 && slot(count - 1).generation >= generation) {
        --count;
    }
    PopulationSample sample{generation, static_cast<std::uint32_t>(counts.population),
                            static_cast<std::uint32_t>(counts.births), static_cast<std::uint32_t>(counts.deaths)};
    if (!follows) {
        sample.births = 0;
        sample.deaths = 0;
    }
    append(sample);
}

std::size_t populationSampleCount() { return count; }

const PopulationSample& populationSample(std::size_t index) {
    assert(index < count);
    return slot(index);
}

std::uint32_t axisTop(std::uint32_t largest) {
    std::uint64_t power = 1;
    while (true) {
        for (const std::uint64_t step : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{5}}) {
            if (step * power >= largest) {
                return static_cast<std::uint32_t>(step * power);
            }
        }
        power *= 10;
    }
}

int axisPixel(double value, double low, double high, int first, int last) {
    if (high <= low) {
        return first;
    }
    return first + static_cast<int>(std::lround((value - low) / (high - low) * (last - first)));
}
