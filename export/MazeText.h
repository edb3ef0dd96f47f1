// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMazeView.h"

#include <cstdint>
#include <string>

// {"seed", "rows", "cols", "start", "goal", "random_seed", "cells"}: the cell
// bytes row by row, one line. RandomSeedAfter is the random source's seed
// after the maze's last draw, so a reader can check it rebuilt the same run.
std::string FormatJson(const TBoardScene& Scene, std::uint32_t RandomSeedAfter);

// Box-drawing picture: S start, G goal, a dot on each marked cell.
std::string FormatText(const TBoardScene& Scene);
