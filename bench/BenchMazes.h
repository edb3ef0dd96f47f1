// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridCounts.h"
#include "UMakeMaze.h"

#include <cstdint>
#include <memory>

// Fixtures shared by the benchmark programs.

std::unique_ptr<TMazeGrid> NewGrid();

// MakeMaze from a fixed seed.
void BuildMaze(TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols, std::uint32_t Seed);

// The polar rings whose cells come nearest to Cells (1024 x 1024: 577 rings,
// 1,020,379 cells): the size a polar maze is compared at.
std::int32_t PolarRingsNear(std::int64_t Cells);

struct TBoardScene;
class TMazeSession;

// A maze as the window shows it after "sofort Lösen" (seed below 65536):
// start in column 0, goal in the last column, the route marked and the
// walker on the start. The scene borrows the session's grid.
TBoardScene SolvedScene(TMazeSession& Session, std::int32_t Rows, std::int32_t Cols, std::uint32_t Seed,
                        std::int32_t Tile);
