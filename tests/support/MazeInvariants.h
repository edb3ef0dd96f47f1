// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMakeMaze.h"
#include "UTCell.h"

#include <cstdint>
#include <optional>
#include <string>

// The maze invariants, checked in one place for the tests (MazeChecks.h
// wraps them for GoogleTest) and for the engine fuzzer, which links this file
// without GoogleTest. A check returns nothing when the grid keeps the
// invariant, else the first fault found.
struct TMazeFault {
    std::string What;
    std::optional<TCell> Cell; // the offending cell, when the fault has one
};

// Passages paired and never leading out of the Rows x Cols rectangle; marks allowed.
std::optional<TMazeFault> FindPassageFault(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols);

// A maze as MakeMaze leaves it: passages intact, no marks, exactly R*C - 1
// passages (2*(R*C - 1) flags) joining every cell, so a spanning tree, and
// every byte outside the rectangle zero.
std::optional<TMazeFault> FindFreshMazeFault(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols);
