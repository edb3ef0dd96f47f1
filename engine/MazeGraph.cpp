// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeGraph.h"

#include <algorithm>
#include <array>
#include <bit>

// Keeps a maze's open passages as one byte of slot bits per cell, and converts them to and from
// the square grid store. OpenPassage sets the bits of both cells, so any query can be answered
// from either side, and it also feeds the recording. The topology decides which slots exist and
// where they lead; the graph adds only what is open, and where the start and goal are.
TMazeGraph::TMazeGraph(TTopology Topology)
    : FTopology(std::move(Topology))
    , FOpen(static_cast<std::size_t>(FTopology.CellCount()), 0)
{
}

bool TMazeGraph::HasPassageBetween(TCellId Cell, TCellId Other) const
{
    const std::int32_t slot = FTopology.SlotOf(Cell, Other);
    // A negative slot means the cells are not neighbours, and must be caught before HasPassage
    // shifts by it.
    return slot >= 0 && HasPassage(Cell, slot);
}

std::int32_t TMazeGraph::PassageCount(TCellId Cell) const
{
    return std::popcount(OpenSlots(Cell));
}

void TMazeGraph::OpenPassage(TCellId Cell, std::int32_t Slot)
{
    const TCellId other = FTopology.Neighbour(Cell, Slot);
    FOpen[static_cast<std::size_t>(Cell)] |= static_cast<std::uint8_t>(1u << Slot);
    // The other cell sees this passage through a slot of its own, which need not have the same
    // number.
    FOpen[static_cast<std::size_t>(other)] |= static_cast<std::uint8_t>(1u << FTopology.BackSlot(Cell, Slot));
    // Recorded once, from the side it was opened on, though two bytes change.
    if (FRecord)
        FRecord->push_back({Cell, Slot});
}

void TMazeGraph::CloseAllPassages()
{
    std::fill(FOpen.begin(), FOpen.end(), std::uint8_t{0});
}

std::vector<std::pair<TCellId, TCellId>> TMazeGraph::PassageList() const
{
    std::vector<std::pair<TCellId, TCellId>> list;
    list.reserve(static_cast<std::size_t>(CellCount()));
    for (TCellId cell = 0; cell < CellCount(); ++cell) {
        // A cell's few passages onwards, put in order as they come.
        std::array<TCellId, MaxSlots> onwards{};
        std::size_t count = 0;
        // On floors the stairs are passages like any; a weave's links, its
        // under-passages, are listed apart (UnderPassageList).
        const std::int32_t listed = FTopology.Levels() > 1 ? FTopology.SlotCount(cell) : FTopology.SideCount(cell);
        for (std::int32_t slot = 0; slot < listed; ++slot) {
            const TCellId other = FTopology.Neighbour(cell, slot);
            // Skipping lower ids lists each passage only from its lower cell. As cells come in
            // rising order, sorting each cell's few entries sorts the whole list.
            if (other <= cell || !HasPassage(cell, slot))
                continue;
            // An insertion sort: with 5 and 9 held, 7 moves 9 up one place and takes its position.
            std::size_t at = count++;
            for (; at > 0 && onwards[at - 1] > other; --at)
                onwards[at] = onwards[at - 1];
            onwards[at] = other;
        }
        for (std::size_t i = 0; i < count; ++i)
            list.emplace_back(cell, onwards[i]);
    }
    return list;
}

std::string TMazeGraph::PlaceError(TCell Place) const
{
    const std::string at = std::to_string(Place.Row) + "," + std::to_string(Place.Col);
    const std::int32_t rows = FTopology.Rows();
    if (FTopology.Rules().LaidOutInRings()) {
        // The ring is checked first, because the number of sectors can be asked only of a ring
        // that exists.
        if (Place.Row < 0 || Place.Row >= rows)
            return "'" + at + "' is outside the maze (rings 0.." + std::to_string(rows - 1) + ")";
        return "'" + at + "' is outside the maze (ring " + std::to_string(Place.Row) + " has sectors 0.." +
               std::to_string(FTopology.Rules().RowLength(Place.Row, FTopology.Cols()) - 1) + ")";
    }
    if (!InGrid(Place.Row, Place.Col, rows, FTopology.Cols()))
        return "'" + at + "' is outside the maze (rows 0.." + std::to_string(rows - 1) + ", columns 0.." +
               std::to_string(FTopology.Cols() - 1) + ")";
    // Reached when row and column are within the rectangle, so what is left is a place that holds
    // no cell.
    return "'" + at + "' is not a cell of the mask";
}

std::string TMazeGraph::PlaceStart(TCell Place)
{
    // PlaceOn writes through the reference to FStart, so the start and the goal share one check
    // and one message.
    return PlaceOn(Place, StartCellAt(Place), FStart);
}

std::string TMazeGraph::PlaceGoal(TCell Place)
{
    return PlaceOn(Place, GoalCellAt(Place), FGoal);
}

std::string TMazeGraph::PlaceOn(TCell Place, TCellId Cell, TCellId& Mark)
{
    if (Cell == NoCell)
        return PlaceError(Place);
    Mark = Cell;
    return {};
}

void GridFromGraph(const TMazeGraph& Graph, TMazeGrid& Grid)
{
    std::fill(Grid.begin(), Grid.end(), std::uint8_t{0});
    const TTopology& topology = Graph.Topology();
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell) {
        const TCell place = topology.Place(cell);
        Grid[CellIndex(place.Row, place.Col)] = Graph.OpenSlots(cell);
    }
}

std::string OpenGridPassages(TMazeGraph& Graph, const TMazeGrid& Grid)
{
    const TTopology& topology = Graph.Topology();
    // Below, directions serve directly as slot numbers, which needs a shape laid out like the
    // grid.
    if (!topology.Rules().IsWindowGrid())
        return "only a square maze has a grid";
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell) {
        const TCell place = topology.Place(cell);
        // Drops any bits that are not passages.
        const std::uint8_t flags = Grid[CellIndex(place.Row, place.Col)] & cfPassages;
        for (TDirection d = drEast; d <= drSouth; ++d) {
            if ((flags & PassageFlag(d)) == 0)
                continue;
            const TCellId other = topology.Neighbour(cell, d);
            // The test for NoCell must come first, as the partner's place is looked up only for a
            // real cell.
            const bool paired =
                other != NoCell &&
                (Grid[CellIndex(topology.Place(other).Row, topology.Place(other).Col)] & PassageFlag(Opposite(d))) != 0;
            if (!paired)
                return "the passage at row " + std::to_string(place.Row) + ", column " + std::to_string(place.Col) +
                       (other == NoCell ? " leads off the maze" : " lacks its other half");
            // Both ends are checked but only the lower one opens, so each passage is opened, and
            // recorded, once. A flag set only on the higher cell is found when the loop gets
            // there, after other passages are already open.
            if (other > cell)
                Graph.OpenPassage(cell, d);
        }
    }
    return {};
}
