// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeAscii.h"
#include "MazeChecks.h"
#include "RandomDraws.h"
#include "SerpentineMaze.h"
#include "UMakeMaze.h"
#include "URandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Scans the whole store, not just the maze's own rows and columns, so a flag set outside the maze
// is counted as well. With several flags in the mask a cell must match all of them: cfVisited |
// cfPath for both arguments counts only cells that carry both.
std::int64_t CountCells(const TMazeGrid& grid, std::uint8_t flag, std::uint8_t mask)
{
    std::int64_t n = 0;
    for (std::uint8_t b : grid)
        n += (b & mask) == flag ? 1 : 0;
    return n;
}

// The one route between two cells of a perfect maze, found independently by
// a breadth-first search over the passage flags.
std::vector<bool> RouteByBfs(const TMazeGrid& grid, std::int32_t rows, std::int32_t cols, std::int32_t sr,
                             std::int32_t sc, std::int32_t gr, std::int32_t gc)
{
    // Numbers the cells row by row within the maze, so the two vectors need only rows * cols
    // entries; the grid itself is still read through CellIndex.
    const auto index = [cols](std::int32_t r, std::int32_t c) { return static_cast<std::size_t>(r * cols + c); };
    // -2 means not reached yet and -1 marks the start, which has no parent; other values are the
    // index of the cell before.
    std::vector<std::int64_t> parent(static_cast<std::size_t>(rows * cols), -2);
    std::vector<std::pair<std::int32_t, std::int32_t>> queue{{sr, sc}};
    parent[index(sr, sc)] = -1;
    // The queue grows inside the loop, so it is walked by index: an iterator could be left
    // dangling when the vector reallocates. For the same reason r and c are copies, not
    // references.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const auto [r, c] = queue[head];
        for (TDirection d = drEast; d <= drSouth; ++d) {
            if ((grid[CellIndex(r, c)] & PassageFlag(d)) == 0)
                continue;
            // There is no bounds test here. The grid must have no passage leading off the rows x
            // cols area, or parent would be read outside its range.
            const std::int32_t nr = r + DirRow[d], nc = c + DirCol[d];
            if (parent[index(nr, nc)] == -2) {
                parent[index(nr, nc)] = static_cast<std::int64_t>(index(r, c));
                queue.emplace_back(nr, nc);
            }
        }
    }
    std::vector<bool> onRoute(static_cast<std::size_t>(rows * cols), false);
    // Follows the parents back from the goal and stops at the start's -1. If the goal was not
    // reached, its -2 ends the walk at once and only the goal itself is marked.
    for (std::int64_t at = static_cast<std::int64_t>(index(gr, gc)); at >= 0; at = parent[static_cast<std::size_t>(at)])
        onRoute[static_cast<std::size_t>(at)] = true;
    return onRoute;
}

TEST(Solver, StartEqualToGoalEntersOneCellWithoutDrawing)
{
    auto maze = MazeFromAscii({
        "+--+--+",
        "|     |",
        "+--+--+",
    });
    RandomSeed = 31;
    EXPECT_TRUE(SolveMaze(*maze.Grid, 0, 1, 0, 1));
    // The start is recognised as the goal before a direction is drawn, so the seed stays as it
    // was.
    EXPECT_EQ(RandomSeed, 31u);
    EXPECT_EQ((*maze.Grid)[CellIndex(0, 1)], cfWest | cfVisited | cfPath);
    EXPECT_EQ((*maze.Grid)[CellIndex(0, 0)], cfEast);
}

// A hub with dead ends north, west and south and the goal east: the passages
// before east in the scan from the drawn direction are searched first and end
// visited without a mark; those after it are never entered.
TEST(Solver, AdjacentGoalSearchesOnlyTheDirectionsBeforeIt)
{
    for (std::uint32_t seed = 0; seed < 24; ++seed) {
        auto maze = MazeFromAscii({
            "+--+--+--+",
            "|  |  |  |",
            "+--+  +--+",
            "|        |",
            "+--+  +--+",
            "|  |  |  |",
            "+--+--+--+",
        });
        TMazeGrid& g = *maze.Grid;
        RandomSeed = seed;
        const std::int32_t first = RandomBelow(4);
        // Puts the seed back after the peek, so that the solver's first draw, made in the hub, is
        // the same direction as first.
        RandomSeed = seed;
        ASSERT_TRUE(SolveMaze(g, 1, 1, 1, 2));
        std::int64_t deadEndsEntered = 0;
        for (std::int32_t i = 0; i < 4; ++i) {
            // The scan wraps round after the fourth direction. If first is drEast the loop ends at
            // once, with no dead end entered.
            const TDirection d = (first + i) % 4;
            if (d == drEast)
                break;
            const std::uint8_t cell = g[CellIndex(1 + DirRow[d], 1 + DirCol[d])];
            EXPECT_EQ(cell & (cfVisited | cfPath), cfVisited) << "seed " << seed << " dir " << d;
            ++deadEndsEntered;
        }
        // The 2 are the hub and the goal. A dead end beyond east entered by mistake would raise
        // the count.
        EXPECT_EQ(CountCells(g, cfVisited, cfVisited), 2 + deadEndsEntered) << "seed " << seed;
        EXPECT_EQ(CountCells(g, cfPath, cfPath), 2) << "seed " << seed;
        // The hub draws once and so does each dead end entered; the goal draws nothing.
        EXPECT_EQ(DrawsBetween(seed, RandomSeed), 1 + deadEndsEntered) << "seed " << seed;
    }
}

TEST(Solver, UnreachableGoalVisitsTheWholeComponentAndDrawsOncePerCell)
{
    struct Case {
        const char* name;
        std::int32_t goalRow, goalCol;
    };
    // The right-hand column is a separate piece of the maze. A goal outside the maze or the store
    // matches no cell, so the search must end just as it does for a goal that is cut off.
    for (const Case k : {Case{"cut off", 1, 2}, Case{"outside the maze", 5, 5}, Case{"outside the store", -1, 2000}}) {
        auto maze = MazeFromAscii({
            "+--+--+--+",
            "|     |  |",
            "+  +--+  +",
            "|     |  |",
            "+--+--+--+",
        });
        RandomSeed = 8;
        EXPECT_FALSE(SolveMaze(*maze.Grid, 0, 0, k.goalRow, k.goalCol)) << k.name;
        // One draw for each of the four cells connected to the start, since none of them is the
        // goal.
        EXPECT_EQ(DrawsBetween(8, RandomSeed), 4) << k.name;
        for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}})
            EXPECT_EQ((*maze.Grid)[CellIndex(r, c)] & (cfVisited | cfPath), cfVisited) << k.name;
        EXPECT_EQ((*maze.Grid)[CellIndex(0, 2)] & cfVisited, 0) << k.name;
    }
}

TEST(Solver, StartWithoutPassagesDrawsOnceAndLosesItsMark)
{
    auto grid = NewZeroGrid();
    RandomSeed = 4;
    // SolveMaze is given no maze size, so a start anywhere in the store is accepted; only the
    // passages bound the search.
    EXPECT_FALSE(SolveMaze(*grid, 200, 300, 0, 0));
    EXPECT_EQ(DrawsBetween(4, RandomSeed), 1);
    EXPECT_EQ((*grid)[CellIndex(200, 300)], cfVisited);
}

// On generated mazes the marked route is the one route, and the draws are one
// per cell entered except the goal.
TEST(Solver, MarksTheOneRouteOfGeneratedMazes)
{
    // One grid serves all rounds, so MakeMaze has to clear the marks of the solve before it within
    // its own area.
    auto grid = NewZeroGrid();
    for (std::uint32_t seed : {1u, 99u, 2024u, 65535u}) {
        for (auto [rows, cols] : {std::pair{2, 2}, {36, 36}, {128, 128}, {7, 93}}) {
            RandomSeed = seed;
            MakeMaze(*grid, rows, cols);
            // Seeding again makes the two rows depend on the seed alone, not on how many draws
            // MakeMaze took.
            RandomSeed = seed;
            const std::int32_t sr = RandomBelow(rows), gr = RandomBelow(rows);
            const std::uint32_t before = RandomSeed;
            ASSERT_TRUE(SolveMaze(*grid, sr, 0, gr, cols - 1));
            const auto route = RouteByBfs(*grid, rows, cols, sr, 0, gr, cols - 1);
            std::int64_t entered = 0;
            for (std::int32_t r = 0; r < rows; ++r) {
                for (std::int32_t c = 0; c < cols; ++c) {
                    const std::uint8_t cell = (*grid)[CellIndex(r, c)];
                    const bool marked = (cell & cfPath) != 0;
                    ASSERT_EQ(marked, route[static_cast<std::size_t>(r * cols + c)]) << "(" << r << ", " << c << ")";
                    entered += (cell & cfVisited) ? 1 : 0;
                }
            }
            EXPECT_EQ(DrawsBetween(before, RandomSeed), entered - 1);
        }
    }
}

TEST(Solver, WalkerTrailSurvivesOnRouteAndUnenteredCellsOnly)
{
    auto grid = NewZeroGrid();
    RandomSeed = 606;
    MakeMaze(*grid, 20, 20);
    // Marks every cell beforehand, as a walker that had been everywhere would. Backing out of a
    // cell takes its mark away, whoever set it, while cells never entered keep theirs.
    for (std::int32_t r = 0; r < 20; ++r)
        for (std::int32_t c = 0; c < 20; ++c)
            (*grid)[CellIndex(r, c)] |= cfPath;
    ASSERT_TRUE(SolveMaze(*grid, 3, 0, 11, 19));
    const auto route = RouteByBfs(*grid, 20, 20, 3, 0, 11, 19);
    for (std::int32_t r = 0; r < 20; ++r) {
        for (std::int32_t c = 0; c < 20; ++c) {
            const std::uint8_t cell = (*grid)[CellIndex(r, c)];
            const bool entered = cell & cfVisited;
            const bool expectMark = route[static_cast<std::size_t>(r * 20 + c)] || !entered;
            EXPECT_EQ((cell & cfPath) != 0, expectMark) << "(" << r << ", " << c << ")";
        }
    }
}

TEST(Solver, SecondSearchWithoutClearingFailsAndUnmarksTheStart)
{
    auto grid = NewZeroGrid();
    RandomSeed = 12;
    MakeMaze(*grid, 10, 10);
    ASSERT_TRUE(SolveMaze(*grid, 0, 0, 9, 9));
    const TMazeGrid first = *grid;
    // The visited flags of the first search still stand, so the next cell of the route is closed
    // to the second. Only side passages not yet entered can be searched from the start, and none
    // of them leads to the goal.
    EXPECT_FALSE(SolveMaze(*grid, 0, 0, 9, 9));
    EXPECT_EQ((*grid)[CellIndex(0, 0)] & cfPath, 0);
    for (std::int32_t r = 0; r < 10; ++r) {
        for (std::int32_t c = 0; c < 10; ++c) {
            // The start is the one route cell that loses its mark, as checked above.
            if (r == 0 && c == 0)
                continue;
            const bool wasMarked = first[CellIndex(r, c)] & cfPath;
            const bool newlyEntered = !(first[CellIndex(r, c)] & cfVisited) && ((*grid)[CellIndex(r, c)] & cfVisited);
            if (wasMarked) {
                EXPECT_TRUE((*grid)[CellIndex(r, c)] & cfPath) << "route cell (" << r << ", " << c << ")";
            }
            if (newlyEntered) {
                EXPECT_FALSE((*grid)[CellIndex(r, c)] & cfPath) << "(" << r << ", " << c << ")";
            }
        }
    }
    // The same start and goal twice on one cell still succeeds.
    EXPECT_TRUE(SolveMaze(*grid, 9, 9, 9, 9));
}

TEST(Solver, SameGridAndSeedGiveTheSameSearch)
{
    auto a = NewZeroGrid();
    RandomSeed = 5150;
    MakeMaze(*a, 64, 64);
    // Copied before the first search, which writes its marks into the grid.
    auto b = std::make_unique<TMazeGrid>(*a);
    RandomSeed = 1;
    SolveMaze(*a, 10, 0, 50, 63);
    const std::uint32_t afterA = RandomSeed;
    RandomSeed = 1;
    SolveMaze(*b, 10, 0, 50, 63);
    EXPECT_EQ(RandomSeed, afterA);
    EXPECT_TRUE(*a == *b);
}

// A route through every cell of the store: 1,048,576 levels deep.
TEST(Solver, SerpentineThroughTheWholeStore)
{
    auto grid = NewZeroGrid();
    MakeSerpentine(*grid, MaxGridSide, MaxGridSide);
    RandomSeed = 77;
    const std::int32_t last = MaxGridSide - 1;
    // The serpentine leaves an even row on the right and an odd one on the left. The last row is
    // 1023, which is odd, so the route ends in column 0.
    ASSERT_TRUE(SolveMaze(*grid, 0, 0, last, last % 2 == 0 ? last : 0));
    EXPECT_EQ(CountCells(*grid, cfVisited | cfPath, cfVisited | cfPath), std::int64_t{MaxGridSide} * MaxGridSide);
    EXPECT_EQ(DrawsBetween(77, RandomSeed), std::int64_t{MaxGridSide} * MaxGridSide - 1);
}

} // namespace
