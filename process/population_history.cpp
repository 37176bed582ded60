#include "process/population_history.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// A column's 120 cells as 15 words of 8 cells, a byte each.
constexpr int WORDS = UNIVERSE_SIZE / 8;
static_assert(UNIVERSE_SIZE % 8 == 0);

std::array<PopulationSample, POPULATION_HISTORY_SIZE> ring;
std::size_t oldest = 0;  // ring index of sample 0
std::size_t count = 0;
// The live cells at the last sample, for births and deaths: the top bit of
// a cell's byte, as liveBits gives them.
std::array<std::uint64_t, static_cast<std::size_t>(UNIVERSE_SIZE) * WORDS> lastLive{};

// The top bit of each byte of `cells` set where the byte is CELL_LIVE (0),
// and nothing else: exact for every byte value.
inline std::uint64_t liveBits(std::uint64_t cells) {
    constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7FULL;
    static_assert(CELL_LIVE == 0);
    return ~(((cells & LOW7) + LOW7) | cells | LOW7);
}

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
}

void recordPopulation(std::uint32_t generation, const CellGrid& grid) {
    // Births and deaths mean something only against the sample just before.
    bool follows = count > 0 && slot(count - 1).generation < generation;
    while (count > 0 && slot(count - 1).generation >= generation) {
        --count;
    }
    PopulationSample sample{generation, 0, 0, 0};
    // It runs at every generation: eight cells a word, counted a byte lane
    // each (at most 15 a lane over a column's words), the lanes added once a
    // column; no bit count, which the baseline processor lacks.
    constexpr std::uint64_t LANES = 0x0101010101010101ULL;
    std::uint64_t* last = lastLive.data();
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        const CellState* column = grid[x] + 1;
        std::uint64_t population = 0;
        std::uint64_t births = 0;
        std::uint64_t deaths = 0;
        for (int word = 0; word < WORDS; ++word, ++last) {
            std::uint64_t cells = 0;
            std::memcpy(&cells, column + 8 * word, sizeof cells);
            const std::uint64_t live = liveBits(cells);
            population += live >> 7;
            births += (live & ~*last) >> 7;
            deaths += (*last & ~live) >> 7;
            *last = live;
        }
        sample.population += static_cast<std::uint32_t>((population * LANES) >> 56);
        sample.births += static_cast<std::uint32_t>((births * LANES) >> 56);
        sample.deaths += static_cast<std::uint32_t>((deaths * LANES) >> 56);
    }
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
