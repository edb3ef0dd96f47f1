#pragma once

#include <cstdint>

// A cell of the maze as (row, column).
struct TCellPos {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    friend bool operator==(const TCellPos&, const TCellPos&) = default;
};
