// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"
#include "UMazeView.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

// Every format a maze can be written in, one row each: the command line's
// --format values, its --help, which options mean something for a format, the
// window's save dialog and its choice by extension all come from this list.
// A new format is a row here and a writer beside the others.

// Everything a writer may need. A single-maze format writes Scene; a book
// asks Source for each of the mazes of Entries.
struct TMazeOutput {
    TBoardScene Scene;                 // the maze as asked for: marks, tile size and colours
    std::uint32_t RandomSeedAfter = 0; // the random source after the maze's last draw
    std::span<const TBookEntry> Entries;
    TBookLayout Book;
    TBookSource Source;
    TBookProgress Progress; // may be empty
    // The route, start and goal in ink as paper shows them (PaperMarks)
    // instead of the screen's colours: a puzzle (whose scene has no route)
    // and its answer key to print. Vector pictures draw so; the window's
    // pixels stay as they are.
    bool InkMarks = false;
};

struct TOutputFormat {
    std::string_view Name;      // as --format takes it
    std::string_view Extension; // with its dot, lower case
    bool Binary;                // bytes that would garble a terminal
    bool Book;                  // several mazes on pages of paper (the printing options)
    bool ScreenPicture;         // the window's picture: its tile size and colours (--tile, --colors, --pages)
    bool ShowsWalker;           // can draw the walker (--walker)
    bool GridOnly;              // writes the square grid: refused for the other shapes
    // A larger picture is refused before any work; 0: no limit.
    std::int64_t MaxPixels;
    // The window's save dialog names the format so; empty: the window does
    // not offer it.
    std::string_view SaveFilter;
    // False when the file failed; the writer reports nothing itself.
    bool (*Write)(std::FILE* File, const TMazeOutput& Output);
};

// In the order --help and the save dialog list them; the first is the
// command line's default.
std::span<const TOutputFormat> OutputFormats();

// The format --format Name means; null when there is none.
const TOutputFormat* FindFormat(std::string_view Name);

// The format the window saves Path in, by its extension in any case; null
// when the window offers none for it.
const TOutputFormat* SaveFormatFor(const std::string& Path);
