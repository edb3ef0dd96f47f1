#include "URandom.h"

#include <chrono>
#include <ctime>

std::uint32_t RandomSeed = 0;

namespace {
constexpr std::uint32_t Multiplier = 134775813u;
}

std::int32_t RandomBelow(std::int32_t n)
{
    RandomSeed = RandomSeed * Multiplier + 1u;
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
        ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + millisecond);
}

std::uint32_t SeedAfterDraws(std::uint32_t seed, std::uint64_t count)
{
    // Jump ahead by squaring the affine step: O(log count).
    std::uint32_t mul = Multiplier, add = 1u;
    std::uint32_t accMul = 1u, accAdd = 0u;
    while (count > 0) {
        if (count & 1u) {
            accMul = accMul * mul;
            accAdd = accAdd * mul + add;
        }
        add = add * mul + add;
        mul = mul * mul;
        count >>= 1;
    }
    return seed * accMul + accAdd;
}
