// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The one process-wide random source. Mazes are reproducible from a seed only
// because every draw goes through here in a fixed order, so callers may set
// RandomSeed directly and must not draw anywhere else.
extern std::uint32_t RandomSeed;

// Each draw first advances the seed: RandomSeed * RandomMultiplier + RandomIncrement.
inline constexpr std::uint32_t RandomMultiplier = 134775813u; // 0x08088405
inline constexpr std::uint32_t RandomIncrement = 1u;

// Advances the seed (linear congruential, multiplier 0x08088405, increment 1)
// and returns a value in 0 .. n - 1 taken from the high half of seed * n.
// n must be at least 1.
std::int32_t RandomBelow(std::int32_t n);

// Seeds from the milliseconds elapsed since local midnight.
void SeedFromClock();
// The same from a time of day the caller read (a web page reads its own clock).
void SeedFromTimeOfDay(std::int32_t Hour, std::int32_t Minute, std::int32_t Second, std::int32_t Millisecond);

// Puts the random source back as it was when the guard goes: for work that
// must leave the next maze as it would have been.
class TRandomSeedGuard {
public:
    TRandomSeedGuard()
        : FSaved(RandomSeed)
    {
    }
    ~TRandomSeedGuard() { RandomSeed = FSaved; }
    TRandomSeedGuard(const TRandomSeedGuard&) = delete;
    TRandomSeedGuard& operator=(const TRandomSeedGuard&) = delete;

private:
    std::uint32_t FSaved;
};
