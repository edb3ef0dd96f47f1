// SPDX-License-Identifier: GPL-3.0-or-later
#include "UGlobals.h"
#include "clIntMath.h"

#include <gtest/gtest.h>

namespace {

// Checks the arithmetic that fits a maze into a window and finds the cell under a point, using
// tables of hand-worked values.
TEST(Geometry, ClampIntTestsTheLowerBoundFirst)
{
    struct Case {
        std::int32_t value, lo, hi, expected;
    };
    // With crossed bounds, 5 in 10..3 gives 10, so the lower bound wins. The smallest int is
    // written as a subtraction because 2147483648 does not fit an int.
    for (const Case k : {Case{7, 2, 1024, 7}, Case{2, 2, 1024, 2}, Case{1, 2, 1024, 2}, Case{1025, 2, 1024, 1024},
                         Case{5, 10, 3, 10}, Case{-2147483647 - 1, 2, 1024, 2}})
        EXPECT_EQ(ClampInt(k.value, k.lo, k.hi), k.expected) << k.value << " in " << k.lo << ".." << k.hi;
}

TEST(Geometry, FitGridSizeLeavesOneTileFree)
{
    struct Case {
        std::int32_t W, H, T;
        TGridSize expected;
    };
    // Results are rows, then columns: 633 / 16 = 39 and 780 / 16 = 48, less one tile each, give 38
    // and 47. The outcome is kept within 2..1024.
    const Case cases[] = {
        {780, 633, 16, {38, 47}}, {780, 633, 36, {16, 20}}, {780, 633, 6, {104, 129}},
        {40, 40, 16, {2, 2}},     {0, 0, 6, {2, 2}},        {100000, 100000, 6, {1024, 1024}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(FitGridSize(k.W, k.H, k.T), k.expected) << k.W << " x " << k.H << " tile " << k.T;
}

TEST(Geometry, GridOriginCentresAndTruncatesTowardZero)
{
    struct Case {
        std::int32_t W, H, T, R, C;
        TGridOrigin expected;
    };
    // The first case leaves 780 - 576 = 204 across and 57 down, halved to 102 and 28.
    const Case cases[] = {
        {780, 633, 16, 36, 36, {102, 28}},
        {780, 633, 36, 38, 47, {-456, -367}}, // -735 / 2 is -367, not -368
        {577, 577, 16, 36, 36, {0, 0}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(GridOrigin(k.W, k.H, k.T, k.R, k.C), k.expected);
}

TEST(Geometry, CellAtPointHasABandBeforeTheGridOnly)
{
    // 780 x 633, tile 16, 36 x 36 maze: Left 102, Top 28.
    struct Case {
        std::int32_t x, y;
        TCellHit expected;
    };
    // Division truncates toward zero: x = 87 gives -15 / 16 = 0, still column 0, while 86 gives
    // -1. In the last case the subtraction leaves the 32-bit range, so it needs wider arithmetic.
    const Case cases[] = {
        {102, 28, {0, 0, true}},    {87, 28, {0, 0, true}},
        {86, 28, {0, -1, false}},   {677, 28, {0, 35, true}},
        {678, 28, {0, 36, false}},  {102, 13, {0, 0, true}},
        {102, 12, {-1, 0, false}},  {102, 603, {35, 0, true}},
        {102, 604, {36, 0, false}}, {117, 44, {1, 0, true}},
        {118, 44, {1, 1, true}},    {-2147483647 - 1, 2147483647, {134217726, -134217734, false}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CellAtPoint(780, 633, 16, 36, 36, k.x, k.y), k.expected) << "(" << k.x << ", " << k.y << ")";
}

} // namespace
