#include "URandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace {

TEST(RandomSource, DrawsFollowTheLinearCongruentialSequence)
{
    // Seed 9 with the bounds of the worked 2 x 3 generation gives its values.
    RandomSeed = 9;
    const std::vector<std::pair<std::int32_t, std::int32_t>> draws = {
        {2, 0}, {3, 1}, {3, 2}, {4, 3}, {4, 3}, {4, 1}, {4, 3}, {2, 0}, {4, 3}, {4, 1}, {4, 2}};
    for (const auto& [bound, expected] : draws)
        EXPECT_EQ(RandomBelow(bound), expected) << "bound " << bound;
    EXPECT_EQ(RandomSeed, 2650206588u);
}

TEST(RandomSource, SeedAdvancesByMultiplierPlusOneModulo2To32)
{
    RandomSeed = 0xFFFFFFFFu;
    RandomBelow(10);
    EXPECT_EQ(RandomSeed, static_cast<std::uint32_t>(0xFFFFFFFFull * 134775813ull + 1ull));
}

TEST(RandomSource, ValueIsHighHalfOfSeedTimesBound)
{
    for (std::uint32_t seed : {0u, 1u, 12345u, 0x80000000u, 0xFFFFFFFEu}) {
        for (std::int32_t bound : {1, 2, 4, 65536, 0x7FFFFFFF}) {
            RandomSeed = seed;
            const std::int32_t value = RandomBelow(bound);
            const std::uint32_t next = seed * 134775813u + 1u;
            EXPECT_EQ(value, static_cast<std::int32_t>((std::uint64_t{next} * std::uint32_t(bound)) >> 32));
            EXPECT_GE(value, 0);
            EXPECT_LT(value, bound);
        }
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

} // namespace
