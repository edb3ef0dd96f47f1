// SPDX-License-Identifier: GPL-3.0-or-later
#include "URandom.h"

#include <chrono>
#include <ctime>

std::uint32_t RandomSeed = 0;

std::int32_t RandomBelow(std::int32_t n)
{
    RandomSeed = RandomSeed * RandomMultiplier + RandomIncrement;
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
    RandomSeed = static_cast<std::uint32_t>(
        ((std::int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + millisecond);
}
