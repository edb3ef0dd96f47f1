// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridCounts.h"
#include "MazeAscii.h"
#include "RandomDraws.h"
#include "TMazeSession.h"
#include "UMakeMaze.h"
#include "URandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<TMazeSession> NewSession()
{
    return std::make_unique<TMazeSession>();
}

// The worked example, as fixed numbers: the maze of seed 9 with 2 rows and 3
// columns, its start in row 1 and its goal in row 0.
TEST(Session, WorkedTwoByThreeMazeFromItsSeed)
{
    const auto session = NewSession();
    RandomSeed = 12345; // whatever stood there before plays no part
    session->NewMazeFromSeed(9, 2, 3);
    const std::uint8_t expected[2][3] = {{9, 12, 8}, {2, 3, 6}};
    for (std::int32_t r = 0; r < 2; ++r)
        for (std::int32_t c = 0; c < 3; ++c)
            EXPECT_EQ(session->Grid()[CellIndex(r, c)], expected[r][c]) << r << ", " << c;
    EXPECT_EQ(session->Seed(), 9);
    EXPECT_EQ(session->Start(), (TCell{1, 0}));
    EXPECT_EQ(session->Goal(), (TCell{0, 2}));
    EXPECT_EQ(session->Walker(), session->Start());
    EXPECT_TRUE(session->MazeReady());
    EXPECT_FALSE(session->Solved());
    // The maze's 11 draws, then one each for the start and the goal row.
    EXPECT_EQ(DrawsBetween(9, RandomSeed), 13);
}

// Guards the order of draws of a new maze: seed, maze, start row, goal row.
TEST(Session, NewMazeDrawsSeedMazeStartRowGoalRowInThatOrder)
{
    struct Case {
        const char* name;
        std::uint32_t before;
        std::int32_t rows, cols;
    };
    const Case cases[] = {
        {"window's first maze", 4021977, 36, 36},
        {"one row", 7, 1, 40},
        {"tall", 86399999, 128, 2},
        {"largest store", 1, 1024, 1024},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The order written out with the engine's own calls.
        RandomSeed = k.before;
        const std::int32_t seed = RandomBelow(65536);
        RandomSeed = static_cast<std::uint32_t>(seed);
        const auto grid = NewZeroGrid();
        MakeMaze(*grid, k.rows, k.cols);
        const std::int32_t startRow = RandomBelow(k.rows);
        const std::int32_t goalRow = RandomBelow(k.rows);
        const std::uint32_t after = RandomSeed;

        const auto session = NewSession();
        RandomSeed = k.before;
        session->NewMaze(k.rows, k.cols);
        EXPECT_EQ(session->Seed(), seed);
        EXPECT_TRUE(session->Grid() == *grid);
        EXPECT_EQ(session->Rows(), k.rows);
        EXPECT_EQ(session->Cols(), k.cols);
        EXPECT_EQ(session->Start(), (TCell{startRow, 0}));
        EXPECT_EQ(session->Goal(), (TCell{goalRow, k.cols - 1}));
        EXPECT_EQ(session->Walker(), session->Start());
        EXPECT_EQ(RandomSeed, after);
    }
}

TEST(Session, ResetRebuildsTheSameMazeAndKeepsTheRowsOfStartAndGoal)
{
    const auto session = NewSession();
    session->NewMazeFromSeed(4242, 12, 15);
    const TMazeGrid fresh = session->Grid();
    const std::int32_t goalRow = session->Goal().Row;
    session->PlaceStart({7, 9});
    session->FindPath();
    session->StepWalker(drEast);

    RandomSeed = 99; // the reset must not depend on it
    session->Reset(12, 15);
    EXPECT_TRUE(session->Grid() == fresh);
    EXPECT_EQ(session->Start(), (TCell{7, 0}));
    EXPECT_EQ(session->Walker(), (TCell{7, 0}));
    EXPECT_EQ(session->Goal(), (TCell{goalRow, 14}));
    EXPECT_FALSE(session->Solved());
    // The maze's draws and nothing after them.
    RandomSeed = 4242;
    const auto grid = NewZeroGrid();
    MakeMaze(*grid, 12, 15);
    const std::uint32_t afterMaze = RandomSeed;
    session->Reset(12, 15);
    EXPECT_EQ(RandomSeed, afterMaze);
}

// Guards a rebuild command that loses a moved start or goal, or names one
// that was never moved.
TEST(Session, RemembersWhereItsSeedPutStartAndGoal)
{
    const auto session = NewSession();
    session->NewMazeFromSeed(777, 10, 12);
    const TCell start = session->Start(), goal = session->Goal();
    EXPECT_EQ(session->BuiltStart(), start);
    EXPECT_EQ(session->BuiltGoal(), goal);
    session->PlaceStart({4, 4});
    session->PlaceGoal({9, 0});
    EXPECT_EQ(session->BuiltStart(), start);
    EXPECT_EQ(session->BuiltGoal(), goal);

    // A reset to another size: where a new maze of that size would put them.
    const auto other = NewSession();
    other->NewMazeFromSeed(777, 25, 7);
    session->Reset(25, 7);
    EXPECT_EQ(session->BuiltStart(), other->Start());
    EXPECT_EQ(session->BuiltGoal(), other->Goal());
    EXPECT_EQ(session->Start(), (TCell{4, 0})) << "the reset keeps the moved start's row";
}

TEST(Session, ResetToFewerRowsKeepsAStartRowOutsideTheMaze)
{
    const auto session = NewSession();
    session->NewMazeFromSeed(17, 30, 30);
    session->PlaceStart({25, 3});
    session->Reset(10, 30);
    EXPECT_EQ(session->Start(), (TCell{25, 0}));
    EXPECT_EQ(session->Walker(), (TCell{25, 0}));
    EXPECT_TRUE(session->FindPath());
    EXPECT_EQ(CountCellsWith(session->Grid(), 10, 30, cfPath), 0);
}

TEST(Session, FindPathActsOnceAndOnlyOnAMaze)
{
    const auto session = NewSession();
    EXPECT_FALSE(session->FindPath()) << "no maze yet";
    session->NewMazeFromSeed(321, 9, 11);
    EXPECT_TRUE(session->FindPath());
    EXPECT_TRUE(session->Solved());
    EXPECT_GT(CountCellsWith(session->Grid(), 9, 11, cfPath), 0);
    const TMazeGrid solved = session->Grid();
    const std::uint32_t before = RandomSeed;
    EXPECT_FALSE(session->FindPath()) << "already solved";
    EXPECT_EQ(RandomSeed, before);
    EXPECT_TRUE(session->Grid() == solved);
}

TEST(Session, PlacingStartOrGoalWipesTheMarksAndMovesOnlyItsOwnMarker)
{
    struct Case {
        const char* name;
        bool start;
        TCell cell;
    };
    const Case cases[] = {{"start", true, {4, 5}}, {"goal", false, {0, 0}}, {"goal on the start", false, {2, 0}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto session = NewSession();
        session->NewMazeFromSeed(1000, 6, 8);
        const TCell start = session->Start(), goal = session->Goal();
        session->FindPath();
        const std::uint32_t before = RandomSeed;
        if (k.start)
            session->PlaceStart(k.cell);
        else
            session->PlaceGoal(k.cell);
        EXPECT_EQ(session->Start(), k.start ? k.cell : start);
        EXPECT_EQ(session->Walker(), k.start ? k.cell : start);
        EXPECT_EQ(session->Goal(), k.start ? goal : k.cell);
        EXPECT_FALSE(session->Solved());
        EXPECT_EQ(CountCellsWith(session->Grid(), 6, 8, cfPath | cfVisited), 0);
        EXPECT_EQ(RandomSeed, before);
    }
}

TEST(Session, WalkerStepsThroughPassagesOnly)
{
    // One row of two cells can only be this corridor: east open, north not.
    const TAsciiMaze maze = MazeFromAscii({"+--+--+", "|     |", "+--+--+"});
    const auto session = NewSession();
    session->NewMazeFromSeed(5, 1, 2);
    for (std::int32_t c = 0; c < 2; ++c)
        ASSERT_EQ(session->Grid()[CellIndex(0, c)], (*maze.Grid)[CellIndex(0, c)]);
    EXPECT_FALSE(session->StepWalker(drNorth));
    EXPECT_TRUE(session->StepWalker(drEast));
    EXPECT_EQ(session->Walker(), (TCell{0, 1}));
    EXPECT_EQ(session->Start(), (TCell{0, 0})) << "the start stays";
}

} // namespace
