// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UTCell.h"

#include <string>
#include <vector>

// Small window mazes (MazeAscii pictures) with their start and goal, marked
// or not: whether a writer shows a route follows the marks ('*'), which may
// be a trail off the route.
struct TMarkedGridCase {
    const char* name;
    std::vector<std::string> maze;
    TCell start, goal;
    bool route; // the picture shows marks
};

const std::vector<TMarkedGridCase>& MarkedGridCases();
