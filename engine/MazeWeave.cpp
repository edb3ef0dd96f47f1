// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeWeave.h"

#include "MazeAlgorithms.h"
#include "UMakeMaze.h"
#include "URandom.h"

#include <algorithm>
#include <array>

namespace {

// A square cell's sides, whose slots are the grid's directions.
constexpr std::int32_t SquareSides = 4;

// The under-passages as links: each leads back the opposite way and heads
// as its side does, so a way straight under a crossing is no turn.
constexpr std::array<TLinkKind, SquareSides> UnderPassages = {{
    {drWest, drEast},
    {drSouth, drNorth},
    {drEast, drWest},
    {drNorth, drSouth},
}};

std::size_t Index(TCellId Cell)
{
    return static_cast<std::size_t>(Cell);
}

} // namespace

std::string WeaveRefusal(TShape Shape, TAlgorithm Algorithm, std::int32_t Levels)
{
    // The tests run floors, shape, algorithm, and only the first that fails is reported.
    if (Levels > 1)
        return "weaving does not combine with floors (--levels)";
    if (!ShapeRulesOf(Shape).IsWindowGrid())
        return "only square mazes weave, not " + std::string(ShapeName(Shape));
    if (Algorithm != TAlgorithm::Kruskal)
        return "only " + WeavingAlgorithms() + " grows weave mazes, not " + std::string(AlgorithmName(Algorithm));
    return {};
}

std::string WeavingAlgorithms()
{
    return std::string(AlgorithmName(TAlgorithm::Kruskal));
}

TTopology WithUnderPassages(TTopology Square)
{
    // Link doubles as a side number, so the table's entries must stay in side order. Two steps
    // through the same side give the far cell: in a row of cells 0, 1, 2, cell 0's east link is 2,
    // while cell 1's is NoCell because its second step leaves the maze.
    return std::move(Square).WithLinks(UnderPassages, [](const TTopology& Sides, TCellId Cell, std::int32_t Link) {
        const TCellId beneath = Sides.Neighbour(Cell, Link);
        return beneath == NoCell ? NoCell : Sides.Neighbour(beneath, Link);
    });
}

TCellId CellBeneath(const TTopology& Topology, TCellId Cell, std::int32_t Slot)
{
    // Links follow the sides in the same order, so slot 5 of a square cell is 5 - 4 = 1, its north
    // side. Slot must be a link, as a side would give a negative index.
    return Topology.Neighbour(Cell, Slot - Topology.SideCount(Cell));
}

bool IsWoven(const TTopology& Topology)
{
    // Stairs are links too, so the link count alone would take a maze of several floors for a
    // weave.
    return Topology.Levels() == 1 && Topology.LinkCount() > 0;
}

bool IsCrossing(const TMazeGraph& Graph, TCellId Cell)
{
    const TTopology& topology = Graph.Topology();
    if (!IsWoven(topology))
        return false;
    // An under-passage beneath Cell starts at its west or its north neighbour.
    for (const TDirection side : {drWest, drNorth}) {
        // The passage is looked up from its starting cell, heading back across Cell: from the west
        // neighbour it is the east link, slot 4 + 0.
        const TCellId from = topology.Neighbour(Cell, side);
        if (from != NoCell && Graph.HasPassage(from, topology.SideCount(from) + Opposite(side)))
            return true;
    }
    return false;
}

TCellId CellThroughSide(const TMazeGraph& Graph, TCellId Cell, std::int32_t Side)
{
    const TTopology& topology = Graph.Topology();
    if (Graph.HasPassage(Cell, Side))
        return topology.Neighbour(Cell, Side);
    // The under-passage the way of a side has that side's number after the sides. Without the
    // IsWoven test this slot could be a stair or lie past the cell's last slot.
    const std::int32_t under = topology.SideCount(Cell) + Side;
    if (IsWoven(topology) && Graph.HasPassage(Cell, under))
        return topology.Neighbour(Cell, under);
    return NoCell;
}

void GrowWeave(TMazeGraph& Graph, std::int32_t Percent)
{
    const TTopology& topology = Graph.Topology();
    TCellSets sets(Graph.CellCount());
    std::vector<std::uint8_t> crossing(Index(Graph.CellCount()), 0);
    auto mayCross = [&](TCellId Cell) {
        // Holds the tree of the cell and then those of its four neighbours. Once sorted, equal
        // trees stand side by side; five different ones guarantee that the crossing's passages
        // close no loop.
        std::array<TCellId, SquareSides + 1> trees{sets.Find(Cell)};
        for (TDirection side = drEast; side <= drSouth; ++side) {
            const TCellId next = topology.Neighbour(Cell, side);
            if (next == NoCell || crossing[Index(next)] != 0)
                return false;
            trees[static_cast<std::size_t>(side) + 1] = sets.Find(next);
        }
        std::sort(trees.begin(), trees.end());
        return std::adjacent_find(trees.begin(), trees.end()) == trees.end();
    };
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell) {
        // A cell that cannot cross takes no draw, so swapping these two tests would shift every
        // later random number.
        if (!mayCross(cell) || RandomBelow(MaxWeave) >= Percent)
            continue;
        const TDirection over = RandomBelow(2) == 0 ? drEast : drNorth;
        const TDirection under = over == drEast ? drNorth : drEast;
        for (const TDirection side : {over, Opposite(over)}) {
            Graph.OpenPassage(cell, side);
            sets.Join(cell, topology.Neighbour(cell, side));
        }
        // With under north, from is the south neighbour and its slot 4 + 1 leads to the north one.
        // Only those two are joined: the cell above stays in the other corridor's tree.
        const TCellId from = topology.Neighbour(cell, Opposite(under));
        Graph.OpenPassage(from, topology.SideCount(from) + under);
        sets.Join(from, topology.Neighbour(cell, under));
        crossing[Index(cell)] = 1;
    }
    // The sets already hold the crossings' trees, so the rest grows on from them.
    GrowKruskalAround(Graph, sets, crossing);
}

std::vector<std::pair<TCellId, TCellId>> UnderPassageList(const TMazeGraph& Graph)
{
    const TTopology& topology = Graph.Topology();
    std::vector<std::pair<TCellId, TCellId>> list;
    // Asking for other > cell takes each pair from its lower end only and also drops NoCell, which
    // is -1.
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell)
        for (std::int32_t slot = topology.SideCount(cell); slot < topology.SlotCount(cell); ++slot)
            if (const TCellId other = topology.Neighbour(cell, slot); other > cell && Graph.HasPassage(cell, slot))
                list.emplace_back(cell, other);
    std::sort(list.begin(), list.end());
    return list;
}
