// SPDX-License-Identifier: GPL-3.0-or-later
#include "TMazeSession.h"
#include "UBoardWalls.h"
#include "UShapeDrawing.h"
#include "UStyledMaze.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The first pixel where two canvases differ, or success.
testing::AssertionResult SamePixels(const TBitmapCanvas& A, const TBitmapCanvas& B)
{
    // Pictures of different size are never compared pixel by pixel, because A's coordinates need
    // not exist in B. The sizes go into the message instead.
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return testing::AssertionFailure()
               << A.Width() << " x " << A.Height() << " against " << B.Width() << " x " << B.Height();
    for (std::int32_t y = 0; y < A.Height(); ++y)
        for (std::int32_t x = 0; x < A.Width(); ++x)
            if (A.Pixel(x, y) != B.Pixel(x, y))
                return testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
    return testing::AssertionSuccess();
}

// Builds a maze and marks its route, so the pictures made from it show the path as well. The
// request must be one that can be built, as the result's Value is used directly.
TStyledMaze Maze(TShape Shape, TAlgorithm Algorithm, std::int32_t Rows, std::int32_t Cols, std::int32_t Seed,
                 const TCellMask* Mask = nullptr)
{
    TMazeRequest request;
    request.Shape = Shape;
    request.Algorithm = Algorithm;
    request.Seed = Seed;
    request.Rows = Rows;
    // For a polar maze the number of columns is passed on as 0 whatever the caller gave; the rows
    // alone set its size.
    request.Cols = Shape == TShape::Polar ? 0 : Cols;
    if (Mask)
        request.Mask = *Mask;
    // The built value is moved out of a temporary that lives until the end of this statement, so
    // it is still there while MakeStyledMaze takes it over.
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
        // The mask is filled for every case but handed over only when the case asks for it. With
        // all cells marked it leaves out nothing, so the picture has to stay the same.
        TCellMask mask(c.rows, c.cols);
        for (std::int32_t r = 0; r < c.rows; ++r)
            for (std::int32_t col = 0; col < c.cols; ++col)
                mask.Mark({r, col});
        const TStyledMaze maze =
            Maze(TShape::Square, TAlgorithm::Kruskal, c.rows, c.cols, 321, c.fullMask ? &mask : nullptr);
        const TBoardScene scene = MakeScene(maze, {c.tile, {}, c.walker});
        // A maze with a mask is not drawn as a grid even when the mask covers every cell. Checking
        // this first makes sure the masked case really goes the other way through the drawing
        // code.
        ASSERT_EQ(DrawnAsGrid(scene), !c.fullMask);
        const std::int32_t height = PictureSize(scene).Height;

        TBitmapCanvas grid, shapes;
        // The copy keeps the same grid, size and style and loses only its graph, so any difference
        // between the two pictures comes from the way they are drawn.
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
    // The band heights are small and odd, so the joins fall at changing places within the cells;
    // with bands of one row, every pixel row begins a new band.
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
        // The whole picture is painted as a single band from row 0, by the same function that
        // paints the pieces, so only the cutting is under test.
        PaintExportBand(whole, scene, 0, size.Height);
        joined.Reset(size.Width, size.Height);
        for (std::int32_t first = 0; first < size.Height; first += c.band) {
            // The last band holds just the rows that are left. A height of 23 with bands of 5
            // gives bands starting at 0, 5, 10, 15 and 20, the last with 3 rows.
            const std::int32_t rows = std::min(c.band, size.Height - first);
            PaintExportBand(band, scene, first, rows);
            for (std::int32_t y = 0; y < rows; ++y)
                for (std::int32_t x = 0; x < size.Width; ++x) {
                    joined.SetPenColor(band.Pixel(x, y));
                    joined.SetBrushColor(band.Pixel(x, y));
                    // A rectangle one pixel wide and high serves to set a single pixel, since its
                    // right and bottom edges are left out. Pen and brush get the same colour so
                    // that it does not matter which of them paints it. Row y of the band lands on
                    // row first + y of the picture.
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
    // Only the last case has a firstTile that differs from its tile, and only the polar band
    // starts below the top row.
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
        // The request is written out here because the helper Maze has no way to ask for floors or
        // a weave.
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
        // The rows above firstRow are taken off the height, so the band reaches from there to the
        // bottom edge of the picture.
        const std::int32_t height = ShapePictureSize(maze.Graph.Topology().Bounds(), c.tile).Height - c.firstRow;
        TWallPieces pieces;
        TBitmapCanvas worked, kept;
        // Painting first at tile 20 passes the same pieces through a paint of another cell size,
        // so the paint at tile 12 must not use them as they are. Ten rows are enough for that, and
        // the later paint replaces this picture on the canvas.
        if (c.firstTile != c.tile) {
            TBoardScene before = scene;
            before.Style.Tile = c.firstTile;
            PaintShapeBand(kept, before, 0, 10, &pieces);
        }
        // The same band is painted without pieces and with them. The one without is the measure,
        // as it has nothing kept that could be out of date.
        PaintShapeBand(worked, scene, c.firstRow, height);
        PaintShapeBand(kept, scene, c.firstRow, height, &pieces);
        EXPECT_TRUE(SamePixels(worked, kept));
    }
}

// The outline runs round the maze and round each hole of a mask, end to end.
TEST(ShapeDrawing, OutlineIsClosedLoopsOfTheBoundarysSides)
{
    // The ring marks the 16 border cells of 5 x 5 and leaves a hole of 3 x 3 in the middle, so its
    // outline needs one loop outside and one inside.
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
        // The topology is held by value, because the result it comes from is gone at the end of
        // this statement.
        const TTopology topology = *MakeTopology(c.shape, c.rows, c.cols, c.mask).Value;
        const std::vector<TCellEdge> outline = MazeOutline(topology);
        // The expected length is counted independently of the outline: every side of a cell with
        // no neighbour behind it counts once. A square maze of 3 x 4 has 2 * (3 + 4) = 14 such
        // sides.
        std::size_t boundary = 0, loops = 0;
        for (TCellId cell = 0; cell < topology.CellCount(); ++cell)
            for (const TCellEdge& edge : topology.Edges(cell))
                boundary += edge.Neighbour == NoCell ? 1 : 0;
        EXPECT_EQ(outline.size(), boundary);
        // The corners are worked out in floating point, and two cells may reach the same corner by
        // different sums, so equal means within a tiny distance.
        auto same = [](TPoint A, TPoint B) { return std::abs(A.X - B.X) < 1e-9 && std::abs(A.Y - B.Y) < 1e-9; };
        TPoint loopStart = outline.front().From;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            EXPECT_EQ(outline[i].Neighbour, NoCell);
            // A side that ends where the current loop began closes that loop, and the next side,
            // if there is one, begins another. Any other side must be followed by one that starts
            // at its end. In the square ring this gives one closing side for the outer border and
            // one for the hole.
            const bool closes = same(outline[i].To, loopStart);
            if (closes) {
                ++loops;
                if (i + 1 < outline.size())
                    loopStart = outline[i + 1].From;
            } else {
                // This has to stop the test, because the next line reads the side after this one.
                ASSERT_LT(i + 1, outline.size()) << "the last loop is not closed";
                EXPECT_TRUE(same(outline[i].To, outline[i + 1].From)) << "a gap after side " << i;
            }
        }
        EXPECT_EQ(loops, c.loops);
    }
}

using TSegment = std::pair<TPoint, TPoint>;

// Lets the tables write lines as nested braces: the outer pair is the list, the next pair one
// line, and the inner pairs its two end points.
std::vector<TSegment> Segments(std::initializer_list<TSegment> List)
{
    return List;
}

// Pieces given to a run joiner in turn, and the lines it joins them into.
std::vector<TSegment> Joined(const std::vector<TSegment>& Pieces)
{
    // The joiner is used in two steps: Add is called for all pieces first, and Join then hands
    // each finished line to the callback. The order of the calls is kept in the result, because
    // the tests check it.
    TRunJoiner joiner;
    for (const auto& [from, to] : Pieces)
        joiner.Add(from, to);
    std::vector<TSegment> lines;
    joiner.Join([&lines](TPoint From, TPoint To) { lines.emplace_back(From, To); });
    return lines;
}

testing::AssertionResult SameSegments(const std::vector<TSegment>& Got, const std::vector<TSegment>& Want)
{
    if (Got.size() != Want.size())
        return testing::AssertionFailure() << Got.size() << " lines against " << Want.size();
    for (std::size_t i = 0; i < Got.size(); ++i) {
        const auto& [a, b] = Got[i];
        const auto& [c, d] = Want[i];
        // The lines are compared in order and with their direction, so the same line given from
        // its other end counts as different.
        if (!SamePoint(a, c) || !SamePoint(b, d))
            return testing::AssertionFailure()
                   << "line " << i << ": (" << a.X << ", " << a.Y << ")-(" << b.X << ", " << b.Y << ") against (" << c.X
                   << ", " << c.Y << ")-(" << d.X << ", " << d.Y << ")";
    }
    return testing::AssertionSuccess();
}

TEST(RunJoiner, PiecesOnOneLineThatMeetBecomeOneLineInOrder)
{
    const double h = std::sqrt(3.0) / 2; // a hexagon's slanted side rises so much over half a unit
    struct Case {
        const char* name;
        std::vector<TSegment> pieces;
        std::vector<TSegment> runs;
    };
    // The joined lines have a fixed direction whatever way the pieces ran: (2, 0)-(1, 0) and (1,
    // 0)-(0, 0) come out as (0, 0)-(2, 0). Joining takes both a shared line and a touch or overlap
    // on it: the parallel slanted pieces have only the slope in common, and the pieces at an angle
    // only the point (1, 0).
    const Case cases[] = {
        {"pieces meeting end to end", Segments({{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}}), Segments({{{0, 0}, {2, 0}}})},
        {"pieces given backwards and out of order", Segments({{{2, 0}, {1, 0}}, {{1, 0}, {0, 0}}}),
         Segments({{{0, 0}, {2, 0}}})},
        {"overlapping pieces", Segments({{{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}}), Segments({{{0, 0}, {3, 0}}})},
        {"a piece inside another", Segments({{{0, 0}, {3, 0}}, {{1, 0}, {2, 0}}}), Segments({{{0, 0}, {3, 0}}})},
        {"a gap keeps them apart", Segments({{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}}),
         Segments({{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}})},
        {"level lines top to bottom, then upright ones left to right",
         Segments({{{1, 0}, {1, 1}}, {{0, 1}, {1, 1}}, {{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}}),
         Segments({{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}})},
        {"slanted pieces on one line", Segments({{{0.5, h}, {1, 2 * h}}, {{0, 0}, {0.5, h}}}),
         Segments({{{0, 0}, {1, 2 * h}}})},
        {"parallel slanted lines stay two", Segments({{{0, 0}, {0.5, h}}, {{1, 0}, {1.5, h}}}),
         Segments({{{0, 0}, {0.5, h}}, {{1, 0}, {1.5, h}}})},
        {"pieces meeting at an angle stay two", Segments({{{0, 0}, {1, 0}}, {{1, 0}, {1.5, h}}}),
         Segments({{{0, 0}, {1, 0}}, {{1, 0}, {1.5, h}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameSegments(Joined(c.pieces), c.runs));
    }
}

// The walls of a maze of the square grid, side by side, join into exactly
// the grid's own wall runs, in their order: what keeps paper identical.
TEST(RunJoiner, SquareWallsJoinIntoTheGridsRuns)
{
    for (const std::int32_t seed : {1, 77, 4242}) {
        SCOPED_TRACE(seed);
        TMazeSession session;
        session.NewMazeFromSeed(seed, 9, 13);
        const TBoardScene scene = WithGridGraph(MakeScene(session, {DefaultTile, {}, false}));
        std::vector<TSegment> walls;
        // The walls are gathered cell by cell, an order that has nothing to do with the runs, so
        // it is the joiner that has to bring them into the grid's order.
        for (TCellId cell = 0; cell < scene.Graph->CellCount(); ++cell)
            ForEachWall(*scene.Graph, cell, [&](const TCellEdge& Edge) { walls.emplace_back(Edge.From, Edge.To); });
        std::vector<TSegment> gridRuns;
        for (const TWallRun& run : WallRuns(*scene.Grid, scene.Rows, scene.Cols)) {
            // Line is the coordinate that stays the same along a run: y for a level run, x for an
            // upright one. From and To are the ends in the other direction. All are counted in
            // cells, the unit the graph's walls must use as well for the two lists to agree.
            const auto line = static_cast<double>(run.Line);
            gridRuns.push_back(
                run.Horizontal ? TSegment{{static_cast<double>(run.From), line}, {static_cast<double>(run.To), line}}
                               : TSegment{{line, static_cast<double>(run.From)}, {line, static_cast<double>(run.To)}});
        }
        EXPECT_TRUE(SameSegments(Joined(walls), gridRuns));
    }
}

// Guards the window's maze's marks in a shaded picture: cells its grid marks
// that do not run on from the start were left out of the route.
TEST(ShapeDrawing, ShadedWindowMazeShowsEveryMarkedCell)
{
    TMazeSession session;
    session.NewMazeFromSeed(5, 6, 8);
    // This is a copy, so a mark can be set by hand without touching the session. No path has been
    // asked for, so the marked cell stands alone and no route leads to it from the start.
    TMazeGrid grid = session.Grid();
    const TCell far{4, 5}; // not the start's row and column
    // The bit is added to the cell's value, so the wall bits it already holds are kept.
    grid[CellIndex(far.Row, far.Col)] |= cfPath;
    TBoardScene scene = MakeScene(session, {16, {}, false});
    // The scene must point to the marked copy before WithDistances is called, so that what is
    // worked out there already sees the mark.
    scene.Grid = &grid;
    scene = WithDistances(std::move(scene));
    // If the seed had put the start on this cell, the mark would run on from the start after all
    // and the test would prove nothing.
    ASSERT_NE(scene.Graph->Topology().CellAt(far), scene.Graph->Start());
    TBitmapCanvas canvas;
    PaintShapeBand(canvas, scene, 0, ExportPictureSize(scene).Height);
    const std::int32_t centre = 16 / 2;
    // The middle of the cell at row 4, column 5 is pixel (88, 72), well away from the walls. It
    // must show the path's colour and not the shade of its distance.
    EXPECT_EQ(canvas.Pixel(far.Col * 16 + centre, far.Row * 16 + centre), scene.Style.Colors.Path);
    const TRouteMarks marks(scene);
    std::int32_t marked = 0;
    for (TCellId cell = 0; cell < scene.Graph->CellCount(); ++cell)
        marked += marks.Has(cell) ? 1 : 0;
    // Exactly one marked cell also means that no cells between the start and the mark were added,
    // nor the start itself.
    EXPECT_EQ(marked, 1);
}

} // namespace
