// SPDX-License-Identifier: GPL-3.0-or-later
#include "TColor.h"

#include <charconv>

// Without C's printf: the web page's module has no stdio.
std::string ColorHex(TColor Color)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text = "#";
    // Shifts run from 20 down to 0, so red's high digit comes first and the alpha bits never reach
    // the text: 0xFF00FF80 gives #00ff80.
    for (int shift = 20; shift >= 0; shift -= 4)
        text += Digits[Color >> shift & 0xFu];
    return text;
}

bool ParseColorHex(std::string_view Text, TColor& Color)
{
    if (Text.size() != 7 || Text[0] != '#')
        return false;
    std::uint32_t rgb = 0;
    const char* last = Text.data() + Text.size();
    // For an unsigned type from_chars takes neither sign nor 0x prefix; in #12g456 it stops at g,
    // so end falls short of last.
    const auto [end, error] = std::from_chars(Text.data() + 1, last, rgb, 16);
    if (error != std::errc() || end != last)
        return false;
    Color = 0xFF000000u | rgb;
    return true;
}
