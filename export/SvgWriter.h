// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"
#include "UMazeView.h"

#include <string>

// The maze as SVG 1.1 vector art for printing, laid out like the PNG: one user
// unit per pixel at the scene's tile size, so it scales from the viewBox.
// Layers: background, <g id="solution"> with the marked cells (hide it for the
// puzzle), the start and goal markers, and <g id="walls"> with one path per
// maximal wall run. The walker is not drawn.
std::string FormatSvg(const TBoardScene& Scene);
// The same with the route, start and goal in black as on paper (PaperMarks):
// <g id="solution"> holds the route's lines, the start is a disc and the goal
// a square, so a greyscale print keeps them apart and visible. (A function of
// its own, so that a program that never prints links none of paper's marks.)
std::string FormatAnswerKeySvg(const TBoardScene& Scene);

// An answer key's marks as paper shows them (PaperMarks), in SVG: the group
// "solution" of the route's lines, the start's circle and the goal's group of
// rectangles, all in black.
std::string InkMarksSvg(const TPaperMarks& Marks);
