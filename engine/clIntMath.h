// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Bounds value to lo..hi; the lower bound wins when lo > hi.
std::int32_t ClampInt(std::int32_t value, std::int32_t lo, std::int32_t hi);
