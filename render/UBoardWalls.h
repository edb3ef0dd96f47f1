// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMakeMaze.h"

#include <cstdint>
#include <vector>

// Where the board has walls. Every picture of a maze (the window's bitmap,
// SVG, PDF, the text picture) asks here, so they all agree.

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

// A straight stretch of wall on one grid line, as long as it goes: on the
// horizontal line Line (the top edge of row Line) it spans the columns
// From .. To - 1; on the vertical line Line (the left edge of column Line) the
// rows From .. To - 1.
struct TWallRun {
    bool Horizontal = true;
    std::int32_t Line = 0;
    std::int32_t From = 0;
    std::int32_t To = 0;
    friend bool operator==(const TWallRun&, const TWallRun&) = default;
};

// Every wall of the Rows x Cols maze merged into maximal runs: horizontal
// lines top to bottom, then vertical lines left to right.
std::vector<TWallRun> WallRuns(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols);
