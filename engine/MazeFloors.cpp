// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeFloors.h"

#include <algorithm>

namespace {

// Works out where each floor of a maze is drawn. FloorsLayout tries every number of columns,
// measuring each arrangement with Arranged, and the layout it returns uses the same function for
// Bounds, so the box that was compared is the box that is drawn. Offset and TitleBand must keep to
// the same band and gap sums, or floors would fall outside that box.
double Width(const TBounds& Box)
{
    return Box.MaxX - Box.MinX;
}

double Height(const TBounds& Box)
{
    return Box.MaxY - Box.MinY;
}

double BandOf(const TBounds& Floor)
{
    return std::max(FloorTitleBand, Height(Floor) * FloorTitleShare);
}

// The box of Levels floors of Floor in rows of Columns.
TBounds Arranged(const TBounds& Floor, std::int32_t Levels, std::int32_t Columns)
{
    if (Levels == 1)
        return Floor;
    // Rounded up, so a part-filled last row counts: 5 floors in 2 columns take (5 + 1) / 2 = 3
    // rows.
    const std::int32_t rows = (Levels + Columns - 1) / Columns;
    const std::int32_t across = std::min(Levels, Columns);
    const double band = BandOf(Floor);
    return {Floor.MinX, Floor.MinY - band, Floor.MinX + across * Width(Floor) + (across - 1) * FloorGap,
            Floor.MinY - band + rows * (band + Height(Floor)) + (rows - 1) * FloorGap};
}

} // namespace

double TFloorsLayout::Band() const
{
    return BandOf(Floor);
}

TPoint TFloorsLayout::Offset(std::int32_t Level) const
{
    const std::int32_t column = Level % Columns, row = Level / Columns;
    // The first floor does not move, since the box starts one band above it. With 3 columns, floor
    // 5 goes to column 2, row 1.
    return {column * (Width(Floor) + FloorGap), row * (Band() + Height(Floor) + FloorGap)};
}

TBounds TFloorsLayout::Bounds() const
{
    return Arranged(Floor, Levels, Columns);
}

TBounds TFloorsLayout::TitleBand(std::int32_t Level) const
{
    const TPoint offset = Offset(Level);
    return {Floor.MinX + offset.X, Floor.MinY + offset.Y - Band(), Floor.MaxX + offset.X, Floor.MinY + offset.Y};
}

TFloorsLayout FloorsLayout(const TBounds& Floor, std::int32_t Levels)
{
    std::int32_t best = Levels;
    double bestSkew = 0;
    // Going from wide to narrow with a strict comparison keeps the wider of two equal
    // arrangements. The first pass only sets the mark to beat. Two 10 x 10 floors give 21 x 11.5
    // side by side (skew 1.83) against 10 x 24 stacked (2.4), so 2 columns win.
    for (std::int32_t columns = Levels; columns >= 1; --columns) {
        const TBounds box = Arranged(Floor, Levels, columns);
        const double skew = std::max(Width(box) / Height(box), Height(box) / Width(box));
        if (columns == Levels || skew < bestSkew) {
            best = columns;
            bestSkew = skew;
        }
    }
    return {Floor, Levels, best};
}
