// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Words of a bit plane with their runs of zeros left out, for the undo
// history and the settled check, which keep many planes of colonies that are
// mostly empty (a glider in 4096 x 4096) or mostly the same as the one
// before (ash: the XOR of two planes is mostly zero).
//
// A stream is a series of chunks: a header word (zeros skipped in the high
// 32 bits, words that follow in the low 32), then those words. Single zero
// words go with the words around them, so a stream of n words is at most
// n + 1 words long; words after the last chunk are zero.

#include <cstddef>
#include <cstdint>

using PlaneWord = std::uint64_t;

// The most words a stream of `words` words can take.
constexpr std::size_t maxRunWords(std::size_t words) { return words + 1; }

// `words` words of `plane` into `out` (room for maxRunWords(words)); returns the stream's length.
std::size_t encodeRuns(const PlaneWord* plane, std::size_t words, PlaneWord* out);
// The same for the XOR of two planes: what turns one into the other.
std::size_t encodeXorRuns(const PlaneWord* a, const PlaneWord* b, std::size_t words, PlaneWord* out);
// The stream's words into `plane` (`words` long), zeros elsewhere.
void decodeRuns(const PlaneWord* stream, std::size_t length, PlaneWord* plane, std::size_t words);
// The stream's words XORed into `plane`: the other plane of an XOR stream.
void xorRuns(const PlaneWord* stream, std::size_t length, PlaneWord* plane, std::size_t words);
