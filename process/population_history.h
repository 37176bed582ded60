#pragma once
// The population of the colony generation by generation since the count was
// last reset, for the Population window: a ring of the last 10,000 samples,
// taken when the Statistics window counts generations (once per generation
// at normal speed, once per batch at the faster ones, so that a batch costs
// one sample however many generations it holds).

#include <cstddef>
#include <cstdint>

#include "universe/cell_grid.h"

constexpr std::size_t POPULATION_HISTORY_SIZE = 10000;

struct PopulationSample {
    std::uint32_t generation;
    std::uint32_t population;
    std::uint32_t births;  // cells born since the sample before; 0 on one that starts the history or follows an undo
    std::uint32_t deaths;  // cells that died since then
};

// Forgets every sample.
void clearPopulationHistory();
// Takes the colony in `grid` as it stands at `generation`. A generation at
// or before the last sample's (a reset of the count, its wrap past 999,999,
// an undo or a step back) first drops the samples from that generation on,
// so that the history is always the one of the colony shown.
void recordPopulation(std::uint32_t generation, const CellGrid& grid);
std::size_t populationSampleCount();
// Sample `index`, oldest first; index < populationSampleCount().
const PopulationSample& populationSample(std::size_t index);

// The top of an axis that shows values up to `largest`: the smallest of
// 1, 2, 5 times a power of ten that is at least `largest` (and at least 1).
std::uint32_t axisTop(std::uint32_t largest);
// The pixel, from `first` to `last` (either order), where `value` falls on
// an axis from `low` to `high`; `first` for an axis of no length.
int axisPixel(double value, double low, double high, int first, int last);
