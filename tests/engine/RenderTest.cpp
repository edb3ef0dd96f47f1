/*
 * Checks painting pixel by pixel: shapes drawn on an in-memory canvas, and boards painted by
 * PaintBoard, are read back and compared with expected pictures. Picture turns a canvas into rows
 * of text, so a failed comparison shows both images rather than a list of coordinates. The canvas
 * tests size the bitmap first, then set colours, draw and read back. The board tests build a small
 * maze from ASCII art, fill a TBoardScene that points at its grid, and paint that.
 */
#include "MazeAscii.h"
#include "TBitmapCanvas.h"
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
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < canvas.Height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < canvas.Width(); ++x)
            row += canvas.Pixel(x, y) == ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Differs from the white of a fresh bitmap, so drawn pixels stand out as '#'.
const TColor Red = RgbColor(255, 0, 0);

TEST(Canvas, FreshBitmapIsWhite)
{
    TBitmapCanvas canvas;
    canvas.Reset(3, 2);
    // The ink asked for is white itself, so '#' here means an untouched pixel.
    EXPECT_EQ(Picture(canvas, clWhite), (std::vector<std::string>{"###", "###"}));
}

TEST(Canvas, RectangleFillsTheHalfOpenBoxAndClips)
{
    TBitmapCanvas canvas;
    canvas.Reset(6, 4);
    canvas.SetPenColor(Red);
    canvas.SetBrushColor(Red);
    // Right and bottom edges are left out: x 1..3 and y 1..2 are filled.
    canvas.Rectangle(1, 1, 4, 3);
    // Covers x 5..8 and y -2..0, of which only pixel (5, 0) lies on the 6 x 4 canvas.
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
    const Case cases[] = {
        {"right", 0, 1, 3, 1, {".....", "###..", ".....", "....."}},
        {"left", 3, 1, 0, 1, {".....", ".###.", ".....", "....."}},
        {"down", 2, 0, 2, 3, {"..#..", "..#..", "..#..", "....."}},
        {"up", 2, 3, 2, 0, {".....", "..#..", "..#..", "..#.."}},
        {"diagonal", 0, 0, 3, 3, {"#....", ".#...", "..#..", "....."}},
        {"clipped", -3, 2, 9, 2, {".....", ".....", "#####", "....."}},
    };
    // A new canvas for each case, so no pixels or pen position carry over from the case before.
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
    // The half-open box gives an outline 7 pixels wide and high, x and y from 1 to 7.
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
    canvas.Ellipse(5, 5, 4, 4);
    canvas.Ellipse(2, 2, 2, 6);
    EXPECT_EQ(Picture(canvas, clWhite), std::vector<std::string>(9, "#########"));
}

// A 1 x 2 maze with an open passage, tile 6, in an 16 x 10 area: every pixel.
TEST(Board, SmallMazeIsDrawnPixelForPixel)
{
    auto maze = MazeFromAscii({
        "+--+--+",
        "|**   |",
        "+--+--+",
    });
    TBoardScene scene;
    // A plain pointer into the maze's grid: the maze must outlive the painting.
    scene.Grid = maze.Grid.get();
    scene.Rows = 1;
    scene.Cols = 2;
    scene.StartRow = 0;
    scene.StartCol = 1;
    scene.GoalRow = 5; // outside: not drawn
    scene.GoalCol = 5;
    scene.ShowWalker = false;
    scene.Tile = 6;
    TBitmapCanvas canvas;
    PaintBoard(canvas, 16, 10, scene);
    // Left = (16 - 12) / 2 = 2, Top = (10 - 6) / 2 = 2.
    std::vector<std::string> expected;
    for (std::int32_t y = 0; y < 10; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < 16; ++x) {
            // Two tiles of 6 from x = 2 end at 14, and one tile from y = 2 ends at 8. The closing
            // wall lines lie on those far coordinates. The open passage leaves no wall at x = 8.
            const bool wall = ((y == 2 || y == 8) && x >= 2 && x <= 14) || ((x == 2 || x == 14) && y >= 2 && y <= 8);
            const bool path = x >= 2 && x < 8 && y >= 2 && y < 8;
            // The start's cell begins at x = 2 + 6 = 8, and the marker keeps 2 pixels clear on
            // each side: x 10..11, y 4..5.
            const bool start = x >= 10 && x < 12 && y >= 4 && y < 6;
            // Walls are asked first because they cover the path colour along the cell's top and
            // left edges.
            row += wall ? 'W' : start ? 'S' : path ? 'P' : '.';
        }
        expected.push_back(row);
    }
    std::vector<std::string> actual;
    for (std::int32_t y = 0; y < 10; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < 16; ++x) {
            const TColor p = canvas.Pixel(x, y);
            row += p == scene.Colors.Walls ? 'W' : p == scene.Colors.Start ? 'S' : p == scene.Colors.Path ? 'P' : '.';
        }
        actual.push_back(row);
    }
    EXPECT_EQ(actual, expected);
}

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
    scene.Tile = 16;
    scene.ShowWalker = true;
    TBitmapCanvas canvas;
    // One tile of 16 plus the closing wall line needs 17 pixels, so the cell starts at 0.
    PaintBoard(canvas, 17, 17, scene);
    for (std::int32_t y = 2; y <= 13; ++y)
        for (std::int32_t x = 2; x <= 13; ++x)
            if (canvas.Pixel(x, y) != WalkerColor) {
                // ASSERT stops at the first wrong pixel instead of reporting up to 144 of them.
                ASSERT_EQ(canvas.Pixel(x, y), scene.Colors.Goal) << x << ", " << y;
            }
    EXPECT_EQ(canvas.Pixel(5, 8), WalkerColor);  // left edge of the 7 x 7 outline, middle row
    EXPECT_EQ(canvas.Pixel(8, 5), WalkerColor);  // top edge
    EXPECT_EQ(canvas.Pixel(8, 8), scene.Colors.Goal); // inside stays unfilled
    // This pixel lies between the wall at 0 and the marker, which starts at 2.
    EXPECT_EQ(canvas.Pixel(1, 1), scene.Colors.Background);
}

} // namespace
