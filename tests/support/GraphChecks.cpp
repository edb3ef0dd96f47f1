// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphChecks.h"

#include <bit>
#include <string>
#include <vector>

namespace {

// Judges a maze graph by walking its cells and open-slot bits, and reports the first fault as a
// GoogleTest failure naming the cell. The checks build on each other: IsSpanningTree runs
// IsConnected, which runs PassagesPaired before the flood fill in Reached. That order matters,
// because the fill follows open slots without checking where they lead. PassageSet and DeadEnds
// only gather facts and give no verdict.
std::string PlaceText(const TMazeGraph& Graph, TCellId Cell)
{
    const TCell place = Graph.Topology().Place(Cell);
    return "cell " + std::to_string(Cell) + " (" + std::to_string(place.Row) + ", " + std::to_string(place.Col) + ")";
}

// Cells reachable from cell 0 through open slots.
std::int32_t Reached(const TMazeGraph& Graph)
{
    const TTopology& topology = Graph.Topology();
    std::vector<bool> seen(static_cast<std::size_t>(Graph.CellCount()), false);
    std::vector<TCellId> todo{0};
    seen[0] = true;
    std::int32_t reached = 1;
    while (!todo.empty()) {
        const TCellId cell = todo.back();
        todo.pop_back();
        for (std::int32_t slot = 0; slot < topology.SlotCount(cell); ++slot) {
            if ((Graph.OpenSlots(cell) >> slot & 1u) == 0)
                continue;
            const TCellId next = topology.Neighbour(cell, slot);
            if (!seen[static_cast<std::size_t>(next)]) {
                seen[static_cast<std::size_t>(next)] = true;
                ++reached;
                todo.push_back(next);
            }
        }
    }
    return reached;
}

} // namespace

testing::AssertionResult PassagesPaired(const TMazeGraph& Graph)
{
    const TTopology& topology = Graph.Topology();
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell) {
        const std::uint8_t open = Graph.OpenSlots(cell);
        // Bits at or above the slot count must be clear: with 4 slots, 0x13 >> 4 leaves 1 and
        // fails.
        if (open >> topology.SlotCount(cell) != 0)
            return testing::AssertionFailure() << PlaceText(Graph, cell) << " opens a slot it does not have";
        for (std::int32_t slot = 0; slot < topology.SlotCount(cell); ++slot) {
            if ((open >> slot & 1u) == 0)
                continue;
            const TCellId next = topology.Neighbour(cell, slot);
            if (next == NoCell)
                return testing::AssertionFailure() << PlaceText(Graph, cell) << " opens slot " << slot << " to no cell";
            // The slot leading back may have a different number, so all slots of the neighbour are
            // searched for one that is both open and leads to this cell.
            bool back = false;
            for (std::int32_t other = 0; other < topology.SlotCount(next); ++other)
                back |= topology.Neighbour(next, other) == cell && (Graph.OpenSlots(next) >> other & 1u) != 0;
            if (!back)
                return testing::AssertionFailure()
                       << PlaceText(Graph, cell) << " opens to " << PlaceText(Graph, next) << ", which is closed back";
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult IsConnected(const TMazeGraph& Graph)
{
    if (auto paired = PassagesPaired(Graph); !paired)
        return paired;
    const std::int32_t reached = Reached(Graph);
    if (reached != Graph.CellCount())
        return testing::AssertionFailure()
               << "only " << reached << " of " << Graph.CellCount() << " cells reached from cell 0";
    return testing::AssertionSuccess();
}

testing::AssertionResult IsSpanningTree(const TMazeGraph& Graph)
{
    if (auto connected = IsConnected(Graph); !connected)
        return connected;
    // A connected graph of n cells is a tree exactly when it has n - 1 passages. Four cells in a
    // ring pass IsConnected but have 4 passages, not 3, and fail here.
    const auto passages = static_cast<std::int64_t>(PassageSet(Graph).size());
    if (passages != Graph.CellCount() - 1)
        return testing::AssertionFailure() << passages << " passages for " << Graph.CellCount() << " cells";
    return testing::AssertionSuccess();
}

std::set<std::pair<TCellId, TCellId>> PassageSet(const TMazeGraph& Graph)
{
    std::set<std::pair<TCellId, TCellId>> passages;
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell)
        for (std::int32_t slot = 0; slot < Graph.Topology().SlotCount(cell); ++slot)
            if ((Graph.OpenSlots(cell) >> slot & 1u) != 0) {
                const TCellId next = Graph.Topology().Neighbour(cell, slot);
                // Both ends report the same passage; ordering the pair makes 5 to 2 and 2 to 5 the
                // one entry (2, 5).
                passages.emplace(std::min(cell, next), std::max(cell, next));
            }
    return passages;
}

std::int32_t DeadEnds(const TMazeGraph& Graph)
{
    std::int32_t count = 0;
    // A closed cell, such as the only cell of a one-cell graph, has no open slot and is not
    // counted.
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell)
        count += std::popcount(Graph.OpenSlots(cell)) == 1 ? 1 : 0;
    return count;
}
