// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The ranges every front end checks its input against, declared once.

// Seeds are 16 bits: a new maze draws one below this.
inline constexpr std::int32_t SeedCount = 65536;
inline constexpr std::int32_t MaxSeed = SeedCount - 1;

// Tile (cell) size in pixels, as the window's cell-size box allows.
inline constexpr std::int32_t MinTile = 6;
inline constexpr std::int32_t MaxTile = 36;
inline constexpr std::int32_t DefaultTile = 16;

// The fewest rows and columns a maze may have (the command line's lower
// bound); the most is the grid store's side, MaxGridSide.
inline constexpr std::int32_t MinGridSide = 1;

// Largest number of rows and of columns a maze of the window may have.
inline constexpr std::int32_t MaxMazeSide = 128;
// The window's spin edits start at and never go below this.
inline constexpr std::int32_t MinMazeSide = 2;
// Rows and columns of the first maze, as the window's spin edits start.
inline constexpr std::int32_t DefaultMazeSide = 36;
