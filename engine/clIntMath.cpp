// SPDX-License-Identifier: GPL-3.0-or-later
#include "clIntMath.h"

std::int32_t ClampInt(std::int32_t value, std::int32_t lo, std::int32_t hi)
{
    // Tested first, so ClampInt(5, 8, 3) gives 8, not 3.
    if (lo > value)
        return lo;
    if (hi < value)
        return hi;
    return value;
}
