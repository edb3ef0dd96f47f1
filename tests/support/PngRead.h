// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TBitmapCanvas.h"

#include <cstdint>
#include <string>
#include <vector>

// A PNG decoded to 0xFFRRGGBB pixels, row after row.
struct TDecodedPng {
    bool Ok = false;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<TColor> Pixels;
};

// Decodes with libpng's simplified reader, which turns any colour type into
// RGB: independent of how the exporter chose to write the file.
TDecodedPng ReadPng(const std::string& Path);

// Writes a grey and alpha picture, two bytes a pixel row after row (grey, then
// opacity): masks for the tests. False when libpng could not.
bool WriteGreyAlphaPng(const std::string& Path, std::int32_t Width, std::int32_t Height,
                       const std::vector<std::uint8_t>& Pixels);
