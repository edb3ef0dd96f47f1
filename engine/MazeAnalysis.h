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

// That search as it runs: the cells in the order it reaches them (the start
// first), and by cell the one it came from (the start: itself) and its
// fewest steps from the start; NoCell and -1 where it did not reach. With
// StopAtGoal it ends once the goal is reached, as FindRoute's does; else it
// reaches every cell it can.
struct TSearch {
    std::vector<TCellId> Order;
    std::vector<TCellId> CameFrom;
    std::vector<std::int32_t> Steps;
};
TSearch SearchFromStart(const TMazeGraph& Graph, bool StopAtGoal);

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
// points in a maze of Shape with Cells cells. Its score is
//
//     (RouteLength + 2 * Junctions) / Cells^(5/8)
//
// A route of a random maze grows like Cells^(5/8) (a loop-erased random walk
// in the plane has dimension 5/4), so the score means the same at every
// size; each decision point counts as two more cells of route. Easy below
// the shape's Medium limit, medium from it to below its Hard limit, hard
// from there.
TDifficulty DifficultyOf(TShape Shape, std::int32_t Cells, std::int32_t RouteLength, std::int32_t Junctions);

// Each shape's limits (TShapeRules::DifficultyLimits) are set so that each
// level holds about a third of the shape's classic mazes at the window's
// first size (DefaultMazeSide rows and columns, or rings), in steps of 0.05:
// over seeds 0 to 299, every level holds 20 to 45 % at 36, at 20 and at 12
// (the squares' limits, 2 and 2.5, came first and hold it too). Other
// algorithms are not calibrated: at 20 x 20 squares Kruskal, Prim, Wilson and
// Aldous-Broder come out about 28 % easy, 35 % medium, 37 % hard; binary
// trees 75 % easy; backtrackers 62 % hard, and nearly all hard from 100 x 100
// up (their routes wind through much of the maze).

struct TMazeStats {
    std::int32_t Cells = 0;
    std::int32_t DeadEnds = 0;    // cells with exactly one passage
    std::int32_t RouteLength = 0; // cells on the route, start and goal included
    // Changes of heading between consecutive steps of the route (see
    // TTopology::Heading); none for a shape without compass headings.
    std::optional<std::int32_t> Turns;
    std::int32_t Junctions = 0; // cells of the route with three or more passages
    // Steps of the route up or down a stair; only for a maze of floors.
    std::optional<std::int32_t> Stairs;
    TDifficulty Difficulty = TDifficulty::Easy;
};

// The figures of a maze whose route (FindRoute) is given.
TMazeStats MeasureMaze(const TMazeGraph& Graph, std::span<const TCellId> Route);
