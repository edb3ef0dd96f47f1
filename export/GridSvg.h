// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMazeView.h"

#include <string>

// The window's maze as SVG straight from its grid: the very bytes FormatSvg
// writes for it, without the cells' geometry. For the web page's classic
// module alone, whose first load must stay small: drawing from the geometry
// would more than double it.
std::string FormatGridSvg(const TBoardScene& Scene);
