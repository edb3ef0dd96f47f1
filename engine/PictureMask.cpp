// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureMask.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

std::string PictureFault(const TGreyPicture& Picture)
{
    const std::int64_t pixels = std::int64_t{Picture.Width} * Picture.Height;
    if (pixels > MaxMaskPixels)
        return "the picture is " + std::to_string(Picture.Width) + " x " + std::to_string(Picture.Height) +
               " pixels, more than " + std::to_string(MaxMaskPixels) + " for a mask";
    if (pixels == 0)
        return "the picture has no pixels";
    if (Picture.Grey.size() != static_cast<std::size_t>(pixels))
        return "the picture holds " + std::to_string(Picture.Grey.size()) + " grey levels for " +
               std::to_string(pixels) + " pixels";
    return {};
}

TOutcome<TCellMask> MaskFromPicture(const TGreyPicture& Picture, TShape Shape, std::int32_t Rows, std::int32_t Cols,
                                    bool Stretch)
{
    if (std::string fault = PictureFault(Picture); !fault.empty())
        return {std::nullopt, std::move(fault)};
    // The cells and their centres as the maze will have them, before the
    // mask: the topology under a mask of every place, which refuses a shape
    // that takes no mask.
    TCellMask everywhere(std::max(0, Rows), std::max(0, Cols));
    for (std::int32_t r = 0; r < Rows; ++r)
        for (std::int32_t c = 0; c < Cols; ++c)
            everywhere.Mark({r, c});
    TOutcome<TTopology> whole = MakeTopology(Shape, Rows, Cols, &everywhere);
    if (!whole.Ok())
        return {std::nullopt, std::move(whole.Error)};
    const TTopology& topology = *whole.Value;
    const TBounds box = topology.Bounds();
    // Where the picture lies, in the cells' units: over the whole box, or
    // as large as fits with its proportions, in the middle.
    const double boxWidth = box.MaxX - box.MinX, boxHeight = box.MaxY - box.MinY;
    const double unitsAPixel = std::min(boxWidth / Picture.Width, boxHeight / Picture.Height);
    struct TSpan {
        double Low, Size;
    };
    const TSpan across =
        Stretch ? TSpan{box.MinX, boxWidth}
                : TSpan{box.MinX + (boxWidth - unitsAPixel * Picture.Width) / 2, unitsAPixel * Picture.Width};
    const TSpan down =
        Stretch ? TSpan{box.MinY, boxHeight}
                : TSpan{box.MinY + (boxHeight - unitsAPixel * Picture.Height) / 2, unitsAPixel * Picture.Height};
    // The pixel under At, or none beside the picture.
    auto pixel = [](double At, TSpan Span, std::uint32_t Count) -> std::optional<std::size_t> {
        const auto index = static_cast<std::int64_t>(std::floor((At - Span.Low) / Span.Size * Count));
        if (index < 0 || index >= std::int64_t{Count})
            return std::nullopt;
        return static_cast<std::size_t>(index);
    };
    constexpr std::uint8_t HalfGrey = 128;
    TCellMask mask(Rows, Cols);
    for (TCellId cell = 0; cell < topology.CellCount(); ++cell) {
        const TPoint centre = topology.Centre(cell);
        const std::optional<std::size_t> x = pixel(centre.X, across, Picture.Width);
        const std::optional<std::size_t> y = pixel(centre.Y, down, Picture.Height);
        if (x && y && Picture.Grey[*y * Picture.Width + *x] < HalfGrey)
            mask.Mark(topology.Place(cell));
    }
    return {std::move(mask), {}};
}
