// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeStyle.h"

#include "MazeWeave.h"
#include "NamedValues.h"
#include "UMazeLimits.h"
#include "URandom.h"

#include <algorithm>
#include <vector>

namespace {

std::string RangeError(std::string_view What, std::int32_t Value, std::int32_t Max)
{
    if (Value >= 0 && Value <= Max)
        return {};
    return std::string(What) + " " + std::to_string(Value) + " is out of 0.." + std::to_string(Max);
}

// The checks that need no topology.
std::string RequestError(const TMazeRequest& Request)
{
    for (const std::string& error :
         {RangeError("seed", Request.Seed, MaxSeed), RangeError("mix", Request.Mix, MaxMix),
          RangeError("braid", Request.Braid, MaxBraid), RangeError("weave", Request.Weave, MaxWeave)})
        if (!error.empty())
            return error;
    return {};
}

// Moves start and goal where the request asks: empty, or why one is no cell.
std::string PlaceAsked(TMazeGraph& Graph, const TMazeRequest& Request)
{
    std::string error;
    if (Request.Start)
        error = Graph.PlaceStart(*Request.Start);
    if (error.empty() && Request.Goal)
        error = Graph.PlaceGoal(*Request.Goal);
    return error;
}

// The request's topology and a graph on it with every wall closed, or why not.
TOutcome<TMazeGraph> EmptyMaze(const TMazeRequest& Request)
{
    if (std::string error = RequestError(Request); !error.empty())
        return {std::nullopt, std::move(error)};
    TOutcome<TTopology> topology = MakeTopology(Request.Shape, Request.Rows, Request.Cols,
                                                Request.Mask ? &*Request.Mask : nullptr, Request.Levels);
    if (!topology.Ok())
        return {std::nullopt, std::move(topology.Error)};
    if (std::string refusal = AlgorithmRefusal(Request.Algorithm, *topology.Value); !refusal.empty())
        return {std::nullopt, std::move(refusal)};
    if (Request.Weave > 0) {
        if (std::string refusal = WeaveRefusal(Request.Shape, Request.Algorithm, Request.Levels); !refusal.empty())
            return {std::nullopt, std::move(refusal)};
        topology.Value = WithUnderPassages(std::move(*topology.Value));
    }
    TMazeGraph graph(std::move(*topology.Value));
    // Placed now only to check them before anything is grown.
    if (std::string error = PlaceAsked(graph, Request); !error.empty())
        return {std::nullopt, std::move(error)};
    return {std::move(graph), {}};
}

// The cells of a column of floor Level, top to bottom.
std::vector<TCellId> ColumnCells(const TTopology& Topology, std::int32_t Col, std::int32_t Level)
{
    std::vector<TCellId> column;
    const TCellId first = Level * Topology.FloorCellCount();
    for (TCellId cell = first; cell < first + Topology.FloorCellCount(); ++cell)
        if (Topology.Place(cell).Col == Col)
            column.push_back(cell);
    return column;
}

// The cells a start and a goal are drawn among (in rings: the centre, then
// the outer ring's; else the leftmost column that has any cell, then the
// rightmost; the start's on the first floor, the goal's on the last), in the
// order of the draw.
struct TEndCells {
    std::vector<TCellId> Starts;
    std::vector<TCellId> Goals;
};

TEndCells EndCells(const TTopology& Topology)
{
    if (Topology.Rules().LaidOutInRings()) {
        const std::int32_t outer = Topology.Rows() - 1;
        std::vector<TCellId> ring(static_cast<std::size_t>(Topology.Rules().RowLength(outer, Topology.Cols())));
        for (std::size_t sector = 0; sector < ring.size(); ++sector)
            ring[sector] = Topology.CellAt({outer, static_cast<std::int32_t>(sector)});
        return {{0}, std::move(ring)};
    }
    std::int32_t left = Topology.Cols(), right = -1;
    for (TCellId cell = 0; cell < Topology.FloorCellCount(); ++cell) {
        left = std::min(left, Topology.Place(cell).Col);
        right = std::max(right, Topology.Place(cell).Col);
    }
    return {ColumnCells(Topology, left, 0), ColumnCells(Topology, right, Topology.Levels() - 1)};
}

TCellId DrawAmong(const std::vector<TCellId>& Cells)
{
    return Cells[static_cast<std::size_t>(RandomBelow(static_cast<std::int32_t>(Cells.size())))];
}

void DrawStartAndGoal(TMazeGraph& Graph)
{
    const TEndCells ends = EndCells(Graph.Topology());
    // In rings the start is the centre, without a draw.
    Graph.SetStart(Graph.Topology().Rules().LaidOutInRings() ? ends.Starts.front() : DrawAmong(ends.Starts));
    Graph.SetGoal(DrawAmong(ends.Goals));
}

// Everything after the checks: the random source from the seed, the maze,
// start and goal, braiding, the places asked for.
void Build(TMazeGraph& Graph, const TMazeRequest& Request, std::int32_t Seed)
{
    RandomSeed = static_cast<std::uint32_t>(Seed);
    if (Request.Weave > 0)
        GrowWeave(Graph, Request.Weave);
    else
        GrowMaze(Graph, Request.Algorithm, Request.Mix);
    DrawStartAndGoal(Graph);
    if (Request.Braid > 0)
        BraidMaze(Graph, Request.Braid);
    PlaceAsked(Graph, Request); // checked before growing
}

} // namespace

std::string CellsSize(TShape Shape, std::int32_t Rows, std::int32_t Cols, std::string_view Times)
{
    if (ShapeRulesOf(Shape).LaidOutInRings())
        return std::to_string(Rows) + (Rows == 1 ? " ring" : " rings");
    return std::to_string(Rows) + std::string(Times) + std::to_string(Cols);
}

std::string CellCount(std::int32_t Cells)
{
    return std::to_string(Cells) + (Cells == 1 ? " cell" : " cells");
}

TOutcome<TMazeGraph> BuildStyledMaze(const TMazeRequest& Request, std::vector<TOpening>* Growth)
{
    TOutcome<TMazeGraph> maze = EmptyMaze(Request);
    if (!maze.Ok())
        return maze;
    maze.Value->RecordOpenings(Growth);
    Build(*maze.Value, Request, Request.Seed);
    maze.Value->RecordOpenings(nullptr);
    return maze;
}

bool MeetsCondition(const TMazeStats& Stats, const TMazeCondition& Condition)
{
    return Stats.RouteLength >= Condition.MinRoute && (!Condition.Level || Stats.Difficulty == *Condition.Level);
}

std::int32_t SearchTries(std::int32_t Cells)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(SearchCellBudget / std::max(Cells, 1), MinSearchTries, SeedCount));
}

namespace {

// The fewest cells any route of the request can have: one more than the
// fewest steps between a cell a start may be and a cell a goal may be,
// walls or none.
std::int32_t ShortestRouteBound(const TMazeGraph& Graph, const TMazeRequest& Request)
{
    const TTopology& topology = Graph.Topology();
    TEndCells ends = EndCells(topology);
    if (Request.Start)
        ends.Starts = {Graph.StartCellAt(*Request.Start)};
    if (Request.Goal)
        ends.Goals = {Graph.GoalCellAt(*Request.Goal)};
    std::vector<std::int32_t> steps(static_cast<std::size_t>(topology.CellCount()), -1);
    std::vector<TCellId> queue = ends.Starts;
    for (const TCellId cell : queue)
        steps[static_cast<std::size_t>(cell)] = 0;
    std::vector<bool> goal(static_cast<std::size_t>(topology.CellCount()), false);
    for (const TCellId cell : ends.Goals)
        goal[static_cast<std::size_t>(cell)] = true;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const TCellId cell = queue[next];
        if (goal[static_cast<std::size_t>(cell)])
            return steps[static_cast<std::size_t>(cell)] + 1;
        for (std::int32_t slot = 0; slot < topology.SlotCount(cell); ++slot) {
            const TCellId other = topology.Neighbour(cell, slot);
            if (other != NoCell && steps[static_cast<std::size_t>(other)] < 0) {
                steps[static_cast<std::size_t>(other)] = steps[static_cast<std::size_t>(cell)] + 1;
                queue.push_back(other);
            }
        }
    }
    return 1; // the cells are connected: not reached
}

// The most cells any route of the request can have: every cell; one when
// start and goal are placed on one cell; in a binary tree, the way up from
// each end to where they meet, every step north or east.
std::int32_t LongestRouteBound(const TMazeGraph& Graph, const TMazeRequest& Request)
{
    if (Request.Start && Request.Goal && Graph.StartCellAt(*Request.Start) == Graph.GoalCellAt(*Request.Goal))
        return 1;
    if (Request.Algorithm == TAlgorithm::BinaryTree)
        return std::min(Graph.CellCount(), 2 * (Request.Rows - 1 + Request.Cols - 1) + 1);
    return Graph.CellCount();
}

// What the search wants, as its messages name it.
std::string Wanted(const TMazeCondition& Condition)
{
    std::string wanted;
    if (Condition.MinRoute > 0)
        wanted = "a route of at least " + CellCount(Condition.MinRoute);
    if (Condition.Level)
        wanted += (wanted.empty() ? "" : " and ") + std::string("a ") + std::string(DifficultyName(*Condition.Level)) +
                  " maze";
    return wanted;
}

// Why no maze of the request can meet Condition, or empty when one may. A
// route of L cells with J decision points weighs L + 2J, and J <= L.
std::string Unreachable(const TMazeGraph& Graph, const TMazeRequest& Request, const TMazeCondition& Condition)
{
    const std::int32_t cells = Graph.CellCount();
    const std::int32_t shortest = ShortestRouteBound(Graph, Request);
    const std::int32_t longest = LongestRouteBound(Graph, Request);
    const std::string size = CellsSize(Request.Shape, Request.Rows, Request.Cols, " x ");
    if (Condition.MinRoute > longest) {
        const std::string route = "a route of " + CellCount(Condition.MinRoute);
        if (longest == 1)
            return route + " cannot be: start and goal are one cell";
        if (longest == cells)
            return route + " is more than the " + CellCount(cells) + " of this maze";
        return "no " + std::string(AlgorithmName(Request.Algorithm)) + " maze of " + size + " has " + route +
               ": at most " + std::to_string(longest);
    }
    if (!Condition.Level)
        return {};
    const TDifficulty level = *Condition.Level;
    const std::string name(DifficultyName(level));
    const std::int32_t lightest = std::max(shortest, Condition.MinRoute);
    if (DifficultyOf(Request.Shape, cells, lightest, 0) > level)
        return lightest == shortest
                   ? "no maze of " + size + " is " + name + ": every route has at least " + CellCount(shortest)
                   : "no " + name + " maze of " + size + " has a route of at least " + CellCount(lightest);
    if (DifficultyOf(Request.Shape, cells, 3 * longest, 0) < level)
        return "no " + std::string(AlgorithmName(Request.Algorithm)) + " maze of " + size + " is " + name +
               ": no route has more than " + CellCount(longest);
    return {};
}

} // namespace

TOutcome<TSeedFound> FindSeed(const TMazeRequest& Request, const TMazeCondition& Condition, const TSeedSearch& Search)
{
    TOutcome<TMazeGraph> maze = EmptyMaze(Request);
    if (!maze.Ok())
        return {std::nullopt, std::move(maze.Error)};
    TMazeGraph& graph = *maze.Value;
    if (std::string why = Unreachable(graph, Request, Condition); !why.empty())
        return {std::nullopt, std::move(why)};
    const std::int32_t most = SearchTries(graph.CellCount());
    const std::int32_t tries = std::min(most, Search.MaxTries);
    for (std::int32_t tried = 0, seed = Request.Seed; tried < tries; seed = (seed + 1) % SeedCount) {
        graph.CloseAllPassages();
        Build(graph, Request, seed);
        ++tried;
        if (Search.Progress)
            Search.Progress(tried, tries);
        if (MeetsCondition(MeasureMaze(graph, FindRoute(graph)), Condition))
            return {TSeedFound{seed, std::move(graph)}, {}};
    }
    const std::string wanted = Wanted(Condition) + " of this style and size";
    if (tries == SeedCount)
        return {std::nullopt, "no seed gives " + wanted};
    if (tries == most)
        return {std::nullopt, "none of the " + std::to_string(tries) + " seeds from " + std::to_string(Request.Seed) +
                                  " on gives " + wanted + " (a search of " + CellCount(graph.CellCount()) +
                                  " tries at most " + std::to_string(most) + ")"};
    return {std::nullopt, "none of the " + std::to_string(tries) + " seeds from " + std::to_string(Request.Seed) +
                              " on gives " + wanted};
}
