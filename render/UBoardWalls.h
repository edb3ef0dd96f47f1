// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMakeMaze.h"

#include <cstdint>

// Where the grid has walls: what the window's board and the text picture
// ask, so they agree with each other and with the graph the other pictures
// are drawn from (DrawsWall).

// The wall on the top edge of cell (Row, Col), Row in 0 .. Rows: it stands
// where either cell beside it lacks the passage through it, so the outer
// walls come from the passage flags too.
inline bool WallAbove(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Row, std::int32_t Col)
{
    return (Row < Rows && (Grid[CellIndex(Row, Col)] & cfNorth) == 0) ||
           (Row > 0 && (Grid[CellIndex(Row - 1, Col)] & cfSouth) == 0);
}

// The wall on the left edge of cell (Row, Col), Col in 0 .. Cols.
inline bool WallLeft(const TMazeGrid& Grid, std::int32_t Cols, std::int32_t Row, std::int32_t Col)
{
    return (Col < Cols && (Grid[CellIndex(Row, Col)] & cfWest) == 0) ||
           (Col > 0 && (Grid[CellIndex(Row, Col - 1)] & cfEast) == 0);
}

// Calls Draw(first, end) for each run [first, end) of First .. Last - 1 whose
// Wall holds: the longest runs when Join, else one piece each.
template <class TWall, class TDraw>
void ForEachRun(std::int32_t First, std::int32_t Last, bool Join, TWall Wall, TDraw Draw)
{
    for (std::int32_t i = First; i < Last;) {
        if (!Wall(i)) {
            ++i;
            continue;
        }
        const std::int32_t first = i++;
        while (Join && i < Last && Wall(i))
            ++i;
        Draw(first, i);
    }
}
