#include "UMazeView.h"

#include "UGlobals.h"

namespace {

void Square(TBitmapCanvas& Canvas, TColor Color, std::int32_t x, std::int32_t y, std::int32_t Size)
{
    Canvas.SetPenColor(Color);
    Canvas.SetBrushColor(Color);
    Canvas.Rectangle(x, y, x + Size, y + Size);
}

} // namespace

void DrawMaze(TBitmapCanvas& Canvas, const TBoardScene& Scene, std::int32_t Pitch, std::int32_t PathSize,
              std::int32_t MarkerSize, std::int32_t Left, std::int32_t Top)
{
    const TMazeGrid& grid = *Scene.Grid;
    const TMazeColors& colors = Scene.Colors;
    const std::int32_t rows = Scene.Rows, cols = Scene.Cols;
    auto x = [&](std::int32_t c) { return Left + c * Pitch; };
    auto y = [&](std::int32_t r) { return Top + r * Pitch; };

    Canvas.SetPenColor(colors.Background);
    Canvas.SetBrushColor(colors.Background);
    Canvas.Rectangle(Left, Top, x(cols), y(rows));

    const std::int32_t pathOffset = (Pitch - PathSize + 1) / 2;
    const std::int32_t markerOffset = (Pitch - MarkerSize + 1) / 2;
    for (std::int32_t c = 0; c < cols; ++c) {
        for (std::int32_t r = 0; r < rows; ++r) {
            if (grid[CellIndex(r, c)] & cfPath)
                Square(Canvas, colors.Path, x(c) + pathOffset, y(r) + pathOffset, PathSize);
            if (r == Scene.StartRow && c == Scene.StartCol)
                Square(Canvas, colors.Start, x(c) + markerOffset, y(r) + markerOffset, MarkerSize);
            if (r == Scene.GoalRow && c == Scene.GoalCol)
                Square(Canvas, colors.Goal, x(c) + markerOffset, y(r) + markerOffset, MarkerSize);
        }
    }

    // Walls last, over the squares. LineTo leaves out its end point, hence the
    // +1 that makes each wall cover both of its corner pixels.
    Canvas.SetPenColor(colors.Walls);
    for (std::int32_t c = 0; c < cols; ++c) {
        for (std::int32_t r = 0; r < rows; ++r) {
            const std::uint8_t cell = grid[CellIndex(r, c)];
            if ((cell & cfEast) == 0) {
                Canvas.MoveTo(x(c + 1), y(r));
                Canvas.LineTo(x(c + 1), y(r + 1) + 1);
            }
            if ((cell & cfNorth) == 0) {
                Canvas.MoveTo(x(c), y(r));
                Canvas.LineTo(x(c + 1) + 1, y(r));
            }
            if ((cell & cfWest) == 0) {
                Canvas.MoveTo(x(c), y(r));
                Canvas.LineTo(x(c), y(r + 1) + 1);
            }
            if ((cell & cfSouth) == 0) {
                Canvas.MoveTo(x(c), y(r + 1));
                Canvas.LineTo(x(c + 1) + 1, y(r + 1));
            }
        }
    }
}

void PaintBoard(TBitmapCanvas& Canvas, std::int32_t W, std::int32_t H, const TBoardScene& Scene)
{
    Canvas.Reset(W, H);
    const std::int32_t T = Scene.Tile;
    const TGridOrigin origin = GridOrigin(W, H, T, Scene.Rows, Scene.Cols);
    DrawMaze(Canvas, Scene, T, T, T - 4, origin.Left, origin.Top);
    if (!Scene.ShowWalker)
        return;
    Canvas.SetPenColor(WalkerColor);
    Canvas.SetBrushClear();
    const std::int32_t x = origin.Left + Scene.WalkerCol * T;
    const std::int32_t y = origin.Top + Scene.WalkerRow * T;
    Canvas.Ellipse(x + 5, y + 5, x + T - 4, y + T - 4);
}
