// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMakeMaze.h"
#include "UTCell.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The cells of a maze of any shape, their neighbours and the geometry a
// renderer needs, without any passages: the board a maze is grown on.
//
// Cells are numbered 0 .. CellCount() - 1 by row, then column (polar: ring,
// then sector). A cell's place is a TCell: (row, column), or for polar
// (ring, sector). Each cell has a fixed list of neighbour slots that depends
// only on its shape and place, never on the maze's size or mask; a slot whose
// neighbour lies outside the maze holds NoCell. Slots, by shape:
//
//   square    0 east (r, c+1), 1 north (r-1, c), 2 west (r, c-1), 3 south (r+1, c):
//             the slot numbers are the grid's directions (drEast .. drSouth).
//   hex       flat-topped hexagons, odd columns half a cell lower:
//             0 north (r-1, c), 1 north-east, 2 south-east, 3 south (r+1, c),
//             4 south-west, 5 north-west; for even c north-east is (r-1, c+1),
//             south-east (r, c+1), south-west (r, c-1), north-west (r-1, c-1);
//             for odd c north-east (r, c+1), south-east (r+1, c+1),
//             south-west (r+1, c-1), north-west (r, c-1).
//   triangle  (r, c) points up when r + c is even: 0 west (r, c-1),
//             1 east (r, c+1), 2 south (r+1, c) for an upward triangle,
//             north (r-1, c) for a downward one.
//   polar     ring 0 is one centre cell; ring r >= 1 has RingSize(r) cells,
//             RingSize(r) = RingSize(r-1) * k(r), k(r) = round(2 pi r /
//             RingSize(r-1)), at least 1: 1, 6, 12, 24, 24, 24, 48, ...
//             The centre's slots are ring 1's cells 0 .. 5. A cell (r, s) of
//             ring r >= 1 has 0 the next sector (r, s+1 mod n), 1 the previous
//             sector (r, s-1 mod n), 2 its parent (r-1, floor(s / k(r))) and
//             3 .. 2 + k(r+1) its children (r+1, s*k(r+1) + i) in sector
//             order; on the outermost ring the children slots hold NoCell.
//
// Geometry, in units where every row (every ring) is 1 high, y downwards:
//
//   square    cell (r, c) is the unit square [c, c+1] x [r, r+1].
//   hex       flat sides 1 apart, side 1/sqrt(3); column c's centre is at
//             x = (1 + 1.5 c) / sqrt(3), row r's at y = r + 0.5, plus 0.5
//             in odd columns. Neighbouring centres are 1 apart.
//   triangle  height 1, side 2/sqrt(3); triangle (r, c) spans x from
//             c/sqrt(3) to c/sqrt(3) + 2/sqrt(3); its centre is its centroid.
//   polar     the disc's centre is (0, 0); ring r lies between radius r and
//             r + 1 (the centre cell is the disc of radius 1); sector s of a
//             ring of n cells spans the angles 2 pi s / n .. 2 pi (s+1) / n,
//             where angle a is the point (rho cos a, rho sin a): with y down,
//             angles grow clockwise on the screen, from east.

using TCellId = std::int32_t;
inline constexpr TCellId NoCell = -1;

enum class TShape : std::uint8_t { Square, Hex, Triangle, Polar };

// Rows, columns and rings of a topology: 1 .. MaxShapeSide each; a square
// maze of any size fits the grid store.
inline constexpr std::int32_t MaxShapeSide = MaxGridSide;
// No cell of any shape has more neighbour slots than this (hexagons and the
// polar centre have 6), so the open passages of a cell fit in one byte.
inline constexpr std::int32_t MaxSlots = 6;

// A value, or one line saying why there is none (for the user, without the
// name of the option that caused it).
template <class T>
struct TOutcome {
    std::optional<T> Value;
    std::string Error;
    bool Ok() const { return Value.has_value(); }
};

// Which cells of a Rows x Cols grid belong to a masked maze.
class TCellMask {
public:
    TCellMask(std::int32_t Rows, std::int32_t Cols); // no cell marked
    std::int32_t Rows() const { return FRows; }
    std::int32_t Cols() const { return FCols; }
    bool Has(TCell Place) const;
    void Mark(TCell Place); // Place inside the grid

private:
    std::size_t Index(TCell Place) const;

    std::int32_t FRows;
    std::int32_t FCols;
    std::vector<std::uint8_t> FMarked; // row after row
};

// A text mask in UTF-8: each line a row, '#' or 'X' a cell, any other
// character no cell; the grid is as many rows as lines and as many columns
// as the longest line has characters. Lines end in LF, CR or CR LF; a final
// line end ends the last line, and a byte-order mark at the start is skipped.
// A byte that starts no well-formed character counts as one.
TOutcome<TCellMask> MaskFromText(std::string_view Text);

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

// The box every cell lies in, in the units above.
struct TBounds {
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
};

// The box of the cells of a Rows x Cols maze of Shape (polar: Rows rings, Cols
// unused), masked or not: known before any cell is made.
TBounds ShapeBounds(TShape Shape, std::int32_t Rows, std::int32_t Cols);

// The shortest side two cells of such a maze share, in units, at most 1 (a
// row or ring is 1 high): the narrowest way through, from the hexagons' sides
// (1/sqrt(3)) to a polar ring just split into twice its sectors.
double NarrowestOpening(TShape Shape, std::int32_t Rows);

class TTopology {
public:
    TShape Shape() const { return FShape; }
    // The grid's size (a mask's size when masked); for polar the rings, and 0 columns.
    std::int32_t Rows() const { return FRows; }
    std::int32_t Cols() const { return FCols; }
    bool IsMasked() const { return FMasked; }
    std::int32_t CellCount() const { return static_cast<std::int32_t>(FPlaces.size()); }

    TCell Place(TCellId Cell) const { return {FPlaces[Index(Cell)].Row, FPlaces[Index(Cell)].Col}; }
    // The cell at a place, NoCell when there is none (outside, or not in the mask).
    TCellId CellAt(TCell Place) const;

    std::int32_t SlotCount(TCellId Cell) const;
    TCellId Neighbour(TCellId Cell, std::int32_t Slot) const
    {
        return FNeighbours[Index(Cell) * FStride + static_cast<std::size_t>(Slot)];
    }
    // The slot of Cell that leads to Other, -1 when they are not neighbours.
    std::int32_t SlotOf(TCellId Cell, TCellId Other) const;
    // The slot of Neighbour(Cell, Slot) that leads back to Cell, in constant time.
    std::int32_t BackSlot(TCellId Cell, std::int32_t Slot) const;

    // Polar: the number of cells on ring Ring (any ring, also beyond Rows()).
    static std::int32_t RingSize(std::int32_t Ring);

    TPoint Centre(TCellId Cell) const;
    std::vector<TCellEdge> Edges(TCellId Cell) const;
    TBounds Bounds() const { return ShapeBounds(FShape, FRows, FCols); }

    // The compass way of the step from Cell through Slot, for counting turns:
    // two steps go the same way exactly when their headings are equal (square
    // and hex: the slot; triangle: west, east, north or south). -1 for polar,
    // whose steps have no fixed compass way.
    std::int32_t Heading(TCellId Cell, std::int32_t Slot) const;

private:
    friend TOutcome<TTopology> MakeTopology(TShape, std::int32_t, std::int32_t, const TCellMask*);
    TTopology() = default;
    static std::size_t Index(TCellId Cell) { return static_cast<std::size_t>(Cell); }

    // A place in half the room of a TCell: sides and sectors stay far below 2^15.
    struct TPackedPlace {
        std::int16_t Row;
        std::int16_t Col;
    };

    TShape FShape = TShape::Square;
    std::int32_t FRows = 0;
    std::int32_t FCols = 0;
    bool FMasked = false;
    std::size_t FStride = 0;           // slots per cell in FNeighbours
    std::vector<TPackedPlace> FPlaces; // by cell
    std::vector<TCellId> FFirstOfRow;  // first cell of each row or ring, and the count at the end
    std::vector<TCellId> FNeighbours;  // FStride slots per cell
};

// The topology of Rows x Cols cells of Shape (polar: Rows rings, Cols 0), or
// with a mask only its marked cells, the grid then being the mask's size.
// Every topology made is connected. Errors: a size out of 1 ..
// MaxShapeSide, more than 2 rows of triangles in one column, a mask on
// polar, a mask of another size than Rows x Cols, a mask without cells, or
// marked cells that are not all connected through neighbours.
TOutcome<TTopology> MakeTopology(TShape Shape, std::int32_t Rows, std::int32_t Cols, const TCellMask* Mask = nullptr);
