// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMakeMaze.h"
#include "UTCell.h"

#include <cstdint>

// The seed a new maze draws from the random source as it stands: what
// NewMaze builds from, and every other front end's maze without a seed.
std::int32_t DrawSeed();

// One maze and everything that says how it is shown: the grid and its size,
// start, goal, walker, the seed it grew from and whether it is solved. The
// window's commands, the command line, the tests and the benchmarks are all
// made of these operations, so the order in which a new maze draws from the
// random source (seed, maze, start row, goal row) is written here only.
//
// The grid is held by value (1 MiB): make long-lived sessions on the heap.
class TMazeSession {
public:
    // Draws a 16-bit seed from the random source as it stands, then builds
    // the maze from it as NewMazeFromSeed does.
    void NewMaze(std::int32_t Rows, std::int32_t Cols);
    // Builds the Rows x Cols maze from Seed, draws the start row (column 0)
    // and the goal row (last column), puts the walker on the start. Unsolved.
    void NewMazeFromSeed(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols);
    // Rebuilds from the saved seed at the given size; start and goal keep
    // their rows and return to their edge columns; nothing else is drawn.
    void Reset(std::int32_t Rows, std::int32_t Cols);
    // Marks the route from start to goal. False (and nothing done) before a
    // maze exists or when already solved.
    bool FindPath();
    // Move the start (and the walker with it) or the goal, wiping all marks.
    // The caller has checked the cell lies inside the maze.
    void PlaceStart(TCell Cell);
    void PlaceGoal(TCell Cell);
    // One walker step; false (and nothing changed) at a wall.
    bool StepWalker(TDirection Dir);
    // No maze ready and none solved, as a session starts out; the grid and
    // the positions stay as they are.
    void ClearFlags();

    bool MazeReady() const { return FMazeReady; }
    bool Solved() const { return FSolved; }
    std::int32_t Rows() const { return FRows; }
    std::int32_t Cols() const { return FCols; }
    TCell Start() const { return {FStartRow, FStartCol}; }
    TCell Goal() const { return {FGoalRow, FGoalCol}; }
    TCell Walker() const { return {WalkerRow, WalkerCol}; }
    std::int32_t Seed() const { return SavedSeed; }
    const TMazeGrid& Grid() const { return FGrid; }
    // Where a new maze from Seed() at this size puts the start and the goal:
    // what a placement moved them away from.
    TCell BuiltStart() const { return {FBuiltStartRow, 0}; }
    TCell BuiltGoal() const { return {FBuiltGoalRow, FCols - 1}; }

protected:
    // Under the window's names, for reading: every change goes through the
    // operations above, which keep the fields consistent.
    bool FMazeReady = false;
    bool FSolved = false;
    TMazeGrid FGrid{};
    std::int32_t FRows = 0;
    std::int32_t FCols = 0;
    std::int32_t FStartRow = 0;
    std::int32_t FStartCol = 0;
    std::int32_t FGoalRow = 0;
    std::int32_t FGoalCol = 0;
    std::int32_t SavedSeed = 0;
    std::int32_t WalkerRow = 0;
    std::int32_t WalkerCol = 0;

private:
    std::int32_t FBuiltStartRow = 0;
    std::int32_t FBuiltGoalRow = 0;

    void Build(std::int32_t Rows, std::int32_t Cols);
    void DrawStartAndGoalRows();
    void Unsolve();
};
