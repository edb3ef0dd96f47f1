// SPDX-License-Identifier: GPL-3.0-or-later
// A mask from a picture's grey levels: the cells whose centres fall on dark
// pixels, the picture kept in proportion or stretched; a picture without
// its pixels refused in one line.

#include "PictureMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The mask as rows of '#' (a cell) and '.'.
std::string Drawn(const TCellMask& Mask)
{
    std::string rows;
    for (std::int32_t r = 0; r < Mask.Rows(); ++r) {
        for (std::int32_t c = 0; c < Mask.Cols(); ++c)
            rows += Mask.Has({r, c}) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

} // namespace

TEST(PictureMask, DarkPixelsUnderTheCentresMarkTheCells)
{
    // A 2 x 1 picture, its left half black, its right half white; and a
    // 1 x 1 picture at half grey, which counts as light.
    const std::vector<std::uint8_t> halves{0, 255}, midGrey{128}, nearlyHalf{127};
    struct TCase {
        const char* Name;
        TGreyPicture Picture;
        std::int32_t Rows, Cols;
        bool Stretch;
        const char* Expected;
    } const cases[] = {
        // Stretched over 2 x 4 cells: the left two columns are dark.
        {"stretched", {2, 1, halves}, 2, 4, true, "##..\n##..\n"},
        // In proportion over 4 x 4 cells the picture is 4 wide and 2 high,
        // in the middle: rows 1 and 2 only.
        {"in proportion", {2, 1, halves}, 4, 4, false, "....\n##..\n##..\n....\n"},
        {"half grey is light", {1, 1, midGrey}, 2, 2, true, "..\n..\n"},
        {"just below half grey is dark", {1, 1, nearlyHalf}, 2, 2, true, "##\n##\n"},
    };
    for (const TCase& c : cases) {
        const TOutcome<TCellMask> mask = MaskFromPicture(c.Picture, TShape::Square, c.Rows, c.Cols, c.Stretch);
        ASSERT_TRUE(mask.Ok()) << c.Name << ": " << mask.Error;
        EXPECT_EQ(Drawn(*mask.Value), c.Expected) << c.Name;
    }
}

TEST(PictureMask, APictureWithoutItsPixelsIsRefused)
{
    const std::vector<std::uint8_t> three{0, 0, 0};
    struct TCase {
        const char* Name;
        TGreyPicture Picture;
        const char* Error;
    } const cases[] = {
        {"no pixels", {0, 0, {}}, "the picture has no pixels"},
        {"fewer grey levels than pixels", {2, 2, three}, "the picture holds 3 grey levels for 4 pixels"},
        {"too large", {1u << 14, 1u << 13, {}}, "the picture is 16384 x 8192 pixels, more than 67108864 for a mask"},
    };
    for (const TCase& c : cases) {
        const TOutcome<TCellMask> mask = MaskFromPicture(c.Picture, TShape::Square, 4, 4, false);
        EXPECT_FALSE(mask.Ok()) << c.Name;
        EXPECT_EQ(mask.Error, c.Error) << c.Name;
    }
}

// Guards a polar maze's sectors being marked in a mask of no columns.
TEST(PictureMask, AShapeWithoutColumnsIsRefusedAsItsTopologyRefusesMasks)
{
    const std::vector<std::uint8_t> dark{0};
    const TOutcome<TCellMask> mask = MaskFromPicture({1, 1, dark}, TShape::Polar, 5, 0, true);
    ASSERT_FALSE(mask.Ok());
    EXPECT_EQ(mask.Error, "a mask works only with the shapes square, hex, triangle and upsilon");
}
