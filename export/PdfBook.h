// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"

#include <cstdint>
#include <cstdio>
#include <span>

// Mazes on paper: a vector PDF of puzzles, each with a caption naming its
// seed and size, optionally followed by their answer keys. The pages are
// DrawBook's; the paper, slots and book options are declared with it.

// Writes the mazes of Entries as a PDF to File. False when the file could
// not be written, or for no entries or a number a page outside 1 ..
// MaxPerPage (then nothing is written); nothing is reported on stderr.
bool WritePdfBook(std::FILE* File, std::span<const TBookEntry> Entries, const TBookLayout& Layout,
                  const TBookSource& Source, const TBookProgress& Progress = {});
