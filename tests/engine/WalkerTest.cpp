// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeAscii.h"
#include "UMakeMaze.h"
#include "URandom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives StepWalker over small mazes and checks the path flags it leaves in the grid, along with
// the row and column it updates by reference. Mazes drawn as text give known walls and known
// marked cells, while the last test generates one from a fixed seed. Within a walk the steps share
// one grid and one position, so each expectation depends on the steps before it. Marks turns the
// flags of row 0 into one character a column, so that a whole trail compares as a string.
std::string Marks(const TMazeGrid& grid, std::int32_t cols)
{
    std::string marks;
    for (std::int32_t c = 0; c < cols; ++c)
        marks += (grid[CellIndex(0, c)] & cfPath) ? 'x' : '.';
    return marks;
}

// A corridor S A B C walked back and forth: out marks, back unmarks, and
// returning onto the unmarked start marks it while A stays marked.
TEST(Walker, CorridorSequenceLeavesTheTrailOfTheTable)
{
    auto maze = MazeFromAscii({
        "+--+--+--+--+",
        "|           |",
        "+--+--+--+--+",
    });
    struct Step {
        TDirection dir;
        std::int32_t col;
        const char* marks;
    };
    // The nothing-marked start matters: after "xx.." the next step east enters the marked A, which
    // clears the start again and gives ".x..".
    const Step steps[] = {
        {drEast, 1, ".x.."}, {drEast, 2, ".xx."}, {drEast, 3, ".xxx"}, {drWest, 2, ".xx."},
        {drWest, 1, ".x.."}, {drWest, 0, "xx.."}, {drEast, 1, ".x.."}, {drWest, 0, "xx.."},
    };
    std::int32_t row = 0, col = 0;
    for (const Step& s : steps) {
        ASSERT_TRUE(StepWalker(*maze.Grid, row, col, s.dir));
        EXPECT_EQ(row, 0);
        EXPECT_EQ(col, s.col);
        EXPECT_EQ(Marks(*maze.Grid, 4), s.marks) << "after step to column " << s.col;
    }
}

TEST(Walker, WallStopsWithoutChangingAnything)
{
    auto maze = MazeFromAscii({
        "+--+--+",
        "|*    |",
        "+--+--+",
    });
    const TMazeGrid before = *maze.Grid;
    // East is left out because it is the cell's one open side. The position is fresh for each
    // direction but the grid is shared.
    for (TDirection d : {drNorth, drWest, drSouth}) {
        std::int32_t row = 0, col = 0;
        EXPECT_FALSE(StepWalker(*maze.Grid, row, col, d));
        EXPECT_EQ(row, 0);
        EXPECT_EQ(col, 0);
        EXPECT_TRUE(*maze.Grid == before);
    }
}

TEST(Walker, AlongASolvedRouteClearsItBehind)
{
    auto maze = MazeFromAscii({
        "+--+--+--+",
        "|**    **|",
        "+  +--+  +",
        "|**|  |**|",
        "+  +--+  +",
        "|** ** **|",
        "+--+--+--+",
    });
    // Route (0,0) down to (2,0), across to (2,2), up to (0,2); side cell (0,1).
    const TDirection route[] = {drSouth, drSouth, drEast, drEast, drNorth, drNorth};
    std::int32_t row = 0, col = 0;
    for (TDirection d : route)
        ASSERT_TRUE(StepWalker(*maze.Grid, row, col, d));
    // Of the route's seven marked cells only (0,2), where the walker now stands, keeps its stars.
    EXPECT_EQ(MazeToAscii(*maze.Grid, 3, 3),
              "+--+--+--+\n"
              "|      **|\n"
              "+  +--+  +\n"
              "|  |  |  |\n"
              "+  +--+  +\n"
              "|        |\n"
              "+--+--+--+\n");
    // Off the route onto an unmarked cell and back again.
    ASSERT_TRUE(StepWalker(*maze.Grid, row, col, drWest));
    EXPECT_TRUE((*maze.Grid)[CellIndex(0, 1)] & cfPath);
    EXPECT_TRUE((*maze.Grid)[CellIndex(0, 2)] & cfPath);
    ASSERT_TRUE(StepWalker(*maze.Grid, row, col, drEast));
    EXPECT_FALSE((*maze.Grid)[CellIndex(0, 1)] & cfPath);
    EXPECT_TRUE((*maze.Grid)[CellIndex(0, 2)] & cfPath);
}

TEST(Walker, OutsideTheMazeCannotMove)
{
    auto grid = NewZeroGrid();
    RandomSeed = 1;
    MakeMaze(*grid, 5, 5);
    for (TDirection d = drEast; d <= drSouth; ++d) {
        // Row 7 lies beyond the maze's rows 0 to 4.
        std::int32_t row = 7, col = 0;
        EXPECT_FALSE(StepWalker(*grid, row, col, d));
        EXPECT_EQ(row, 7);
    }
}

} // namespace
