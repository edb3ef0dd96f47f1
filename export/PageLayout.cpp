// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// ISO 216 A3, A4 and A5 (297 x 420, 210 x 297 and 148 x 210 mm), and US
// Letter and Legal (8.5 x 11 and 8.5 x 14 inches).
constexpr TPaperSheet Sheets[] = {
    {TPaper::A3, "a3", {841.89, 1190.55}, TPaperSeries::Iso},
    {TPaper::A4, "a4", {595.28, 841.89}, TPaperSeries::Iso},
    {TPaper::A5, "a5", {419.53, 595.28}, TPaperSeries::Iso},
    {TPaper::Letter, "letter", {612, 792}, TPaperSeries::American},
    {TPaper::Legal, "legal", {612, 1008}, TPaperSeries::American},
};

// The slot width per point of caption size: a title such as "1000. Solution
// · Labyrinth 1024 × 1024 · seed 65535" (under 27 em in DejaVu Sans) keeps
// one line until the caption is at its least size.
constexpr double SlotWidthPerCaptionPoint = 32;

// Sizes that differ by less than this are the same paper: printers round.
constexpr double SameSize = 1;

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Free width or height of one of Count slots side by side in Length.
double SlotLength(double Length, std::int32_t Count)
{
    return (Length - (Count - 1) * SlotGap) / Count;
}

// Where the slots go: the page less its margins, its head and its foot.
TBox SlotArea(const TPageLayout& Page)
{
    const double head = Page.Titled ? HeadHeight : 0;
    return {PageMargin, PageMargin + head, Page.Size.Width - 2 * PageMargin,
            Page.Size.Height - 2 * PageMargin - head - FootHeight};
}

} // namespace

TPageSize Turned(const TPageSize& Sheet, TOrientation Orientation)
{
    const double shorter = std::min(Sheet.Width, Sheet.Height), longer = std::max(Sheet.Width, Sheet.Height);
    return Orientation == TOrientation::Portrait ? TPageSize{shorter, longer} : TPageSize{longer, shorter};
}

std::span<const TPaperSheet> PaperSheets()
{
    return Sheets;
}

const TPaperSheet& PaperSheet(TPaper Paper)
{
    for (const TPaperSheet& sheet : Sheets)
        if (sheet.Paper == Paper)
            return sheet;
    return Sheets[1];
}

const TPaperSheet* FindPaper(std::string_view Name)
{
    for (const TPaperSheet& sheet : Sheets)
        if (std::equal(Name.begin(), Name.end(), sheet.Name.begin(), sheet.Name.end(),
                       [](char a, char b) { return Lower(a) == b; }))
            return &sheet;
    return nullptr;
}

const TPaperSheet* PaperOfSize(const TPageSize& Sheet)
{
    const TPageSize upright = Turned(Sheet, TOrientation::Portrait);
    for (const TPaperSheet& sheet : Sheets)
        if (std::abs(sheet.Size.Width - upright.Width) < SameSize &&
            std::abs(sheet.Size.Height - upright.Height) < SameSize)
            return &sheet;
    return nullptr;
}

TPageLayout LayoutPageAs(const TPageSize& Sheet, TOrientation Orientation, const TPageContent& Content)
{
    TPageLayout best;
    best.Orientation = Orientation;
    best.Size = Turned(Sheet, Orientation);
    best.Lines = Content.Lines;
    best.Titled = Content.Titled;
    best.CellSize = -1;
    const TBox area = SlotArea(best);
    for (std::int32_t rows = 1; rows <= Content.PerPage; ++rows) {
        if (Content.PerPage % rows != 0)
            continue;
        const std::int32_t cols = Content.PerPage / rows;
        const TBox slot{0, 0, SlotLength(area.Width, cols), SlotLength(area.Height, rows)};
        // One column is always allowed: it is as wide as the page allows.
        if (cols > 1 && slot.Width < MinSlotWidth)
            continue;
        const std::int32_t lines =
            Content.WrappedLines ? std::max(Content.Lines, Content.WrappedLines(slot.Width, CaptionSizeFor(slot.Width)))
                                 : Content.Lines;
        const double cell = PlaceMaze(slot, Content.Maze, lines).CellSize;
        if (cell > best.CellSize) {
            best.SlotRows = rows;
            best.SlotCols = cols;
            best.Lines = lines;
            best.CellSize = cell;
        }
    }
    return best;
}

TPageLayout LayoutPage(const TPageSize& Sheet, const TPageContent& Content)
{
    const TPageLayout portrait = LayoutPageAs(Sheet, TOrientation::Portrait, Content);
    const TPageLayout landscape = LayoutPageAs(Sheet, TOrientation::Landscape, Content);
    return landscape.CellSize > portrait.CellSize ? landscape : portrait;
}

TBox SlotBox(const TPageLayout& Page, std::int32_t Slot)
{
    const TBox area = SlotArea(Page);
    const double width = SlotLength(area.Width, Page.SlotCols);
    const double height = SlotLength(area.Height, Page.SlotRows);
    const std::int32_t row = Slot / Page.SlotCols, col = Slot % Page.SlotCols;
    return {area.Left + col * (width + SlotGap), area.Top + row * (height + SlotGap), width, height};
}

TBox HeadBox(const TPageLayout& Page)
{
    return {PageMargin, PageMargin, Page.Size.Width - 2 * PageMargin, CaptionLeading * TitleSize};
}

TBox FootBox(const TPageLayout& Page)
{
    const double line = CaptionLeading * FolioSize;
    return {PageMargin, Page.Size.Height - PageMargin - line, Page.Size.Width - 2 * PageMargin, line};
}

TMazePlacement PlaceMaze(const TBox& Slot, std::int32_t MazeRows, std::int32_t MazeCols, std::int32_t Lines)
{
    return PlaceMaze(Slot, GridExtent(MazeRows, MazeCols), Lines);
}

TMazePlacement PlaceMaze(const TBox& Slot, const TMazeExtent& Maze, std::int32_t Lines)
{
    TMazePlacement place;
    place.CaptionSize = CaptionSizeFor(Slot.Width);
    const double band = Lines * CaptionLeading * place.CaptionSize;
    place.CellSize =
        std::min((Slot.Width - MaxWallWidth) / Maze.Width, (Slot.Height - band - MaxWallWidth) / Maze.Height);
    place.WallWidth = WallWidthFor(place.CellSize);

    const double width = place.CellSize * Maze.Width, height = place.CellSize * Maze.Height;
    // The block of grid, wall ends and caption, centred down the slot.
    const double top = Slot.Top + (Slot.Height - (height + MaxWallWidth + band)) / 2 + MaxWallWidth / 2;
    place.Grid = {Slot.Left + (Slot.Width - width) / 2, top, width, height};
    place.Caption = {Slot.Left, top + height + MaxWallWidth / 2, Slot.Width, band};
    return place;
}

double CaptionSizeFor(double SlotWidth)
{
    return std::clamp(SlotWidth / SlotWidthPerCaptionPoint, MinCaptionSize, MaxCaptionSize);
}

double WallWidthFor(double CellSize)
{
    // A twelfth of the cell: thin enough to leave the corridors open, and
    // at the largest cells still a line, not a bar.
    return std::clamp(CellSize / 12, MinWallWidth, MaxWallWidth);
}

double CorridorWidth(double CellSize, double Opening)
{
    return CellSize * Opening - WallWidthFor(CellSize);
}

std::int32_t MillimetreDecimals(double Points)
{
    constexpr std::int32_t Fewest = 2, Most = 9;
    const double millimetres = Points / PointsPerMillimetre;
    double scale = 100;
    std::int32_t decimals = Fewest;
    while (millimetres < MinCorridorMillimetres && decimals < Most &&
           std::round(millimetres * scale) / scale >= MinCorridorMillimetres) {
        ++decimals;
        scale *= 10;
    }
    return decimals;
}
