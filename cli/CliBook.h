// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"
#include "CliOptions.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

class TCaptionFont;
struct TCliOptions;

// The maze --seed Seed makes with the options' size, start and goal.
TBookEntry OptionsEntry(const TCliOptions& Options, std::int32_t Seed);

// The book's mazes: the seeds of --seeds LIST, or --count seeds from
// FirstSeed on (with --min-route or --difficulty those that meet them, none
// repeated, else why not), each with the options' size, start and goal.
TOutcome<std::vector<TBookEntry>> BookEntries(const TCliOptions& Options, std::int32_t FirstSeed);

// --seeds -: one maze a line of In, "SEED" or "SEED ROWS COLS" (blank lines
// skipped), with the options' size where a line has none, and their start and
// goal. Error is one line naming the first bad line (Status ExitUsage), or
// why In could not be read (ExitNotWritten); empty when all is well.
struct TEntriesRead {
    std::vector<TBookEntry> Entries;
    std::string Error;
    TExitStatus Status = ExitUsage;
};
TEntriesRead ReadBookEntries(std::FILE* In, const TCliOptions& Options);

// Empty when every corridor of the book is wide enough to follow; else the
// line that refuses it, naming the narrowest corridor and what would work:
// fewer mazes a page, a larger paper, or the largest maze the paper holds.
// Font is the captions' font, which their wrapping takes room by.
std::string IllegibleBook(std::span<const TBookEntry> Entries, const TCliOptions& Options, const TTextMeasure& Font);

// Empty when the book's title and captions print as written in Font; else
// the line that refuses it, naming the first character that no installed
// font has.
std::string UnprintableBook(std::span<const TBookEntry> Entries, const TCliOptions& Options, const TCaptionFont& Font);
