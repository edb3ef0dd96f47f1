// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TBitmapCanvas.h"
#include "UMazeView.h"

#include <cstdint>

// The board drawn cell by cell exactly as the rules say: all squares in
// column order, then each cell's four walls from its own flags, the walker
// last. The real renderer skips cells off the bitmap, joins walls and draws
// large pictures in bands; the pixels must not notice.
void LiteralBoard(TBitmapCanvas& canvas, std::int32_t W, std::int32_t H, const TBoardScene& s);
