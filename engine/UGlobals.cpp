// SPDX-License-Identifier: GPL-3.0-or-later
#include "UGlobals.h"

#include "UMakeMaze.h"
#include "clIntMath.h"

TGridSize FitGridSize(std::int32_t W, std::int32_t H, std::int32_t T)
{
    return {ClampInt(H / T - 1, 2, MaxGridSide), ClampInt(W / T - 1, 2, MaxGridSide)};
}

TGridOrigin GridOrigin(std::int32_t W, std::int32_t H, std::int32_t T, std::int32_t R, std::int32_t C)
{
    // 64-bit products: a 1024-cell side at a large tile would overflow 32 bits.
    const auto left = (std::int64_t{W} - std::int64_t{C} * T) / 2;
    const auto top = (std::int64_t{H} - std::int64_t{R} * T) / 2;
    return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top)};
}

TCellHit CellAtPoint(std::int32_t W, std::int32_t H, std::int32_t T, std::int32_t R, std::int32_t C, std::int32_t x,
                     std::int32_t y)
{
    const TGridOrigin origin = GridOrigin(W, H, T, R, C);
    // 64-bit operands: x - Left cannot overflow whatever x is.
    const auto row = static_cast<std::int32_t>((std::int64_t{y} - origin.Top) / T);
    const auto col = static_cast<std::int32_t>((std::int64_t{x} - origin.Left) / T);
    return {row, col, InGrid(row, col, R, C)};
}
