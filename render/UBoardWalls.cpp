// SPDX-License-Identifier: GPL-3.0-or-later
#include "UBoardWalls.h"

// Scans every grid line for stretches of wall and stores each as one run. Both loops include the
// closing line, Rows or Cols, where only the cell before it decides; a 1 x 1 maze without passages
// gives four runs.
std::vector<TWallRun> WallRuns(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    std::vector<TWallRun> runs;
    for (std::int32_t r = 0; r <= Rows; ++r)
        ForEachRun(
            0, Cols, true, [&](std::int32_t c) { return WallAbove(Grid, Rows, r, c); },
            [&](std::int32_t from, std::int32_t to) {
                runs.push_back({true, r, from, to});
            });
    for (std::int32_t c = 0; c <= Cols; ++c)
        ForEachRun(
            0, Rows, true, [&](std::int32_t r) { return WallLeft(Grid, Cols, r, c); },
            [&](std::int32_t from, std::int32_t to) {
                runs.push_back({false, c, from, to});
            });
    return runs;
}
