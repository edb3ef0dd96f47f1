// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMazeView.h"

#include <string>
#include <string_view>

// The name a saved maze is proposed under, by the window and the web page:
// labyrinth-<seed>-<rows>x<cols> and the Extension, with its dot (".png"),
// enough to find the maze again.
std::string MazeFileName(const TBoardScene& Scene, std::string_view Extension);
