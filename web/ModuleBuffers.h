// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TBitmapCanvas.h"

#include <cstdint>
#include <string>

// A function the page calls, under its own name.
#define LABYRINTH_EXPORT(Name) extern "C" __attribute__((export_name(#Name)))

// The buffers every export of the module hands its results over in, kept
// until the next call of the same kind.

// A text, UTF-8 (the export TextLength tells its length, without a
// terminating zero).
const char* KeepText(std::string Value);

// Picture's pixels 0xFFRRGGBB as the bytes R, G, B, A an ImageData holds
// (the module's memory is little-endian), each pixel a Scale x Scale block.
const std::uint32_t* CanvasToRgba(const TBitmapCanvas& Picture, std::int32_t Scale);
