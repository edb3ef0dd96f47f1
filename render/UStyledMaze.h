// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeStyle.h"
#include "UMazeView.h"

#include <memory>
#include <vector>

// A maze of the styles with what its pictures and writers need beside the
// graph: the request it was built from, the route once shown, and for the
// square shape its grid form, so the grid's writers (text, JSON, the window's
// picture) take it as they take the window's mazes.
struct TStyledMaze {
    TMazeRequest Request; // its Seed the seed the maze was built from
    TMazeGraph Graph;
    std::vector<TCellId> Route;      // shown on its pictures; empty until ShowRoute
    std::unique_ptr<TMazeGrid> Grid; // square shape unwoven only: the passages, the route's cells marked cfPath
};

// The maze built for Request (with Request.Seed the seed it was built from),
// without its route.
TStyledMaze MakeStyledMaze(const TMazeRequest& Request, TMazeGraph Graph);

// Shows the route from start to goal (FindRoute) on the maze's pictures.
void ShowRoute(TStyledMaze& Maze);

// The scene of the maze: its start, goal and walker on the start, borrowing
// the maze's request, graph, route and grid.
TBoardScene MakeScene(const TStyledMaze& Maze, const TBoardStyle& Style);
