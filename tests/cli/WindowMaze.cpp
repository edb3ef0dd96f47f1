// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowMaze.h"

#include "URandom.h"

// Makes a maze by sending commands to a session, and builds the flags that ask labyrinth-cli for
// the same one. The ends are placed before the search, so the path runs between the final start
// and goal.
TWindowMaze MakeWindowMaze(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols, std::optional<TCell> Start,
                           std::optional<TCell> Goal, bool Solve)
{
    TWindowMaze m{std::make_unique<TMazeSession>()};
    m.Session->NewMazeFromSeed(Seed, Rows, Cols);
    if (Start)
        m.Session->PlaceStart(*Start);
    if (Goal)
        m.Session->PlaceGoal(*Goal);
    if (Solve)
        m.Session->FindPath();
    // Read last and copied, as RandomSeed lies outside the session and later draws change it.
    m.FinalRandomSeed = RandomSeed;
    return m;
}

std::vector<std::string> MazeArgs(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols, std::optional<TCell> Start,
                                  std::optional<TCell> Goal, bool Solve)
{
    std::vector<std::string> args = {"--seed", std::to_string(Seed), "--rows", std::to_string(Rows),
                                     "--cols", std::to_string(Cols)};
    // Row first: row 4, column 7 becomes "4,7".
    auto cell = [](TCell p) { return std::to_string(p.Row) + "," + std::to_string(p.Col); };
    if (Start)
        args.insert(args.end(), {"--start", cell(*Start)});
    if (Goal)
        args.insert(args.end(), {"--goal", cell(*Goal)});
    if (Solve)
        args.push_back("--solve");
    return args;
}
