// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliMaze.h"

#include "CliOptions.h"
#include "CliStyle.h"
#include "UMazeLimits.h"
#include "URandom.h"

TOutcome<TCliMaze> BuildMaze(const TCliOptions& Options, std::optional<std::int32_t> Seed)
{
    TCliMaze maze;
    if (Options.Styles.Styled()) {
        if (!Seed)
            SeedFromClock();
        TOutcome<TStyledMaze> styled = BuildStyles(Options, Seed ? *Seed : DrawSeed());
        if (!styled.Ok())
            return {std::nullopt, std::move(styled.Error)};
        maze.Styled = std::make_unique<TStyledMaze>(std::move(*styled.Value));
        maze.RandomSeedAfter = RandomSeed;
        if (Options.Solve)
            FindPath(maze);
        return {std::move(maze), {}};
    }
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
    return {std::move(maze), {}};
}

TBoardScene MakeScene(const TCliMaze& Maze, const TBoardStyle& Style)
{
    return Maze.Styled ? MakeScene(*Maze.Styled, Style) : MakeScene(*Maze.Session, Style);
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

TBookSource BookSource(const TCliOptions& Options, std::int32_t FirstSeed, TCliMaze& Held)
{
    return [&Options, FirstSeed, &Held](std::int32_t Index, bool Solved) {
        Held = std::move(*BuildMaze(Options, BookSeed(FirstSeed, Index)).Value);
        if (Solved)
            FindPath(Held);
        return MakeScene(Held, Options.Style);
    };
}
