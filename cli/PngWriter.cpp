#include "PngWriter.h"

#include "TBitmapCanvas.h"

#include <png.h>

#include <vector>

namespace {

[[noreturn]] void FailPng(png_structp Png, png_const_charp) { png_longjmp(Png, 1); }

void IgnoreWarning(png_structp, png_const_charp) {}

// Holds nothing with a destructor: a libpng error jumps back to the setjmp.
bool WriteImage(png_structp Png, png_infop Info, std::FILE* File, const TBitmapCanvas& Canvas, png_bytep Row)
{
    if (setjmp(png_jmpbuf(Png)))
        return false;
    png_init_io(Png, File);
    png_set_IHDR(Png, Info, static_cast<png_uint_32>(Canvas.Width()), static_cast<png_uint_32>(Canvas.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Board rows repeat within each tile, so "up" alone filters them to zeros
    // and halves the time of trying every filter, for about the same size.
    png_set_filter(Png, 0, PNG_FILTER_UP);
    png_write_info(Png, Info);
    const TColor* pixel = Canvas.Pixels();
    for (std::int32_t y = 0; y < Canvas.Height(); ++y) {
        png_bytep out = Row;
        for (std::int32_t x = 0; x < Canvas.Width(); ++x, ++pixel) {
            *out++ = static_cast<png_byte>(*pixel >> 16);
            *out++ = static_cast<png_byte>(*pixel >> 8);
            *out++ = static_cast<png_byte>(*pixel);
        }
        png_write_row(Png, Row);
    }
    png_write_end(Png, Info);
    return true;
}

} // namespace

bool WritePng(std::FILE* File, const TBitmapCanvas& Canvas)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailPng, IgnoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(static_cast<std::size_t>(Canvas.Width()) * 3);
    const bool ok = info && WriteImage(png, info, File, Canvas, row.data());
    png_destroy_write_struct(&png, &info);
    return ok;
}
