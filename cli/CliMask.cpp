// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliMask.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

// Reads a mask file into memory and, when it is a PNG, turns its grey levels into a mask of cells.
// ReadMaskFile delivers the bytes from a path or from standard input, IsPngFile tells by the
// signature which kind they are, and MaskFromPng decodes them and hands the pixels to
// MaskFromPicture. Failures come back as an error text in the outcome, with no value beside it.
std::string MaskSource(const std::string& Path)
{
    return Path == StandardInputPath ? "standard input" : Path;
}

TOutcome<std::string> ReadMaskFile(const std::string& Path)
{
    struct TClose {
        void operator()(std::FILE* File) const { std::fclose(File); }
    };
    const std::string source = MaskSource(Path);
    auto failed = [&source](const char* What) {
        return TOutcome<std::string>{std::nullopt, source + ": " + What + ": " + std::strerror(errno)};
    };
    const bool fromInput = Path == StandardInputPath;
    // Holds nothing for standard input; a unique_ptr does not call its deleter on null, so stdin
    // stays open.
    const std::unique_ptr<std::FILE, TClose> opened(fromInput ? nullptr : std::fopen(Path.c_str(), "rb"));
    std::FILE* file = fromInput ? stdin : opened.get();
    if (!file)
        return failed("cannot open");
    std::string bytes;
    char block[1 << 16];
    // Reads on at exactly the limit: after 1024 full blocks of 64 KiB the size is 64 MiB, and one
    // more read tells a file that ends there from a larger one.
    while (bytes.size() <= MaxMaskBytes) {
        const std::size_t got = std::fread(block, 1, sizeof block, file);
        bytes.append(block, got);
        if (got < sizeof block)
            break;
    }
    if (std::ferror(file))
        return failed("cannot read");
    if (bytes.size() > MaxMaskBytes)
        return {std::nullopt,
                source + ": larger than " + std::to_string(MaxMaskBytes >> 20) + " MiB, too large for a mask"};
    return {std::move(bytes), {}};
}

bool IsPngFile(std::string_view Bytes)
{
    constexpr std::size_t SignatureSize = 8;
    return Bytes.size() >= SignatureSize &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(Bytes.data()), 0, SignatureSize) == 0;
}

TOutcome<TCellMask> MaskFromPng(std::string_view Bytes, TShape Shape, std::int32_t Rows, std::int32_t Cols,
                                bool Stretch)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    auto unreadable = [&image] {
        const std::string why = image.message;
        png_image_free(&image);
        return TOutcome<TCellMask>{std::nullopt, "not a PNG libpng can read (" + why + ")"};
    };
    if (!png_image_begin_read_from_memory(&image, Bytes.data(), Bytes.size()))
        return unreadable();
    // Checked from the header before the pixels get their buffer; the 64-bit product keeps 65536 x
    // 65536 from wrapping to 0.
    if (std::int64_t{image.width} * image.height > MaxMaskPixels) {
        png_image_free(&image);
        return {std::nullopt, PictureFault({image.width, image.height, {}})};
    }
    image.format = PNG_FORMAT_GRAY;
    std::vector<png_byte> grey(PNG_IMAGE_SIZE(image));
    const png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, grey.data(), 0, nullptr))
        return unreadable();
    return MaskFromPicture({image.width, image.height, grey}, Shape, Rows, Cols, Stretch);
}
