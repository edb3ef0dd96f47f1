// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Pixel arithmetic of the board: tiles of T x T pixels, one per cell, the grid
// centred in a drawing area of W x H pixels. Division truncates toward zero,
// so a grid larger than the area sticks out by the same amount on both sides.

struct TGridSize {
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    friend bool operator==(const TGridSize&, const TGridSize&) = default;
};

struct TGridOrigin {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    friend bool operator==(const TGridOrigin&, const TGridOrigin&) = default;
};

struct TCellHit {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    bool Inside = false;
    friend bool operator==(const TCellHit&, const TCellHit&) = default;
};

// The most rows and columns (2 .. 1024) whose tiles fit, keeping one tile free
// so the outer east and south walls stay inside the area.
TGridSize FitGridSize(std::int32_t W, std::int32_t H, std::int32_t T);

// Top-left pixel of cell (0, 0) for a grid of R x C tiles centred in W x H.
TGridOrigin GridOrigin(std::int32_t W, std::int32_t H, std::int32_t T, std::int32_t R, std::int32_t C);

// The cell under pixel (x, y). Row 0 and column 0 also answer to the T - 1
// pixels before the grid's top and left edge, as truncation toward zero gives.
TCellHit CellAtPoint(std::int32_t W, std::int32_t H, std::int32_t T, std::int32_t R, std::int32_t C, std::int32_t x,
                     std::int32_t y);
