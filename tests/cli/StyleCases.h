// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TTempDir.h"
#include "UStyledMaze.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Mazes of the styles for the tests of what labyrinth-cli writes, and what a
// reader knows of each shape from its description alone.

struct TStyleCase {
    const char* Name;
    TShape Shape;
    TAlgorithm Algorithm;
    std::int32_t Braid;
    std::int32_t Rows; // polar: rings
    std::int32_t Cols; // polar: 0
    const char* Mask;  // a text mask ('\n' between rows), or null; it gives the size
    std::int32_t Seed;
    std::int32_t Levels = 1; // floors
};

// Test names in CTest show the case, not its fields.
void PrintTo(const TStyleCase& Case, std::ostream* Out);

// Every shape, every algorithm at least once, braids, masks and floors.
const std::vector<TStyleCase>& StyleCases();

// The labyrinth-cli options of the case's maze (a mask is written into Dir).
std::vector<std::string> StyleArgs(const TStyleCase& Case, const TTempDir& Dir);

// The same maze built in the process: the oracle of the pictures' walls.
TStyledMaze BuiltMaze(const TStyleCase& Case);

// Ring sizes of a polar maze: n(0) = 1, n(r) = n(r-1) * max(1, round(2 pi r / n(r-1))).
std::int32_t RingCells(std::int32_t Ring);

// Whether two places of a shape are neighbours, by the rules the shapes are
// described with (polar: rings and sectors).
bool AreNeighbours(TShape Shape, TCell A, TCell B);

// A cell's centre by the shapes' geometry: squares of side 1, hexagons 1
// across their flats with odd columns half a row lower, triangles 1 high
// (their centroids), rings 1 wide round (0, 0), y downwards.
TPoint ExpectedCentre(TShape Shape, TCell Place);
