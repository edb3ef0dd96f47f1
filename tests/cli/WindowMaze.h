#pragma once

#include "UMakeMaze.h"
#include "UMazeView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A maze made by the window's own sequence of commands, written out from the
// engine calls so the tests do not lean on the exporter's code: "Neues
// Labyrinth" with the given seed (immediate solving off), then a left release
// on Start and a right release on Goal when given, then "Weg suchen".
struct TWindowMaze {
    std::unique_ptr<TMazeGrid> Grid;
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    std::int32_t StartRow = 0;
    std::int32_t StartCol = 0;
    std::int32_t GoalRow = 0;
    std::int32_t GoalCol = 0;
    std::int32_t WalkerRow = 0;
    std::int32_t WalkerCol = 0;
    std::uint32_t FinalRandomSeed = 0;

    TBoardScene Scene(std::int32_t Tile, const TMazeColors& Colors, bool Walker) const;
};

using TCellPos = std::pair<std::int32_t, std::int32_t>;

// The labyrinth-cli flags that ask for the same maze, moves and search.
std::vector<std::string> MazeArgs(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols,
                                  std::optional<TCellPos> Start, std::optional<TCellPos> Goal, bool Solve);

TWindowMaze MakeWindowMaze(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols,
                           std::optional<TCellPos> Start = {}, std::optional<TCellPos> Goal = {},
                           bool Solve = false);
