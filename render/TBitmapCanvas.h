// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TColor.h"

#include <cstdint>
#include <vector>

// An off-screen bitmap with the drawing rules the board's pixel arithmetic is
// written for: rectangles and ellipses fill the half-open box x1 <= x < x2,
// y1 <= y < y2; LineTo leaves out its end point; the pen is one pixel wide;
// a fresh bitmap is white. Everything outside the bitmap is cut off.
class TBitmapCanvas {
public:
    // Makes the bitmap W x H (negative sizes count as 0), every pixel white,
    // with a black pen and a white solid brush. Reuses the pixel buffer.
    void Reset(std::int32_t W, std::int32_t H);

    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    const TColor* Pixels() const { return FPixels.data(); }
    TColor Pixel(std::int32_t x, std::int32_t y) const;

    void SetPenColor(TColor Color) { FPen = Color; }
    void SetBrushColor(TColor Color)
    {
        FBrush = Color;
        FBrushClear = false;
    }
    void SetBrushClear() { FBrushClear = true; }

    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void MoveTo(std::int32_t x, std::int32_t y)
    {
        FPenX = x;
        FPenY = y;
    }
    void LineTo(std::int32_t x, std::int32_t y);

private:
    void FillSpan(std::int64_t x1, std::int64_t x2, std::int64_t y, TColor Color);
    void FillColumn(std::int64_t x, std::int64_t y1, std::int64_t y2, TColor Color);
    void Plot(std::int64_t x, std::int64_t y, TColor Color);

    std::vector<TColor> FPixels;
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    TColor FPen = clBlack;
    TColor FBrush = clWhite;
    bool FBrushClear = false;
    std::int32_t FPenX = 0;
    std::int32_t FPenY = 0;
};
