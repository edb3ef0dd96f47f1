// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UTCell.h"

#include <array>
#include <cstdint>
#include <functional>

// The grid store: a fixed square of cells, one byte each, row after row.
// A maze of Rows x Cols occupies its top-left corner; the owner keeps the size.
inline constexpr std::int32_t MaxGridSide = 1024;
inline constexpr std::int32_t GridRowShift = 10; // log2(MaxGridSide)
using TMazeGrid = std::array<std::uint8_t, std::size_t{MaxGridSide} * MaxGridSide>;

// Cell byte: four passage flags (the maze itself) and three working marks.
inline constexpr std::uint8_t cfEast = 0x01;
inline constexpr std::uint8_t cfNorth = 0x02;
inline constexpr std::uint8_t cfWest = 0x04;
inline constexpr std::uint8_t cfSouth = 0x08;
inline constexpr std::uint8_t cfVisited = 0x10;
inline constexpr std::uint8_t cfFrontier = 0x20;
inline constexpr std::uint8_t cfPath = 0x40;
inline constexpr std::uint8_t cfPassages = cfEast | cfNorth | cfWest | cfSouth;

// Directions count anticlockwise from east; -1 means "none given".
using TDirection = std::int32_t;
inline constexpr TDirection drNone = -1;
inline constexpr TDirection drEast = 0;
inline constexpr TDirection drNorth = 1;
inline constexpr TDirection drWest = 2;
inline constexpr TDirection drSouth = 3;

// Plain arrays, indexed by a direction as it is (a signed number).
inline constexpr std::int32_t DirRow[4] = {0, -1, 0, 1};
inline constexpr std::int32_t DirCol[4] = {1, 0, -1, 0};

constexpr std::uint8_t PassageFlag(TDirection d)
{
    return static_cast<std::uint8_t>(1u << d);
}
constexpr TDirection Opposite(TDirection d)
{
    return (d + 2) % 4;
}
constexpr std::size_t CellIndex(std::int32_t row, std::int32_t col)
{
    return (static_cast<std::size_t>(row) << GridRowShift) + static_cast<std::size_t>(col);
}

// True exactly when 0 <= Row < Rows and 0 <= Col < Cols.
bool InGrid(std::int32_t Row, std::int32_t Col, std::int32_t Rows, std::int32_t Cols);

// Keeps only the passage flags of every cell of the Rows x Cols rectangle.
void ClearMarks(TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols);

// Told of each passage as it is opened: the cell and the way out of it.
using TPassageOpened = std::function<void(TCell Cell, TDirection Dir)>;

// Zero-fills the whole store and grows a perfect maze of Rows x Cols
// (each 1 .. MaxGridSide) from the current RandomSeed. The number and order of
// draws are fixed: R*C + 1 + 2*G, G being the passes of the frontier loop.
// Opened, when given, hears of every passage in the order it is opened.
void MakeMaze(TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols, const TPassageOpened& Opened = {});

// Randomised depth-first search from start to goal, marking the route with
// cfPath and every entered cell with cfVisited. Expects cfVisited clear on the
// reachable cells and a start inside the store. True when the goal was entered.
bool SolveMaze(TMazeGrid& Grid, std::int32_t StartRow, std::int32_t StartCol, std::int32_t GoalRow,
               std::int32_t GoalCol);

// One step of the keyboard walker in direction Dir: through an open passage
// only, toggling the left cell's trail mark when stepping onto a marked cell
// and marking the cell entered. Returns false (and changes nothing) at a wall.
bool StepWalker(TMazeGrid& Grid, std::int32_t& WalkerRow, std::int32_t& WalkerCol, TDirection Dir);
