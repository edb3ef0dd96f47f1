// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A cell of the maze as (row, column): the generator's frontier entries, and
// every start, goal and walker position.
struct TCell {
    std::int32_t Row = 0;
    std::int32_t Col = 0;

    friend bool operator==(const TCell&, const TCell&) = default;
};
