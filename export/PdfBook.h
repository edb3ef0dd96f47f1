// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

// Mazes on paper: a vector PDF of puzzles, each with a caption naming its
// seed and size, optionally followed by their answer keys. The pages are
// DrawBook's; the paper, slots and book options are declared with it.

// Writes the mazes of Entries as a PDF to File. False when the file could
// not be written, or for no entries or a number a page outside 1 ..
// MaxPerPage (then nothing is written); nothing is reported on stderr.
bool WritePdfBook(std::FILE* File, std::span<const TBookEntry> Entries, const TBookLayout& Layout,
                  const TBookSource& Source, const TBookProgress& Progress = {});

// The creation date a PDF records: by default the time it is written; where
// SOURCE_DATE_EPOCH is set, as reproducible builds set it, that many seconds
// after 1970-01-01 UTC, so the same command writes the same bytes.
struct TSourceDate {
    std::string Iso;   // "2026-12-17T22:29:43Z"; empty: the time of writing
    std::string Error; // the variable is set but not a whole number of seconds from 0 to the year 9999
};
// Value is the variable's, null when it is not set.
TSourceDate ReadSourceDate(const char* Value);
