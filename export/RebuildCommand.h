// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeStyle.h"
#include "UTCell.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The labyrinth-cli command that rebuilds a maze, and the web page's address
// of it, made from one list of options: a caption, the window's copied
// command and the page's address say the same.

// A maze as a command line asks for it.
struct TRebuildRequest {
    std::int32_t Seed = 0;
    std::int32_t Rows = 0; // polar: the rings
    std::int32_t Cols = 0; // polar: none
    TShape Shape = TShape::Square;
    TAlgorithm Algorithm = TAlgorithm::Classic;
    std::int32_t Mix = DefaultMix;
    std::int32_t Braid = 0;
    std::int32_t Levels = 1;
    std::int32_t Weave = 0;
    std::string MaskPath; // as given; empty: no mask
    std::string MaskName; // a built-in mask (--mask-name); empty: none
    bool MaskStretch = false;
    bool SizeFromMask = false; // a text mask gives the size: no --rows, no --cols
    // Where they were moved from where the seed puts them.
    std::optional<TCell> Start;
    std::optional<TCell> Goal;
    std::optional<std::int32_t> Tile; // a picture's cell size, where one was chosen (PNG and SVG only)
    bool Solve = false;
    bool Distances = false; // a picture's cells shaded by their distance from the start
};

// The command's words after the program's name, as a program is given them:
// --seed, the size, the style's options where they differ from the window's
// maze, --start and --goal, --tile, --solve, --distances.
std::vector<std::string> RebuildArguments(const TRebuildRequest& Request);

// "labyrinth-cli --seed 9 --rows 12 --cols 16 --start 3,0": the words as a
// shell reads them back, quoted where they hold more than letters, digits
// and . _ / - + , =.
std::string RebuildCommand(const TRebuildRequest& Request);

// "seed=9&rows=12&cols=16&start=3,0": the same options as the parameters of
// a web address, in the same order, a switch as =1 and a value's bytes other
// than letters, digits and - . _ ~ , / : percent-encoded.
std::string RebuildAddress(const TRebuildRequest& Request);
