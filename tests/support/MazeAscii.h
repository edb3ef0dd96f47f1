// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMakeMaze.h"

#include <memory>
#include <string>
#include <vector>

// Mazes written as pictures, for fixtures and failure messages:
//
//   +--+--+      a cell is the gap between corners; a blank where a wall could
//   |     |      stand is an open passage (flags set on both sides), and a '*'
//   +  +--+      inside a cell marks it with cfPath.
//   |*    |
//   +--+--+
struct TAsciiMaze {
    std::unique_ptr<TMazeGrid> Grid;
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
};

TAsciiMaze MazeFromAscii(const std::vector<std::string>& Lines);

// The rectangle as the same kind of picture, marking cfPath cells with '*'.
std::string MazeToAscii(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols);

std::unique_ptr<TMazeGrid> NewZeroGrid();
