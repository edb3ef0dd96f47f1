// SPDX-License-Identifier: GPL-3.0-or-later
// The square shape: the window's grid. Cell (r, c) is the unit square
// [c, c+1] x [r, r+1]; slots 0 east (r, c+1), 1 north (r-1, c), 2 west
// (r, c-1), 3 south (r+1, c): the slot numbers are the grid's directions
// (drEast .. drSouth).
#include "ShapeOutline.h"

#include "UMakeMaze.h"

namespace {

class TSquareShape final : public TPolygonShape {
public:
    // The window's own grid: its store, generator and formats hold these mazes.
    bool IsWindowGrid() const override { return true; }
    bool SidesMeetSquare() const override { return true; }
    bool StacksInFloors() const override { return true; }

    std::int32_t MostSlots() const override { return 4; }
    std::int32_t SlotCount(TCell /*Place*/) const override { return 4; }
    TCell NeighbourPlace(TCell Place, std::int32_t Slot) const override
    {
        return {Place.Row + DirRow[Slot], Place.Col + DirCol[Slot]};
    }
    std::int32_t BackSlot(TCell /*Place*/, std::int32_t Slot) const override { return Opposite(Slot); }
    std::int32_t Heading(TCell /*Place*/, std::int32_t Slot) const override { return Slot; }

    TBounds Bounds(std::int32_t Rows, std::int32_t Cols) const override
    {
        return {0, 0, static_cast<double>(Cols), static_cast<double>(Rows)};
    }
    double NarrowestOpening(std::int32_t /*Rows*/) const override { return 1; }
    double CellInnerWidth() const override { return 1; }
    double CellInnerSquare() const override { return CellInnerWidth(); }

    // Set first, for the window's first size: percent easy / medium / hard
    // of the classic mazes of seeds 0 to 299 at 36 x 36: 29 / 31 / 40; at
    // 12 x 12: 43 / 29 / 28.
    TDifficultyLimits DifficultyLimits() const override { return {2.0, 2.5}; }

protected:
    TCorners Corners(TCell Place) const override
    {
        const auto r = static_cast<double>(Place.Row), c = static_cast<double>(Place.Col);
        return {{{{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}}}, {drNorth, drEast, drSouth, drWest}, 4};
    }
};

} // namespace

const TShapeRules& SquareRules()
{
    static const TSquareShape rules;
    return rules;
}
