// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShapeOutline.h"

TPoint TPolygonShape::Centre(TCell Place) const
{
    const TCorners corners = Corners(Place);
    TPoint sum;
    // Points has room for MaxSlots corners; a triangle fills three, so Count bounds the sum.
    for (std::int32_t i = 0; i < corners.Count; ++i) {
        sum.X += corners.Points[static_cast<std::size_t>(i)].X;
        sum.Y += corners.Points[static_cast<std::size_t>(i)].Y;
    }
    return {sum.X / corners.Count, sum.Y / corners.Count};
}

TCellEdges TPolygonShape::Edges(TCell Place, std::span<const TCellId> Neighbours) const
{
    const TCorners corners = Corners(Place);
    TCellEdges edges;
    for (std::int32_t i = 0; i < corners.Count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Wraps after the last corner to close the outline: of 4, corner 3 joins 0.
        const auto next = static_cast<std::size_t>((i + 1) % corners.Count);
        // Neighbours goes by slot, not edge: an upward triangle's edge 0 takes Neighbours[1], its
        // east.
        edges.push_back(Segment(corners.Points[at], corners.Points[next],
                                Neighbours[static_cast<std::size_t>(corners.EdgeSlot[at])]));
    }
    return edges;
}
