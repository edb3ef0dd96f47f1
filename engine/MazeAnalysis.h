// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeGraph.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// What a maze is like to solve: its route and the figures about it. Nothing
// here draws from the random source.

// The route from start to goal, both included: a breadth-first search through
// open passages, neighbours in slot order, so in a perfect maze the one route
// and in a braided one the first shortest route in that order. Empty when
// the goal cannot be reached.
std::vector<TCellId> FindRoute(const TMazeGraph& Graph);

enum class TDifficulty : std::uint8_t { Easy, Medium, Hard };

struct TDifficultyName {
    std::string_view Name;
    TDifficulty Level;
};
inline constexpr TDifficultyName DifficultyNames[] = {
    {"easy", TDifficulty::Easy},
    {"medium", TDifficulty::Medium},
    {"hard", TDifficulty::Hard},
};
std::string_view DifficultyName(TDifficulty Level);
std::optional<TDifficulty> DifficultyByName(std::string_view Name);

// The difficulty of a route of RouteLength cells with Junctions decision
// points in a maze of Cells cells. Its score is
//
//     (RouteLength + 2 * Junctions) / Cells^(5/8)
//
// A route of a random maze grows like Cells^(5/8) (a loop-erased random walk
// in the plane has dimension 5/4), so the score means the same at every
// size; each decision point counts as two more cells of route. Easy below
// 2, medium from 2 to below 2.5, hard from 2.5. Over 300 seeds of 20 x 20
// (polar: 20 rings), classic squares came out 40 % easy, 23 % medium, 37 %
// hard (10 x 10 and 100 x 100 within ten points of that); Kruskal, Prim,
// Wilson and Aldous-Broder about 28 % easy, 35 % medium, 37 % hard; binary
// trees 75 % easy; backtrackers 62 % hard, and nearly all hard from 100 x 100
// up (their routes wind through much of the maze); polar mazes mostly easy,
// their routes running from the centre outwards.
TDifficulty DifficultyOf(std::int32_t Cells, std::int32_t RouteLength, std::int32_t Junctions);

struct TMazeStats {
    std::int32_t Cells = 0;
    std::int32_t DeadEnds = 0;    // cells with exactly one passage
    std::int32_t RouteLength = 0; // cells on the route, start and goal included
    // Changes of heading between consecutive steps of the route (see
    // TTopology::Heading); none for polar.
    std::optional<std::int32_t> Turns;
    std::int32_t Junctions = 0; // cells of the route with three or more passages
    TDifficulty Difficulty = TDifficulty::Easy;
};

// The figures of a maze whose route (FindRoute) is given.
TMazeStats MeasureMaze(const TMazeGraph& Graph, std::span<const TCellId> Route);
