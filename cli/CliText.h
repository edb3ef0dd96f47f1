#pragma once

#include <string>

struct TMazeRun;

// {"seed", "rows", "cols", "start", "goal", "random_seed", "cells"}: the cell
// bytes row by row, one line.
std::string FormatJson(const TMazeRun& Run);

// Box-drawing picture: S start, G goal, a dot on each marked cell.
std::string FormatText(const TMazeRun& Run);
