// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngRead.h"

#include <png.h>

// Moves PNG files in and out through libpng's simplified API, where one png_image carries the
// version, size and format of the caller's buffer. Reading sets Ok last, so a failure at either
// libpng step returns an empty picture with Ok false.
TDecodedPng ReadPng(const std::string& Path)
{
    TDecodedPng result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, Path.c_str()))
        return result;
    image.format = PNG_FORMAT_RGB;
    // The size macro depends on the format, so the format must be set first; RGB takes three bytes
    // a pixel.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return result;
    }
    result.Width = static_cast<std::int32_t>(image.width);
    result.Height = static_cast<std::int32_t>(image.height);
    result.Pixels.reserve(rgb.size() / 3);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        result.Pixels.push_back(RgbColor(rgb[i], rgb[i + 1], rgb[i + 2]));
    result.Ok = true;
    return result;
}

bool WriteGreyAlphaPng(const std::string& Path, std::int32_t Width, std::int32_t Height,
                       const std::vector<std::uint8_t>& Pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(Width);
    image.height = static_cast<png_uint_32>(Height);
    image.format = PNG_FORMAT_GA;
    // Row stride 0 means tightly packed rows, so Pixels must hold at least 2 * Width * Height
    // bytes.
    return png_image_write_to_file(&image, Path.c_str(), 0, Pixels.data(), 0, nullptr) != 0;
}
