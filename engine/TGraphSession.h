// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeGraph.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The cell whose outline (TTopology::Edges) holds Point, in the topology's
// units; NoCell when it lies in no cell (outside the maze, in a hole of its
// mask). Found from the edges' segments and arcs alone, for every shape
// alike. A point on the side two cells share belongs to one of them.
TCellId CellContaining(const TTopology& Topology, TPoint Point);

// A game on a maze of any shape: its start and goal, the walker and the
// trail it leaves. The trail is the walker's way from the start, start and
// walker included, each cell on it once: a step onto a cell of the trail
// (back onto the one before, or round a loop of a braided maze) takes off
// the cells after it. Every change that is refused says why in one line and
// changes nothing.
class TGraphSession {
public:
    // The walker on the maze's start, the trail only that cell.
    explicit TGraphSession(TMazeGraph Maze);

    const TMazeGraph& Maze() const { return FMaze; }
    TCellId Start() const { return FMaze.Start(); }
    TCellId Goal() const { return FMaze.Goal(); }
    TCellId Walker() const { return FTrail.back(); }
    std::span<const TCellId> Trail() const { return FTrail; }
    bool AtGoal() const { return Walker() == Goal(); }

    // The walker through the passage of its slot Slot.
    std::string StepThrough(std::int32_t Slot);
    // The walker one cell towards Point: through the side of its cell that
    // the line from the cell's centre to Point leaves it by (in a weave, on
    // beneath a crossing where an under-passage leaves there).
    std::string StepToward(TPoint Point);

    // The start (the walker and its trail begin there again) or the goal on
    // the cell holding Point.
    std::string PlaceStartAt(TPoint Point);
    std::string PlaceGoalAt(TPoint Point);

    // The route from start to goal (FindRoute).
    std::vector<TCellId> Route() const;

    // Start and goal back where the maze had them, the walker on the start.
    void Reset();

private:
    // The cell holding Point, or why there is none.
    TOutcome<TCellId> CellAt(TPoint Point) const;
    void WalkTo(TCellId Cell);
    void RestartTrail();

    TMazeGraph FMaze;
    TCellId FFirstStart;
    TCellId FFirstGoal;
    std::vector<TCellId> FTrail;
    std::vector<std::int32_t> FTrailIndex; // by cell: its place on the trail, -1 when off it
};
