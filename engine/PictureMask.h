// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeTopology.h"

#include <cstdint>
#include <span>
#include <string>

// A mask from a picture: whoever reads the picture's file (libpng for the
// command line, the browser for the web page) hands over its grey levels,
// and both mark the same cells.

// A picture's grey levels, row after row, 0 black to 255 white.
struct TGreyPicture {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::span<const std::uint8_t> Grey;
};

// At most this many pixels make a mask.
inline constexpr std::int64_t MaxMaskPixels = std::int64_t{1} << 26;

// Why Picture cannot make a mask (too many pixels, none, or grey levels
// that do not match its size); empty when it can.
std::string PictureFault(const TGreyPicture& Picture);

// The picture laid over the box of a Rows x Cols maze of Shape, in the
// cells' own geometry, a cell marked where the pixel under its centre is
// dark (below half grey). The picture keeps its proportions, as large as the
// box allows and in its middle, so a disc stays round on any shape and cells
// beside it are none; with Stretch it fills the box instead.
TOutcome<TCellMask> MaskFromPicture(const TGreyPicture& Picture, TShape Shape, std::int32_t Rows, std::int32_t Cols,
                                    bool Stretch);
