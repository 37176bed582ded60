// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/population_csv.h"

#include <cstdio>

#include "universe/cell_grid.h"

std::string populationCsv(std::span<const PopulationCsvRow> rows) {
    const std::uint64_t CELLS = static_cast<std::uint64_t>(universeSize()) * static_cast<std::uint64_t>(universeSize());
    std::string text = "generation,population,density,births,deaths\n";
    text.reserve(text.size() + rows.size() * 32);
    for (const PopulationCsvRow& row : rows) {
        // Hundredths of a percent, rounded half up, in whole numbers: no locale can change the point.
        const std::uint64_t hundredths = (static_cast<std::uint64_t>(row.population) * 10000 * 2 + CELLS) / (2 * CELLS);
        char line[96];
        std::snprintf(line, sizeof line, "%u,%u,%llu.%02llu,%u,%u\n", row.generation, row.population,
                      static_cast<unsigned long long>(hundredths / 100),
                      static_cast<unsigned long long>(hundredths % 100), row.births, row.deaths);
        text += line;
    }
    return text;
}
