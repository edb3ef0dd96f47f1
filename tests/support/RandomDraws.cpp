// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomDraws.h"

#include "URandom.h"

// Follows a generator whose draw maps the seed to seed * RandomMultiplier + RandomIncrement,
// wrapping modulo 2^32. SeedAfterDraws composes doubled steps: Count 5, binary 101, uses the steps
// for 1 and 4 draws. DrawsBetween walks one draw at a time instead, so its cost grows with Limit.
std::uint32_t SeedAfterDraws(std::uint32_t Seed, std::uint64_t Count)
{
    // Jump ahead by squaring the affine step: O(log Count).
    std::uint32_t mul = RandomMultiplier, add = RandomIncrement;
    std::uint32_t accMul = 1u, accAdd = 0u;
    while (Count > 0) {
        if (Count & 1u) {
            accMul = accMul * mul;
            accAdd = accAdd * mul + add;
        }
        // The increment goes first because it needs the old multiplier: two steps make x * mul *
        // mul + add * mul + add.
        add = add * mul + add;
        mul = mul * mul;
        Count >>= 1;
    }
    return Seed * accMul + accAdd;
}

std::int64_t DrawsBetween(std::uint32_t From, std::uint32_t To, std::int64_t Limit)
{
    std::uint32_t seed = From;
    // Equal seeds give 0, and a distance of exactly Limit is still found.
    for (std::int64_t n = 0; n <= Limit; ++n) {
        if (seed == To)
            return n;
        seed = seed * RandomMultiplier + RandomIncrement;
    }
    return -1;
}
