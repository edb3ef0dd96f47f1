// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ShapeRules.h"

#include <array>
#include <cmath>

// What the shape units share: outlines made of corners, and the pieces of a
// round outline.

// The corners of a polygonal cell, clockwise on the screen from the top-left
// one, the edge from corner i to corner i + 1 being the one that the slot
// EdgeSlot[i] crosses.
struct TCorners {
    std::array<TPoint, MaxSlots> Points;
    std::array<std::int32_t, MaxSlots> EdgeSlot;
    std::int32_t Count;
};

// A shape whose cells are polygons: the centre is the mean of the corners,
// the edges run from corner to corner.
class TPolygonShape : public TShapeRules {
public:
    TPoint Centre(TCell Place) const override;
    std::vector<TCellEdge> Edges(TCell Place, std::span<const TCellId> Neighbours) const override;

protected:
    virtual TCorners Corners(TCell Place) const = 0;
};

inline TPoint OnCircle(double Radius, double Angle)
{
    return {Radius * std::cos(Angle), Radius * std::sin(Angle)};
}

inline TCellEdge Segment(TPoint From, TPoint To, TCellId Neighbour)
{
    return {From, To, Neighbour, false, 0, 0, 0};
}
