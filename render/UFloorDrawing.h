// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeGraph.h"
#include "TBitmapCanvas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the pictures of a maze of floors add to its cells: each floor's title
// and the marks of its stairs, in maze units, for every painter alike.

// The language a floor's title is written in.
enum class TFloorWords : std::uint8_t { English, German };

// "Floor 1" for the first floor (Level 0), or "Etage 1".
std::string FloorTitle(std::int32_t Level, TFloorWords Words = TFloorWords::English);

// The strokes that mark Cell's stairs, each a straight edge: a chevron
// pointing up in the cell's upper part where a passage leads up, one
// pointing down in its lower part where one leads down, both clear of the
// walls and of the centre; a start's or a goal's marker covers them. None
// for a cell without open stairs.
std::vector<TCellEdge> StairStrokes(const TMazeGraph& Graph, TCellId Cell);

// Text of a small pixel font that has the letters of the titles and the
// digits (any other character is a space), Scale pixels a font
// pixel, its top left corner at (Left, Top), in the pen's colour; the
// width and height it takes for a Scale.
void DrawPixelText(TBitmapCanvas& Canvas, std::int32_t Left, std::int32_t Top, std::int32_t Scale,
                   std::string_view Text);
std::int32_t PixelTextWidth(std::string_view Text, std::int32_t Scale);
std::int32_t PixelTextHeight(std::int32_t Scale);
