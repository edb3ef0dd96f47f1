// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiteralBoard.h"
#include "MarkedGridCases.h"
#include "MazeAscii.h"
#include "MazeGraph.h"
#include "TBitmapCanvas.h"
#include "UBoardWalls.h"
#include "UGlobals.h"
#include "UMakeMaze.h"
#include "UMazeView.h"
#include "URandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The canvas as a picture: '#' for the given colour, '.' for anything else.
std::vector<std::string> Picture(const TBitmapCanvas& canvas, TColor ink)
{
    // One string per pixel row, top row first, so a failed comparison prints both pictures in a
    // form that can be read.
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < canvas.Height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < canvas.Width(); ++x)
            row += canvas.Pixel(x, y) == ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

const TColor Red = RgbColor(255, 0, 0);

// The ink asked for is white itself, so '#' stands for an untouched pixel here and the whole 3 x 2
// canvas must show it.
TEST(Canvas, FreshBitmapIsWhite)
{
    TBitmapCanvas canvas;
    canvas.Reset(3, 2);
    EXPECT_EQ(Picture(canvas, clWhite), (std::vector<std::string>{"###", "###"}));
}

TEST(Canvas, RectangleFillsTheHalfOpenBoxAndClips)
{
    TBitmapCanvas canvas;
    canvas.Reset(6, 4);
    canvas.SetPenColor(Red);
    canvas.SetBrushColor(Red);
    // Right and bottom are left out: this box fills columns 1 to 3 of rows 1 and 2. The next one
    // reaches over the top and right edges, and of its 4 x 3 pixels only (5, 0) lies on the
    // canvas.
    canvas.Rectangle(1, 1, 4, 3);
    canvas.Rectangle(5, -2, 9, 1);
    EXPECT_EQ(Picture(canvas, Red), (std::vector<std::string>{".....#", ".###..", ".###..", "......"}));
}

TEST(Canvas, LinesLeaveOutTheirEndPoint)
{
    struct Case {
        const char* name;
        std::int32_t x0, y0, x1, y1;
        std::vector<std::string> expected;
    };
    // The direction matters because the end point stays unpainted: from 0 to 3 the line covers
    // columns 0, 1 and 2, from 3 back to 0 it covers 3, 2 and 1. The clipped line starts and ends
    // off the canvas and so fills all five columns of its row.
    const Case cases[] = {
        {"right", 0, 1, 3, 1, {".....", "###..", ".....", "....."}},
        {"left", 3, 1, 0, 1, {".....", ".###.", ".....", "....."}},
        {"down", 2, 0, 2, 3, {"..#..", "..#..", "..#..", "....."}},
        {"up", 2, 3, 2, 0, {".....", "..#..", "..#..", "..#.."}},
        {"diagonal", 0, 0, 3, 3, {"#....", ".#...", "..#..", "....."}},
        {"clipped", -3, 2, 9, 2, {".....", ".....", "#####", "....."}},
    };
    for (const Case& k : cases) {
        TBitmapCanvas canvas;
        canvas.Reset(5, 4);
        canvas.SetPenColor(Red);
        canvas.MoveTo(k.x0, k.y0);
        canvas.LineTo(k.x1, k.y1);
        EXPECT_EQ(Picture(canvas, Red), k.expected) << k.name;
    }
}

TEST(Canvas, ClearBrushEllipseIsAnOutlineInsideItsBox)
{
    TBitmapCanvas canvas;
    canvas.Reset(9, 9);
    canvas.SetPenColor(Red);
    canvas.SetBrushClear();
    // The box 1 to 8 leaves out its right and bottom edge too, so the outline is 7 x 7 pixels and
    // touches columns and rows 1 and 7. With the clear brush the inside keeps the white of the
    // fresh canvas.
    canvas.Ellipse(1, 1, 8, 8);
    EXPECT_EQ(Picture(canvas, Red), (std::vector<std::string>{
                                        ".........",
                                        "...###...",
                                        "..#...#..",
                                        ".#.....#.",
                                        ".#.....#.",
                                        ".#.....#.",
                                        "..#...#..",
                                        "...###...",
                                        ".........",
                                    }));
    // An empty or inverted box draws nothing.
    canvas.Reset(9, 9);
    // The first box has its right and bottom before its left and top, the second has no width. The
    // canvas was reset just before, so all nine rows must still be white.
    canvas.Ellipse(5, 5, 4, 4);
    canvas.Ellipse(2, 2, 2, 6);
    EXPECT_EQ(Picture(canvas, clWhite), std::vector<std::string>(9, "#########"));
}

// A 1 x 2 maze with an open passage, tile 6, in an 16 x 10 area: every pixel.
TEST(Board, SmallMazeIsDrawnPixelForPixel)
{
    // The two stars mark the left cell as path, and the missing bar between the cells is the open
    // passage. The returned maze owns the grid the scene points to, so it must live until the
    // painting is done.
    auto maze = MazeFromAscii({
        "+--+--+",
        "|**   |",
        "+--+--+",
    });
    TBoardScene scene;
    scene.Grid = maze.Grid.get();
    scene.Rows = 1;
    scene.Cols = 2;
    scene.Start.Row = 0;
    scene.Start.Col = 1;
    scene.Goal.Row = 5; // outside: not drawn
    scene.Goal.Col = 5;
    scene.Style.ShowWalker = false;
    scene.Style.Tile = 6;
    TBitmapCanvas canvas;
    PaintBoard(canvas, 16, 10, scene);
    // Left = (16 - 12) / 2 = 2, Top = (10 - 6) / 2 = 2.
    std::vector<std::string> expected;
    for (std::int32_t y = 0; y < 10; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < 16; ++x) {
            // Walls lie on the grid lines and include both ends: two cells of 6 pixels starting at
            // 2 give lines at x = 2 and x = 14, and one row gives y = 2 and y = 8. The line at x =
            // 8 is missing because the passage is open.
            const bool wall = ((y == 2 || y == 8) && x >= 2 && x <= 14) || ((x == 2 || x == 14) && y >= 2 && y <= 8);
            const bool path = x >= 2 && x < 8 && y >= 2 && y < 8;
            // The second cell starts at x = 8, and the marker keeps 2 pixels clear of the cell's
            // edges at this tile size, which leaves columns 10 and 11 and rows 4 and 5.
            const bool start = x >= 10 && x < 12 && y >= 4 && y < 6;
            // The order of the choices is the order of the layers: the path's square takes in the
            // pixels at x = 2 and y = 2, but the walls are painted over it there.
            row += wall ? 'W' : start ? 'S' : path ? 'P' : '.';
        }
        expected.push_back(row);
    }
    std::vector<std::string> actual;
    for (std::int32_t y = 0; y < 10; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < 16; ++x) {
            const TColor p = canvas.Pixel(x, y);
            // Anything that is not a wall, start or path colour becomes '.', so the background is
            // not told apart from other colours here.
            row += p == scene.Style.Colors.Walls   ? 'W'
                   : p == scene.Style.Colors.Start ? 'S'
                   : p == scene.Style.Colors.Path  ? 'P'
                                                   : '.';
        }
        actual.push_back(row);
    }
    EXPECT_EQ(actual, expected);
}

// Start, goal and walker are left where a new scene has them, which in a maze of one cell puts
// them all on top of each other. The area of 17 is one tile and its closing wall line, so the
// board begins at pixel 0.
TEST(Board, GoalMarkerCoversStartOnTheSameCellAndWalkerDrawsLast)
{
    auto maze = MazeFromAscii({
        "+--+",
        "|  |",
        "+--+",
    });
    TBoardScene scene;
    scene.Grid = maze.Grid.get();
    scene.Rows = scene.Cols = 1;
    scene.Style.Tile = 16;
    scene.Style.ShowWalker = true;
    TBitmapCanvas canvas;
    PaintBoard(canvas, 17, 17, scene);
    // The goal's marker covers pixels 2 to 13 both ways. Pixels in the walker's colour are passed
    // over, and every other one must be the goal's, so a trace of the start's colour fails the
    // test.
    for (std::int32_t y = 2; y <= 13; ++y)
        for (std::int32_t x = 2; x <= 13; ++x)
            if (canvas.Pixel(x, y) != WalkerColor) {
                ASSERT_EQ(canvas.Pixel(x, y), scene.Style.Colors.Goal) << x << ", " << y;
            }
    // The walker's outline is centred on pixel 8 and reaches 3 pixels to each side, from 5 to 11.
    // Its middle still shows the goal, and pixel (1, 1) lies outside the marker.
    EXPECT_EQ(canvas.Pixel(5, 8), WalkerColor);             // left edge of the 7 x 7 outline, middle row
    EXPECT_EQ(canvas.Pixel(8, 5), WalkerColor);             // top edge
    EXPECT_EQ(canvas.Pixel(8, 8), scene.Style.Colors.Goal); // inside stays unfilled
    EXPECT_EQ(canvas.Pixel(1, 1), scene.Style.Colors.Background);
}

// Guards the fast wall drawing (clipping, joined runs, one pass per line)
// against any pixel that differs from drawing every wall of every cell.
TEST(Board, MatchesTheCellByCellDrawingPixelForPixel)
{
    struct Case {
        const char* name;
        std::int32_t rows, cols, tile, W, H;
    };
    // The sizes are chosen around the edges of the area. At tile 6, 104 rows take 624 of the 633
    // pixels, while 128 rows need 768 and are cut off. In the exact fit the extra pixel holds the
    // last wall line, and 47 columns of 36 are 1692 pixels wide in an area of 780.
    const Case cases[] = {
        {"window default", 36, 36, 16, 780, 633},
        {"largest at tile 6", 104, 128, 6, 780, 633},
        {"full 128 at tile 6", 128, 128, 6, 780, 633},
        {"cut off at tile 36", 38, 47, 36, 780, 633},
        {"tiny area", 5, 7, 20, 40, 30},
        {"exact fit", 12, 16, 16, 16 * 16 + 1, 12 * 16 + 1},
        {"one row", 1, 30, 9, 300, 40},
        {"odd tile, odd area", 17, 23, 11, 251, 199},
    };
    // The grid and both canvases are shared by all cases, so the pictures grow and shrink from one
    // paint to the next.
    auto grid = NewZeroGrid();
    TBitmapCanvas fast, literal;
    for (const Case& k : cases) {
        for (std::uint32_t seed : {3u, 40u, 555u}) {
            // The seed is set before the maze is made, so a round does not depend on where the one
            // before it stopped, and the seed in a failure message belongs to that round alone.
            RandomSeed = seed;
            MakeMaze(*grid, k.rows, k.cols);
            // Any bytes at all in one third of the cells: unpaired walls too.
            for (std::int32_t i = 0; i < k.rows * k.cols / 3; ++i)
                (*grid)[CellIndex(RandomBelow(k.rows), RandomBelow(k.cols))] =
                    static_cast<std::uint8_t>(RandomBelow(256));
            TBoardScene scene;
            scene.Grid = grid.get();
            scene.Rows = k.rows;
            scene.Cols = k.cols;
            // The random rows can put markers and walker on the same cell, so the order in which
            // the layers are painted is compared too. Start.Col keeps its default, while the goal
            // stays in the last column.
            scene.Start.Row = RandomBelow(k.rows);
            scene.Goal.Row = RandomBelow(k.rows);
            scene.Goal.Col = k.cols - 1;
            scene.Walker.Row = RandomBelow(k.rows);
            scene.Walker.Col = RandomBelow(k.cols);
            scene.Style.Tile = k.tile;
            // A fresh canvas is white, so a background of another colour exposes a pixel that only
            // one of the two drawings leaves unpainted.
            scene.Style.Colors.Background = RgbColor(10, 200, 30);
            PaintBoard(fast, k.W, k.H, scene);
            LiteralBoard(literal, k.W, k.H, scene);
            // The sizes are settled first because the loops below read both canvases at the same
            // coordinates. The first differing pixel ends the test, since a wrong run would
            // otherwise print thousands of lines.
            ASSERT_EQ(fast.Width(), literal.Width());
            ASSERT_EQ(fast.Height(), literal.Height());
            for (std::int32_t py = 0; py < k.H; ++py)
                for (std::int32_t px = 0; px < k.W; ++px)
                    ASSERT_EQ(fast.Pixel(px, py), literal.Pixel(px, py))
                        << k.name << " seed " << seed << " at (" << px << ", " << py << ")";
        }
    }
}

// The writers' graph of the window's maze is the grid's maze: the same
// passages, start and goal, and a route from start to goal exactly when the
// grid shows marks, whether they are the route or a walker's trail.
TEST(SceneGraph, WindowsMazeReachesTheWritersAsItsGraph)
{
    for (const TMarkedGridCase& k : MarkedGridCases()) {
        SCOPED_TRACE(k.name);
        // The board only points to this maze's grid, so the maze has to stay alive for as long as
        // the scenes are used.
        const TAsciiMaze m = MazeFromAscii(k.maze);
        TBoardScene board;
        board.Grid = m.Grid.get();
        board.Rows = m.Rows;
        board.Cols = m.Cols;
        board.Start = k.start;
        board.Goal = k.goal;
        const TBoardScene scene = WithGridGraph(board);
        ASSERT_NE(scene.Graph, nullptr);
        const TMazeGraph& graph = *scene.Graph;
        const TTopology& topology = graph.Topology();
        ASSERT_EQ(graph.CellCount(), m.Rows * m.Cols);
        for (std::int32_t r = 0; r < m.Rows; ++r)
            for (std::int32_t c = 0; c < m.Cols; ++c) {
                // Place must undo CellAt. The walls are compared by row and column but the
                // passages by cell id, so a wrong id would make every later check of this cell
                // meaningless.
                const TCellId cell = topology.CellAt({r, c});
                ASSERT_EQ(topology.Place(cell), (TCell{r, c}));
                // Only the right and the lower neighbour are looked at, which visits each inner
                // side once. The side between columns c and c + 1 is the left wall of the cell at
                // c + 1, and the last column has no such neighbour.
                if (c + 1 < m.Cols) {
                    EXPECT_EQ(graph.HasPassageBetween(cell, topology.CellAt({r, c + 1})),
                              !WallLeft(*m.Grid, m.Cols, r, c + 1));
                }
                if (r + 1 < m.Rows) {
                    EXPECT_EQ(graph.HasPassageBetween(cell, topology.CellAt({r + 1, c})),
                              !WallAbove(*m.Grid, m.Rows, r + 1, c));
                }
            }
        // The graph holds its start and goal as cell ids, so they are turned back into rows and
        // columns before they are compared with the case's.
        EXPECT_EQ(topology.Place(graph.Start()), k.start);
        EXPECT_EQ(topology.Place(graph.Goal()), k.goal);
        // A scene with its graph keeps it: the writers may ask again.
        EXPECT_EQ(WithGridGraph(scene).Graph, scene.Graph);
    }
}

} // namespace
