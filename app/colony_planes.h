// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colony as two packed planes, live and dead cells, in the layout of a
// colony image (C = (N + 7) / 8 bytes a column, bit (y - 1) mod 8 of byte
// C (x - 1) + (y - 1) div 8; colonyImageSize() bytes in all). The history
// keeps both; the settled check compares live planes.

#include <cstddef>
#include <cstdint>

constexpr std::size_t PLANE_SIZE = 1800;  // a plane of the 120 x 120 universe

// From the interior of currentGrid.
void packLivePlane(std::uint8_t* live);
void packPlanes(std::uint8_t* live, std::uint8_t* dead);
// Into the interior of nextGrid: live, dead, or empty where neither bit is set. No commit.
void unpackPlanes(const std::uint8_t* live, const std::uint8_t* dead);
