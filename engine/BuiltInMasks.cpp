// SPDX-License-Identifier: GPL-3.0-or-later
#include "BuiltInMasks.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

using TRows = std::vector<std::string>;

std::string Joined(const TRows& Rows)
{
    std::string text;
    for (const std::string& row : Rows)
        text += row + '\n';
    return text;
}

// Cells (x, y) of a Size x Size grid whose centres lie inside Inside, the
// grid spanning -1 .. 1 both ways (y up); sums and products only, so every
// machine marks the same cells.
template <class TInside>
TRows Sampled(std::int32_t Width, std::int32_t Height, TInside Inside)
{
    TRows rows;
    for (std::int32_t y = 0; y < Height; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < Width; ++x) {
            const double u = (2.0 * x + 1 - Width) / Width, v = (Height - 2.0 * y - 1) / Height;
            row += Inside(u, v) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// A 5 x 7 glyph: each row's dots as the bits 16 (left) .. 1 (right).
struct TGlyph {
    char Character;
    std::array<std::uint8_t, 7> Rows;
};
// Blocky, so that strokes meet side by side (no dot touches the others at a
// corner only): each glyph is one piece of cells on every shape with the
// bar under it, which its bottom row always touches.
constexpr TGlyph Glyphs[] = {
    {'A', {31, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 31, 17, 17, 31}}, {'C', {31, 16, 16, 16, 16, 16, 31}},
    {'D', {30, 17, 17, 17, 17, 17, 31}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {31, 16, 16, 23, 17, 17, 31}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 30}},      {'K', {17, 17, 19, 30, 19, 17, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 31, 21, 17, 17, 17}}, {'N', {17, 25, 29, 23, 19, 17, 17}}, {'O', {31, 17, 17, 17, 17, 17, 31}},
    {'P', {31, 17, 17, 31, 16, 16, 16}}, {'Q', {31, 17, 17, 17, 21, 23, 31}}, {'R', {31, 17, 17, 31, 30, 19, 17}},
    {'S', {31, 16, 16, 31, 1, 1, 31}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 31}},
    {'V', {17, 17, 17, 17, 27, 14, 4}},  {'W', {17, 17, 17, 21, 21, 31, 17}}, {'X', {17, 27, 14, 4, 14, 27, 17}},
    {'Y', {17, 17, 27, 14, 4, 4, 4}},    {'Z', {31, 3, 6, 4, 12, 24, 31}},    {'0', {31, 17, 17, 17, 17, 17, 31}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {31, 1, 1, 31, 16, 16, 31}},   {'3', {31, 1, 1, 15, 1, 1, 31}},
    {'4', {18, 18, 18, 31, 2, 2, 2}},    {'5', {31, 16, 31, 1, 1, 1, 31}},    {'6', {31, 16, 16, 31, 17, 17, 31}},
    {'7', {31, 1, 3, 6, 4, 4, 4}},       {'8', {31, 17, 17, 31, 17, 17, 31}}, {'9', {31, 17, 17, 31, 1, 1, 31}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
};
constexpr std::int32_t GlyphWidth = 5, GlyphHeight = 7, DotCells = 2, GapCells = 2, BarCells = 2;

const TGlyph* GlyphOf(char Character)
{
    const char capital = Character >= 'a' && Character <= 'z' ? static_cast<char>(Character - 'a' + 'A') : Character;
    for (const TGlyph& glyph : Glyphs)
        if (glyph.Character == capital)
            return &glyph;
    return nullptr;
}

TOutcome<std::string> Letters(std::string_view Word)
{
    auto refused = [](std::string Why) { return TOutcome<std::string>{std::nullopt, std::move(Why)}; };
    std::vector<const TGlyph*> glyphs;
    for (const char character : Word) {
        const TGlyph* glyph = GlyphOf(character);
        // A byte of a longer UTF-8 character is not quoted alone.
        if (!glyph)
            return refused("letters: only A to Z, 0 to 9 and spaces" +
                           (static_cast<unsigned char>(character) < 0x80 ? ", not '" + std::string(1, character) + "'"
                                                                         : std::string()));
        glyphs.push_back(glyph);
    }
    if (glyphs.empty() || glyphs.size() > static_cast<std::size_t>(MaxMaskLetters))
        return refused("letters: 1 to " + std::to_string(MaxMaskLetters) + " characters, not " +
                       std::to_string(glyphs.size()));
    const auto count = static_cast<std::int32_t>(glyphs.size());
    const std::int32_t width = count * (GlyphWidth * DotCells + GapCells) - GapCells;
    TRows rows(static_cast<std::size_t>(GlyphHeight * DotCells + BarCells),
               std::string(static_cast<std::size_t>(width), '.'));
    for (std::int32_t i = 0; i < count; ++i)
        for (std::int32_t y = 0; y < GlyphHeight * DotCells; ++y)
            for (std::int32_t x = 0; x < GlyphWidth * DotCells; ++x) {
                const std::uint8_t dots =
                    glyphs[static_cast<std::size_t>(i)]->Rows[static_cast<std::size_t>(y / DotCells)];
                const std::int32_t column = i * (GlyphWidth * DotCells + GapCells) + x;
                if (dots >> (GlyphWidth - 1 - x / DotCells) & 1u)
                    rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(column)] = '#';
            }
    for (std::int32_t y = GlyphHeight * DotCells; y < GlyphHeight * DotCells + BarCells; ++y)
        rows[static_cast<std::size_t>(y)].assign(static_cast<std::size_t>(width), '#');
    return {Joined(rows), {}};
}

} // namespace

TOutcome<std::string> BuiltInMask(std::string_view Name)
{
    if (Name == "heart")
        // (u^2 + v^2 - 1)^3 <= u^2 v^3, the heart curve, a little wider than high.
        return {Joined(Sampled(25, 23,
                               [](double u, double v) {
                                   const double x = 1.2 * u, y = 1.25 * v + 0.15, r = x * x + y * y - 1;
                                   return r * r * r <= x * x * y * y * y;
                               })),
                {}};
    if (Name == "circle")
        return {Joined(Sampled(25, 25, [](double u, double v) { return u * u + v * v <= 1; })), {}};
    if (Name.starts_with(LettersMaskPrefix))
        return Letters(Name.substr(LettersMaskPrefix.size()));
    return {std::nullopt, "no built-in mask '" + std::string(Name) + "': heart, circle or letters:WORD"};
}
