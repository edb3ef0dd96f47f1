// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngWriter.h"

#include "UShapeDrawing.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Rows drawn at a time: a few MiB of bitmap at the widest picture.
constexpr std::int32_t BandRows = 256;

// A 4-bit palette holds every colour of the board and of its distance shading.
constexpr std::size_t MostColors = 16;
static_assert(std::tuple_size_v<TBoardColors> + DistanceBands <= MostColors);

// Every colour a board picture can hold, each once.
class TPalette {
public:
    explicit TPalette(const TBoardScene& Scene)
    {
        for (TColor color : BoardColors(Scene.Style))
            Add(color);
        if (Scene.DistanceBands)
            for (std::int32_t band = 0; band < DistanceBands; ++band)
                Add(DistanceColor(band));
    }

    int Count() const { return FCount; }
    TColor Color(int Index) const { return FColors[static_cast<std::size_t>(Index)]; }

    // Boards come in long runs of one colour, so the last answer is kept.
    png_byte IndexOf(TColor Color)
    {
        if (Color != FColors[FLast])
            FLast = static_cast<std::size_t>(std::find(FColors.cbegin(), End(), Color) - FColors.cbegin());
        return static_cast<png_byte>(FLast);
    }

    int BitDepth() const { return FCount <= 2 ? 1 : FCount <= 4 ? 2 : 4; }

private:
    using TColors = std::array<TColor, MostColors>;
    TColors::const_iterator End() const { return FColors.cbegin() + FCount; }
    void Add(TColor Color)
    {
        if (std::find(FColors.cbegin(), End(), Color) == End())
            FColors[static_cast<std::size_t>(FCount++)] = Color;
    }

    TColors FColors{};
    int FCount = 0;
    std::size_t FLast = 0;
};

[[noreturn]] void FailPng(png_structp Png, png_const_charp)
{
    png_longjmp(Png, 1);
}

void IgnoreWarning(png_structp, png_const_charp)
{
}

// Packs one bitmap row into Depth-bit palette indices, leftmost pixel in
// the high bits as PNG wants.
void PackRow(const TColor* Pixels, std::int32_t Width, TPalette& Palette, int Depth, png_bytep Out)
{
    if (Depth == 4) { // the usual case, two pixels a byte, kept simple for speed
        std::int32_t x = 0;
        for (; x + 1 < Width; x += 2)
            *Out++ = static_cast<png_byte>(Palette.IndexOf(Pixels[x]) << 4 | Palette.IndexOf(Pixels[x + 1]));
        if (x < Width)
            *Out = static_cast<png_byte>(Palette.IndexOf(Pixels[x]) << 4);
        return;
    }
    const int perByte = 8 / Depth;
    for (std::int32_t x = 0; x < Width; x += perByte) {
        unsigned byte = 0;
        for (int k = 0; k < perByte; ++k) {
            byte <<= Depth;
            if (x + k < Width)
                byte |= Palette.IndexOf(Pixels[x + k]);
        }
        *Out++ = static_cast<png_byte>(byte);
    }
}

// Holds nothing with a destructor: a libpng error jumps back to the setjmp.
bool WriteImage(png_structp Png, png_infop Info, std::FILE* File, const TBoardScene& Scene, TBitmapCanvas& Band,
                TPalette& Palette, png_bytep Row)
{
    if (setjmp(png_jmpbuf(Png)))
        return false;
    const TPictureSize size = ExportPictureSize(Scene);
    png_init_io(Png, File);
    const int depth = Palette.BitDepth();
    png_set_IHDR(Png, Info, static_cast<png_uint_32>(size.Width), static_cast<png_uint_32>(size.Height), depth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, MostColors> entries{};
    for (int i = 0; i < Palette.Count(); ++i) {
        const TColor color = Palette.Color(i);
        entries[static_cast<std::size_t>(i)] = {static_cast<png_byte>(color >> 16), static_cast<png_byte>(color >> 8),
                                                static_cast<png_byte>(color)};
    }
    png_set_PLTE(Png, Info, entries.data(), Palette.Count());
    // Board rows repeat within each tile, so "up" filters most of them to
    // zeros, and run-length matching finds the rest as fast as anything:
    // measured on 1024 x 1024 mazes, it beats the default search by far for
    // a few per cent of size.
    png_set_filter(Png, 0, PNG_FILTER_UP);
    png_set_compression_strategy(Png, Z_RLE);
    png_write_info(Png, Info);
    const auto width = static_cast<std::size_t>(size.Width);
    const TColor* previous = nullptr;
    for (std::int32_t first = 0; first < size.Height; first += BandRows) {
        const std::int32_t rows = std::min(BandRows, size.Height - first);
        PaintExportBand(Band, Scene, first, rows);
        previous = nullptr; // the band's bitmap was drawn anew
        for (std::int32_t y = 0; y < rows; ++y) {
            const TColor* pixels = Band.Pixels() + static_cast<std::size_t>(y) * width;
            // Most rows of a tile repeat the one above: packing only the
            // rows that differ takes most of the work away.
            if (previous == nullptr || std::memcmp(pixels, previous, width * sizeof(TColor)) != 0)
                PackRow(pixels, size.Width, Palette, depth, Row);
            previous = pixels;
            png_write_row(Png, Row);
        }
    }
    png_write_end(Png, Info);
    return true;
}

} // namespace

bool WritePng(std::FILE* File, const TBoardScene& Scene)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailPng, IgnoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    TBitmapCanvas band;
    TPalette palette(Scene);
    std::vector<png_byte> row(static_cast<std::size_t>(ExportPictureSize(Scene).Width) + 1);
    const bool ok = info && WriteImage(png, info, File, Scene, band, palette, row.data());
    png_destroy_write_struct(&png, &info);
    return ok;
}
