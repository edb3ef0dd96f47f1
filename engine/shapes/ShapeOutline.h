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

// A shape whose cells are polygons in rows and columns: the centre is the
// mean of the corners, the edges run from corner to corner, every row has
// the maze's columns and every step a compass way.
class TPolygonShape : public TShapeRules {
public:
    bool HasColumns() const override { return true; }
    bool HasCompassHeadings() const override { return true; }
    bool LaidOutInRings() const override { return false; }
    bool IsWindowGrid() const override { return false; }
    std::int32_t RowLength(std::int32_t /*Row*/, std::int32_t Cols) const override { return Cols; }
    TPoint Centre(TCell Place) const override;
    TCellEdges Edges(TCell Place, std::span<const TCellId> Neighbours) const override;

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
