// SPDX-License-Identifier: GPL-3.0-or-later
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
// The same from a time of day the caller read (a web page reads its own clock).
void SeedFromTimeOfDay(std::int32_t Hour, std::int32_t Minute, std::int32_t Second, std::int32_t Millisecond);

// The seed that Count further draws would leave behind, without drawing.
std::uint32_t SeedAfterDraws(std::uint32_t Seed, std::uint64_t Count);

// How many draws lead from seed From to seed To: -1 when more than Limit.
// Lets a caller check how much a routine drew without counting inside it.
std::int64_t DrawsBetween(std::uint32_t From, std::uint32_t To, std::int64_t Limit = std::int64_t{1} << 24);
