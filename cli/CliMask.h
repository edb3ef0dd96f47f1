// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeTopology.h"
#include "PictureMask.h"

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

// A PNG mask (MaskFromPicture of its grey levels; transparent pixels count
// as white).
TOutcome<TCellMask> MaskFromPng(std::string_view Bytes, TShape Shape, std::int32_t Rows, std::int32_t Cols,
                                bool Stretch);
