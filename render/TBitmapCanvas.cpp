// SPDX-License-Identifier: GPL-3.0-or-later
#include "TBitmapCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void TBitmapCanvas::Reset(std::int32_t W, std::int32_t H)
{
    FWidth = std::max(W, 0);
    FHeight = std::max(H, 0);
    FPixels.assign(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), clWhite);
    FPen = clBlack;
    FBrush = clWhite;
    FBrushClear = false;
    FPenX = FPenY = 0;
}

TColor TBitmapCanvas::Pixel(std::int32_t x, std::int32_t y) const
{
    return FPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(x)];
}

void TBitmapCanvas::FillSpan(std::int64_t x1, std::int64_t x2, std::int64_t y, TColor Color)
{
    if (y < 0 || y >= FHeight)
        return;
    x1 = std::max<std::int64_t>(x1, 0);
    x2 = std::min<std::int64_t>(x2, FWidth);
    if (x1 >= x2)
        return;
    TColor* row = FPixels.data() + y * FWidth;
    // A long span in a colour of four equal bytes, white above all, fills
    // byte-wise: the library's fastest store.
    if (x2 - x1 >= 64 && Color == (Color & 0xFFu) * 0x01010101u)
        std::memset(row + x1, static_cast<int>(Color & 0xFFu), static_cast<std::size_t>(x2 - x1) * sizeof(TColor));
    else
        std::fill(row + x1, row + x2, Color);
}

void TBitmapCanvas::FillColumn(std::int64_t x, std::int64_t y1, std::int64_t y2, TColor Color)
{
    if (x < 0 || x >= FWidth)
        return;
    y1 = std::max<std::int64_t>(y1, 0);
    y2 = std::min<std::int64_t>(y2, FHeight);
    const std::int64_t stride = FWidth;
    TColor* pixel = FPixels.data() + y1 * stride + x;
    for (std::int64_t y = y1; y < y2; ++y, pixel += stride)
        *pixel = Color;
}

void TBitmapCanvas::Plot(std::int64_t x, std::int64_t y, TColor Color)
{
    if (x >= 0 && x < FWidth && y >= 0 && y < FHeight)
        FPixels[static_cast<std::size_t>(y * FWidth + x)] = Color;
}

void TBitmapCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (x1 >= x2 || y1 >= y2)
        return;
    if (!FBrushClear && FBrush == FPen) {
        // A solid block, the board's only kind: outline and fill are one colour.
        for (std::int64_t y = std::max(y1, 0); y < std::min(y2, FHeight); ++y)
            FillSpan(x1, x2, y, FBrush);
        return;
    }
    if (!FBrushClear) {
        for (std::int64_t y = std::max(y1 + 1, 0); y < std::min(y2 - 1, FHeight); ++y)
            FillSpan(x1 + 1, x2 - 1, y, FBrush);
    }
    // The one-pixel outline on the box's edge, in the pen colour.
    FillSpan(x1, x2, y1, FPen);
    FillSpan(x1, x2, y2 - 1, FPen);
    for (std::int64_t y = std::max(y1 + 1, 0); y < std::min(y2 - 1, FHeight); ++y) {
        Plot(x1, y, FPen);
        Plot(x2 - 1, y, FPen);
    }
}

void TBitmapCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // A box with no pixels, or with its corners swapped, draws nothing.
    if (x1 >= x2 || y1 >= y2)
        return;
    // A pixel is inside when its centre lies in the inscribed ellipse; the
    // outline is every inside pixel with a 4-neighbour outside. Doubled
    // coordinates keep the test in integers.
    const std::int64_t w = std::int64_t{x2} - x1, h = std::int64_t{y2} - y1;
    auto inside = [&](std::int64_t px, std::int64_t py) {
        if (px < 0 || px >= w || py < 0 || py >= h)
            return false;
        const std::int64_t dx = 2 * px + 1 - w, dy = 2 * py + 1 - h;
        return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
    };
    for (std::int64_t py = 0; py < h; ++py) {
        for (std::int64_t px = 0; px < w; ++px) {
            if (!inside(px, py))
                continue;
            const bool edge = !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
            if (edge)
                Plot(x1 + px, y1 + py, FPen);
            else if (!FBrushClear)
                Plot(x1 + px, y1 + py, FBrush);
        }
    }
}

void TBitmapCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    if (FPenY == y) {
        // The common case on the board: a horizontal run, drawn as one span.
        if (x >= FPenX)
            FillSpan(FPenX, x, y, FPen);
        else
            FillSpan(std::int64_t{x} + 1, std::int64_t{FPenX} + 1, y, FPen);
    } else if (FPenX == x) {
        // A vertical run, as the walls between columns are.
        if (y > FPenY)
            FillColumn(x, FPenY, y, FPen);
        else
            FillColumn(x, std::int64_t{y} + 1, std::int64_t{FPenY} + 1, FPen);
    } else {
        // Bresenham from the current point, stopping before (x, y).
        std::int64_t cx = FPenX, cy = FPenY;
        const std::int64_t dx = std::abs(std::int64_t{x} - cx), dy = -std::abs(std::int64_t{y} - cy);
        const std::int64_t sx = cx < x ? 1 : -1, sy = cy < y ? 1 : -1;
        std::int64_t err = dx + dy;
        while (cx != x || cy != y) {
            Plot(cx, cy, FPen);
            const std::int64_t e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                cx += sx;
            }
            if (e2 <= dx) {
                err += dx;
                cy += sy;
            }
        }
    }
    FPenX = x;
    FPenY = y;
}
