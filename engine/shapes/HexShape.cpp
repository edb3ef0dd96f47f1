// SPDX-License-Identifier: GPL-3.0-or-later
// The hexagonal shape: flat-topped hexagons, odd columns half a cell lower.
// Slots 0 north (r-1, c), 1 north-east, 2 south-east, 3 south (r+1, c),
// 4 south-west, 5 north-west; for even c north-east is (r-1, c+1),
// south-east (r, c+1), south-west (r, c-1), north-west (r-1, c-1); for odd c
// north-east (r, c+1), south-east (r+1, c+1), south-west (r+1, c-1),
// north-west (r, c-1). Flat sides 1 apart, side 1/sqrt(3); column c's centre
// is at x = (1 + 1.5 c) / sqrt(3), row r's at y = r + 0.5, plus 0.5 in odd
// columns. Neighbouring centres are 1 apart.
#include "ShapeOutline.h"

#include <numbers>

namespace {

constexpr double HexSide = 1 / std::numbers::sqrt3;

class THexShape final : public TPolygonShape {
public:
    bool StacksInFloors() const override { return true; }
    std::int32_t MostSlots() const override { return 6; }
    std::int32_t SlotCount(TCell /*Place*/) const override { return 6; }
    TCell NeighbourPlace(TCell Place, std::int32_t Slot) const override
    {
        // Odd columns sit half a cell lower, so their side neighbours are one row further down.
        const std::int32_t down = Place.Col % 2;
        constexpr std::int32_t Rows[6] = {-1, -1, 0, 1, 0, -1};
        constexpr std::int32_t Cols[6] = {0, 1, 1, 0, -1, -1};
        const bool side = Cols[Slot] != 0;
        return {Place.Row + Rows[Slot] + (side ? down : 0), Place.Col + Cols[Slot]};
    }
    std::int32_t BackSlot(TCell /*Place*/, std::int32_t Slot) const override { return (Slot + 3) % 6; }
    std::int32_t Heading(TCell /*Place*/, std::int32_t Slot) const override { return Slot; }

    TBounds Bounds(std::int32_t Rows, std::int32_t Cols) const override
    {
        return {0, 0, (1.5 * Cols + 0.5) * HexSide, Rows + (Cols > 1 ? 0.5 : 0)};
    }
    double NarrowestOpening(std::int32_t /*Rows*/) const override { return HexSide; }
    double CellInnerWidth() const override { return 1; }
    // A corner (h, h) on a side whose normal lies 30 degrees off an axis:
    // h (cos 30 + sin 30) = the inner radius.
    double CellInnerSquare() const override { return CellInnerWidth() / (std::numbers::sqrt3 / 2 + 0.5); }

    // Percent easy / medium / hard of the classic mazes of seeds 0 to 299 at
    // 36 x 36: 29 / 30 / 41; at 12 x 12: 39 / 34 / 28.
    TDifficultyLimits DifficultyLimits() const override { return {1.85, 2.5}; }

protected:
    TCorners Corners(TCell Place) const override
    {
        const auto r = static_cast<double>(Place.Row), c = static_cast<double>(Place.Col);
        const double x = (1 + 1.5 * c) * HexSide, y = r + 0.5 + (Place.Col % 2 == 1 ? 0.5 : 0);
        const double h = HexSide / 2;
        return {{{{x - h, y - 0.5},
                  {x + h, y - 0.5},
                  {x + HexSide, y},
                  {x + h, y + 0.5},
                  {x - h, y + 0.5},
                  {x - HexSide, y}}},
                {0, 1, 2, 3, 4, 5},
                6};
    }
};

} // namespace

const TShapeRules& HexRules()
{
    static const THexShape rules;
    return rules;
}
