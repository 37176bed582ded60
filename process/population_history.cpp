#include "process/population_history.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::size_t CELLS = static_cast<std::size_t>(UNIVERSE_SIZE) * UNIVERSE_SIZE;

std::array<PopulationSample, POPULATION_HISTORY_SIZE> ring;
std::size_t oldest = 0;  // ring index of sample 0
std::size_t count = 0;
std::array<std::uint8_t, CELLS> lastLive{};  // 1 for a live cell  // the live cells at the last sample, for births and deaths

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
    // It runs at every generation: byte-wide flags and per-column sums, in a
    // form the compiler turns into whole vectors of cells.
    std::uint8_t* last = lastLive.data();
    for (int x = 1; x <= UNIVERSE_SIZE; ++x, last += UNIVERSE_SIZE) {
        const CellState* column = grid[x] + 1;
        unsigned population = 0;
        unsigned births = 0;
        unsigned deaths = 0;
        for (int y = 0; y < UNIVERSE_SIZE; ++y) {
            const std::uint8_t live = column[y] == CELL_LIVE ? 1 : 0;
            const std::uint8_t was = last[y];
            population += live;
            births += live & (was ^ 1);
            deaths += was & (live ^ 1);
            last[y] = live;
        }
        sample.population += population;
        sample.births += births;
        sample.deaths += deaths;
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
