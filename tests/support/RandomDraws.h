// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Counting the random source's draws from outside, so a test or the fuzzer
// can check how much a routine drew without hooks inside it.

// The seed that Count further draws would leave behind, without drawing.
std::uint32_t SeedAfterDraws(std::uint32_t Seed, std::uint64_t Count);

// How many draws lead from seed From to seed To: -1 when more than Limit.
std::int64_t DrawsBetween(std::uint32_t From, std::uint32_t To, std::int64_t Limit = std::int64_t{1} << 24);
