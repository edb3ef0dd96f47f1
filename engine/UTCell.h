#pragma once

#include <cstdint>

// One entry of the generator's frontier: a cell waiting to join the maze.
struct TCell {
    std::int32_t Row = 0;
    std::int32_t Col = 0;

    friend bool operator==(const TCell&, const TCell&) = default;
};
