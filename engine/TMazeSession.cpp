// SPDX-License-Identifier: GPL-3.0-or-later
#include "TMazeSession.h"

#include "UMazeLimits.h"
#include "URandom.h"

std::int32_t DrawSeed()
{
    return RandomBelow(SeedCount);
}

void TMazeSession::NewMaze(std::int32_t Rows, std::int32_t Cols)
{
    NewMazeFromSeed(DrawSeed(), Rows, Cols);
}

void TMazeSession::NewMazeFromSeed(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols)
{
    RandomSeed = static_cast<std::uint32_t>(Seed);
    SavedSeed = Seed;
    Build(Rows, Cols);
    DrawStartAndGoalRows();
    FStartRow = FBuiltStartRow;
    FGoalRow = FBuiltGoalRow;
    WalkerRow = FStartRow;
}

void TMazeSession::DrawStartAndGoalRows()
{
    FBuiltStartRow = RandomBelow(FRows);
    FBuiltGoalRow = RandomBelow(FRows);
}

void TMazeSession::Reset(std::int32_t Rows, std::int32_t Cols)
{
    RandomSeed = static_cast<std::uint32_t>(SavedSeed);
    Build(Rows, Cols);
    WalkerRow = FStartRow;
    // The rows a new maze of this size would draw, for BuiltStart and
    // BuiltGoal; a reset itself draws nothing after the maze.
    const TRandomSeedGuard drawsNothing;
    DrawStartAndGoalRows();
}

// What a new maze and a reset share: the grid, the edge columns, the walker
// back in column 0, ready and unsolved.
void TMazeSession::Build(std::int32_t Rows, std::int32_t Cols)
{
    FRows = Rows;
    FCols = Cols;
    MakeMaze(FGrid, FRows, FCols);
    FStartCol = 0;
    FGoalCol = FCols - 1;
    WalkerCol = 0;
    FMazeReady = true;
    FSolved = false;
}

bool TMazeSession::FindPath()
{
    if (!FMazeReady || FSolved)
        return false;
    SolveMaze(FGrid, FStartRow, FStartCol, FGoalRow, FGoalCol);
    FSolved = true;
    return true;
}

void TMazeSession::PlaceStart(TCell Cell)
{
    FStartRow = WalkerRow = Cell.Row;
    FStartCol = WalkerCol = Cell.Col;
    Unsolve();
}

void TMazeSession::PlaceGoal(TCell Cell)
{
    FGoalRow = Cell.Row;
    FGoalCol = Cell.Col;
    Unsolve();
}

void TMazeSession::Unsolve()
{
    ClearMarks(FGrid, FRows, FCols);
    FSolved = false;
}

bool TMazeSession::StepWalker(TDirection Dir)
{
    return ::StepWalker(FGrid, WalkerRow, WalkerCol, Dir);
}

void TMazeSession::ClearFlags()
{
    FMazeReady = false;
    FSolved = false;
}
