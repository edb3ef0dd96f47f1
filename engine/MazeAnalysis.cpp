// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeAnalysis.h"

#include "NamedValues.h"

#include <algorithm>

// Finds the way through a maze and turns it into figures. One breadth-first search fills the
// tables from which FindRoute walks back from goal to start. MeasureMaze does not search: it takes
// a finished route, counts passages, turns and stairs along it, and hands the counts to
// DifficultyOf, which weighs them against the shape's own limits. The functions share no state and
// leave the graph unchanged.
TSearch SearchFromStart(const TMazeGraph& Graph, bool StopAtGoal)
{
    const TTopology& topology = Graph.Topology();
    const auto cells = static_cast<std::size_t>(Graph.CellCount());
    TSearch search{{}, std::vector<TCellId>(cells, NoCell), std::vector<std::int32_t>(cells, -1)};
    // The visiting order doubles as the queue: cells are appended while the index next moves
    // through them, and none is ever taken out.
    std::vector<TCellId>& queue = search.Order;
    queue.reserve(cells);
    queue.push_back(Graph.Start());
    // Naming the start as its own predecessor marks it as reached, so a neighbour cannot queue it
    // a second time.
    search.CameFrom[static_cast<std::size_t>(Graph.Start())] = Graph.Start();
    search.Steps[static_cast<std::size_t>(Graph.Start())] = 0;
    // Tested between cells only, so the cell that reaches the goal still looks through all its
    // slots, and cells queued after the goal may be in Order.
    auto goalReached = [&] { return StopAtGoal && search.CameFrom[static_cast<std::size_t>(Graph.Goal())] != NoCell; };
    for (std::size_t next = 0; next < queue.size() && !goalReached(); ++next) {
        const TCellId cell = queue[next];
        for (std::int32_t slot = 0, count = topology.SlotCount(cell); slot < count; ++slot) {
            if (!Graph.HasPassage(cell, slot))
                continue;
            const TCellId other = topology.Neighbour(cell, slot);
            if (search.CameFrom[static_cast<std::size_t>(other)] == NoCell) {
                search.CameFrom[static_cast<std::size_t>(other)] = cell;
                search.Steps[static_cast<std::size_t>(other)] = search.Steps[static_cast<std::size_t>(cell)] + 1;
                queue.push_back(other);
            }
        }
    }
    return search;
}

std::vector<TCellId> FindRoute(const TMazeGraph& Graph)
{
    const TSearch search = SearchFromStart(Graph, true);
    std::vector<TCellId> route;
    // Without this test the walk back would use NoCell as an index.
    if (search.CameFrom[static_cast<std::size_t>(Graph.Goal())] == NoCell)
        return route;
    for (TCellId cell = Graph.Goal(); cell != Graph.Start(); cell = search.CameFrom[static_cast<std::size_t>(cell)])
        route.push_back(cell);
    route.push_back(Graph.Start());
    std::reverse(route.begin(), route.end());
    return route;
}

std::string_view DifficultyName(TDifficulty Level)
{
    return NameIn(DifficultyNames, &TDifficultyName::Level, Level);
}

std::optional<TDifficulty> DifficultyByName(std::string_view Name)
{
    return ValueIn(DifficultyNames, &TDifficultyName::Level, Name);
}

namespace {

// Score >= Limit, the score being Weight / Cells^(5/8): compared as
// (Weight / Limit)^8 >= Cells^5, with products only, so every machine agrees.
bool ScoreReaches(double Weight, double Cells, double Limit)
{
    // Three squarings give the eighth power. With 256 cells and a limit of 2, a weight of 64 gives
    // 32^8 = 2^40, equal to 256^5, so a score exactly on the limit reaches it.
    const double w = Weight / Limit, w2 = w * w, w4 = w2 * w2;
    const double c2 = Cells * Cells;
    return w4 * w4 >= c2 * c2 * Cells;
}

} // namespace

TDifficulty DifficultyOf(TShape Shape, std::int32_t Cells, std::int32_t RouteLength, std::int32_t Junctions)
{
    const TDifficultyLimits limits = ShapeRulesOf(Shape).DifficultyLimits();
    const double weight = RouteLength + 2.0 * Junctions;
    // Hard is tried first, because a score that reaches it would normally pass the Medium test as
    // well.
    if (ScoreReaches(weight, Cells, limits.Hard))
        return TDifficulty::Hard;
    return ScoreReaches(weight, Cells, limits.Medium) ? TDifficulty::Medium : TDifficulty::Easy;
}

TMazeStats MeasureMaze(const TMazeGraph& Graph, std::span<const TCellId> Route)
{
    const TTopology& topology = Graph.Topology();
    TMazeStats stats;
    stats.Cells = Graph.CellCount();
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell)
        stats.DeadEnds += Graph.PassageCount(cell) == 1 ? 1 : 0;
    stats.RouteLength = static_cast<std::int32_t>(Route.size());
    // Three passages are a way in, a way on and at least one wrong way. The start and goal count
    // by the same rule.
    for (const TCellId cell : Route)
        stats.Junctions += Graph.PassageCount(cell) >= 3 ? 1 : 0;
    if (topology.Rules().HasCompassHeadings()) {
        std::int32_t turns = 0;
        // A turn needs three cells, so a route of one or two cells reports 0 turns, while a shape
        // without headings leaves the figure unset.
        for (std::size_t i = 2; i < Route.size(); ++i) {
            const std::int32_t before = topology.Heading(Route[i - 2], topology.SlotOf(Route[i - 2], Route[i - 1]));
            const std::int32_t after = topology.Heading(Route[i - 1], topology.SlotOf(Route[i - 1], Route[i]));
            turns += before != after ? 1 : 0;
        }
        stats.Turns = turns;
    }
    if (topology.Levels() > 1) {
        std::int32_t stairs = 0;
        for (std::size_t i = 1; i < Route.size(); ++i)
            stairs += topology.Level(Route[i - 1]) != topology.Level(Route[i]) ? 1 : 0;
        stats.Stairs = stairs;
    }
    stats.Difficulty = DifficultyOf(topology.Shape(), stats.Cells, stats.RouteLength, stats.Junctions);
    return stats;
}
