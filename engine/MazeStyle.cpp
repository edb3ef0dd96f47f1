// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeStyle.h"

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
    for (const std::string& error : {RangeError("seed", Request.Seed, MaxSeed), RangeError("mix", Request.Mix, MaxMix),
                                     RangeError("braid", Request.Braid, MaxBraid)})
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
    TOutcome<TTopology> topology =
        MakeTopology(Request.Shape, Request.Rows, Request.Cols, Request.Mask ? &*Request.Mask : nullptr);
    if (!topology.Ok())
        return {std::nullopt, std::move(topology.Error)};
    if (std::string refusal = AlgorithmRefusal(Request.Algorithm, *topology.Value); !refusal.empty())
        return {std::nullopt, std::move(refusal)};
    TMazeGraph graph(std::move(*topology.Value));
    // Placed now only to check them before anything is grown.
    if (std::string error = PlaceAsked(graph, Request); !error.empty())
        return {std::nullopt, std::move(error)};
    return {std::move(graph), {}};
}

// The cell drawn among the cells of a column, top to bottom.
TCellId DrawInColumn(const TTopology& Topology, std::int32_t Col)
{
    std::vector<TCellId> column;
    for (TCellId cell = 0; cell < Topology.CellCount(); ++cell)
        if (Topology.Place(cell).Col == Col)
            column.push_back(cell);
    return column[static_cast<std::size_t>(RandomBelow(static_cast<std::int32_t>(column.size())))];
}

void DrawStartAndGoal(TMazeGraph& Graph)
{
    const TTopology& topology = Graph.Topology();
    if (topology.Shape() == TShape::Polar) {
        const std::int32_t outer = topology.Rows() - 1;
        Graph.SetStart(0);
        Graph.SetGoal(topology.CellAt({outer, RandomBelow(TTopology::RingSize(outer))}));
        return;
    }
    std::int32_t left = topology.Cols(), right = -1;
    for (TCellId cell = 0; cell < topology.CellCount(); ++cell) {
        left = std::min(left, topology.Place(cell).Col);
        right = std::max(right, topology.Place(cell).Col);
    }
    Graph.SetStart(DrawInColumn(topology, left));
    Graph.SetGoal(DrawInColumn(topology, right));
}

// Everything after the checks: the random source from the seed, the maze,
// start and goal, braiding, the places asked for.
void Build(TMazeGraph& Graph, const TMazeRequest& Request, std::int32_t Seed)
{
    RandomSeed = static_cast<std::uint32_t>(Seed);
    GrowMaze(Graph, Request.Algorithm, Request.Mix);
    DrawStartAndGoal(Graph);
    if (Request.Braid > 0)
        BraidMaze(Graph, Request.Braid);
    PlaceAsked(Graph, Request); // checked before growing
}

} // namespace

std::string_view ShapeName(TShape Shape)
{
    return NameIn(ShapeNames, &TShapeName::Shape, Shape);
}

std::optional<TShape> ShapeByName(std::string_view Name)
{
    return ValueIn(ShapeNames, &TShapeName::Shape, Name);
}

TOutcome<TMazeGraph> BuildStyledMaze(const TMazeRequest& Request)
{
    TOutcome<TMazeGraph> maze = EmptyMaze(Request);
    if (maze.Ok())
        Build(*maze.Value, Request, Request.Seed);
    return maze;
}

bool MeetsCondition(const TMazeStats& Stats, const TMazeCondition& Condition)
{
    return Stats.RouteLength >= Condition.MinRoute && (!Condition.Level || Stats.Difficulty == *Condition.Level);
}

TOutcome<TSeedFound> FindSeed(const TMazeRequest& Request, const TMazeCondition& Condition)
{
    TOutcome<TMazeGraph> maze = EmptyMaze(Request);
    if (!maze.Ok())
        return {std::nullopt, std::move(maze.Error)};
    TMazeGraph& graph = *maze.Value;
    for (std::int32_t tried = 0, seed = Request.Seed; tried < SeedCount; ++tried, seed = (seed + 1) % SeedCount) {
        graph.CloseAllPassages();
        Build(graph, Request, seed);
        if (MeetsCondition(MeasureMaze(graph, FindRoute(graph)), Condition))
            return {TSeedFound{seed, std::move(graph)}, {}};
    }
    std::string wanted;
    if (Condition.MinRoute > 0)
        wanted = "a route of at least " + std::to_string(Condition.MinRoute) + " cells";
    if (Condition.Level)
        wanted += (wanted.empty() ? "" : " and ") + std::string("a ") + std::string(DifficultyName(*Condition.Level)) +
                  " maze";
    return {std::nullopt, "no seed gives " + wanted + " of this style and size"};
}
