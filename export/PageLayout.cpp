// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageLayout.h"

#include <algorithm>

namespace {

// The slot width per point of caption size: a two-line caption fits across.
constexpr double SlotWidthPerCaptionPoint = 32;

// Free width or height of one of Count slots side by side in Length.
double SlotLength(double Length, std::int32_t Count)
{
    return (Length - 2 * PageMargin - (Count - 1) * SlotGap) / Count;
}

} // namespace

TPageSize PaperSize(TPaper Paper, TOrientation Orientation)
{
    // ISO 216 A4 is 210 x 297 mm; US Letter 8.5 x 11 inches.
    const TPageSize portrait = Paper == TPaper::A4 ? TPageSize{595.28, 841.89} : TPageSize{612, 792};
    if (Orientation == TOrientation::Portrait)
        return portrait;
    return {portrait.Height, portrait.Width};
}

TPageLayout LayoutPageAs(TPaper Paper, TOrientation Orientation, std::int32_t PerPage, std::int32_t MazeRows,
                         std::int32_t MazeCols)
{
    TPageLayout best;
    best.Orientation = Orientation;
    best.Size = PaperSize(Paper, Orientation);
    best.CellSize = -1;
    for (std::int32_t rows = 1; rows <= PerPage; ++rows) {
        if (PerPage % rows != 0)
            continue;
        const std::int32_t cols = PerPage / rows;
        const TBox slot{0, 0, SlotLength(best.Size.Width, cols), SlotLength(best.Size.Height, rows)};
        // One column is always allowed: it is as wide as the page allows.
        if (cols > 1 && slot.Width < MinCaptionSize * SlotWidthPerCaptionPoint)
            continue;
        const double cell = PlaceMaze(slot, MazeRows, MazeCols).CellSize;
        if (cell > best.CellSize) {
            best.SlotRows = rows;
            best.SlotCols = cols;
            best.CellSize = cell;
        }
    }
    return best;
}

TPageLayout LayoutPage(TPaper Paper, std::int32_t PerPage, std::int32_t MazeRows, std::int32_t MazeCols)
{
    const TPageLayout portrait = LayoutPageAs(Paper, TOrientation::Portrait, PerPage, MazeRows, MazeCols);
    const TPageLayout landscape = LayoutPageAs(Paper, TOrientation::Landscape, PerPage, MazeRows, MazeCols);
    return landscape.CellSize > portrait.CellSize ? landscape : portrait;
}

TBox SlotBox(const TPageLayout& Page, std::int32_t Slot)
{
    const double width = SlotLength(Page.Size.Width, Page.SlotCols);
    const double height = SlotLength(Page.Size.Height, Page.SlotRows);
    const std::int32_t row = Slot / Page.SlotCols, col = Slot % Page.SlotCols;
    return {PageMargin + col * (width + SlotGap), PageMargin + row * (height + SlotGap), width, height};
}

TMazePlacement PlaceMaze(const TBox& Slot, std::int32_t MazeRows, std::int32_t MazeCols)
{
    TMazePlacement place;
    place.CaptionSize = std::min(MaxCaptionSize, Slot.Width / SlotWidthPerCaptionPoint);
    const double band = CaptionLines * CaptionLeading * place.CaptionSize;
    place.CellSize = std::min((Slot.Width - MaxWallWidth) / MazeCols, (Slot.Height - band - MaxWallWidth) / MazeRows);
    place.WallWidth = WallWidthFor(place.CellSize);

    const double width = place.CellSize * MazeCols, height = place.CellSize * MazeRows;
    // The block of grid, wall ends and caption, centred down the slot.
    const double top = Slot.Top + (Slot.Height - (height + MaxWallWidth + band)) / 2 + MaxWallWidth / 2;
    place.Grid = {Slot.Left + (Slot.Width - width) / 2, top, width, height};
    place.Caption = {Slot.Left, top + height + MaxWallWidth / 2, Slot.Width, band};
    return place;
}

double WallWidthFor(double CellSize)
{
    // A twelfth of the cell: thin enough to leave the corridors open, and
    // at the largest cells still a line, not a bar.
    return std::clamp(CellSize / 12, MinWallWidth, MaxWallWidth);
}
