// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeTopology.h"

#include <cstdint>
#include <string>
#include <string_view>

// The masks built into the program, by name: what --mask-name and the web
// page's style section offer, so that an address naming one and the command
// that rebuilds its maze mean the same cells. Each is a text mask
// (MaskFromText's form), its lines giving the size:
//   heart, circle  a heart 25 cells wide and 23 high, a disc 25 cells across;
//   letters:WORD   WORD's letters and digits (A to Z, 0 to 9 and spaces; small
//                  letters as capitals), each a 5 x 7 glyph at 2 x 2 cells a
//                  dot, two cells apart, standing on a bar 2 cells high that
//                  joins them, so the cells are connected on every shape.
inline constexpr std::string_view LettersMaskPrefix = "letters:";
// The most characters of a word: 10 of them are 118 cells wide.
inline constexpr std::int32_t MaxMaskLetters = 10;

// The text mask of Name; an error names what is allowed.
TOutcome<std::string> BuiltInMask(std::string_view Name);
