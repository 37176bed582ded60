#include "app/colony_planes.h"

#include <cstring>

#include "universe/cell_grid.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int COLUMN_BYTES = 15;

// One column's 120 cells of `state` into 15 bytes. A run packs a plane at
// every generation it checks, so 16 cells go at once where SSE2 is there.
void packColumn(const CellState* column, CellState state, std::uint8_t* out) {
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(state));
    for (int block = 0; block < 7; ++block) {
        const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + 1 + 16 * block));
        const auto mask = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(cells, wanted)));
        std::memcpy(out + 2 * block, &mask, 2);
    }
    // Rows 113..120: the upper half of the 16 cells ending at row 120.
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + 105));
    out[14] = static_cast<std::uint8_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(last, wanted))) >> 8);
#else
    std::memset(out, 0, COLUMN_BYTES);
    for (int y = 1; y <= UNIVERSE_SIZE; ++y) {
        if (column[y] == state) {
            out[(y - 1) / 8] = static_cast<std::uint8_t>(out[(y - 1) / 8] | (1u << ((y - 1) % 8)));
        }
    }
#endif
}

bool bitAt(const std::uint8_t* plane, int x, int y) {
    return (plane[COLUMN_BYTES * (x - 1) + (y - 1) / 8] >> ((y - 1) % 8) & 1) != 0;
}

}  // namespace

void packLivePlane(std::uint8_t* live) {
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        packColumn(currentGrid[x], CELL_LIVE, live + COLUMN_BYTES * (x - 1));
    }
}

void packPlanes(std::uint8_t* live, std::uint8_t* dead) {
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        packColumn(currentGrid[x], CELL_LIVE, live + COLUMN_BYTES * (x - 1));
        packColumn(currentGrid[x], CELL_DEAD, dead + COLUMN_BYTES * (x - 1));
    }
}

void unpackPlanes(const std::uint8_t* live, const std::uint8_t* dead) {
    for (int x = 1; x <= UNIVERSE_SIZE; ++x) {
        for (int y = 1; y <= UNIVERSE_SIZE; ++y) {
            nextGrid[x][y] = bitAt(live, x, y) ? CELL_LIVE : bitAt(dead, x, y) ? CELL_DEAD : CELL_EMPTY;
        }
    }
}
