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

std::int64_t CountCellsWith(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols, std::uint8_t Flag)
{
    std::int64_t count = 0;
    for (std::int32_t r = 0; r < Rows; ++r)
        for (std::int32_t c = 0; c < Cols; ++c)
            count += (Grid[CellIndex(r, c)] & Flag) != 0;
    return count;
}

TBoardScene SolvedScene(TMazeSession& Session, std::int32_t Rows, std::int32_t Cols, std::uint32_t Seed,
                        std::int32_t Tile)
{
    Session.NewMazeFromSeed(static_cast<std::int32_t>(Seed), Rows, Cols);
    Session.FindPath();
    return MakeScene(Session, {Tile, {}, true});
}
