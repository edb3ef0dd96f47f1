// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeAscii.h"
#include "UBoardWalls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the exact list WallRuns returns for grids that MazeFromAscii builds from pictures. The
// first test walks a table of mazes; the second clears one flag of an open passage by hand,
// because a picture sets both sides. Lists are compared element by element, so the order counts
// too: horizontal runs first, then vertical.
TEST(WallRuns, MergeCollinearWallsIntoMaximalRuns)
{
    struct Case {
        const char* name;
        std::vector<std::string> maze;
        // Each run reads as horizontal or not, grid line, start and end, with the end excluded:
        // {true, 1, 1, 2} is the wall under the top middle cell, spanning column 1 only.
        std::vector<TWallRun> runs;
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
        const TAsciiMaze m = MazeFromAscii(k.maze);
        EXPECT_EQ(WallRuns(*m.Grid, m.Rows, m.Cols), k.runs);
    }
}

// Guards against reading one side only: the board draws a wall from either
// cell whose passage flag is clear, so a half-open passage is still a wall.
TEST(WallRuns, HalfOpenPassageIsStillAWall)
{
    TAsciiMaze m = MazeFromAscii({"+--+--+", "|     |", "+--+--+"});
    (*m.Grid)[CellIndex(0, 1)] &= static_cast<std::uint8_t>(~cfWest);
    EXPECT_EQ(WallRuns(*m.Grid, m.Rows, m.Cols),
              (std::vector<TWallRun>{
                  {true, 0, 0, 2}, {true, 1, 0, 2}, {false, 0, 0, 1}, {false, 1, 0, 1}, {false, 2, 0, 1}}));
    // The mirror case clears the left cell's flag. Five runs mean the middle wall is back; the
    // fully open corridor would give four.
    m = MazeFromAscii({"+--+--+", "|     |", "+--+--+"});
    (*m.Grid)[CellIndex(0, 0)] &= static_cast<std::uint8_t>(~cfEast);
    EXPECT_EQ(WallRuns(*m.Grid, m.Rows, m.Cols).size(), 5u);
}

} // namespace
