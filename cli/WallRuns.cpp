/*
 * Collects a maze's walls as straight runs by scanning each grid line piece by piece and joining
 * neighbouring wall pieces.
 */
#include "WallRuns.h"

namespace {

// Appends the runs of one line, given which of its Length unit pieces are wall.
template <class TIsWall>
void AddRuns(std::vector<TWallRun>& Runs, bool Horizontal, std::int32_t Line, std::int32_t Length, TIsWall IsWall)
{
    // The body moves i itself. With Length 5 and walls at 0, 1 and 3, it adds the runs 0 to 2 and
    // 3 to 4, To being exclusive.
    for (std::int32_t i = 0; i < Length;) {
        if (!IsWall(i)) {
            ++i;
            continue;
        }
        const std::int32_t from = i;
        while (i < Length && IsWall(i))
            ++i;
        Runs.push_back({Horizontal, Line, from, i});
    }
}

} // namespace

std::vector<TWallRun> WallRuns(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    auto lacks = [&Grid](std::int32_t r, std::int32_t c, std::uint8_t flag) {
        return (Grid[CellIndex(r, c)] & flag) == 0;
    };
    std::vector<TWallRun> runs;
    for (std::int32_t r = 0; r <= Rows; ++r)
        AddRuns(runs, true, r, Cols, [&](std::int32_t c) {
            // The range tests come before the lookups, as the first and last lines have a cell on
            // one side only.
            return (r < Rows && lacks(r, c, cfNorth)) || (r > 0 && lacks(r - 1, c, cfSouth));
        });
    for (std::int32_t c = 0; c <= Cols; ++c)
        AddRuns(runs, false, c, Rows, [&](std::int32_t r) {
            return (c < Cols && lacks(r, c, cfWest)) || (c > 0 && lacks(r, c - 1, cfEast));
        });
    return runs;
}
