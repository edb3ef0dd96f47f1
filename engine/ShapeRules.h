// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UTCell.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What makes one shape of cells: where each cell's neighbours lie, its
// outline and centre, the traits other code asks about, and its difficulty
// calibration. Each shape is one unit in shapes/; nothing outside them asks
// which shape it has, only what the shape's rules say.
//
// Places, slots and units are as TTopology describes them (MazeTopology.h).

using TCellId = std::int32_t;
inline constexpr TCellId NoCell = -1;

enum class TShape : std::uint8_t { Square, Hex, Triangle, Polar, Upsilon };

// No cell of any shape has more neighbour slots than this (the upsilon's
// octagons have 8), so the open passages of a cell fit in one byte.
inline constexpr std::int32_t MaxSlots = 8;

struct TPoint {
    double X = 0;
    double Y = 0;
};

// One side of a cell: a straight segment from From to To, or (polar only) the
// arc of the circle of Radius round (0, 0) from angle FromAngle to ToAngle,
// always growing (clockwise on the screen) and at most a sixth of a turn;
// From and To are then its ends. Neighbour is the cell across it, NoCell on
// the maze's boundary (outside the grid, the disc or the mask). A cell's
// edges together outline it; an inner edge is listed by both its cells, alike.
// A renderer draws a wall on every edge whose Neighbour is NoCell or not
// joined to the cell by a passage, taking inner edges from the lower-numbered
// of their two cells only.
struct TCellEdge {
    TPoint From;
    TPoint To;
    TCellId Neighbour = NoCell;
    bool IsArc = false;
    double Radius = 0;
    double FromAngle = 0;
    double ToAngle = 0;
};

// A cell's edges, at most MaxSlots, kept in place: every picture asks for
// every cell's, where a list on the heap apiece would cost more than their
// geometry.
class TCellEdges {
public:
    void push_back(const TCellEdge& Edge) { FEdges[FCount++] = Edge; }
    std::size_t size() const { return FCount; }
    bool empty() const { return FCount == 0; }
    TCellEdge* begin() { return FEdges.data(); }
    TCellEdge* end() { return FEdges.data() + FCount; }
    const TCellEdge* begin() const { return FEdges.data(); }
    const TCellEdge* end() const { return FEdges.data() + FCount; }
    TCellEdge* data() { return FEdges.data(); }
    const TCellEdge* data() const { return FEdges.data(); }
    const TCellEdge& operator[](std::size_t Index) const { return FEdges[Index]; }
    const TCellEdge& front() const { return FEdges[0]; }
    const TCellEdge& back() const { return FEdges[FCount - 1]; }

private:
    std::array<TCellEdge, MaxSlots> FEdges{};
    std::size_t FCount = 0;
};

// The box every cell lies in, in the units above.
struct TBounds {
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
};

// The scores (see DifficultyOf) from which a maze of the shape is medium and
// hard; each shape's unit says how its limits were measured.
struct TDifficultyLimits {
    double Medium;
    double Hard;
};

class TShapeRules {
public:
    TShapeRules() = default;
    TShapeRules(const TShapeRules&) = delete;
    TShapeRules& operator=(const TShapeRules&) = delete;
    TShapeRules(TShapeRules&&) = delete;
    TShapeRules& operator=(TShapeRules&&) = delete;
    virtual ~TShapeRules() = default;

    // ---- traits
    // Cells stand in rows and columns: a size has columns, and a mask (a
    // picture of rows and columns) can pick the cells. Otherwise a size is
    // rings only, with 0 columns.
    virtual bool HasColumns() const = 0;
    // Every step has a fixed compass way (Heading), so a route's turns count.
    virtual bool HasCompassHeadings() const = 0;
    // Cells lie in rings round one centre cell: the start is the centre (no
    // draw), the goal is drawn on the outermost ring, and sizes are named in
    // rings. Otherwise they lie in rows, the start and goal drawn in the
    // leftmost and rightmost columns, and a row r lies between y = r and
    // r + 1.5.
    virtual bool LaidOutInRings() const = 0;
    // The window's own square grid: the grid store holds its mazes, the
    // window's generator grows them, the grid's formats write them.
    virtual bool IsWindowGrid() const = 0;
    // Floors of these cells can be stacked, joined by stairs (see TTopology).
    virtual bool StacksInFloors() const { return false; }
    // Every two sides meet at a right angle: walls with square ends, half
    // their width past each end, close every corner. Otherwise walls end
    // round, for sides meet at other angles.
    virtual bool SidesMeetSquare() const { return false; }

    // ---- cells and neighbours
    // The cells of row (ring) Row in a maze of Cols columns.
    virtual std::int32_t RowLength(std::int32_t Row, std::int32_t Cols) const = 0;
    // Why a maze of Rows x Cols cannot be laid out, beyond the range of sizes
    // every shape checks; empty when it can.
    virtual std::string LayoutRefusal(std::int32_t Rows, std::int32_t Cols) const;
    // The most slots a cell has; SlotCount of each place.
    virtual std::int32_t MostSlots() const = 0;
    virtual std::int32_t SlotCount(TCell Place) const = 0;
    // The place across Slot, inside the maze or not; wraps round a ring.
    virtual TCell NeighbourPlace(TCell Place, std::int32_t Slot) const = 0;
    // The slot of the neighbour across Slot that leads back to Place.
    virtual std::int32_t BackSlot(TCell Place, std::int32_t Slot) const = 0;
    // The compass way of the step through Slot: two steps go the same way
    // exactly when their headings are equal. -1 without compass headings.
    virtual std::int32_t Heading(TCell Place, std::int32_t Slot) const = 0;

    // ---- geometry, in units where a row (a ring) is 1 high
    virtual TPoint Centre(TCell Place) const = 0;
    // The outline of the cell at Place, clockwise on the screen, each edge
    // naming the cell across it from Neighbours (the cell's slots).
    virtual TCellEdges Edges(TCell Place, std::span<const TCellId> Neighbours) const = 0;
    // The box of the cells of a Rows x Cols maze, masked or not.
    virtual TBounds Bounds(std::int32_t Rows, std::int32_t Cols) const = 0;
    // The shortest side two cells of such a maze share, at most 1.
    virtual double NarrowestOpening(std::int32_t Rows) const = 0;
    // The widest circle round a cell's centre that stays inside the cell, in
    // every cell of the shape, as a diameter: what markers and a route line
    // are measured by.
    virtual double CellInnerWidth() const = 0;
    // The widest upright square round a cell's centre that stays inside the
    // cell, in every cell of the shape, as its side: what the goal's square
    // is measured by.
    virtual double CellInnerSquare() const = 0;

    // ---- difficulty
    virtual TDifficultyLimits DifficultyLimits() const = 0;
};

const TShapeRules& SquareRules();
const TShapeRules& HexRules();
const TShapeRules& TriangleRules();
const TShapeRules& PolarRules();
const TShapeRules& UpsilonRules();

struct TShapeName {
    std::string_view Name;
    TShape Shape;
    const TShapeRules& (*Rules)();
};

// The shapes by the names a front end takes, square (the default) first.
inline constexpr TShapeName ShapeNames[] = {
    {"square", TShape::Square, SquareRules},       {"hex", TShape::Hex, HexRules},
    {"triangle", TShape::Triangle, TriangleRules}, {"polar", TShape::Polar, PolarRules},
    {"upsilon", TShape::Upsilon, UpsilonRules},
};
std::string_view ShapeName(TShape Shape);
std::optional<TShape> ShapeByName(std::string_view Name);
const TShapeRules& ShapeRulesOf(TShape Shape);

// The shapes whose rules say When, by name in table order.
template <class TWhen>
std::vector<std::string_view> ShapesWhere(TWhen When)
{
    std::vector<std::string_view> names;
    for (const TShapeName& shape : ShapeNames)
        if (When(shape.Rules()))
            names.push_back(shape.Name);
    return names;
}
