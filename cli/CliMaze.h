#pragma once

#include "UMakeMaze.h"

#include <cstdint>
#include <memory>

struct TCliOptions;

// One maze as the window's new-maze command makes it, plus the moves and the
// search asked for on the command line. The walker stands on the start.
struct TMazeRun {
    std::int32_t Seed = 0;
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    std::int32_t StartRow = 0;
    std::int32_t StartCol = 0;
    std::int32_t GoalRow = 0;
    std::int32_t GoalCol = 0;
    std::uint32_t FinalRandomSeed = 0; // RandomSeed after the last draw
    std::unique_ptr<TMazeGrid> Grid;
};

// Seeds (from the clock when no seed is given, drawing the 16-bit seed as the
// window does), makes the maze, draws the start and goal rows, applies the
// moves and, with --solve, solves: the window's order of draws.
TMazeRun BuildMaze(const TCliOptions& Options);

// Runs the search on a built maze, as "Weg suchen" does, and records the seed.
void SolveRun(TMazeRun& Run);
