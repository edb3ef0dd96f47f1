#include "BenchMazes.h"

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

TBoardScene SolvedScene(TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols, std::uint32_t Seed, std::int32_t Tile)
{
    BuildMaze(Grid, Rows, Cols, Seed);
    TBoardScene scene;
    scene.Grid = &Grid;
    scene.Rows = Rows;
    scene.Cols = Cols;
    scene.StartRow = RandomBelow(Rows);
    scene.StartCol = 0;
    scene.GoalRow = RandomBelow(Rows);
    scene.GoalCol = Cols - 1;
    scene.WalkerRow = scene.StartRow;
    scene.WalkerCol = scene.StartCol;
    scene.Tile = Tile;
    SolveMaze(Grid, scene.StartRow, scene.StartCol, scene.GoalRow, scene.GoalCol);
    return scene;
}
