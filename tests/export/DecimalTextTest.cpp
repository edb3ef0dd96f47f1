// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecimalText.h"

#include <gtest/gtest.h>

namespace {

// Formats each table value to at most the given number of decimal places and compares the text
// exactly, so a leftover zero or point fails.
TEST(DecimalText, RoundsAndDropsTrailingZerosAndBarePoints)
{
    struct Case {
        double value;
        std::int32_t places;
        const char* text;
    };
    // At four places 2.00004 becomes 2.0000 and trims to 2, while -0.00001 rounds to zero and must
    // also lose its minus sign.
    const Case cases[] = {
        {0.5, 4, "0.5"},       {1023.5, 4, "1023.5"},  {12, 4, "12"},
        {0, 2, "0"},           {-0.5, 4, "-0.5"},      {1.1547005, 4, "1.1547"},
        {2.00004, 4, "2"},     {2.00006, 4, "2.0001"}, {-2.00006, 4, "-2.0001"},
        {0.0049, 2, "0"},      {0.99999, 2, "1"},      {-0.00001, 4, "0"},
        {0.0007, 4, "0.0007"}, {3.14159, 0, "3"},      {-1e6 - 0.25, 2, "-1000000.25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalText(c.value, c.places), c.text) << c.value << " to " << c.places << " places";
}

} // namespace
