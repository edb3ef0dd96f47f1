// SPDX-License-Identifier: GPL-3.0-or-later
#include "UStyledMaze.h"

// Wraps a built graph with a grid copy where one can hold it; ShowRoute then fills in the route,
// and must run before MakeScene for the scene's Route to have it.
TStyledMaze MakeStyledMaze(const TMazeRequest& Request, TMazeGraph Graph)
{
    // Graph is moved from here, so everything below reads maze.Graph.
    TStyledMaze maze{Request, std::move(Graph), {}, nullptr};
    // A weave's under-passages have no place in the grid.
    if (maze.Graph.Topology().Rules().IsWindowGrid() && maze.Graph.Topology().LinkCount() == 0) {
        maze.Grid = std::make_unique<TMazeGrid>();
        GridFromGraph(maze.Graph, *maze.Grid);
    }
    return maze;
}

void ShowRoute(TStyledMaze& Maze)
{
    Maze.Route = FindRoute(Maze.Graph);
    if (!Maze.Grid)
        return;
    for (const TCellId cell : Maze.Route) {
        // Or-ing keeps the cell's passage bits.
        const TCell place = Maze.Graph.Topology().Place(cell);
        (*Maze.Grid)[CellIndex(place.Row, place.Col)] |= cfPath;
    }
}

TBoardScene MakeScene(const TStyledMaze& Maze, const TBoardStyle& Style)
{
    const TTopology& topology = Maze.Graph.Topology();
    const TCell start = topology.Place(Maze.Graph.Start()), goal = topology.Place(Maze.Graph.Goal());
    TBoardScene scene{
        Maze.Grid.get(), Maze.Request.Seed, topology.Rows(), topology.Cols(), start, goal, start, Style, start, goal};
    // These point into Maze itself, so the scene is valid only while Maze stays alive and unmoved.
    scene.Request = &Maze.Request;
    scene.Graph = &Maze.Graph;
    scene.Route = Maze.Route;
    return scene;
}
