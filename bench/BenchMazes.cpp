// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchMazes.h"

#include "TMazeSession.h"
#include "UMazeView.h"
#include "URandom.h"

std::unique_ptr<TMazeGrid> NewGrid()
{
    return std::make_unique<TMazeGrid>();
}

void BuildMaze(TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols, std::uint32_t Seed)
{
    RandomSeed = Seed;
    MakeMaze(Grid, Rows, Cols);
}

TBoardScene SolvedScene(TMazeSession& Session, std::int32_t Rows, std::int32_t Cols, std::uint32_t Seed,
                        std::int32_t Tile)
{
    Session.NewMazeFromSeed(static_cast<std::int32_t>(Seed), Rows, Cols);
    Session.FindPath();
    return MakeScene(Session, {Tile, {}, true});
}
