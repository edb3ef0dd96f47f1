// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMazeView.h"

#include <cstdio>

// Writes the scene's exported picture (PictureSize, the window's pixels) as
// a PNG to File: indexed colour, drawn and compressed in bands of rows so a
// 1024 x 1024 maze never needs its whole bitmap in memory. False when libpng
// or the file failed; libpng's own messages are kept off stderr.
bool WritePng(std::FILE* File, const TBoardScene& Scene);
