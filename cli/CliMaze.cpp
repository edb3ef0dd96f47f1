// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliMaze.h"

#include "CliOptions.h"
#include "UMazeLimits.h"
#include "URandom.h"

TCliMaze BuildMaze(const TCliOptions& Options, std::optional<std::int32_t> Seed)
{
    TCliMaze maze;
    TMazeSession& session = *maze.Session;
    if (Seed) {
        session.NewMazeFromSeed(*Seed, Options.Rows, Options.Cols);
    } else {
        SeedFromClock();
        session.NewMaze(Options.Rows, Options.Cols);
    }
    if (Options.Start)
        session.PlaceStart(*Options.Start);
    if (Options.Goal)
        session.PlaceGoal(*Options.Goal);
    maze.RandomSeedAfter = RandomSeed;
    if (Options.Solve)
        FindPath(maze);
    return maze;
}

void FindPath(TCliMaze& Maze)
{
    Maze.Session->FindPath();
    Maze.RandomSeedAfter = RandomSeed;
}

std::int32_t BookSeed(std::int32_t FirstSeed, std::int32_t Index)
{
    return static_cast<std::int32_t>((std::int64_t{FirstSeed} + Index) % SeedCount);
}

TBookSource BookSource(const TCliOptions& Options, std::int32_t FirstSeed, TCliMaze& Held)
{
    return [&Options, FirstSeed, &Held](std::int32_t Index, bool Solved) {
        Held = BuildMaze(Options, BookSeed(FirstSeed, Index));
        if (Solved)
            FindPath(Held);
        return MakeScene(*Held.Session, Options.Style);
    };
}
