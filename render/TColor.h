// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Colours as 0xAARRGGBB with alpha always 0xFF, the layout of a 32-bit RGB
// image, so the window can show the pixels without converting them.
using TColor = std::uint32_t;

constexpr TColor RgbColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return 0xFF000000u | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

inline constexpr TColor clWhite = RgbColor(255, 255, 255);
inline constexpr TColor clBlack = RgbColor(0, 0, 0);

// The #rrggbb notation of SVG, HTML and the command line, lower case.
std::string ColorHex(TColor Color);
// Reads exactly #rrggbb (either case); false, and Color untouched, otherwise.
bool ParseColorHex(std::string_view Text, TColor& Color);
