// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeGraph.h"
#include "MazeWeave.h"

#include <span>
#include <utility>
#include <vector>

// Weave mazes (MazeWeave.h) drawn the way weave mazes are: each cell a square
// inset from its sides and each passage a corridor as wide, so that the
// corridor over a crossing keeps its walls straight across the cell while
// the walls of the one beneath stop at them, the inset showing them on
// either side.

// The share of a cell left on each side of a corridor.
inline constexpr double WeaveInset = 0.2;

// A corridor's width as a share of its cell's narrowest opening: 1, or in a
// weave maze what the insets leave.
double CorridorShare(bool Woven);
double CorridorShare(const TTopology& Topology);

// The walls Cell of a weave maze draws, as straight edges: the sides of its
// square without a passage, the walls of its corridors out to its sides, and
// at a crossing the over-corridor's walls across the cell and the walls of
// the one beneath up to them. Every wall is drawn by exactly one cell.
std::vector<TCellEdge> WeaveWalls(const TMazeGraph& Graph, TCellId Cell);

// The route of a weave maze (cells joined by passages or under-passages) as
// boxes to fill, each the closed outline of four edges: each cell's square,
// the corridor between two cells, and beneath a crossing the corridor only
// up to the over-corridor's walls, so the gap shows that it passes under.
std::vector<std::vector<TCellEdge>> WeaveRouteBoxes(const TTopology& Topology, std::span<const TCellId> Route);

// The same route as lines through the cells' centres, broken at the
// over-corridor's walls where it passes under a crossing.
std::vector<std::pair<TPoint, TPoint>> WeaveRouteLines(const TTopology& Topology, std::span<const TCellId> Route);
