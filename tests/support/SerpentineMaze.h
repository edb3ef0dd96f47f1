// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMakeMaze.h"

#include <cstdint>

// One corridor through every cell, for the deepest searches: the store is
// cleared, each row opened end to end, and the rows joined alternately at the
// east and the west end. The only route from (0, 0) to the corridor's far end
// runs through all Rows * Cols cells.
void MakeSerpentine(TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols);
