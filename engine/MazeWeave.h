// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeGraph.h"
#include "MazeTopology.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class TAlgorithm : std::uint8_t;

// Weave mazes: square mazes where a corridor may pass under a straight
// corridor that crosses it. The cell of such a crossing is open to two
// opposite neighbours (the corridor over it); an under-passage joins its two
// other neighbours beneath it, and all four of its sides are taken.
//
// The topology of a weave maze is the square one with four links after the
// four sides: link k of a cell is the under-passage the way of side k (east,
// north, west, south) to the cell two steps away, beneath the neighbour
// between; NoCell unless both are cells.

// The share of cells where a crossing may be placed, in percent.
inline constexpr std::int32_t MaxWeave = 100;

// Why a maze of Shape grown by Algorithm on Levels floors cannot weave;
// empty when it can.
std::string WeaveRefusal(TShape Shape, TAlgorithm Algorithm, std::int32_t Levels);

// True when Topology carries a weave's under-passages: the only links a
// maze of one floor has, since floors do not weave.
bool IsWoven(const TTopology& Topology);
// The algorithms that weave, by name ("kruskal").
std::string WeavingAlgorithms();

// A square topology with the under-passages added as links.
TTopology WithUnderPassages(TTopology Square);

// The cell an under-passage through Slot (a link) of Cell passes beneath.
TCellId CellBeneath(const TTopology& Topology, TCellId Cell, std::int32_t Slot);

// True when an under-passage runs beneath Cell; false on every topology
// without links.
bool IsCrossing(const TMazeGraph& Graph, TCellId Cell);

// Where the way out of Cell through its side Side leads: the neighbour
// across when a passage opens the side, the cell beyond the crossing when an
// under-passage does; NoCell when the side is shut. Any topology.
TCellId CellThroughSide(const TMazeGraph& Graph, TCellId Cell, std::int32_t Side);

// Grows a weave maze on Graph (WithUnderPassages, every wall closed): first
// the crossings, then Kruskal's method for the rest. Each cell in cell order
// whose four neighbours are cells, none of them a crossing, and which with
// them lies in five different trees of the crossings so far, draws among
// 100: below Percent it becomes a crossing, and a draw among 2 says which
// way its corridor runs over it (0 east to west, 1 north to south); the
// under-passage runs the other way. Then GrowKruskalAround over the sides
// of the cells that are no crossing.
void GrowWeave(TMazeGraph& Graph, std::int32_t Percent);

// Every open under-passage once, as (a, b) with a < b, sorted.
std::vector<std::pair<TCellId, TCellId>> UnderPassageList(const TMazeGraph& Graph);
