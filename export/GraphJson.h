// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMazeView.h"

#include <cstdio>

// The maze as a graph in JSON, one line:
//   {"shape", "algorithm", "seed", "rows", "cols", "braid",
//    "cells": [{"row", "col", "x", "y"}, ...], "passages": [[a, b], ...],
//    "under_passages": [[a, b], ...] (weave mazes only),
//    "start": a, "goal": b, "route": [a, ..., b],
//    "stats": {"cells", "dead_ends", "route_length", "turns", "junctions", "difficulty"}}
// A cell's index is its place in "cells" (by row, then column or sector);
// "row" and "col" are its place (polar: ring and sector, and "cols" is 0);
// "x" and "y" its centre in units of one cell (polar: of one ring, the disc's
// centre at 0, 0), with four decimals. Each passage is listed once with
// a < b, sorted; an under-passage joins two cells beneath the cell between
// them (MazeWeave.h). "route" is there only when the scene shows its route: the
// maze's one route, or in a braided maze the first shortest one
// (FindRoute). The stats are MeasureMaze's of that route, "turns" only for
// the shapes whose steps have a compass way (not polar), "difficulty" the
// level's name. The window's maze is written as the classic square maze it
// is (WithGridGraph). False when the file failed.
bool WriteGraphJson(std::FILE* File, const TBoardScene& Scene);
