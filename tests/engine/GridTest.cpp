// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeAscii.h"
#include "UMakeMaze.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Pins down the helpers that treat a maze as a grid with one byte per cell: the bounds test, the
// clearing of marks, the direction tables and the text pictures. Passages sit in the low four bits
// of a byte and marks above them. No test leaves state behind for another.
TEST(Grid, InGridTestsEachBoundSigned)
{
    struct Case {
        std::int32_t row, col, rows, cols;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, 5, 5, true},   {4, 4, 5, 5, true},  {0, 4, 5, 5, true},    {-1, 0, 5, 5, false},
        {0, -1, 5, 5, false}, {5, 0, 5, 5, false}, {0, 5, 5, 5, false},   {0, 0, 0, 5, false},
        {0, 0, 5, 0, false},  {0, 0, 0, 0, false}, {-1, -1, 0, 0, false}, {1023, 1023, 1024, 1024, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(InGrid(k.row, k.col, k.rows, k.cols), k.inside)
            << "(" << k.row << ", " << k.col << ") in " << k.rows << " x " << k.cols;
}

TEST(Grid, ClearMarksKeepsPassagesInsideAndTouchesNothingOutside)
{
    auto grid = NewZeroGrid();
    TMazeGrid& g = *grid;
    // All four passage bits and three higher bits are set here, so clearing has to give 0x7F &
    // 0x0F = 0x0F.
    g[CellIndex(0, 0)] = 0x7F;
    g[CellIndex(2, 3)] = cfVisited | cfPath;
    g[CellIndex(3, 0)] = 0x7F; // row Rows
    g[CellIndex(0, 4)] = 0x7F; // column Cols
    g[CellIndex(1023, 1023)] = 0xFF;
    ClearMarks(g, 3, 4);
    EXPECT_EQ(g[CellIndex(0, 0)], 0x0F);
    EXPECT_EQ(g[CellIndex(2, 3)], 0x00);
    EXPECT_EQ(g[CellIndex(3, 0)], 0x7F);
    EXPECT_EQ(g[CellIndex(0, 4)], 0x7F);
    EXPECT_EQ(g[CellIndex(1023, 1023)], 0xFF);
}

TEST(Grid, ClearMarksWithNoRowsOrColumnsChangesNothing)
{
    // A negative count has to behave like zero. A fresh grid for each pair keeps one case from
    // hiding another's damage.
    for (auto [rows, cols] : {std::pair{0, 5}, {5, 0}, {-3, 5}}) {
        auto grid = NewZeroGrid();
        std::fill(grid->begin(), grid->end(), std::uint8_t{0x7F});
        ClearMarks(*grid, rows, cols);
        EXPECT_TRUE(std::all_of(grid->begin(), grid->end(), [](std::uint8_t b) { return b == 0x7F; }))
            << rows << " x " << cols;
    }
}

TEST(Grid, DirectionsAreConsistent)
{
    // The directions have to run from 0 to 3, since a passage bit is 1 shifted by the direction:
    // south is 3, so 1 << 3 = 0x08.
    for (TDirection d = drEast; d <= drSouth; ++d) {
        EXPECT_EQ(Opposite(Opposite(d)), d);
        EXPECT_EQ(DirRow[d] + DirRow[Opposite(d)], 0);
        EXPECT_EQ(DirCol[d] + DirCol[Opposite(d)], 0);
        EXPECT_EQ(PassageFlag(d), 1 << d);
    }
    EXPECT_EQ(PassageFlag(drSouth), cfSouth);
    EXPECT_EQ(cfSouth, 0x08);
    EXPECT_EQ(PassageFlag(Opposite(drSouth)), cfNorth);
    EXPECT_EQ(cfNorth, 0x02);
    // Counting up turns anticlockwise on screen (row 0 on top): east, north, west, south.
    EXPECT_EQ(DirCol[drEast], 1);
    EXPECT_EQ(DirRow[drNorth], -1);
    EXPECT_EQ(DirCol[drWest], -1);
    EXPECT_EQ(DirRow[drSouth], 1);
}

TEST(Grid, AsciiPicturesRoundTrip)
{
    const std::vector<std::string> picture = {
        "+--+--+--+", "|**   |  |", "+  +--+  +", "|        |", "+--+--+--+",
    };
    const TAsciiMaze maze = MazeFromAscii(picture);
    std::string joined;
    for (const auto& line : picture)
        joined += line + "\n";
    EXPECT_EQ(MazeToAscii(*maze.Grid, maze.Rows, maze.Cols), joined);
    // The stars become the path mark, and the gaps to the right of the cell and below it become
    // east and south.
    EXPECT_EQ((*maze.Grid)[CellIndex(0, 0)], cfEast | cfSouth | cfPath);
}

} // namespace
