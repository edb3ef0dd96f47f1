// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecimalText.h"

#include <charconv>
#include <cmath>

// Turns the value into a whole number of its smallest decimal units, then writes the integer part
// and the trimmed fraction with integer steps alone, so no locale plays a part.
char* PutDecimal(char* At, double Value, std::int32_t Places)
{
    std::int64_t scale = 1;
    for (std::int32_t i = 0; i < Places; ++i)
        scale *= 10;
    // Halves round away from zero. 1.15 at 4 places gives 11500 units: 1 and a fraction of 1500,
    // trimmed to 15. A tiny negative value becomes 0 and gets no minus sign.
    std::int64_t units = std::llround(Value * static_cast<double>(scale));
    if (units < 0) {
        *At++ = '-';
        units = -units;
    }
    At = std::to_chars(At, At + MaxDecimalChars, units / scale).ptr;
    std::int64_t fraction = units % scale;
    if (fraction == 0)
        return At;
    std::int32_t digits = Places;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    *At++ = '.';
    // Filling from the right keeps zeros after the point: 1.05 at 2 places has fraction 5 and two
    // digits, "05".
    for (std::int32_t i = digits; i-- > 0; fraction /= 10)
        At[i] = static_cast<char>('0' + fraction % 10);
    return At + digits;
}

std::string DecimalText(double Value, std::int32_t Places)
{
    char text[MaxDecimalChars];
    return {text, PutDecimal(text, Value, Places)};
}
