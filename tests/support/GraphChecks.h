// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeGraph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

// Checks of a maze graph made only of its topology's Neighbour() and the
// graph's passage bits, so they judge the algorithms, braiding and the
// graph's own bookkeeping from outside.

// Every open slot leads to a cell whose own slot back to this cell is open.
testing::AssertionResult PassagesPaired(const TMazeGraph& Graph);

// Paired passages, Cells - 1 of them, joining every cell: a spanning tree.
testing::AssertionResult IsSpanningTree(const TMazeGraph& Graph);

// Paired passages joining every cell, loops allowed.
testing::AssertionResult IsConnected(const TMazeGraph& Graph);

// Every passage once, as (lower cell, higher cell).
std::set<std::pair<TCellId, TCellId>> PassageSet(const TMazeGraph& Graph);

// Cells with exactly one open slot.
std::int32_t DeadEnds(const TMazeGraph& Graph);
