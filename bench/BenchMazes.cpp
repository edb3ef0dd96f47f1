// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchMazes.h"

#include "MazeTopology.h"
#include "TMazeSession.h"
#include "UMazeView.h"
#include "URandom.h"

// Builds repeatable inputs for the benchmarks: mazes grown from a given seed, a polar size matched
// to a cell count, and solved scenes ready to paint.
std::unique_ptr<TMazeGrid> NewGrid()
{
    return std::make_unique<TMazeGrid>();
}

void BuildMaze(TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols, std::uint32_t Seed)
{
    RandomSeed = Seed;
    MakeMaze(Grid, Rows, Cols);
}

std::int32_t PolarRingsNear(std::int64_t Cells)
{
    std::int64_t total = 0;
    for (std::int32_t rings = 1; rings <= MaxShapeSide; ++rings) {
        const std::int64_t more = total + TTopology::RingSize(rings - 1);
        // A tie goes to the larger count. For 1,048,576 cells, 577 rings fall 28,197 short and
        // ring 578 overshoots by more, so 577 is returned.
        if (more >= Cells)
            return Cells - total < more - Cells ? rings - 1 : rings;
        total = more;
    }
    return MaxShapeSide;
}

TBoardScene SolvedScene(TMazeSession& Session, std::int32_t Rows, std::int32_t Cols, std::uint32_t Seed,
                        std::int32_t Tile)
{
    // Regrows the maze in the session's own grid, so a scene from an earlier call on this Session
    // no longer shows its old maze.
    Session.NewMazeFromSeed(static_cast<std::int32_t>(Seed), Rows, Cols);
    Session.FindPath();
    return MakeScene(Session, {Tile, {}, true});
}
