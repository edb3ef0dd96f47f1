// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMakeMaze.h"

#include <gtest/gtest.h>

#include <cstdint>

// GoogleTest faces of the checks in MazeInvariants.h; a failure names the
// fault, the cell and its byte.

// The invariants every generated maze keeps: passages paired and inside the
// rectangle, R*C - 1 of them forming one connected tree, no marks, and every
// byte outside the rectangle zero.
testing::AssertionResult IsPerfectMaze(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols);

// Passages paired and never leading out of the rectangle; marks allowed.
testing::AssertionResult PassagesIntact(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols);
