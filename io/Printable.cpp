// SPDX-License-Identifier: GPL-3.0-or-later
#include "Printable.h"

#include <cstdint>
#include <cstdio>

namespace {

// The characters that change how a terminal lays out what follows them: the
// direction marks, embeddings, overrides and isolates, which can make a
// message read in another order, and the line and paragraph separators,
// which can split it.
bool ReordersOrBreaks(std::uint32_t Code)
{
    return Code == 0x061C || Code == 0x200E || Code == 0x200F || (Code >= 0x2028 && Code <= 0x202E) ||
           (Code >= 0x2066 && Code <= 0x2069);
}

} // namespace

std::string Printable(std::string_view Text)
{
    std::string out;
    auto escape = [&out](const char* Format, unsigned Code) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, Format, Code);
        out += buffer;
    };
    for (std::size_t i = 0; i < Text.size();) {
        const auto byte = static_cast<unsigned char>(Text[i]);
        if (byte < 0x80) {
            ++i;
            if (byte == '\n')
                out += "\\n";
            else if (byte == '\t')
                out += "\\t";
            else if (byte == '\\')
                out += "\\\\";
            else if (byte < 0x20 || byte == 0x7F)
                escape("\\x%02x", byte);
            else
                out += static_cast<char>(byte);
            continue;
        }
        // A UTF-8 sequence: its length from the lead byte, then the shortest
        // form of a scalar value, or else the lead byte alone is escaped.
        const std::size_t length = (byte & 0xE0) == 0xC0   ? 2
                                   : (byte & 0xF0) == 0xE0 ? 3
                                   : (byte & 0xF8) == 0xF0 ? 4
                                                           : 0;
        std::uint32_t code = byte & (0x7Fu >> length);
        bool valid = length > 0 && i + length <= Text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(Text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3Fu);
        }
        constexpr std::uint32_t Shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= Shortest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            escape("\\x%02x", byte);
            ++i;
            continue;
        }
        if (code <= 0x9F || ReordersOrBreaks(code))
            escape("\\u%04x", code);
        else
            out.append(Text.substr(i, length));
        i += length;
    }
    return out;
}

bool IsPlainText(std::string_view Text)
{
    std::string doubled;
    for (const char c : Text) {
        doubled += c;
        if (c == '\\')
            doubled += c;
    }
    return Printable(Text) == doubled;
}
