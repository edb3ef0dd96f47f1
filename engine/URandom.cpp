// SPDX-License-Identifier: GPL-3.0-or-later
#include "URandom.h"

#include <chrono>
#include <ctime>

// Holds one seed that the clock functions overwrite and each draw advances, so the same seed and
// bounds repeat the same draws.
std::uint32_t RandomSeed = 0;

std::int32_t RandomBelow(std::int32_t n)
{
    // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on.
    RandomSeed = RandomSeed * RandomMultiplier + RandomIncrement;
    // Widened so the high half survives: an advanced seed of 0x80000000 with n = 4 gives 2.
    const std::uint64_t product = std::uint64_t{RandomSeed} * static_cast<std::uint32_t>(n);
    return static_cast<std::int32_t>(product >> 32);
}

void SeedFromClock()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    SeedFromTimeOfDay(local.tm_hour, local.tm_min, local.tm_sec, static_cast<std::int32_t>(millisecond));
}

void SeedFromTimeOfDay(std::int32_t Hour, std::int32_t Minute, std::int32_t Second, std::int32_t Millisecond)
{
    // For example, 01:02:03.004 gives 3723004.
    RandomSeed = static_cast<std::uint32_t>(((std::int64_t{Hour} * 60 + Minute) * 60 + Second) * 1000 + Millisecond);
}
