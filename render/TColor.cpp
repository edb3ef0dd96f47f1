// SPDX-License-Identifier: GPL-3.0-or-later
#include "TColor.h"

#include <charconv>
#include <cstdio>

std::string ColorHex(TColor Color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(Color & 0xFFFFFFu));
    return text;
}

bool ParseColorHex(std::string_view Text, TColor& Color)
{
    if (Text.size() != 7 || Text[0] != '#')
        return false;
    std::uint32_t rgb = 0;
    const char* last = Text.data() + Text.size();
    const auto [end, error] = std::from_chars(Text.data() + 1, last, rgb, 16);
    if (error != std::errc() || end != last)
        return false;
    Color = 0xFF000000u | rgb;
    return true;
}
