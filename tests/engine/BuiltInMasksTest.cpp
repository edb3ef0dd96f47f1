// SPDX-License-Identifier: GPL-3.0-or-later
// The masks built into the program: each a text mask of the size it is
// said to have, its cells connected on every shape a mask is for, and a
// name that is none refused in one line.

#include "BuiltInMasks.h"
#include "MazeTopology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TCellMask MaskOf(std::string_view Name)
{
    const TOutcome<std::string> text = BuiltInMask(Name);
    EXPECT_TRUE(text.Ok()) << Name << ": " << text.Error;
    TOutcome<TCellMask> mask = MaskFromText(text.Value.value_or(""));
    EXPECT_TRUE(mask.Ok()) << Name << ": " << mask.Error;
    return mask.Value.value_or(TCellMask(1, 1));
}

std::int32_t CellsIn(const TCellMask& Mask)
{
    std::int32_t cells = 0;
    for (std::int32_t r = 0; r < Mask.Rows(); ++r)
        for (std::int32_t c = 0; c < Mask.Cols(); ++c)
            cells += Mask.Has({r, c}) ? 1 : 0;
    return cells;
}

} // namespace

TEST(BuiltInMasks, EachHasItsSizeAndIsConnectedOnEveryMaskedShape)
{
    struct TCase {
        const char* Name;
        std::int32_t Rows, Cols;
    };
    // Letters: 7 dots of 2 cells and a bar of 2 high; 5 dots of 2 cells and
    // a gap of 2 a character, less the last gap.
    const TCase cases[] = {
        {"heart", 23, 25},
        {"circle", 25, 25},
        {"letters:A", 16, 10},
        {"letters:HI 42", 16, 58},
        {"letters:ABCDEFGHIJ", 16, 118},
        {"letters:KLMNOPQRST", 16, 118},
        {"letters:UVWXYZ0123", 16, 118},
        {"letters:456789", 16, 70},
        {"letters:small", 16, 58},
    };
    for (const TCase& c : cases) {
        const TCellMask mask = MaskOf(c.Name);
        EXPECT_EQ(mask.Rows(), c.Rows) << c.Name;
        EXPECT_EQ(mask.Cols(), c.Cols) << c.Name;
        for (const TShape shape : {TShape::Square, TShape::Hex, TShape::Triangle, TShape::Upsilon}) {
            const TOutcome<TTopology> topology = MakeTopology(shape, mask.Rows(), mask.Cols(), &mask);
            ASSERT_TRUE(topology.Ok()) << c.Name << " on " << ShapeName(shape) << ": " << topology.Error;
            EXPECT_EQ(topology.Value->CellCount(), CellsIn(mask)) << c.Name;
        }
    }
}

TEST(BuiltInMasks, ACircleIsRoundAndAHeartHasTwoLobes)
{
    const TCellMask circle = MaskOf("circle");
    // Across the middle row every cell, in the corners none.
    for (std::int32_t c = 0; c < circle.Cols(); ++c)
        EXPECT_TRUE(circle.Has({12, c})) << c;
    EXPECT_FALSE(circle.Has({0, 0}));
    EXPECT_FALSE(circle.Has({24, 24}));
    const TCellMask heart = MaskOf("heart");
    // The notch between the lobes at the top middle, the point at the bottom middle.
    EXPECT_FALSE(heart.Has({2, 12}));
    EXPECT_TRUE(heart.Has({2, 6}));
    EXPECT_TRUE(heart.Has({2, 18}));
    EXPECT_TRUE(heart.Has({20, 12}));
    EXPECT_FALSE(heart.Has({20, 6}));
}

TEST(BuiltInMasks, SmallLettersAreTheCapitals)
{
    EXPECT_EQ(BuiltInMask("letters:maze").Value, BuiltInMask("letters:MAZE").Value);
}

TEST(BuiltInMasks, ANameThatIsNoneIsRefusedInOneLine)
{
    struct TCase {
        const char* Name;
        const char* Error;
    };
    const TCase cases[] = {
        {"square", "no built-in mask 'square': heart, circle or letters:WORD"},
        {"Heart", "no built-in mask 'Heart': heart, circle or letters:WORD"},
        {"letters:", "letters: 1 to 10 characters, not 0"},
        {"letters:ABCDEFGHIJK", "letters: 1 to 10 characters, not 11"},
        {"letters:A-B", "letters: only A to Z, 0 to 9 and spaces, not '-'"},
        {"letters:\xc3\xa9", "letters: only A to Z, 0 to 9 and spaces"},
    };
    for (const TCase& c : cases) {
        const TOutcome<std::string> mask = BuiltInMask(c.Name);
        EXPECT_FALSE(mask.Ok()) << c.Name;
        EXPECT_EQ(mask.Error, c.Error) << c.Name;
    }
}
