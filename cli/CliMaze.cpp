// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliMaze.h"

#include "CliBook.h"
#include "CliOptions.h"
#include "CliStyle.h"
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

TOutcome<TCliMaze> BuildMaze(const TCliOptions& Options, std::optional<std::int32_t> Seed)
{
    TCliMaze maze;
    if (Options.Styles.Entry) {
        if (!Seed)
            SeedFromClock();
        TOutcome<TStyledMaze> styled = BuildStyles(Options, Seed ? *Seed : DrawSeed());
        if (!styled.Ok())
            return {std::nullopt, std::move(styled.Error)};
        maze.Styled = std::make_unique<TStyledMaze>(std::move(*styled.Value));
        maze.RandomSeedAfter = RandomSeed;
    } else if (Seed) {
        maze = BuildEntry(OptionsEntry(Options, *Seed));
    } else {
        SeedFromClock();
        maze.Session->NewMaze(Options.Rows, Options.Cols);
        PlaceEnds(maze, Options.Start, Options.Goal);
    }
    if (Options.Solve)
        FindPath(maze);
    return {std::move(maze), {}};
}

TBoardScene MakeScene(const TCliMaze& Maze, const TBoardStyle& Style)
{
    return Maze.Styled ? MakeScene(*Maze.Styled, Style) : MakeScene(*Maze.Session, Style);
}

TCliMaze BuildEntry(const TBookEntry& Entry)
{
    TCliMaze maze;
    if (Entry.Style) {
        maze.Styled = std::make_unique<TStyledMaze>(BuildStyledEntry(Entry));
        maze.RandomSeedAfter = RandomSeed;
        return maze;
    }
    maze.Session->NewMazeFromSeed(Entry.Seed, Entry.Rows, Entry.Cols);
    PlaceEnds(maze, Entry.Start, Entry.Goal);
    return maze;
}

void FindPath(TCliMaze& Maze)
{
    if (Maze.Styled)
        ShowRoute(*Maze.Styled);
    else
        Maze.Session->FindPath();
    Maze.RandomSeedAfter = RandomSeed;
}

std::int32_t BookSeed(std::int32_t FirstSeed, std::int32_t Index)
{
    return static_cast<std::int32_t>((std::int64_t{FirstSeed} + Index) % SeedCount);
}

TBookSource BookSource(std::span<const TBookEntry> Entries, TCliMaze& Held, bool Distances)
{
    return [Entries, &Held, Distances](std::int32_t Index, bool Solved) {
        Held = BuildEntry(Entries[static_cast<std::size_t>(Index)]);
        if (Solved)
            FindPath(Held);
        // Paper shows no walker.
        TBoardScene scene = MakeScene(Held, {DefaultTile, {}, false});
        return Distances ? WithDistances(std::move(scene)) : scene;
    };
}
