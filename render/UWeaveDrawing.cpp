// SPDX-License-Identifier: GPL-3.0-or-later
#include "UWeaveDrawing.h"

#include "MazeWeave.h"
#include "UMakeMaze.h"

#include <utility>

namespace {

constexpr double Near = WeaveInset;    // the inset square's side nearer the origin
constexpr double Far = 1 - WeaveInset; // and the farther one

// Points are worked out as if the way in question led east from the cell at
// the origin, (0, 0) to (1, 1), then turned a quarter for each side after
// east (screen y downwards: east to north) and moved onto the cell.
class TCellFrame {
public:
    TCellFrame(const TTopology& Topology, TCellId Cell, TDirection Side)
        : FPlace(Topology.Place(Cell))
        , FSide(Side)
    {
    }
    TPoint At(double X, double Y) const
    {
        double dx = X - 0.5, dy = Y - 0.5;
        for (TDirection turn = 0; turn < FSide; ++turn)
            dx = std::exchange(dy, -dx);
        return {FPlace.Col + 0.5 + dx, FPlace.Row + 0.5 + dy};
    }
    TCellEdge Edge(double FromX, double FromY, double ToX, double ToY) const
    {
        return {At(FromX, FromY), At(ToX, ToY)};
    }
    std::vector<TCellEdge> Box(double Left, double Top, double Right, double Bottom) const
    {
        return {Edge(Left, Top, Right, Top), Edge(Right, Top, Right, Bottom), Edge(Right, Bottom, Left, Bottom),
                Edge(Left, Bottom, Left, Top)};
    }

private:
    TCell FPlace;
    TDirection FSide;
};

// The step from one cell of a route to the next: the way it goes and
// whether it passes under the cell between.
struct TRouteStep {
    TDirection Way;
    bool Under;
};

TRouteStep StepBetween(const TTopology& Topology, TCellId From, TCellId To)
{
    const std::int32_t slot = Topology.SlotOf(From, To);
    const std::int32_t sides = Topology.SideCount(From);
    return slot < sides ? TRouteStep{slot, false} : TRouteStep{slot - sides, true};
}

} // namespace

double CorridorShare(bool Woven)
{
    return Woven ? 1 - 2 * WeaveInset : 1;
}

double CorridorShare(const TTopology& Topology)
{
    return CorridorShare(IsWoven(Topology));
}

std::vector<TCellEdge> WeaveWalls(const TMazeGraph& Graph, TCellId Cell)
{
    const TTopology& topology = Graph.Topology();
    std::vector<TCellEdge> walls;
    if (IsCrossing(Graph, Cell)) {
        // Over east to west (or, turned, north to south): its walls across,
        // and the stubs of the corridor beneath on either side.
        const TCellFrame frame(topology, Cell, Graph.HasPassage(Cell, drEast) ? drEast : drNorth);
        for (const double y : {Near, Far})
            walls.push_back(frame.Edge(0, y, 1, y));
        for (const double x : {Near, Far}) {
            walls.push_back(frame.Edge(x, 0, x, Near));
            walls.push_back(frame.Edge(x, Far, x, 1));
        }
        return walls;
    }
    const std::int32_t sides = topology.SideCount(Cell);
    for (TDirection side = drEast; side <= drSouth; ++side) {
        const TCellFrame frame(topology, Cell, side);
        const bool open = Graph.HasPassage(Cell, side) || Graph.HasPassage(Cell, sides + side);
        if (!open) {
            walls.push_back(frame.Edge(Far, Near, Far, Far));
            continue;
        }
        for (const double y : {Near, Far})
            walls.push_back(frame.Edge(Far, y, 1, y));
    }
    return walls;
}

std::vector<std::vector<TCellEdge>> WeaveRouteBoxes(const TTopology& Topology, std::span<const TCellId> Route)
{
    std::vector<std::vector<TCellEdge>> boxes;
    for (std::size_t i = 0; i < Route.size(); ++i) {
        boxes.push_back(TCellFrame(Topology, Route[i], drEast).Box(Near, Near, Far, Far));
        if (i == 0)
            continue;
        const TRouteStep step = StepBetween(Topology, Route[i - 1], Route[i]);
        const TCellFrame frame(Topology, Route[i - 1], step.Way);
        if (!step.Under) {
            boxes.push_back(frame.Box(Far, Near, 1 + Near, Far));
            continue;
        }
        boxes.push_back(frame.Box(Far, Near, 1 + Near, Far));
        boxes.push_back(frame.Box(1 + Far, Near, 2 + Near, Far));
    }
    return boxes;
}

std::vector<std::pair<TPoint, TPoint>> WeaveRouteLines(const TTopology& Topology, std::span<const TCellId> Route)
{
    std::vector<std::pair<TPoint, TPoint>> lines;
    for (std::size_t i = 1; i < Route.size(); ++i) {
        const TRouteStep step = StepBetween(Topology, Route[i - 1], Route[i]);
        const TCellFrame frame(Topology, Route[i - 1], step.Way);
        if (!step.Under) {
            lines.emplace_back(frame.At(0.5, 0.5), frame.At(1.5, 0.5));
            continue;
        }
        lines.emplace_back(frame.At(0.5, 0.5), frame.At(1 + Near, 0.5));
        lines.emplace_back(frame.At(1 + Far, 0.5), frame.At(2.5, 0.5));
    }
    return lines;
}
