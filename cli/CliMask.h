// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeTopology.h"

#include <cstdint>
#include <string>
#include <string_view>

// The files --mask reads. Errors are one line naming the file, without the
// option.

// The bytes of the file at Path, at most MaxMaskBytes of them.
inline constexpr std::size_t MaxMaskBytes = std::size_t{64} << 20;
TOutcome<std::string> ReadMaskFile(const std::string& Path);

// True when Bytes start as a PNG does; anything else is a text mask
// (MaskFromText).
bool IsPngFile(std::string_view Bytes);

// A PNG mask: the picture stretched over the box of a Rows x Cols maze of
// Shape, a cell marked where the pixel under its centre is dark (below half
// grey; transparent pixels count as white). At most MaxMaskPixels pixels.
inline constexpr std::int64_t MaxMaskPixels = std::int64_t{1} << 26;
TOutcome<TCellMask> MaskFromPng(std::string_view Bytes, TShape Shape, std::int32_t Rows, std::int32_t Cols);
