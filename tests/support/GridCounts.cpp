// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridCounts.h"

// Flag works as a mask, so a cell matching several of its bits still adds just one.
std::int64_t CountCellsWith(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols, std::uint8_t Flag)
{
    std::int64_t count = 0;
    for (std::int32_t r = 0; r < Rows; ++r)
        for (std::int32_t c = 0; c < Cols; ++c)
            count += (Grid[CellIndex(r, c)] & Flag) != 0;
    return count;
}
