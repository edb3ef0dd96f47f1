// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeAscii.h"
#include "MazeGraph.h"
#include "UBoardWalls.h"
#include "UShapeDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A run as the grid's pictures see it: on the horizontal line Line (the top
// edge of row Line) across the columns From .. To - 1, or on the vertical
// line Line (the left edge of column Line) down the rows From .. To - 1.
struct TRun {
    bool Horizontal = true;
    std::int32_t Line = 0;
    std::int32_t From = 0;
    std::int32_t To = 0;
    friend bool operator==(const TRun&, const TRun&) = default;
};

void PrintTo(const TRun& Run, std::ostream* Out)
{
    *Out << (Run.Horizontal ? "across " : "down ") << Run.Line << ": " << Run.From << ".." << Run.To;
}

// The walls the pictures draw for the maze (DrawsWall), merged, added in
// the cells' order or the reverse.
std::vector<TRun> MergedRuns(const TAsciiMaze& Maze, bool Reversed)
{
    TMazeGraph graph(*MakeTopology(TShape::Square, Maze.Rows, Maze.Cols).Value);
    EXPECT_EQ(OpenGridPassages(graph, *Maze.Grid), "");
    std::vector<TWallLine> drawn;
    for (TCellId cell = 0; cell < graph.CellCount(); ++cell)
        for (const TCellEdge& edge : graph.Topology().Edges(cell))
            if (DrawsWall(graph, cell, edge))
                drawn.push_back({edge.From, edge.To});
    if (Reversed)
        std::reverse(drawn.begin(), drawn.end());
    TCollinearWalls walls;
    for (const TWallLine& wall : drawn)
        walls.Add(wall);
    std::vector<TRun> runs;
    for (const TWallLine& run : walls.Runs()) {
        const auto whole = [](double Units) { return static_cast<std::int32_t>(Units); };
        const bool horizontal = run.From.Y == run.To.Y;
        if (horizontal)
            runs.push_back({true, whole(run.From.Y), whole(run.From.X), whole(run.To.X)});
        else
            runs.push_back({false, whole(run.From.X), whole(run.From.Y), whole(run.To.Y)});
    }
    return runs;
}

TEST(WallRuns, MergeCollinearWallsIntoMaximalRuns)
{
    struct Case {
        const char* name;
        std::vector<std::string> maze;
        std::vector<TRun> runs;
    };
    const Case cases[] = {
        {"one cell", {"+--+", "|  |", "+--+"}, {{true, 0, 0, 1}, {true, 1, 0, 1}, {false, 0, 0, 1}, {false, 1, 0, 1}}},
        {"open corridor",
         {"+--+--+--+", "|        |", "+--+--+--+"},
         {{true, 0, 0, 3}, {true, 1, 0, 3}, {false, 0, 0, 1}, {false, 3, 0, 1}}},
        {"walls broken by passages",
         {"+--+--+--+", "|        |", "+  +--+  +", "|  |     |", "+--+--+--+"},
         {{true, 0, 0, 3}, {true, 1, 1, 2}, {true, 2, 0, 3}, {false, 0, 0, 2}, {false, 1, 1, 2}, {false, 3, 0, 2}}},
        {"column of cells",
         {"+--+", "|  |", "+--+", "|  |", "+  +", "|  |", "+--+"},
         {{true, 0, 0, 1}, {true, 1, 0, 1}, {true, 3, 0, 1}, {false, 0, 0, 3}, {false, 1, 0, 3}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(MergedRuns(MazeFromAscii(k.maze), false), k.runs);
        // Walls that come against their lines' order still join.
        EXPECT_EQ(MergedRuns(MazeFromAscii(k.maze), true), k.runs);
    }
}

// Guards against reading one side only: the board draws a wall from either
// cell whose passage flag is clear, so a half-open passage is still a wall.
TEST(WallRuns, HalfOpenPassageIsStillAWall)
{
    const std::vector<std::string> open = {"+--+--+", "|     |", "+--+--+"};
    TAsciiMaze m = MazeFromAscii(open);
    EXPECT_FALSE(WallLeft(*m.Grid, m.Cols, 0, 1));
    (*m.Grid)[CellIndex(0, 1)] &= static_cast<std::uint8_t>(~cfWest);
    EXPECT_TRUE(WallLeft(*m.Grid, m.Cols, 0, 1));
    m = MazeFromAscii(open);
    (*m.Grid)[CellIndex(0, 0)] &= static_cast<std::uint8_t>(~cfEast);
    EXPECT_TRUE(WallLeft(*m.Grid, m.Cols, 0, 1));
    const std::vector<std::string> column = {"+--+", "|  |", "+  +", "|  |", "+--+"};
    m = MazeFromAscii(column);
    EXPECT_FALSE(WallAbove(*m.Grid, m.Rows, 1, 0));
    (*m.Grid)[CellIndex(1, 0)] &= static_cast<std::uint8_t>(~cfNorth);
    EXPECT_TRUE(WallAbove(*m.Grid, m.Rows, 1, 0));
    m = MazeFromAscii(column);
    (*m.Grid)[CellIndex(0, 0)] &= static_cast<std::uint8_t>(~cfSouth);
    EXPECT_TRUE(WallAbove(*m.Grid, m.Rows, 1, 0));
}

} // namespace
