// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeFloors.h"
#include "ShapeRules.h"
#include "UMakeMaze.h"
#include "UTCell.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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
// neighbour lies outside the maze holds NoCell. Each shape's unit in shapes/
// says which place each slot leads to, and where its cells lie in units
// where every row (every ring) is 1 high, y downwards.
//
// A topology of several floors (levels) numbers the cells floor after floor,
// the first floor's first; every floor has the same places. A cell's slots
// are its shape's sides (SideCount, the only slots with edges), then the two
// stairs (StairUp, StairDown), NoCell above the top floor and below the
// first. Places are a cell's within its floor; centres, edges and the
// bounds are where the floors lie in a picture (TFloorsLayout).

// Rows, columns and rings of a topology: 1 .. MaxShapeSide each; a square
// maze of any size fits the grid store.
inline constexpr std::int32_t MaxShapeSide = MaxGridSide;

// Floors of a topology: 1 .. MaxLevels, stacked on shapes whose rules allow
// it. A maze of several floors holds at most as many cells as the largest
// maze of one.
inline constexpr std::int32_t MaxLevels = 16;
inline constexpr std::int32_t MaxFloorsCells = MaxShapeSide * MaxShapeSide;
// A cell's links after its sides on a maze of several floors: the stairs up
// (to the same place one floor higher) and down.
inline constexpr std::int32_t StairUp = 0;
inline constexpr std::int32_t StairDown = 1;
inline constexpr std::int32_t StairLinks = 2;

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

// The box of the cells of a Rows x Cols maze of Shape (polar: Rows rings, Cols
// unused) of Levels floors with their titles, masked or not: known before any
// cell is made.
TBounds ShapeBounds(TShape Shape, std::int32_t Rows, std::int32_t Cols, std::int32_t Levels = 1);

// The shortest side two cells of such a maze share, in units, at most 1 (a
// row or ring is 1 high): the narrowest way through, from the upsilon's
// squares (2 - sqrt(2)) to a polar ring just split into twice its sectors.
double NarrowestOpening(TShape Shape, std::int32_t Rows);

// A link every cell of a topology may have beyond its sides: a way to another
// cell through no side of its own (a weave's under-passage).
struct TLinkKind {
    std::int32_t Back;    // the link of the cell across that leads back
    std::int32_t Heading; // the compass way of the step, as TTopology::Heading
};

class TTopology {
public:
    TShape Shape() const { return FShape; }
    // What the cells' shape is like: its traits and geometry.
    const TShapeRules& Rules() const { return *FRules; }
    // The grid's size (a mask's size when masked); for polar the rings, and 0 columns.
    std::int32_t Rows() const { return FRows; }
    std::int32_t Cols() const { return FCols; }
    bool IsMasked() const { return FMasked; }
    std::int32_t CellCount() const { return FloorCellCount() * FLevels; }
    // The floors, 1 for a flat maze; the cells of each.
    std::int32_t Levels() const { return FLevels; }
    std::int32_t FloorCellCount() const { return static_cast<std::int32_t>(FPlaces.size()); }
    // The floor of Cell, 0 the first.
    std::int32_t Level(TCellId Cell) const { return Cell / FloorCellCount(); }

    TCell Place(TCellId Cell) const { return {FPlaces[PlaceIndex(Cell)].Row, FPlaces[PlaceIndex(Cell)].Col}; }
    // The cell at a place of floor Level, NoCell when there is none (outside,
    // or not in the mask).
    TCellId CellAt(TCell Place, std::int32_t Level = 0) const;

    // The slots 0 .. SideCount - 1 are the cell's sides, with edges; the
    // rest, up to SlotCount, are links without an edge (the stairs).
    std::int32_t SideCount(TCellId Cell) const
    {
        return FSideCounts.empty() ? FMostSides : FSideCounts[PlaceIndex(Cell)];
    }
    std::int32_t SlotCount(TCellId Cell) const { return SideCount(Cell) + LinkCount(); }
    // The links every cell has after its sides (stairs, under-passages).
    std::int32_t LinkCount() const { return static_cast<std::int32_t>(FLinks.size()); }
    TCellId Neighbour(TCellId Cell, std::int32_t Slot) const
    {
        return FNeighbours[Index(Cell) * FStride + static_cast<std::size_t>(Slot)];
    }
    // The slot of Cell that leads to Other, -1 when they are not neighbours.
    std::int32_t SlotOf(TCellId Cell, TCellId Other) const;
    // The slot of Neighbour(Cell, Slot) that leads back to Cell, in constant time.
    std::int32_t BackSlot(TCellId Cell, std::int32_t Slot) const
    {
        const std::int32_t sides = SideCount(Cell);
        if (Slot < sides)
            return FRules->BackSlot(Place(Cell), Slot);
        return SideCount(Neighbour(Cell, Slot)) + FLinks[static_cast<std::size_t>(Slot - sides)].Back;
    }

    // Polar: the number of cells on ring Ring (any ring, also beyond Rows()).
    static std::int32_t RingSize(std::int32_t Ring);

    TPoint Centre(TCellId Cell) const
    {
        const TPoint centre = FRules->Centre(Place(Cell));
        if (FLevels == 1)
            return centre;
        const TPoint offset = FFloors.Offset(Level(Cell));
        return {centre.X + offset.X, centre.Y + offset.Y};
    }
    TCellEdges Edges(TCellId Cell) const;
    // The cells with a side on the maze's boundary (no cell across), in cell
    // order: far fewer than the cells, and what an outline is drawn from.
    const std::vector<TCellId>& BoundaryCells() const { return FBoundaryCells; }
    TBounds Bounds() const { return FFloors.Bounds(); }
    // Where the floors lie.
    const TFloorsLayout& Floors() const { return FFloors; }

    // The compass way of the step from Cell through Slot, for counting turns
    // (see TShapeRules::Heading): -1 for a shape without compass headings.
    // A link's heading is its kind's: the stairs' are ones no side has (sides'
    // headings are below MaxSlots).
    std::int32_t Heading(TCellId Cell, std::int32_t Slot) const
    {
        const std::int32_t sides = SideCount(Cell);
        return Slot < sides ? FRules->Heading(Place(Cell), Slot)
                            : FLinks[static_cast<std::size_t>(Slot - sides)].Heading;
    }

    // This topology with the links Kinds added to every cell after its
    // sides: link k of a cell leads to Across(this topology as it was,
    // cell, k), NoCell for none.
    TTopology
    WithLinks(std::span<const TLinkKind> Kinds,
              const std::function<TCellId(const TTopology& Unlinked, TCellId Cell, std::int32_t Link)>& Across) &&;

private:
    friend TOutcome<TTopology> MakeTopology(TShape, std::int32_t, std::int32_t, const TCellMask*, std::int32_t);
    TTopology() = default;
    static std::size_t Index(TCellId Cell) { return static_cast<std::size_t>(Cell); }
    // The index of Cell's place: the same on every floor.
    std::size_t PlaceIndex(TCellId Cell) const { return Index(Cell % FloorCellCount()); }

    // A place in half the room of a TCell: sides and sectors stay far below 2^15.
    struct TPackedPlace {
        std::int16_t Row;
        std::int16_t Col;
    };

    TShape FShape = TShape::Square;
    const TShapeRules* FRules = nullptr; // the shape's, which lives as long as the program
    std::int32_t FRows = 0;
    std::int32_t FCols = 0;
    bool FMasked = false;
    std::int32_t FLevels = 1;
    TFloorsLayout FFloors;
    std::int32_t FMostSides = 0;           // sides of the cells when all have as many
    std::size_t FStride = 0;               // slots per cell in FNeighbours
    std::vector<TPackedPlace> FPlaces;     // by cell of the first floor
    std::vector<TCellId> FFirstOfRow;      // first cell of each row or ring, and the count at the end
    std::vector<TCellId> FNeighbours;      // FStride slots per cell, every floor
    std::vector<std::uint8_t> FSideCounts; // by cell of the first floor where they differ, else empty
    std::vector<TLinkKind> FLinks;         // the links every cell has after its sides
    std::vector<TCellId> FBoundaryCells;   // every floor's, in cell order
};

// Why Shape cannot have Levels floors (out of 1 .. MaxLevels, or several on
// a shape that does not stack in floors); empty when it can.
std::string FloorsRefusal(TShape Shape, std::int32_t Levels);

// The topology of Rows x Cols cells of Shape (polar: Rows rings, Cols 0), or
// with a mask only its marked cells, the grid then being the mask's size.
// Every topology made is connected. Errors: a size out of 1 ..
// MaxShapeSide, a size the shape cannot lay out (more than 2 rows of
// triangles in one column), a mask or columns on a shape without columns, a
// mask of another size than Rows x Cols, a mask without cells, or marked
// cells that are not all connected through neighbours; floors out of 1 ..
// MaxLevels, several on a shape that does not stack in floors, or more than
// MaxFloorsCells cells in all.
TOutcome<TTopology> MakeTopology(TShape Shape, std::int32_t Rows, std::int32_t Cols, const TCellMask* Mask = nullptr,
                                 std::int32_t Levels = 1);
