#pragma once

#include <cstdint>

// The one process-wide random source. Mazes are reproducible from a seed only
// because every draw goes through here in a fixed order, so callers may set
// RandomSeed directly and must not draw anywhere else.
extern std::uint32_t RandomSeed;

// Advances the seed (linear congruential, multiplier 0x08088405, increment 1)
// and returns a value in 0 .. n - 1 taken from the high half of seed * n.
// n must be at least 1.
std::int32_t RandomBelow(std::int32_t n);

// Seeds from the milliseconds elapsed since local midnight.
void SeedFromClock();

// The seed that count further draws would leave behind, without drawing.
std::uint32_t SeedAfterDraws(std::uint32_t seed, std::uint64_t count);
