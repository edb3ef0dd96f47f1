// SPDX-License-Identifier: GPL-3.0-or-later
// The polar shape: rings round a centre. Ring 0 is one centre cell; ring
// r >= 1 has n(r) cells, n(r) = n(r-1) * k(r), k(r) = round(2 pi r / n(r-1)),
// at least 1: 1, 6, 12, 24, 24, 24, 48, ... The centre's slots are ring 1's
// cells 0 .. 5. A cell (r, s) of ring r >= 1 has 0 the next sector
// (r, s+1 mod n), 1 the previous sector (r, s-1 mod n), 2 its parent
// (r-1, floor(s / k(r))) and 3 .. 2 + k(r+1) its children
// (r+1, s*k(r+1) + i) in sector order; on the outermost ring the children
// slots hold NoCell.
//
// The disc's centre is (0, 0); ring r lies between radius r and r + 1 (the
// centre cell is the disc of radius 1); sector s of a ring of n cells spans
// the angles 2 pi s / n .. 2 pi (s+1) / n, where angle a is the point
// (rho cos a, rho sin a): with y down, angles grow clockwise on the screen,
// from east.
#include "ShapeOutline.h"

#include "MazeTopology.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Ring sizes, for every ring a topology may have and the one beyond (whose
// size says how many children the outermost ring would have).
using TRingSizes = std::array<std::int32_t, MaxShapeSide + 2>;

TRingSizes MakeRingSizes()
{
    TRingSizes sizes{};
    sizes[0] = 1;
    for (std::size_t r = 1; r < sizes.size(); ++r) {
        const double estimate = 2 * Pi * static_cast<double>(r) / sizes[r - 1];
        const auto k = std::max(std::int32_t{1}, static_cast<std::int32_t>(std::lround(estimate)));
        sizes[r] = sizes[r - 1] * k;
    }
    return sizes;
}

std::int32_t RingSize(std::int32_t Ring)
{
    static const TRingSizes sizes = MakeRingSizes();
    return sizes[static_cast<std::size_t>(Ring)];
}

// How many cells of ring Ring + 1 border each cell of ring Ring: its children.
std::int32_t ChildrenPerCell(std::int32_t Ring)
{
    return RingSize(Ring + 1) / RingSize(Ring);
}

TCellEdge Arc(double Radius, double FromAngle, double ToAngle, TCellId Neighbour)
{
    return {OnCircle(Radius, FromAngle), OnCircle(Radius, ToAngle), Neighbour, true, Radius, FromAngle, ToAngle};
}

class TPolarShape final : public TShapeRules {
public:
    bool HasColumns() const override { return false; }
    bool HasCompassHeadings() const override { return false; }
    bool LaidOutInRings() const override { return true; }
    bool IsWindowGrid() const override { return false; }

    std::int32_t RowLength(std::int32_t Row, std::int32_t /*Cols*/) const override { return RingSize(Row); }
    std::int32_t MostSlots() const override { return 6; }
    std::int32_t SlotCount(TCell Place) const override
    {
        return Place.Row == 0 ? ChildrenPerCell(0) : 3 + ChildrenPerCell(Place.Row);
    }
    TCell NeighbourPlace(TCell Place, std::int32_t Slot) const override
    {
        const std::int32_t r = Place.Row, s = Place.Col;
        if (r == 0)
            return {1, Slot};
        const std::int32_t size = RingSize(r);
        switch (Slot) {
        case 0:
            return {r, (s + 1) % size};
        case 1:
            return {r, (s + size - 1) % size};
        case 2:
            return {r - 1, s / ChildrenPerCell(r - 1)};
        default:
            return {r + 1, s * ChildrenPerCell(r) + Slot - 3};
        }
    }
    std::int32_t BackSlot(TCell Place, std::int32_t Slot) const override
    {
        if (Place.Row == 0)
            return 2; // the centre's slots lead to ring 1, whose slot 2 is the centre
        if (Slot < 2)
            return 1 - Slot;
        if (Slot > 2)
            return 2;
        // To the parent: this cell's place among the parent's children.
        return Place.Row == 1 ? Place.Col : 3 + Place.Col % ChildrenPerCell(Place.Row - 1);
    }
    // A step round or across a ring turns with the ring: no fixed compass way.
    std::int32_t Heading(TCell /*Place*/, std::int32_t /*Slot*/) const override { return -1; }

    TPoint Centre(TCell Place) const override
    {
        if (Place.Row == 0)
            return {0, 0};
        const double width = 2 * Pi / RingSize(Place.Row);
        return OnCircle(Place.Row + 0.5, (Place.Col + 0.5) * width);
    }
    // The inner arc, the spoke to the next sector, the outer arcs (one per
    // child slot) and the spoke to the previous sector.
    TCellEdges Edges(TCell Place, std::span<const TCellId> Neighbours) const override
    {
        TCellEdges edges;
        const std::int32_t ring = Place.Row;
        if (ring == 0) {
            const double width = 2 * Pi / RingSize(1);
            for (std::int32_t s = 0; s < RingSize(1); ++s)
                edges.push_back(Arc(1, s * width, (s + 1) * width, Neighbours[static_cast<std::size_t>(s)]));
            return edges;
        }
        const std::int32_t children = ChildrenPerCell(ring);
        const double width = 2 * Pi / RingSize(ring);
        const double from = Place.Col * width, to = from + width;
        const auto inner = static_cast<double>(ring), outer = inner + 1;
        // The sector's two spokes each meet two arcs: their angles' sines
        // and cosines are worked out once, with the same points as a result.
        const TPoint fromWay = OnCircle(1, from), toWay = OnCircle(1, to);
        auto at = [](double Radius, TPoint Way) { return TPoint{Radius * Way.X, Radius * Way.Y}; };
        edges.push_back({at(inner, fromWay), at(inner, toWay), Neighbours[2], true, inner, from, to});
        edges.push_back(Segment(at(inner, toWay), at(outer, toWay), Neighbours[0]));
        double knownAngle = to; // the last child's far end, or the one before's near end
        TPoint knownWay = toWay;
        for (std::int32_t i = children - 1; i >= 0; --i) {
            const double childFrom = from + i * width / children, childTo = from + (i + 1) * width / children;
            const TPoint childToWay = childTo == knownAngle ? knownWay : OnCircle(1, childTo);
            const TPoint childFromWay = childFrom == from ? fromWay : OnCircle(1, childFrom);
            edges.push_back({at(outer, childFromWay), at(outer, childToWay),
                             Neighbours[3 + static_cast<std::size_t>(i)], true, outer, childFrom, childTo});
            knownAngle = childFrom;
            knownWay = childFromWay;
        }
        edges.push_back(Segment(at(outer, fromWay), at(inner, fromWay), Neighbours[1]));
        return edges;
    }
    TBounds Bounds(std::int32_t Rows, std::int32_t /*Cols*/) const override
    {
        const auto rows = static_cast<double>(Rows);
        return {-rows, -rows, rows, rows};
    }
    // The spokes are 1 long; a cell meets its parent along its inner arc,
    // narrowest on a ring just split into twice its sectors.
    double NarrowestOpening(std::int32_t Rows) const override
    {
        double narrowest = 1;
        for (std::int32_t ring = 1; ring < Rows; ++ring)
            narrowest = std::min(narrowest, 2 * Pi * ring / RingSize(ring));
        return narrowest;
    }
    // A ring just split into twice its sectors has them three quarters wide.
    double CellInnerWidth() const override { return 0.75; }
    // The cells turn every way, so the square inside their inner circle.
    double CellInnerSquare() const override { return CellInnerWidth() / std::numbers::sqrt2; }

    // A route runs from the centre outwards. Percent easy / medium / hard of
    // the classic mazes of seeds 0 to 299 at 36 rings: 33 / 34 / 33; at 12
    // rings: 35 / 31 / 34.
    TDifficultyLimits DifficultyLimits() const override { return {1.3, 2.0}; }
};

} // namespace

const TShapeRules& PolarRules()
{
    static const TPolarShape rules;
    return rules;
}
