// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeTopology.h"

#include <cstdint>
#include <string>
#include <string_view>

// The files --mask reads. Errors are one line naming the file, without the
// option.

// The path that reads the mask from standard input.
inline constexpr std::string_view StandardInputPath = "-";
// How a message names the mask's file: its path, or "standard input".
std::string MaskSource(const std::string& Path);

// The bytes of the file at Path (standard input for "-"), at most
// MaxMaskBytes of them.
inline constexpr std::size_t MaxMaskBytes = std::size_t{64} << 20;
TOutcome<std::string> ReadMaskFile(const std::string& Path);

// True when Bytes start as a PNG does; anything else is a text mask
// (MaskFromText).
bool IsPngFile(std::string_view Bytes);

// A PNG mask: the picture laid over the box of a Rows x Cols maze of Shape,
// in the cells' own geometry, a cell marked where the pixel under its centre
// is dark (below half grey; transparent pixels count as white). The picture
// keeps its proportions, as large as the box allows and in its middle, so a
// disc stays round on any shape and cells beside it are none; with Stretch
// it fills the box instead. At most MaxMaskPixels pixels.
inline constexpr std::int64_t MaxMaskPixels = std::int64_t{1} << 26;
TOutcome<TCellMask> MaskFromPng(std::string_view Bytes, TShape Shape, std::int32_t Rows, std::int32_t Cols,
                                bool Stretch);
