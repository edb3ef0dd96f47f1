#pragma once

#include <cstdio>

class TBitmapCanvas;

// Writes the bitmap as an 8-bit RGB PNG to File. False when libpng or the
// file failed; libpng's own messages are kept off stderr.
bool WritePng(std::FILE* File, const TBitmapCanvas& Canvas);
