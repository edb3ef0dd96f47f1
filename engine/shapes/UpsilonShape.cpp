// SPDX-License-Identifier: GPL-3.0-or-later
// The upsilon shape: regular octagons and squares of one side length (the
// 4.8.8 tiling). Cell (r, c) is an octagon when r + c is even, a square when
// it is odd. Slots 0 east (r, c+1), 1 north (r-1, c), 2 west (r, c-1),
// 3 south (r+1, c), as on the square grid: across an octagon's straight sides
// lie squares, across a square's sides octagons. An octagon has four more,
// the octagons across its slanted sides: 4 north-east (r-1, c+1), 5
// north-west (r-1, c-1), 6 south-west (r+1, c-1), 7 south-east (r+1, c+1).
//
// Cell (r, c)'s centre is (c + h, r + h), h = 1/sqrt(2) the octagon's inner
// radius, so rows and columns are 1 apart and the octagon (0, 0) touches both
// axes. The side is 2 - sqrt(2): a square's side, the narrowest way through.
#include "ShapeOutline.h"

#include <numbers>

namespace {

constexpr double Half = 1 / std::numbers::sqrt2; // an octagon's inner radius
constexpr double Side = 2 - std::numbers::sqrt2;

bool IsOctagon(TCell Place)
{
    return (Place.Row + Place.Col) % 2 == 0;
}

class TUpsilonShape final : public TPolygonShape {
public:
    std::int32_t MostSlots() const override { return 8; }
    std::int32_t SlotCount(TCell Place) const override { return IsOctagon(Place) ? 8 : 4; }
    TCell NeighbourPlace(TCell Place, std::int32_t Slot) const override
    {
        constexpr std::int32_t Rows[8] = {0, -1, 0, 1, -1, -1, 1, 1};
        constexpr std::int32_t Cols[8] = {1, 0, -1, 0, 1, -1, -1, 1};
        return {Place.Row + Rows[Slot], Place.Col + Cols[Slot]};
    }
    // Straight sides face their opposites among 0 .. 3, slanted ones among 4 .. 7.
    std::int32_t BackSlot(TCell /*Place*/, std::int32_t Slot) const override
    {
        return Slot < 4 ? (Slot + 2) % 4 : 4 + (Slot - 2) % 4;
    }
    // Each slot is one of the eight compass ways, the same for both cells.
    std::int32_t Heading(TCell /*Place*/, std::int32_t Slot) const override { return Slot; }

    // The last row and column reach an octagon's width past their start when
    // they hold an octagon, else a square's.
    TBounds Bounds(std::int32_t Rows, std::int32_t Cols) const override
    {
        auto extent = [](std::int32_t Count, std::int32_t Across) {
            const bool octagon = Across > 1 || (Count - 1) % 2 == 0;
            return Count - 1 + (octagon ? 2 * Half : Half + Side / 2);
        };
        return {0, 0, extent(Cols, Rows), extent(Rows, Cols)};
    }
    double NarrowestOpening(std::int32_t /*Rows*/) const override { return Side; }
    // Both measured in the square, the smaller cell.
    double CellInnerWidth() const override { return Side; }
    double CellInnerSquare() const override { return Side; }

    // Its routes score a little above the squares'. Percent easy / medium /
    // hard of the classic mazes of seeds 0 to 299 at 36 x 36: 25 / 38 / 37;
    // at 20 x 20: 34 / 34 / 32; at 12 x 12: 44 / 30 / 26.
    TDifficultyLimits DifficultyLimits() const override { return {2.05, 2.75}; }

protected:
    TCorners Corners(TCell Place) const override
    {
        const double x = Place.Col + Half, y = Place.Row + Half;
        const double s = Side / 2;
        if (!IsOctagon(Place))
            return {{{{x - s, y - s}, {x + s, y - s}, {x + s, y + s}, {x - s, y + s}}}, {1, 0, 3, 2}, 4};
        return {{{{x - s, y - Half},
                  {x + s, y - Half},
                  {x + Half, y - s},
                  {x + Half, y + s},
                  {x + s, y + Half},
                  {x - s, y + Half},
                  {x - Half, y + s},
                  {x - Half, y - s}}},
                {1, 4, 0, 7, 3, 6, 2, 5},
                8};
    }
};

} // namespace

const TShapeRules& UpsilonRules()
{
    static const TUpsilonShape rules;
    return rules;
}
