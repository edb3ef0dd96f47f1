// SPDX-License-Identifier: GPL-3.0-or-later
#include "UShapeDrawing.h"
#include "UStyledMaze.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The first pixel where two canvases differ, or success.
testing::AssertionResult SamePixels(const TBitmapCanvas& A, const TBitmapCanvas& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return testing::AssertionFailure()
               << A.Width() << " x " << A.Height() << " against " << B.Width() << " x " << B.Height();
    for (std::int32_t y = 0; y < A.Height(); ++y)
        for (std::int32_t x = 0; x < A.Width(); ++x)
            if (A.Pixel(x, y) != B.Pixel(x, y))
                return testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
    return testing::AssertionSuccess();
}

TStyledMaze Maze(TShape Shape, TAlgorithm Algorithm, std::int32_t Rows, std::int32_t Cols, std::int32_t Seed,
                 const TCellMask* Mask = nullptr)
{
    TMazeRequest request;
    request.Shape = Shape;
    request.Algorithm = Algorithm;
    request.Seed = Seed;
    request.Rows = Rows;
    request.Cols = Shape == TShape::Polar ? 0 : Cols;
    if (Mask)
        request.Mask = *Mask;
    TStyledMaze maze = MakeStyledMaze(request, std::move(*BuildStyledMaze(request).Value));
    ShowRoute(maze);
    return maze;
}

// The square drawn from its geometry is the window's picture of the same
// maze, pixel for pixel: background, route, markers, walls and walker, at
// any tile size. A mask that marks every cell changes nothing either.
TEST(ShapeDrawing, SquaresLookExactlyLikeTheGridsPicture)
{
    struct Case {
        const char* name;
        std::int32_t rows, cols, tile;
        bool walker, fullMask;
    };
    const Case cases[] = {
        {"small tiles", 7, 9, 6, true, false},
        {"odd tile", 5, 4, 17, true, false},
        {"default tile, no walker", 12, 3, 16, false, false},
        {"one cell", 1, 1, 36, true, false},
        {"every cell masked", 6, 8, 11, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCellMask mask(c.rows, c.cols);
        for (std::int32_t r = 0; r < c.rows; ++r)
            for (std::int32_t col = 0; col < c.cols; ++col)
                mask.Mark({r, col});
        const TStyledMaze maze =
            Maze(TShape::Square, TAlgorithm::Kruskal, c.rows, c.cols, 321, c.fullMask ? &mask : nullptr);
        const TBoardScene scene = MakeScene(maze, {c.tile, {}, c.walker});
        ASSERT_EQ(DrawnAsGrid(scene), !c.fullMask);
        const std::int32_t height = PictureSize(scene).Height;

        TBitmapCanvas grid, shapes;
        TBoardScene gridScene = scene;
        gridScene.Graph = nullptr; // the grid alone: the window's drawing
        PaintPictureBand(grid, gridScene, 0, height);
        PaintShapeBand(shapes, scene, 0, height);
        EXPECT_TRUE(SamePixels(grid, shapes));
    }
}

// A picture drawn in bands, as the PNG writer draws it, is the picture drawn
// at once: nothing lost or doubled where the bands meet.
TEST(ShapeDrawing, BandsJoinIntoTheWholePicture)
{
    struct Case {
        const char* name;
        TShape shape;
        std::int32_t rows, cols, tile, band;
    };
    const Case cases[] = {
        {"hex", TShape::Hex, 6, 7, 13, 5},
        {"triangle", TShape::Triangle, 5, 9, 16, 7},
        {"polar", TShape::Polar, 5, 0, 12, 9},
        {"polar, one-row bands", TShape::Polar, 3, 0, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TStyledMaze maze = Maze(c.shape, TAlgorithm::Wilson, c.rows, c.cols, 99);
        const TBoardScene scene = MakeScene(maze, {c.tile, {}, true});
        const TPictureSize size = ExportPictureSize(scene);
        TBitmapCanvas whole, band, joined;
        PaintExportBand(whole, scene, 0, size.Height);
        joined.Reset(size.Width, size.Height);
        for (std::int32_t first = 0; first < size.Height; first += c.band) {
            const std::int32_t rows = std::min(c.band, size.Height - first);
            PaintExportBand(band, scene, first, rows);
            for (std::int32_t y = 0; y < rows; ++y)
                for (std::int32_t x = 0; x < size.Width; ++x) {
                    joined.SetPenColor(band.Pixel(x, y));
                    joined.SetBrushColor(band.Pixel(x, y));
                    joined.Rectangle(x, first + y, x + 1, first + y + 1);
                }
        }
        EXPECT_TRUE(SamePixels(whole, joined));
    }
}

// Walls stroked from pieces worked out once are the walls worked out on
// every paint, for every shape, floors, a band of the picture, and a weave
// (whose walls are drawn without them); pieces worked out for another cell
// size are worked out again.
TEST(ShapeDrawing, WallPiecesWorkedOutOnceDrawTheSamePixels)
{
    struct Case {
        const char* name;
        TShape shape;
        std::int32_t rows, cols, levels, weave, tile, firstTile, firstRow;
    };
    const Case cases[] = {
        {"hex", TShape::Hex, 6, 7, 1, 0, 13, 13, 0},
        {"triangle", TShape::Triangle, 5, 9, 1, 0, 16, 16, 0},
        {"polar", TShape::Polar, 9, 0, 1, 0, 7, 7, 0},
        {"upsilon", TShape::Upsilon, 5, 6, 1, 0, 15, 15, 0},
        {"square of floors", TShape::Square, 4, 5, 3, 0, 12, 12, 0},
        {"polar, a band", TShape::Polar, 6, 0, 1, 0, 10, 10, 37},
        {"weave", TShape::Square, 8, 8, 1, 80, 14, 14, 0},
        {"pieces of another size first", TShape::Hex, 5, 5, 1, 0, 12, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMazeRequest request;
        request.Shape = c.shape;
        request.Algorithm = TAlgorithm::Kruskal;
        request.Seed = 77;
        request.Rows = c.rows;
        request.Cols = c.cols;
        request.Levels = c.levels;
        request.Weave = c.weave;
        TStyledMaze maze = MakeStyledMaze(request, std::move(*BuildStyledMaze(request).Value));
        ShowRoute(maze);
        TBoardScene scene = MakeScene(maze, {c.tile, {}, true});
        scene = WithDistances(std::move(scene)); // drawn from its geometry, the square's too
        const std::int32_t height = ShapePictureSize(maze.Graph.Topology().Bounds(), c.tile).Height - c.firstRow;
        TWallPieces pieces;
        TBitmapCanvas worked, kept;
        if (c.firstTile != c.tile) {
            TBoardScene before = scene;
            before.Style.Tile = c.firstTile;
            PaintShapeBand(kept, before, 0, 10, &pieces);
        }
        PaintShapeBand(worked, scene, c.firstRow, height);
        PaintShapeBand(kept, scene, c.firstRow, height, &pieces);
        EXPECT_TRUE(SamePixels(worked, kept));
    }
}

// The outline runs round the maze and round each hole of a mask, end to end.
TEST(ShapeDrawing, OutlineIsClosedLoopsOfTheBoundarysSides)
{
    TCellMask ring(5, 5);
    for (std::int32_t r = 0; r < 5; ++r)
        for (std::int32_t c = 0; c < 5; ++c)
            if (r == 0 || r == 4 || c == 0 || c == 4)
                ring.Mark({r, c});
    struct Case {
        const char* name;
        TShape shape;
        std::int32_t rows, cols;
        const TCellMask* mask;
        std::size_t loops;
    };
    const Case cases[] = {
        {"square", TShape::Square, 3, 4, nullptr, 1},     {"hex", TShape::Hex, 4, 5, nullptr, 1},
        {"triangle", TShape::Triangle, 3, 6, nullptr, 1}, {"polar", TShape::Polar, 4, 0, nullptr, 1},
        {"square ring", TShape::Square, 5, 5, &ring, 2},  {"hex ring", TShape::Hex, 5, 5, &ring, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TTopology topology = *MakeTopology(c.shape, c.rows, c.cols, c.mask).Value;
        const std::vector<TCellEdge> outline = MazeOutline(topology);
        std::size_t boundary = 0, loops = 0;
        for (TCellId cell = 0; cell < topology.CellCount(); ++cell)
            for (const TCellEdge& edge : topology.Edges(cell))
                boundary += edge.Neighbour == NoCell ? 1 : 0;
        EXPECT_EQ(outline.size(), boundary);
        auto same = [](TPoint A, TPoint B) { return std::abs(A.X - B.X) < 1e-9 && std::abs(A.Y - B.Y) < 1e-9; };
        TPoint loopStart = outline.front().From;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            EXPECT_EQ(outline[i].Neighbour, NoCell);
            const bool closes = same(outline[i].To, loopStart);
            if (closes) {
                ++loops;
                if (i + 1 < outline.size())
                    loopStart = outline[i + 1].From;
            } else {
                ASSERT_LT(i + 1, outline.size()) << "the last loop is not closed";
                EXPECT_TRUE(same(outline[i].To, outline[i + 1].From)) << "a gap after side " << i;
            }
        }
        EXPECT_EQ(loops, c.loops);
    }
}

} // namespace
