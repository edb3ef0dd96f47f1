// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"

#include <cstdint>
#include <cstdio>

// Mazes on paper: a vector PDF of puzzles, each with a caption naming its
// seed and size, optionally followed by their answer keys. The pages are
// DrawBook's; the paper, slots and book options are declared with it.

// Writes Count mazes as a PDF to File. False when the file could not be
// written, or for a Count below 1 or a PerPage outside 1 .. MaxPerPage
// (then nothing is written); nothing is reported on stderr.
bool WritePdfBook(std::FILE* File, std::int32_t Count, const TBookLayout& Layout, const TBookSource& Source,
                  const TBookProgress& Progress = {});
