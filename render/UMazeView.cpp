// SPDX-License-Identifier: GPL-3.0-or-later
#include "UMazeView.h"

#include "MazeAnalysis.h"
#include "TMazeSession.h"
#include "UBoardWalls.h"
#include "UGlobals.h"

#include <algorithm>

namespace {

// Cells First to Last - 1 along one axis.
struct TCellSpan {
    std::int32_t First = 0;
    std::int32_t Last = 0;
};

// The cells along one axis whose figures can reach into [0, Limit): the cell
// at Origin + i * Pitch paints from Low to High (exclusive) pixels off its
// corner. Whole rows and columns off the bitmap are skipped, not clipped.
TCellSpan VisibleCells(std::int32_t Origin, std::int32_t Pitch, std::int32_t Low, std::int32_t High, std::int32_t Count,
                       std::int32_t Limit)
{
    auto visible = [&](std::int32_t i) {
        const std::int32_t corner = Origin + i * Pitch;
        return corner + High > 0 && corner + Low < Limit;
    };
    // The visible cells are one unbroken run, for cells move by a fixed pitch.
    TCellSpan span;
    while (span.First < Count && !visible(span.First))
        ++span.First;
    span.Last = span.First;
    while (span.Last < Count && visible(span.Last))
        ++span.Last;
    return span;
}

void Square(TBitmapCanvas& Canvas, TColor Color, std::int32_t x, std::int32_t y, std::int32_t Size)
{
    Canvas.SetPenColor(Color);
    Canvas.SetBrushColor(Color);
    Canvas.Rectangle(x, y, x + Size, y + Size);
}

} // namespace

TBoardColors BoardColors(const TBoardStyle& Style)
{
    const TMazeColors& c = Style.Colors;
    return {c.Background, c.Path, c.Goal, c.Start, c.Walls, WalkerColor, clWhite};
}

void DrawMaze(TBitmapCanvas& Canvas, const TBoardScene& Scene, std::int32_t Pitch, std::int32_t PathSize,
              std::int32_t MarkerSize, std::int32_t Left, std::int32_t Top)
{
    const TMazeGrid& grid = *Scene.Grid;
    const TMazeColors& colors = Scene.Style.Colors;
    const std::int32_t rows = Scene.Rows, cols = Scene.Cols;
    auto x = [&](std::int32_t c) { return Left + c * Pitch; };
    auto y = [&](std::int32_t r) { return Top + r * Pitch; };

    Canvas.SetPenColor(colors.Background);
    Canvas.SetBrushColor(colors.Background);
    Canvas.Rectangle(Left, Top, x(cols), y(rows));

    const std::int32_t pathOffset = CentringOffset(Pitch, PathSize);
    const std::int32_t markerOffset = CentringOffset(Pitch, MarkerSize);
    // A cell's figures: walls from 0 to Pitch inclusive, squares wherever
    // their offsets and sizes put them.
    const std::int32_t low = std::min({0, Pitch, pathOffset, markerOffset});
    const std::int32_t high = std::max({1, Pitch + 1, pathOffset + PathSize, markerOffset + MarkerSize});
    const TCellSpan across = VisibleCells(Left, Pitch, low, high, cols, Canvas.Width());
    const TCellSpan down = VisibleCells(Top, Pitch, low, high, rows, Canvas.Height());

    for (std::int32_t c = across.First; c < across.Last; ++c) {
        for (std::int32_t r = down.First; r < down.Last; ++r) {
            if (grid[CellIndex(r, c)] & cfPath)
                Square(Canvas, colors.Path, x(c) + pathOffset, y(r) + pathOffset, PathSize);
            if (TCell{r, c} == Scene.Start)
                Square(Canvas, colors.Start, x(c) + markerOffset, y(r) + markerOffset, MarkerSize);
            if (TCell{r, c} == Scene.Goal)
                Square(Canvas, colors.Goal, x(c) + markerOffset, y(r) + markerOffset, MarkerSize);
        }
    }

    // Walls last, over the squares, all in one colour, so their order does
    // not matter: they go row by row, keeping the bitmap's writes close
    // together. LineTo leaves out its end point, hence the +1 that makes each
    // wall cover both of its corner pixels. Walls along a row join into one
    // line only when cells advance to the right, where neighbouring walls
    // share an end.
    Canvas.SetPenColor(colors.Walls);
    const bool joinRuns = Pitch > 0;
    // Line j runs between rows j - 1 and j; the line below the last visible
    // row closes it.
    for (std::int32_t j = down.First; j <= down.Last; ++j) {
        auto wall = [&](std::int32_t c) { return WallAbove(grid, rows, j, c); };
        ForEachRun(across.First, across.Last, joinRuns, wall, [&](std::int32_t first, std::int32_t end) {
            Canvas.MoveTo(x(first), y(j));
            Canvas.LineTo(x(end) + 1, y(j));
        });
        if (j == down.Last)
            break;
        // The walls between the columns of row j, the one right of the last
        // visible column included.
        for (std::int32_t k = across.First; k <= across.Last; ++k) {
            if (WallLeft(grid, cols, j, k)) {
                Canvas.MoveTo(x(k), y(j));
                Canvas.LineTo(x(k), y(j + 1) + 1);
            }
        }
    }
}

void DrawWalker(TBitmapCanvas& Canvas, std::int32_t Left, std::int32_t Top, std::int32_t Tile)
{
    Canvas.SetPenColor(WalkerColor);
    Canvas.SetBrushClear();
    Canvas.Ellipse(Left + 5, Top + 5, Left + Tile - 4, Top + Tile - 4);
}

TBoardScene MakeScene(const TMazeSession& Session, const TBoardStyle& Style)
{
    return {&Session.Grid(), Session.Seed(),   Session.Rows(), Session.Cols(),       Session.Start(),
            Session.Goal(),  Session.Walker(), Style,          Session.BuiltStart(), Session.BuiltGoal()};
}

namespace {

std::shared_ptr<const TMazeGraph> GraphOfGrid(const TBoardScene& Scene)
{
    auto graph = std::make_shared<TMazeGraph>(std::move(*MakeTopology(TShape::Square, Scene.Rows, Scene.Cols).Value));
    OpenGridPassages(*graph, *Scene.Grid);
    graph->SetStart(graph->Topology().CellAt(Scene.Start));
    graph->SetGoal(graph->Topology().CellAt(Scene.Goal));
    return graph;
}

} // namespace

TBoardScene WithGridGraph(TBoardScene Scene)
{
    if (Scene.Graph)
        return Scene;
    Scene.GridGraph = GraphOfGrid(Scene);
    Scene.Graph = Scene.GridGraph.get();
    return Scene;
}

namespace {

// The picture with the tile of cell (0, 0) at (Left, Top), walker last.
void DrawBoard(TBitmapCanvas& Canvas, const TBoardScene& Scene, std::int32_t Left, std::int32_t Top)
{
    const std::int32_t T = Scene.Style.Tile;
    DrawMaze(Canvas, Scene, T, T, MarkerSize(T), Left, Top);
    if (Scene.Style.ShowWalker)
        DrawWalker(Canvas, Left + Scene.Walker.Col * T, Top + Scene.Walker.Row * T, T);
}

} // namespace

void PaintBoard(TBitmapCanvas& Canvas, std::int32_t W, std::int32_t H, const TBoardScene& Scene)
{
    Canvas.Reset(W, H);
    const TGridOrigin origin = GridOrigin(W, H, Scene.Style.Tile, Scene.Rows, Scene.Cols);
    DrawBoard(Canvas, Scene, origin.Left, origin.Top);
}

TPictureSize PictureSize(const TBoardScene& Scene)
{
    return {Scene.Cols * Scene.Style.Tile + 1, Scene.Rows * Scene.Style.Tile + 1};
}

void PaintPictureBand(TBitmapCanvas& Canvas, const TBoardScene& Scene, std::int32_t FirstRow, std::int32_t Height)
{
    // In a box of exactly the picture's size GridOrigin is (0, 0), so the
    // band is the same drawing moved up by FirstRow.
    Canvas.Reset(PictureSize(Scene).Width, Height);
    DrawBoard(Canvas, Scene, 0, -FirstRow);
}
