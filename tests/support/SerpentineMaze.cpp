// SPDX-License-Identifier: GPL-3.0-or-later
#include "SerpentineMaze.h"

// Sets each passage in both cells it joins, so the flags stay paired. Even rows turn south in the
// last column, odd rows in column 0: with 3 rows and 4 columns, at column 3 and then column 0.
void MakeSerpentine(TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    Grid.fill(0);
    for (std::int32_t r = 0; r < Rows; ++r) {
        for (std::int32_t c = 0; c + 1 < Cols; ++c) {
            Grid[CellIndex(r, c)] |= cfEast;
            Grid[CellIndex(r, c + 1)] |= cfWest;
        }
        if (r + 1 < Rows) {
            const std::int32_t turn = r % 2 == 0 ? Cols - 1 : 0;
            Grid[CellIndex(r, turn)] |= cfSouth;
            Grid[CellIndex(r + 1, turn)] |= cfNorth;
        }
    }
}
