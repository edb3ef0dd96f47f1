// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliMaze.h"

#include "CliBook.h"
#include "CliOptions.h"
#include "UMazeLimits.h"
#include "URandom.h"

namespace {

void PlaceEnds(TCliMaze& Maze, const std::optional<TCell>& Start, const std::optional<TCell>& Goal)
{
    if (Start)
        Maze.Session->PlaceStart(*Start);
    if (Goal)
        Maze.Session->PlaceGoal(*Goal);
    Maze.RandomSeedAfter = RandomSeed;
}

} // namespace

TCliMaze BuildMaze(const TCliOptions& Options, std::optional<std::int32_t> Seed)
{
    TCliMaze maze;
    if (Seed) {
        maze = BuildEntry(OptionsEntry(Options, *Seed));
    } else {
        SeedFromClock();
        maze.Session->NewMaze(Options.Rows, Options.Cols);
        PlaceEnds(maze, Options.Start, Options.Goal);
    }
    if (Options.Solve)
        FindPath(maze);
    return maze;
}

TCliMaze BuildEntry(const TBookEntry& Entry)
{
    TCliMaze maze;
    maze.Session->NewMazeFromSeed(Entry.Seed, Entry.Rows, Entry.Cols);
    PlaceEnds(maze, Entry.Start, Entry.Goal);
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

TBookSource BookSource(std::span<const TBookEntry> Entries, TCliMaze& Held)
{
    return [Entries, &Held](std::int32_t Index, bool Solved) {
        Held = BuildEntry(Entries[static_cast<std::size_t>(Index)]);
        if (Solved)
            FindPath(Held);
        // Paper shows no walker.
        return MakeScene(*Held.Session, {DefaultTile, {}, false});
    };
}
