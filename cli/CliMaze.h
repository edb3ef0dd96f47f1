#pragma once

#include "CliOptions.h"
#include "UMakeMaze.h"

#include <memory>
#include <string>

// One maze as the window's new-maze command makes it, plus the moves and the
// search asked for on the command line.
struct TMazeRun {
    std::int32_t Seed = 0;
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    std::int32_t StartRow = 0;
    std::int32_t StartCol = 0;
    std::int32_t GoalRow = 0;
    std::int32_t GoalCol = 0;
    std::uint32_t FinalRandomSeed = 0;
    std::unique_ptr<TMazeGrid> Grid;
};

// Seeds (from the clock when no seed is given, drawing the 16-bit seed as the
// window does), makes the maze, draws the start and goal rows, applies the
// moves and solves, in the window's order of draws.
TMazeRun BuildMaze(const TCliOptions& Options);

std::string FormatJson(const TMazeRun& Run);

// Box-drawing picture: S start, G goal, a dot on each marked cell.
std::string FormatText(const TMazeRun& Run);
