// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TMazeSession.h"
#include "UMazeView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A maze made by the window's own sequence of commands: "Neues Labyrinth"
// with the given seed (immediate solving off), then a left release on Start
// and a right release on Goal when given, then "Weg suchen".
struct TWindowMaze {
    std::unique_ptr<TMazeSession> Session;
    std::uint32_t FinalRandomSeed = 0; // the random source after the last draw

    const TMazeSession* operator->() const { return Session.get(); }
    TBoardScene Scene(std::int32_t Tile, const TMazeColors& Colors, bool Walker) const
    {
        return MakeScene(*Session, {Tile, Colors, Walker});
    }
};

// The labyrinth-cli flags that ask for the same maze, moves and search.
std::vector<std::string> MazeArgs(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols, std::optional<TCell> Start,
                                  std::optional<TCell> Goal, bool Solve);

TWindowMaze MakeWindowMaze(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols, std::optional<TCell> Start = {},
                           std::optional<TCell> Goal = {}, bool Solve = false);
