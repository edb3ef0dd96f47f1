// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMazeView.h"

#include <string>

// A maze drawn from its cells' geometry (not DrawnAsGrid) as SVG 1.1, laid
// out like its PNG: one user unit per pixel at the scene's tile size, the box
// of the cells from (0, 0). Layers: <path id="background"> the maze's area
// (its outline, even-odd, so nothing outside a mask is filled),
// <g id="solution"> one path per route cell, <path id="start"> and
// <path id="goal"> the markers (their cells shrunk), and <g id="walls"> one
// path per wall: "M x y L x y" along a straight side, "M x y A r r 0 0 1 x y"
// along an arc of a ring (clockwise on the screen, at most a sixth of a
// turn). Walls run half a unit right of and below the geometry's lines, on
// the centres of the PNG's wall pixels. Coordinates have two decimals. With
// InkMarks the route, start and goal are paper's ink marks (InkMarksSvg).
std::string FormatShapeSvg(const TBoardScene& Scene, bool InkMarks = false);

// The SVG of any scene, as PaintExportBand paints its PNG: a maze of the
// grid's look (DrawnAsGrid) by FormatSvg, or with InkMarks by
// FormatAnswerKeySvg; any other by FormatShapeSvg.
std::string FormatExportSvg(const TBoardScene& Scene, bool InkMarks = false);
