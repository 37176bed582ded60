// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/plane_runs.h"

#include <algorithm>
#include <cassert>

namespace {

// One encoder for both kinds: `word(i)` gives the i-th word to keep.
template <typename WordAt>
std::size_t encodeWith(WordAt word, std::size_t words, PlaneWord* out) {
    std::size_t length = 0;
    std::size_t i = 0;
    while (i < words) {
        const std::size_t zerosFrom = i;
        while (i < words && word(i) == 0) {
            ++i;
        }
        if (i == words) {
            break;  // trailing zeros need no chunk
        }
        const std::size_t header = length++;
        const std::size_t first = i;
        // The chunk ends at two zeros in a row or at the end; one zero costs
        // no more as a word of the chunk than as a chunk header.
        while (i < words) {
            const PlaneWord value = word(i);
            if (value == 0 && (i + 1 == words || word(i + 1) == 0)) {
                break;
            }
            out[length++] = value;
            ++i;
        }
        out[header] = static_cast<PlaneWord>(first - zerosFrom) << 32 | static_cast<PlaneWord>(i - first);
    }
    assert(length <= maxRunWords(words));
    return length;
}

// Calls `apply(index, word)` for every word the stream holds.
template <typename Apply>
void walkRuns(const PlaneWord* stream, std::size_t length, std::size_t words, Apply apply) {
    std::size_t at = 0;
    std::size_t read = 0;
    while (read < length) {
        const PlaneWord header = stream[read++];
        at += static_cast<std::size_t>(header >> 32);
        const auto count = static_cast<std::size_t>(header & 0xFFFFFFFFu);
        assert(at + count <= words && read + count <= length);
        (void)words;
        for (std::size_t k = 0; k < count; ++k) {
            apply(at + k, stream[read + k]);
        }
        at += count;
        read += count;
    }
}

}  // namespace

std::size_t encodeRuns(const PlaneWord* plane, std::size_t words, PlaneWord* out) {
    return encodeWith([plane](std::size_t i) { return plane[i]; }, words, out);
}

std::size_t encodeXorRuns(const PlaneWord* a, const PlaneWord* b, std::size_t words, PlaneWord* out) {
    return encodeWith([a, b](std::size_t i) { return a[i] ^ b[i]; }, words, out);
}

void decodeRuns(const PlaneWord* stream, std::size_t length, PlaneWord* plane, std::size_t words) {
    std::fill_n(plane, words, PlaneWord{0});
    walkRuns(stream, length, words, [plane](std::size_t i, PlaneWord value) { plane[i] = value; });
}

void xorRuns(const PlaneWord* stream, std::size_t length, PlaneWord* plane, std::size_t words) {
    walkRuns(stream, length, words, [plane](std::size_t i, PlaneWord value) { plane[i] ^= value; });
}
