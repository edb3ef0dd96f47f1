// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleBuffers.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

std::vector<std::uint32_t> Rgba; // what the page's ImageData reads
std::string Text;

} // namespace

const char* KeepText(std::string Value)
{
    Text = std::move(Value);
    return Text.c_str();
}

// The text last kept, for an export that answers with a flag and leaves
// its reason there.
LABYRINTH_EXPORT(LastText) const char* LastText()
{
    return Text.c_str();
}
LABYRINTH_EXPORT(TextLength) std::uint32_t TextLength()
{
    return static_cast<std::uint32_t>(Text.size());
}

const std::uint32_t* CanvasToRgba(const TBitmapCanvas& Picture, std::int32_t Scale)
{
    const auto w = static_cast<std::size_t>(Picture.Width()), h = static_cast<std::size_t>(Picture.Height());
    const auto scale = static_cast<std::size_t>(Scale);
    const std::size_t outWidth = w * scale;
    Rgba.resize(outWidth * h * scale);
    const auto toRgba = [](TColor Pixel) -> std::uint32_t {
        return (Pixel & 0xFF00FF00u) | (Pixel >> 16 & 0xFFu) | (Pixel & 0xFFu) << 16;
    };
    if (scale == 1) { // one loop the compiler makes wide: a large maze's picture is millions of pixels
        std::transform(Picture.Pixels(), Picture.Pixels() + w * h, Rgba.begin(), toRgba);
        return Rgba.data();
    }
    for (std::size_t y = 0; y < h; ++y) {
        const TColor* in = Picture.Pixels() + y * w;
        std::uint32_t* out = Rgba.data() + y * scale * outWidth;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t rgba = toRgba(in[x]);
            for (std::size_t i = 0; i < scale; ++i)
                out[x * scale + i] = rgba;
        }
        for (std::size_t i = 1; i < scale; ++i)
            std::copy(out, out + outWidth, out + i * outWidth);
    }
    return Rgba.data();
}
