// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A colony outside the grids: one bit a live cell, column by column, each
// column (N + 7) / 8 bytes. At 120 x 120 that is 120 columns of 15 bytes,
// exactly a LIF file.

#include <cstddef>
#include <cstdint>

#include "universe/cell_grid.h"

constexpr std::size_t COLONY_IMAGE_SIZE = 1800;  // the image of a 120 x 120 universe: a LIF file's length
constexpr std::size_t IMAGE_COLUMN_BYTES = 15;   // and its columns' length
constexpr std::size_t LIF_READ_LIMIT = 1815;     // one column more than an image, to tell long files

// The bytes of one column and of the whole image of a universe of side `side`.
constexpr std::size_t imageColumnBytes(int side) { return (static_cast<std::size_t>(side) + 7) / 8; }
constexpr std::size_t colonyImageSize(int side) { return static_cast<std::size_t>(side) * imageColumnBytes(side); }
// Of the universe of now.
inline std::size_t colonyImageSize() { return colonyImageSize(universeSize()); }

// Room for the largest universe; pages of it that no universe has used are never touched.
constexpr std::size_t MAX_COLONY_IMAGE_SIZE = colonyImageSize(MAX_UNIVERSE_SIZE);
using ColonyImage = std::uint8_t[MAX_COLONY_IMAGE_SIZE];

// ---- The four slots ---------------------------------------------------------
extern ColonyImage ioImage;                   // file input and output; scratch (a LIF file's 1800 bytes form the image)
extern ColonyImage memoryImage;               // the colony memory
extern ColonyImage beforeRunImage;            // the colony when Run Mode was last entered
extern ColonyImage savedImage;                // the colony as last loaded or saved

// Clears the first colonyImageSize() bytes of `image`, then sets the bit of every live interior cell of currentGrid.
void packColony(std::uint8_t* image);
// Writes every interior cell of nextGrid: live where the bit is set, empty elsewhere. No commit.
void unpackColony(const std::uint8_t* image);
