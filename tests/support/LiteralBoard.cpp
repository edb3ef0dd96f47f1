// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiteralBoard.h"

#include "UGlobals.h"

// Paints a board in the plainest order to give a reference picture: background, squares, walls,
// walker. Each layer covers the one before it, so the order of the steps decides the pixels. All
// coordinates come from the x and y helpers, which turn grid lines into pixels from the origin
// GridOrigin returns.
void LiteralBoard(TBitmapCanvas& canvas, std::int32_t W, std::int32_t H, const TBoardScene& s)
{
    canvas.Reset(W, H);
    const std::int32_t T = s.Style.Tile;
    const TGridOrigin o = GridOrigin(W, H, T, s.Rows, s.Cols);
    // Takes a grid line, not just a cell, so x(s.Cols) is the right edge. With Left 7 and T 20,
    // x(3) is 67.
    auto x = [&](std::int32_t c) { return o.Left + c * T; };
    auto y = [&](std::int32_t r) { return o.Top + r * T; };
    auto square = [&](TColor color, std::int32_t left, std::int32_t top, std::int32_t size) {
        canvas.SetPenColor(color);
        canvas.SetBrushColor(color);
        canvas.Rectangle(left, top, left + size, top + size);
    };
    canvas.SetPenColor(s.Style.Colors.Background);
    canvas.SetBrushColor(s.Style.Colors.Background);
    canvas.Rectangle(o.Left, o.Top, x(s.Cols), y(s.Rows));
    for (std::int32_t c = 0; c < s.Cols; ++c) {
        for (std::int32_t r = 0; r < s.Rows; ++r) {
            if ((*s.Grid)[CellIndex(r, c)] & cfPath)
                square(s.Style.Colors.Path, x(c), y(r), T);
            // Drawn after the path square so the marker stays visible, inset by 2 on each side: 16
            // wide for a tile of 20. The goal follows, so it covers the start when both share a
            // cell.
            if (r == s.Start.Row && c == s.Start.Col)
                square(s.Style.Colors.Start, x(c) + 2, y(r) + 2, T - 4);
            if (r == s.Goal.Row && c == s.Goal.Col)
                square(s.Style.Colors.Goal, x(c) + 2, y(r) + 2, T - 4);
        }
    }
    // The squares changed the pen, so the wall colour has to be set after them.
    canvas.SetPenColor(s.Style.Colors.Walls);
    auto line = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y1);
    };
    for (std::int32_t c = 0; c < s.Cols; ++c) {
        for (std::int32_t r = 0; r < s.Rows; ++r) {
            // An inner wall is drawn from both of its cells, so one clear flag on either side is
            // enough to show it.
            const std::uint8_t cell = (*s.Grid)[CellIndex(r, c)];
            if ((cell & cfEast) == 0)
                line(x(c + 1), y(r), x(c + 1), y(r + 1) + 1);
            if ((cell & cfNorth) == 0)
                line(x(c), y(r), x(c + 1) + 1, y(r));
            if ((cell & cfWest) == 0)
                line(x(c), y(r), x(c), y(r + 1) + 1);
            if ((cell & cfSouth) == 0)
                line(x(c), y(r + 1), x(c + 1) + 1, y(r + 1));
        }
    }
    if (!s.Style.ShowWalker)
        return;
    canvas.SetPenColor(WalkerColor);
    // With no brush fill, the squares under the walker stay visible inside the ellipse.
    canvas.SetBrushClear();
    const std::int32_t wx = x(s.Walker.Col), wy = y(s.Walker.Row);
    canvas.Ellipse(wx + 5, wy + 5, wx + T - 4, wy + T - 4);
}
