// SPDX-License-Identifier: GPL-3.0-or-later
// The triangular shape: (r, c) points up when r + c is even. Slots 0 west
// (r, c-1), 1 east (r, c+1), 2 south (r+1, c) for an upward triangle, north
// (r-1, c) for a downward one. Height 1, side 2/sqrt(3); triangle (r, c)
// spans x from c/sqrt(3) to c/sqrt(3) + 2/sqrt(3); its centre is its centroid.
#include "ShapeOutline.h"

#include <numbers>

namespace {

constexpr double TriangleSide = 2 / std::numbers::sqrt3;

bool PointsUp(TCell Place)
{
    return (Place.Row + Place.Col) % 2 == 0;
}

class TTriangleShape final : public TPolygonShape {
public:
    // In one column an upward triangle meets only the downward one below it.
    std::string LayoutRefusal(std::int32_t Rows, std::int32_t Cols) const override
    {
        if (Cols == 1 && Rows > 2)
            return "a triangle maze of one column has at most 2 rows (its triangles meet only in pairs)";
        return {};
    }
    std::int32_t MostSlots() const override { return 3; }
    std::int32_t SlotCount(TCell /*Place*/) const override { return 3; }
    TCell NeighbourPlace(TCell Place, std::int32_t Slot) const override
    {
        if (Slot == 2)
            return {PointsUp(Place) ? Place.Row + 1 : Place.Row - 1, Place.Col};
        return {Place.Row, Slot == 0 ? Place.Col - 1 : Place.Col + 1};
    }
    // West and east swap; the third side faces the third side.
    std::int32_t BackSlot(TCell /*Place*/, std::int32_t Slot) const override { return Slot == 2 ? 2 : 1 - Slot; }
    // West 0, east 1, then south 2 (from an upward cell) or north 3.
    std::int32_t Heading(TCell Place, std::int32_t Slot) const override
    {
        return Slot < 2 || PointsUp(Place) ? Slot : 3;
    }

    TBounds Bounds(std::int32_t Rows, std::int32_t Cols) const override
    {
        return {0, 0, (Cols + 1) * TriangleSide / 2, static_cast<double>(Rows)};
    }
    // Sides 2/sqrt(3), so the narrowest way is a row's height.
    double NarrowestOpening(std::int32_t /*Rows*/) const override { return 1; }
    // The centroid lies a third of the height from a side.
    double CellInnerWidth() const override { return 2.0 / 3; }
    // As in a hexagon: the slanted sides' normals lie 30 degrees off an axis.
    double CellInnerSquare() const override { return CellInnerWidth() / (std::numbers::sqrt3 / 2 + 0.5); }

    // A triangle's route has more cells between the same columns. Percent
    // easy / medium / hard of the classic mazes of seeds 0 to 299 at 36 x 36:
    // 31 / 33 / 36; at 12 x 12: 43 / 27 / 29.
    TDifficultyLimits DifficultyLimits() const override { return {1.75, 2.4}; }

protected:
    TCorners Corners(TCell Place) const override
    {
        const auto r = static_cast<double>(Place.Row), c = static_cast<double>(Place.Col);
        const double left = c * TriangleSide / 2, mid = left + TriangleSide / 2, right = left + TriangleSide;
        if (PointsUp(Place))
            return {{{{mid, r}, {right, r + 1}, {left, r + 1}}}, {1, 2, 0}, 3};
        return {{{{left, r}, {right, r}, {mid, r + 1}}}, {2, 1, 0}, 3};
    }
};

} // namespace

const TShapeRules& TriangleRules()
{
    static const TTriangleShape rules;
    return rules;
}
