#include "CliMaze.h"

#include "CliOptions.h"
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
