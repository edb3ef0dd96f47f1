#pragma once

#include "UMakeMaze.h"

#include <cstdint>
#include <vector>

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
// lines top to bottom, then vertical lines left to right. A wall stands where
// either of its two cells lacks the passage flag, which is where the board
// picture draws one; the outer walls are always there.
std::vector<TWallRun> WallRuns(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols);
