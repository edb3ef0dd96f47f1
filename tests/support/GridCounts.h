// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMakeMaze.h"

#include <cstdint>

// How many cells of the Rows x Cols rectangle carry any of the bits of Flag.
std::int64_t CountCellsWith(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols, std::uint8_t Flag);
