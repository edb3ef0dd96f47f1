// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// Numbers with a fixed number of decimals, written the same on every
// machine: the coordinates of the graph's JSON and of the pictures' SVG.

// The most characters PutDecimal writes.
inline constexpr std::size_t MaxDecimalChars = 32;

// Value rounded to Places decimals (0 .. 9), trailing zeros and a bare point
// left out: "12", "-0.5", "1.1547". Writes at At, returns the end.
char* PutDecimal(char* At, double Value, std::int32_t Places);

std::string DecimalText(double Value, std::int32_t Places);
