// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomDraws.h"
#include "URandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(RandomSource, DrawsFollowTheLinearCongruentialSequence)
{
    // Seed 9 with the bounds of the worked 2 x 3 generation gives its values.
    RandomSeed = 9;
    const std::vector<std::pair<std::int32_t, std::int32_t>> draws = {{2, 0}, {3, 1}, {3, 2}, {4, 3}, {4, 3}, {4, 1},
                                                                      {4, 3}, {2, 0}, {4, 3}, {4, 1}, {4, 2}};
    for (const auto& [bound, expected] : draws)
        EXPECT_EQ(RandomBelow(bound), expected) << "bound " << bound;
    EXPECT_EQ(RandomSeed, 2650206588u);
}

// Fixed values, worked out once by hand from the definition (seed * 0x08088405
// + 1 modulo 2^32, then the high half of the new seed times the bound), so
// the test does not repeat the formula it checks.
TEST(RandomSource, OneDrawFromChosenSeeds)
{
    struct Case {
        std::uint32_t seed;
        std::int32_t bound;
        std::uint32_t next;
        std::int32_t value;
    };
    const Case cases[] = {
        {0u, 1, 1u, 0},
        {0u, 0x7FFFFFFF, 1u, 0},
        {1u, 65536, 134775814u, 2056},
        {1u, 0x7FFFFFFF, 134775814u, 67387906},
        {12345u, 2, 1655067934u, 0},
        {12345u, 65536, 1655067934u, 25254},
        {0x80000000u, 2, 2147483649u, 1},
        {0x80000000u, 65536, 2147483649u, 32768},
        {0x80000000u, 0x7FFFFFFF, 2147483649u, 1073741823},
        {0xFFFFFFFEu, 65536, 4025415671u, 61422},
        {0xFFFFFFFFu, 1, 4160191484u, 0},
        {0xFFFFFFFFu, 65536, 4160191484u, 63479},
        {0xFFFFFFFFu, 0x7FFFFFFF, 4160191484u, 2080095741},
    };
    for (const Case& k : cases) {
        RandomSeed = k.seed;
        EXPECT_EQ(RandomBelow(k.bound), k.value) << "seed " << k.seed << ", bound " << k.bound;
        EXPECT_EQ(RandomSeed, k.next) << "seed " << k.seed;
    }
}

TEST(RandomSource, DrawsBetweenCountsTheDrawsMade)
{
    for (std::int64_t count : {0, 1, 2, 11, 1000, 65537}) {
        RandomSeed = 424242u;
        for (std::int64_t i = 0; i < count; ++i)
            RandomBelow(7);
        EXPECT_EQ(DrawsBetween(424242u, RandomSeed), count) << count << " draws";
    }
    EXPECT_EQ(DrawsBetween(424242u, RandomSeed, 100), -1);
}

TEST(RandomSource, SeedAfterDrawsJumpsAhead)
{
    for (std::uint64_t count : {0ull, 1ull, 2ull, 11ull, 1000ull, 65537ull}) {
        RandomSeed = 424242u;
        for (std::uint64_t i = 0; i < count; ++i)
            RandomBelow(7);
        EXPECT_EQ(SeedAfterDraws(424242u, count), RandomSeed) << count << " draws";
    }
}

TEST(RandomSource, SeedFromClockGivesMillisecondsOfTheDay)
{
    SeedFromClock();
    EXPECT_LT(RandomSeed, 24u * 60u * 60u * 1000u);
}

// The web page seeds from the time of day its own clock tells.
TEST(RandomSource, SeedFromTimeOfDayCountsMillisecondsSinceMidnight)
{
    struct TCase {
        std::int32_t Hour, Minute, Second, Millisecond;
        std::uint32_t Seed;
    };
    for (const TCase& c : {TCase{0, 0, 0, 0, 0u}, TCase{0, 0, 1, 7, 1007u}, TCase{12, 34, 56, 789, 45296789u},
                           TCase{23, 59, 59, 999, 86399999u}}) {
        SeedFromTimeOfDay(c.Hour, c.Minute, c.Second, c.Millisecond);
        EXPECT_EQ(RandomSeed, c.Seed) << c.Hour << ":" << c.Minute << ":" << c.Second << "." << c.Millisecond;
    }
}

} // namespace
