// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CliOptions.h"
#include "UStyledMaze.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The maze style options: their checks, the mask they read, and the maze of
// the styles they ask for. Every error is one line naming the option.

// The shapes a mask is for, as --mask names them.
std::vector<std::string> MaskedShapes();
// The shapes --levels stacks in floors.
std::vector<std::string> FloorShapes();

// The checks of the style options against the others, Given telling which
// options were given; reads the mask (a text mask sets the size) and makes
// Options.Styles.Entry.
std::string CheckStyles(TCliOptions& Options, const std::function<bool(std::string_view)>& Given);

// What the options ask the engine for, from Seed; start and goal where the
// seed puts them.
TMazeRequest StyleRequest(const TCliOptions& Options, std::int32_t Seed);

// The maze of a book entry of the styles (one with a Style): its seed, size,
// start and goal with the style's request. The entry must be one the options
// were checked for.
TStyledMaze BuildStyledEntry(const TBookEntry& Entry);

// The seeds of a book of --count mazes searched with --min-route or
// --difficulty: First (a seed that meets them), then each the next seed
// after the one before that meets them, all found before the search is back
// at First, so that no maze repeats; else the line that says how many were
// found. On a terminal standard error shows a long search's progress.
TOutcome<std::vector<std::int32_t>> SearchedBookSeeds(const TCliOptions& Options, std::int32_t First);

// The maze of the styles from Seed, or with --min-route or --difficulty from
// the first seed from Seed on whose maze meets them; start and goal moved as
// asked. Not solved. On a terminal standard error shows a long search's
// progress.
TOutcome<TStyledMaze> BuildStyles(const TCliOptions& Options, std::int32_t Seed);
