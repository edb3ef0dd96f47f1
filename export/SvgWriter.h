// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMazeView.h"

#include <string>

// A maze as SVG 1.1 vector art, drawn from its cells' geometry and laid out
// like its PNG: one user unit per pixel at the scene's tile size, the box of
// the cells from (0, 0), so it scales from the viewBox. Layers: the maze's
// area "background" (a <rect> where it is a box, else a path of its
// outline, even-odd, so nothing outside a mask or between floors is
// filled); on shaded mazes <g id="distances">; <g id="solution"> one
// element per route cell (hide it for the puzzle); "start" and "goal" the
// markers (their cells shrunk); <g id="walls"> one path per straight run of
// walls ("M x y H x", "V y" or "L x y") and one per arc of a ring ("A r r 0 0
// 1 x y", clockwise on the screen, at most a sixth of a turn), with square
// ends where the shape's sides meet at right angles, else round; on floors
// the stairs' marks and the floors' titles. Walls run half a unit right of
// and below the geometry's lines, on the centres of the PNG's wall pixels;
// boxes have the square's whole pixels. Coordinates have two decimals. The
// walker is not drawn. With InkMarks the route, start and goal are paper's
// ink marks (PaperMarks): the route's lines, a disc and a square in black,
// so a greyscale print keeps them apart and visible.
std::string FormatSvg(const TBoardScene& Scene, bool InkMarks = false);
