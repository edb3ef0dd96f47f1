// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeAlgorithms.h"
#include "MazeAnalysis.h"
#include "MazeGraph.h"
#include "MazeTopology.h"
#include "UMazeLimits.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The one entry point of a front end: a request (shape, algorithm, braid,
// mask, seed, size) gives the maze with its start and goal, the same for the
// same request on every machine.

// "30 × 40", "12 rings" or "1 ring", the rows and columns joined by Times:
// the size of a maze of Shape as captions, pictures and messages name it.
std::string CellsSize(TShape Shape, std::int32_t Rows, std::int32_t Cols, std::string_view Times);

// "1 cell", "12 cells".
std::string CellCount(std::int32_t Cells);

struct TMazeRequest {
    TShape Shape = TShape::Square;
    TAlgorithm Algorithm = TAlgorithm::Classic;
    std::int32_t Mix = DefaultMix; // growing-tree: percent newest, 0 .. MaxMix
    std::int32_t Braid = 0;        // percent of the dead ends opened, 0 .. MaxBraid
    std::int32_t Weave = 0;        // percent of the cells that may cross, 0 .. MaxWeave (MazeWeave.h)
    std::optional<TCellMask> Mask; // shapes with columns: its size must be Rows x Cols
    std::int32_t Seed = 0;         // 0 .. MaxSeed
    std::int32_t Rows = 0;         // polar: the rings
    std::int32_t Cols = 0;         // polar: 0
    std::int32_t Levels = 1;       // floors, 1 .. MaxLevels, on shapes that stack in floors
    // Moved here after building, if given (row and column, or ring and sector).
    std::optional<TCell> Start;
    std::optional<TCell> Goal;
};

// Builds the maze, in this order: RandomSeed := Seed; the algorithm grows a
// perfect maze (GrowMaze; with Weave above 0 GrowWeave, on the topology with
// under-passages); the start and goal are drawn; the maze is braided
// (BraidMaze, not even shuffling when Braid is 0); Start and Goal are
// placed. RandomSeed is left after the last draw. Start and goal as drawn:
//   shapes in rows: the start is the cell drawn among the cells of the
//     leftmost column that has any (top to bottom), then the goal among
//     those of the rightmost; without a mask this is a draw among Rows for
//     each, so the classic square maze is exactly the window's maze of the
//     seed, start and goal included. With floors the start is drawn on the
//     first floor and the goal on the last.
//   shapes in rings (polar): the start is the centre (no draw), the goal
//     the sector drawn among the outermost ring's.
// Errors (one line each, nothing built): a size, seed, mix, braid or weave
// out of range, an algorithm the shape does not allow, a weave the shape or
// algorithm does not allow (WeaveRefusal), a mask the shape does not
// take or that is not right (see MakeTopology), a Start or Goal that is not
// a cell.
// Growth, when given, receives every passage in the order it was opened,
// the algorithm's and then the braid's: a replay of them on the topology with
// every wall closed ends in the maze built. Recording draws nothing more.
TOutcome<TMazeGraph> BuildStyledMaze(const TMazeRequest& Request, std::vector<TOpening>* Growth = nullptr);

// What a maze must be for the seed search: a route of at least MinRoute cells
// and, when given, the difficulty Level exactly.
struct TMazeCondition {
    std::int32_t MinRoute = 0;
    std::optional<TDifficulty> Level;
};
bool MeetsCondition(const TMazeStats& Stats, const TMazeCondition& Condition);

struct TSeedFound {
    std::int32_t Seed;
    TMazeGraph Maze;
};

// The most seeds one search tries for a maze of Cells cells: as many as
// build SearchCellBudget cells in all, at least MinSearchTries, at most every
// seed. Up to 128 x 128 (and 128 rings) a search so ends within a few
// seconds, whatever the algorithm: the slowest, Aldous-Broder on 128 rings,
// builds 1.5 microseconds a cell, 81 tries of 51163 cells.
inline constexpr std::int32_t SearchCellBudget = std::int32_t{1} << 22;
inline constexpr std::int32_t MinSearchTries = 64;
std::int32_t SearchTries(std::int32_t Cells);

struct TSeedSearch {
    // Fewer tries than SearchTries allows: a book's search stops before the
    // seed it began with comes round again.
    std::int32_t MaxTries = SeedCount;
    // Told after each try: the tries so far and the most this search makes.
    std::function<void(std::int32_t Tried, std::int32_t Most)> Progress;
};

// The first seed from Request.Seed upwards (0 follows MaxSeed; at most
// SearchTries and Search.MaxTries tries) whose maze, built as
// BuildStyledMaze builds it, meets Condition. Errors: the request's; a
// condition no maze of the request can meet, found before any maze is built
// (a route longer than the cells or, in a binary tree, than the way up to
// where its ends meet; a level the shortest or longest route possible cannot
// have, a route of L cells with J <= L decision points weighing L + 2J); or
// no seed tried meets it. A book's next maze searches again from the seed
// after the one found.
TOutcome<TSeedFound> FindSeed(const TMazeRequest& Request, const TMazeCondition& Condition,
                              const TSeedSearch& Search = {});
