// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeTopology.h"
#include "UMakeMaze.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A maze as a graph: a topology, the open passages between neighbouring
// cells (one bit per neighbour slot, kept on both cells of a passage), and
// the start and goal cells. One byte a cell beside the topology's tables.
// One passage opened while a maze was built: the cell, and its slot.
struct TOpening {
    TCellId Cell;
    std::int32_t Slot;
    friend bool operator==(const TOpening&, const TOpening&) = default;
};

class TMazeGraph {
public:
    // Every wall closed; start and goal on cell 0.
    explicit TMazeGraph(TTopology Topology);

    const TTopology& Topology() const { return FTopology; }
    std::int32_t CellCount() const { return FTopology.CellCount(); }

    // Bit s set: the passage through slot s is open.
    std::uint8_t OpenSlots(TCellId Cell) const { return FOpen[static_cast<std::size_t>(Cell)]; }
    bool HasPassage(TCellId Cell, std::int32_t Slot) const { return (OpenSlots(Cell) >> Slot & 1u) != 0; }
    // False also when the two are not neighbours.
    bool HasPassageBetween(TCellId Cell, TCellId Other) const;
    std::int32_t PassageCount(TCellId Cell) const;
    // Opens the wall through Slot on both of its sides; the slot must lead to a cell.
    void OpenPassage(TCellId Cell, std::int32_t Slot);
    // Every wall closed again, as new; start and goal stay.
    void CloseAllPassages();
    // From now on every OpenPassage is appended to Into, in order; null stops
    // it. Into must outlive the recording, which copies of the graph share.
    void RecordOpenings(std::vector<TOpening>* Into) { FRecord = Into; }
    std::vector<TOpening>* Recording() const { return FRecord; }

    // Every open passage through a side or a stair once, as (a, b) with
    // a < b, sorted (a weave's under-passages: UnderPassageList).
    std::vector<std::pair<TCellId, TCellId>> PassageList() const;

    TCellId Start() const { return FStart; }
    TCellId Goal() const { return FGoal; }
    void SetStart(TCellId Cell) { FStart = Cell; }
    void SetGoal(TCellId Cell) { FGoal = Cell; }
    // Move the start or the goal to a place (row and column, or ring and
    // sector; the start's on the first floor, the goal's on the last): empty
    // when done, else one line saying why it is not a cell, and nothing changed.
    std::string PlaceStart(TCell Place);
    std::string PlaceGoal(TCell Place);
    // The cells those places name, NoCell when none.
    TCellId StartCellAt(TCell Place) const { return FTopology.CellAt(Place); }
    TCellId GoalCellAt(TCell Place) const { return FTopology.CellAt(Place, FTopology.Levels() - 1); }

private:
    std::string PlaceError(TCell Place) const;
    // Sets Mark (the start or the goal) to Cell, the cell at Place, or says why not.
    std::string PlaceOn(TCell Place, TCellId Cell, TCellId& Mark);

    TTopology FTopology;
    std::vector<std::uint8_t> FOpen;
    TCellId FStart = 0;
    TCellId FGoal = 0;
    std::vector<TOpening>* FRecord = nullptr; // borrowed, see RecordOpenings
};

// The square shape as the grid store (masked or not): a square cell's slot
// bits are exactly its passage flags (cfEast .. cfSouth). The whole store is
// written: cells outside the mask and every byte outside the rectangle are 0.
// The graph's shape must be square.
void GridFromGraph(const TMazeGraph& Graph, TMazeGrid& Grid);

// Opens on a square graph (masked or not, all walls closed) the passages of
// the store's cells: empty when done, else one line saying which flag lacks
// its partner or leads off the topology, the graph then being unfinished.
std::string OpenGridPassages(TMazeGraph& Graph, const TMazeGrid& Grid);
