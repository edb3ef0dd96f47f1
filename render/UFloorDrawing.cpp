// SPDX-License-Identifier: GPL-3.0-or-later
#include "UFloorDrawing.h"

#include <array>

// Builds the titles of floors, the chevrons that mark open stairs, and text drawn from a built-in
// pixel font. The chevrons come back as edges in maze units for a painter to stroke, while the
// text goes straight onto a bitmap in pixels. Measuring and drawing text share the same glyph size
// and spacing, so a title can be sized first and then placed. Nothing is kept between calls; the
// glyph table is constant.
std::string FloorTitle(std::int32_t Level, TFloorWords Words)
{
    return std::string(Words == TFloorWords::German ? "Etage " : "Floor ") + std::to_string(Level + 1);
}

std::vector<TCellEdge> StairStrokes(const TMazeGraph& Graph, TCellId Cell)
{
    const TTopology& topology = Graph.Topology();
    std::vector<TCellEdge> strokes;
    const std::int32_t sides = topology.SideCount(Cell);
    // Slots beyond the sides hold the links to other floors; a cell without them cannot have
    // stairs.
    if (topology.SlotCount(Cell) == sides)
        return strokes;
    // In shares of the widest circle the cell holds: the apex and the arms'
    // ends of each chevron from the centre, two pixels or more clear of the
    // walls down to small tiles, and clear of the centre, which the route's
    // line crosses.
    constexpr double Apex = 0.32, Arms = 0.12, Spread = 0.16;
    const TPoint centre = topology.Centre(Cell);
    const double unit = topology.Rules().CellInnerWidth();
    // Y grows down the screen, so way -1 puts the upward chevron above the centre and +1 the
    // downward one below it.
    for (const auto& [link, way] : {std::pair{StairUp, -1.0}, std::pair{StairDown, 1.0}}) {
        if (!Graph.HasPassage(Cell, sides + link))
            continue;
        // With the centre at (0.5, 0.5) and unit 1, the upward apex is (0.5, 0.18) and its arms
        // start at (0.34, 0.38) and (0.66, 0.38).
        const TPoint apex{centre.X, centre.Y + way * Apex * unit};
        for (const double side : {-1.0, 1.0})
            strokes.push_back({{centre.X + side * Spread * unit, centre.Y + way * Arms * unit}, apex});
    }
    return strokes;
}

namespace {

// Five pixels wide, seven high, a row a string, '#' a pixel.
struct TGlyph {
    char Character;
    std::array<const char*, 7> Rows;
};
// These must match the table: the drawing loops index every row string up to GlyphWidth and Rows
// up to GlyphHeight without checking lengths.
constexpr std::int32_t GlyphWidth = 5, GlyphHeight = 7;
// Holds just the letters of Floor and Etage and the ten digits; a title in other words needs its
// letters added here, or they come out blank.
constexpr TGlyph Glyphs[] = {
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {'t', {"..#..", "..#..", "#####", "..#..", "..#..", "..#.#", "...#."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'g', {".....", ".####", "#...#", "#...#", ".####", "....#", ".###."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
};

const TGlyph* GlyphOf(char Character)
{
    for (const TGlyph& glyph : Glyphs)
        if (glyph.Character == Character)
            return &glyph;
    return nullptr;
}

} // namespace

std::int32_t PixelTextWidth(std::string_view Text, std::int32_t Scale)
{
    // A column of space after each character but the last.
    const auto count = static_cast<std::int32_t>(Text.size());
    // "Floor 1" has 7 characters: 7 * 6 - 1 = 41 font pixels, so 82 pixels at Scale 2. Without the
    // zero case, empty text would get a negative width.
    return count == 0 ? 0 : (count * (GlyphWidth + 1) - 1) * Scale;
}

std::int32_t PixelTextHeight(std::int32_t Scale)
{
    return GlyphHeight * Scale;
}

void DrawPixelText(TBitmapCanvas& Canvas, std::int32_t Left, std::int32_t Top, std::int32_t Scale,
                   std::string_view Text)
{
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const TGlyph* glyph = GlyphOf(Text[i]);
        if (glyph == nullptr)
            continue;
        // The place follows from the index in Text, so a skipped character still takes up its six
        // columns: at Scale 2 the third character starts 24 pixels right of Left.
        const std::int32_t x = Left + static_cast<std::int32_t>(i) * (GlyphWidth + 1) * Scale;
        // Each '#' becomes a Scale x Scale square; the canvas leaves out right and bottom edges,
        // so neighbouring squares meet without gap or overlap.
        for (std::int32_t row = 0; row < GlyphHeight; ++row)
            for (std::int32_t col = 0; col < GlyphWidth; ++col)
                if (glyph->Rows[static_cast<std::size_t>(row)][col] == '#')
                    Canvas.Rectangle(x + col * Scale, Top + row * Scale, x + (col + 1) * Scale,
                                     Top + (row + 1) * Scale);
    }
}
