// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"
#include "UMazeView.h"

#include <string>

// The maze as SVG 1.1 vector art for printing, laid out like the PNG: one
// user unit per pixel at the scene's tile size, the box of the cells from
// (0, 0), so it scales from the viewBox. Drawn from the cells' geometry
// (PaintShapeScene), for any scene (WithGridGraph). Layers: the background
// (the maze's area), <g id="solution"> with the marked cells (hide it for
// the puzzle), the start and goal markers, and <g id="walls">. The walker is
// not drawn. A maze of the grid's look (DrawnAsGrid) keeps the grid's markup:
// rectangles in whole pixels, and one path per maximal wall run ("M x y H x"
// or "V y") with square caps. Any other maze has paths: the background its
// outline, even-odd, so nothing outside a mask is filled; one path per
// route cell; the markers their cells shrunk; one path per wall,
// "M x y L x y" along a straight side, "M x y A r r 0 0 1 x y" along an arc
// of a ring (clockwise on the screen, at most a sixth of a turn), with two
// decimals and round caps. Walls run half a unit right of and below the
// geometry's lines, on the centres of the PNG's wall pixels. With InkMarks
// the route, start and goal are in black as on paper (InkMarksSvg of
// PaperMarks), so a greyscale print keeps them apart and visible.
std::string FormatSvg(const TBoardScene& Scene, bool InkMarks = false);

// An answer key's marks as paper shows them (PaperMarks), in SVG: the group
// "solution" of the route's lines, the start's circle and the goal's group of
// rectangles, all in black.
std::string InkMarksSvg(const TPaperMarks& Marks);
