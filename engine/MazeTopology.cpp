// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeTopology.h"

#include "UMakeMaze.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Sqrt3 = std::numbers::sqrt3;

// Ring sizes of the polar shape, for every ring a topology may have and the
// one beyond (whose size says how many children the outermost ring would have).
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

const TRingSizes& RingSizes()
{
    static const TRingSizes sizes = MakeRingSizes();
    return sizes;
}

// How many cells of ring Ring + 1 border each cell of ring Ring: its children.
std::int32_t ChildrenPerCell(std::int32_t Ring)
{
    const TRingSizes& n = RingSizes();
    return n[static_cast<std::size_t>(Ring) + 1] / n[static_cast<std::size_t>(Ring)];
}

constexpr std::int32_t SlotsOf(TShape Shape)
{
    switch (Shape) {
    case TShape::Square:
        return 4;
    case TShape::Hex:
        return 6;
    case TShape::Triangle:
        return 3;
    case TShape::Polar:
        return MaxSlots;
    }
    return 0;
}

bool PointsUp(TCell Place)
{
    return (Place.Row + Place.Col) % 2 == 0;
}

// The place across slot Slot of a cell of a grid shape, whether or not it lies
// in the grid.
TCell GridNeighbourPlace(TShape Shape, TCell At, std::int32_t Slot)
{
    const std::int32_t r = At.Row, c = At.Col;
    switch (Shape) {
    case TShape::Square:
        return {r + DirRow[Slot], c + DirCol[Slot]};
    case TShape::Hex: {
        // Odd columns sit half a cell lower, so their side neighbours are one row further down.
        const std::int32_t down = c % 2;
        constexpr std::int32_t Rows[6] = {-1, -1, 0, 1, 0, -1};
        constexpr std::int32_t Cols[6] = {0, 1, 1, 0, -1, -1};
        const bool side = Cols[Slot] != 0;
        return {r + Rows[Slot] + (side ? down : 0), c + Cols[Slot]};
    }
    case TShape::Triangle:
        if (Slot == 2)
            return {PointsUp(At) ? r + 1 : r - 1, c};
        return {r, Slot == 0 ? c - 1 : c + 1};
    case TShape::Polar:
        break;
    }
    return {-1, -1};
}

bool InsideGrid(TCell Place, std::int32_t Rows, std::int32_t Cols)
{
    return InGrid(Place.Row, Place.Col, Rows, Cols);
}

std::string PlaceText(TCell Place)
{
    return "row " + std::to_string(Place.Row) + ", column " + std::to_string(Place.Col);
}

TPoint OnCircle(double Radius, double Angle)
{
    return {Radius * std::cos(Angle), Radius * std::sin(Angle)};
}

TCellEdge Segment(TPoint From, TPoint To, TCellId Neighbour)
{
    return {From, To, Neighbour, false, 0, 0, 0};
}

TCellEdge Arc(double Radius, double FromAngle, double ToAngle, TCellId Neighbour)
{
    return {OnCircle(Radius, FromAngle), OnCircle(Radius, ToAngle), Neighbour, true, Radius, FromAngle, ToAngle};
}

} // namespace

TCellMask::TCellMask(std::int32_t Rows, std::int32_t Cols)
    : FRows(Rows)
    , FCols(Cols)
    , FMarked(static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Cols), 0)
{
}

bool TCellMask::Has(TCell Place) const
{
    return InsideGrid(Place, FRows, FCols) && FMarked[Index(Place)] != 0;
}

void TCellMask::Mark(TCell Place)
{
    FMarked[Index(Place)] = 1;
}

std::size_t TCellMask::Index(TCell Place) const
{
    return static_cast<std::size_t>(Place.Row) * static_cast<std::size_t>(FCols) + static_cast<std::size_t>(Place.Col);
}

namespace {

// The bytes of the UTF-8 character that starts Text: 1 for ASCII and for a
// byte that starts no well-formed character, so every byte is in one column.
std::size_t CharacterBytes(std::string_view Text)
{
    const auto lead = static_cast<unsigned char>(Text.front());
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                               : lead >= 0xE0                ? 3
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                                                             : 1;
    if (length == 1 || length > Text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

// One line of a mask: the column of each character that marks a cell, and
// the line's width in characters.
struct TMaskLine {
    std::vector<std::int32_t> Marked;
    std::size_t Width = 0;
};

TMaskLine ReadMaskLine(std::string_view Line)
{
    TMaskLine line;
    while (!Line.empty()) {
        // Past the widest mask only the width counts, for the refusal.
        if ((Line.front() == '#' || Line.front() == 'X') && line.Width < static_cast<std::size_t>(MaxShapeSide))
            line.Marked.push_back(static_cast<std::int32_t>(line.Width));
        Line.remove_prefix(CharacterBytes(Line));
        ++line.Width;
    }
    return line;
}

} // namespace

TOutcome<TCellMask> MaskFromText(std::string_view Text)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (Text.starts_with(ByteOrderMark))
        Text.remove_prefix(ByteOrderMark.size());
    // Past the tallest mask the lines are only counted, for the refusal.
    std::vector<TMaskLine> lines;
    std::size_t lineCount = 0, width = 0;
    for (; !Text.empty(); ++lineCount) {
        const std::size_t end = std::min(Text.find_first_of("\r\n"), Text.size());
        TMaskLine line = ReadMaskLine(Text.substr(0, end));
        width = std::max(width, line.Width);
        if (lineCount < static_cast<std::size_t>(MaxShapeSide))
            lines.push_back(std::move(line));
        const bool crlf = Text.substr(end).starts_with("\r\n");
        Text.remove_prefix(std::min(end + (crlf ? 2 : 1), Text.size()));
    }
    if (lineCount == 0 || width == 0)
        return {std::nullopt, "the mask is empty"};
    if (lineCount > MaxShapeSide || width > MaxShapeSide)
        return {std::nullopt, "the mask is " + std::to_string(lineCount) + " rows by " + std::to_string(width) +
                                  " columns; at most " + std::to_string(MaxShapeSide) + " of each"};
    TCellMask mask(static_cast<std::int32_t>(lines.size()), static_cast<std::int32_t>(width));
    for (std::size_t r = 0; r < lines.size(); ++r)
        for (const std::int32_t col : lines[r].Marked)
            mask.Mark({static_cast<std::int32_t>(r), col});
    return {std::move(mask), {}};
}

TOutcome<TTopology> MakeTopology(TShape Shape, std::int32_t Rows, std::int32_t Cols, const TCellMask* Mask)
{
    const bool polar = Shape == TShape::Polar;
    auto sideError = [](std::string_view What, std::int32_t Value) {
        return TOutcome<TTopology>{std::nullopt, std::string(What) + " " + std::to_string(Value) + " is out of 1.." +
                                                     std::to_string(MaxShapeSide)};
    };
    if (Rows < 1 || Rows > MaxShapeSide)
        return sideError(polar ? "rings" : "rows", Rows);
    if (polar && Mask)
        return {std::nullopt, "a mask works only with the shapes square, hex and triangle"};
    if (polar && Cols != 0)
        return {std::nullopt, "a polar maze has rings only, no columns"};
    if (!polar && (Cols < 1 || Cols > MaxShapeSide))
        return sideError("columns", Cols);
    // In one column an upward triangle meets only the downward one below it.
    if (Shape == TShape::Triangle && Cols == 1 && Rows > 2)
        return {std::nullopt, "a triangle maze of one column has at most 2 rows (its triangles meet only in pairs)"};
    if (Mask && (Mask->Rows() != Rows || Mask->Cols() != Cols))
        return {std::nullopt, "the mask is " + std::to_string(Mask->Rows()) + " x " + std::to_string(Mask->Cols()) +
                                  " cells, the maze " + std::to_string(Rows) + " x " + std::to_string(Cols)};

    TTopology t;
    t.FShape = Shape;
    t.FRows = Rows;
    t.FCols = Cols;
    t.FMasked = Mask != nullptr;
    t.FStride = static_cast<std::size_t>(SlotsOf(Shape));

    if (polar) {
        const TRingSizes& n = RingSizes();
        for (std::int32_t r = 0; r < Rows; ++r) {
            t.FFirstOfRow.push_back(static_cast<TCellId>(t.FPlaces.size()));
            for (std::int32_t s = 0; s < n[static_cast<std::size_t>(r)]; ++s)
                t.FPlaces.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(s)});
        }
        t.FFirstOfRow.push_back(static_cast<TCellId>(t.FPlaces.size()));
        t.FNeighbours.assign(t.FPlaces.size() * t.FStride, NoCell);
        auto cellOf = [&t, Rows](std::int32_t Ring, std::int32_t Sector) {
            return Ring < Rows ? t.FFirstOfRow[static_cast<std::size_t>(Ring)] + Sector : NoCell;
        };
        for (std::int32_t s = 0; s < n[1]; ++s)
            t.FNeighbours[static_cast<std::size_t>(s)] = cellOf(1, s);
        for (std::int32_t r = 1; r < Rows; ++r) {
            const std::int32_t size = n[static_cast<std::size_t>(r)];
            const std::int32_t perParent = ChildrenPerCell(r - 1), children = ChildrenPerCell(r);
            for (std::int32_t s = 0; s < size; ++s) {
                TCellId* slot = &t.FNeighbours[static_cast<std::size_t>(cellOf(r, s)) * t.FStride];
                slot[0] = cellOf(r, (s + 1) % size);
                slot[1] = cellOf(r, (s + size - 1) % size);
                slot[2] = cellOf(r - 1, s / perParent);
                for (std::int32_t i = 0; i < children; ++i)
                    slot[3 + i] = cellOf(r + 1, s * children + i);
            }
        }
        return {std::move(t), {}};
    }

    // Grid shapes: number the cells, then look each slot's place up.
    std::vector<TCellId> idOfPlace(static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Cols), NoCell);
    auto gridIndex = [Cols](TCell Place) {
        return static_cast<std::size_t>(Place.Row) * static_cast<std::size_t>(Cols) +
               static_cast<std::size_t>(Place.Col);
    };
    t.FPlaces.reserve(idOfPlace.size());
    for (std::int32_t r = 0; r < Rows; ++r) {
        t.FFirstOfRow.push_back(static_cast<TCellId>(t.FPlaces.size()));
        for (std::int32_t c = 0; c < Cols; ++c) {
            if (Mask && !Mask->Has({r, c}))
                continue;
            idOfPlace[gridIndex({r, c})] = static_cast<TCellId>(t.FPlaces.size());
            t.FPlaces.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
        }
    }
    t.FFirstOfRow.push_back(static_cast<TCellId>(t.FPlaces.size()));
    if (t.FPlaces.empty())
        return {std::nullopt, "the mask marks no cell"};
    t.FNeighbours.assign(t.FPlaces.size() * t.FStride, NoCell);
    for (std::size_t cell = 0; cell < t.FPlaces.size(); ++cell) {
        for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(t.FStride); ++slot) {
            const TCell place = GridNeighbourPlace(Shape, t.Place(static_cast<TCellId>(cell)), slot);
            if (InsideGrid(place, Rows, Cols))
                t.FNeighbours[cell * t.FStride + static_cast<std::size_t>(slot)] = idOfPlace[gridIndex(place)];
        }
    }

    if (Mask) {
        // Every marked cell must be reachable from the first one.
        std::vector<std::uint8_t> seen(t.FPlaces.size(), 0);
        std::vector<TCellId> todo{0};
        seen[0] = 1;
        while (!todo.empty()) {
            const TCellId cell = todo.back();
            todo.pop_back();
            for (std::int32_t slot = 0; slot < t.SlotCount(cell); ++slot) {
                const TCellId next = t.Neighbour(cell, slot);
                if (next != NoCell && seen[static_cast<std::size_t>(next)] == 0) {
                    seen[static_cast<std::size_t>(next)] = 1;
                    todo.push_back(next);
                }
            }
        }
        const auto missed = std::find(seen.begin(), seen.end(), std::uint8_t{0});
        if (missed != seen.end())
            return {std::nullopt, "the mask's cells are not connected: " +
                                      PlaceText(t.Place(static_cast<TCellId>(missed - seen.begin()))) +
                                      " cannot be reached from " + PlaceText(t.Place(0))};
    }
    return {std::move(t), {}};
}

TCellId TTopology::CellAt(TCell Place) const
{
    if (Place.Row < 0 || Place.Row >= FRows || Place.Col < 0)
        return NoCell;
    const auto first = FPlaces.begin() + FFirstOfRow[static_cast<std::size_t>(Place.Row)];
    const auto last = FPlaces.begin() + FFirstOfRow[static_cast<std::size_t>(Place.Row) + 1];
    const auto found = std::lower_bound(first, last, Place.Col,
                                        [](const TPackedPlace& Cell, std::int32_t Col) { return Cell.Col < Col; });
    if (found == last || found->Col != Place.Col)
        return NoCell;
    return static_cast<TCellId>(found - FPlaces.begin());
}

std::int32_t TTopology::SlotCount(TCellId Cell) const
{
    if (FShape != TShape::Polar)
        return static_cast<std::int32_t>(FStride);
    const std::int32_t ring = Place(Cell).Row;
    return ring == 0 ? ChildrenPerCell(0) : 3 + ChildrenPerCell(ring);
}

std::int32_t TTopology::SlotOf(TCellId Cell, TCellId Other) const
{
    for (std::int32_t slot = 0, count = SlotCount(Cell); slot < count; ++slot)
        if (Neighbour(Cell, slot) == Other && Other != NoCell)
            return slot;
    return -1;
}

std::int32_t TTopology::BackSlot(TCellId Cell, std::int32_t Slot) const
{
    switch (FShape) {
    case TShape::Square:
        return Opposite(Slot);
    case TShape::Hex:
        return (Slot + 3) % 6;
    case TShape::Triangle:
        // West and east swap; the third side faces the third side.
        return Slot == 2 ? 2 : 1 - Slot;
    case TShape::Polar:
        break;
    }
    const TCell place = Place(Cell);
    if (place.Row == 0)
        return 2; // the centre's slots lead to ring 1, whose slot 2 is the centre
    if (Slot < 2)
        return 1 - Slot;
    if (Slot > 2)
        return 2;
    // To the parent: this cell's place among the parent's children.
    return place.Row == 1 ? place.Col : 3 + place.Col % ChildrenPerCell(place.Row - 1);
}

std::int32_t TTopology::RingSize(std::int32_t Ring)
{
    return RingSizes()[static_cast<std::size_t>(Ring)];
}

std::int32_t TTopology::Heading(TCellId Cell, std::int32_t Slot) const
{
    switch (FShape) {
    case TShape::Square:
    case TShape::Hex:
        return Slot;
    case TShape::Triangle:
        // West 0, east 1, then south 2 (from an upward cell) or north 3.
        return Slot < 2 || PointsUp(Place(Cell)) ? Slot : 3;
    case TShape::Polar:
        break;
    }
    return -1;
}

namespace {

constexpr double HexSide = 1 / Sqrt3;
constexpr double TriangleSide = 2 / Sqrt3;

// The corners of a grid shape's cell, clockwise on the screen from the
// top-left one, the edge from corner i to corner i + 1 being the one that the
// slot EdgeSlot[i] crosses.
struct TCorners {
    std::array<TPoint, 6> Points;
    std::array<std::int32_t, 6> EdgeSlot;
    std::int32_t Count;
};

TCorners GridCorners(TShape Shape, TCell Place)
{
    const auto r = static_cast<double>(Place.Row), c = static_cast<double>(Place.Col);
    switch (Shape) {
    case TShape::Square:
        return {{{{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}}}, {drNorth, drEast, drSouth, drWest}, 4};
    case TShape::Hex: {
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
    case TShape::Triangle: {
        const double left = c * TriangleSide / 2, mid = left + TriangleSide / 2, right = left + TriangleSide;
        if (PointsUp(Place))
            return {{{{mid, r}, {right, r + 1}, {left, r + 1}}}, {1, 2, 0}, 3};
        return {{{{left, r}, {right, r}, {mid, r + 1}}}, {2, 1, 0}, 3};
    }
    case TShape::Polar:
        break;
    }
    return {{}, {}, 0};
}

} // namespace

TPoint TTopology::Centre(TCellId Cell) const
{
    const TCell place = Place(Cell);
    if (FShape == TShape::Polar) {
        if (place.Row == 0)
            return {0, 0};
        const double width = 2 * Pi / RingSize(place.Row);
        return OnCircle(place.Row + 0.5, (place.Col + 0.5) * width);
    }
    const TCorners corners = GridCorners(FShape, place);
    TPoint sum;
    for (std::int32_t i = 0; i < corners.Count; ++i) {
        sum.X += corners.Points[static_cast<std::size_t>(i)].X;
        sum.Y += corners.Points[static_cast<std::size_t>(i)].Y;
    }
    return {sum.X / corners.Count, sum.Y / corners.Count};
}

std::vector<TCellEdge> TTopology::Edges(TCellId Cell) const
{
    const TCell place = Place(Cell);
    std::vector<TCellEdge> edges;
    if (FShape != TShape::Polar) {
        const TCorners corners = GridCorners(FShape, place);
        for (std::int32_t i = 0; i < corners.Count; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const auto next = static_cast<std::size_t>((i + 1) % corners.Count);
            edges.push_back(Segment(corners.Points[at], corners.Points[next], Neighbour(Cell, corners.EdgeSlot[at])));
        }
        return edges;
    }
    // Polar: the inner arc, the spoke to the next sector, the outer arcs (one
    // per child slot) and the spoke to the previous sector.
    const std::int32_t ring = place.Row;
    if (ring == 0) {
        const double width = 2 * Pi / RingSize(1);
        for (std::int32_t s = 0; s < RingSize(1); ++s)
            edges.push_back(Arc(1, s * width, (s + 1) * width, Neighbour(Cell, s)));
        return edges;
    }
    const double width = 2 * Pi / RingSize(ring);
    const double from = place.Col * width, to = from + width;
    const auto inner = static_cast<double>(ring), outer = inner + 1;
    edges.push_back(Arc(inner, from, to, Neighbour(Cell, 2)));
    edges.push_back(Segment(OnCircle(inner, to), OnCircle(outer, to), Neighbour(Cell, 0)));
    const std::int32_t children = ChildrenPerCell(ring);
    for (std::int32_t i = children - 1; i >= 0; --i)
        edges.push_back(
            Arc(outer, from + i * width / children, from + (i + 1) * width / children, Neighbour(Cell, 3 + i)));
    edges.push_back(Segment(OnCircle(outer, from), OnCircle(inner, from), Neighbour(Cell, 1)));
    return edges;
}

double NarrowestOpening(TShape Shape, std::int32_t Rows)
{
    switch (Shape) {
    case TShape::Square:
    case TShape::Triangle: // sides 2/sqrt(3)
        return 1;
    case TShape::Hex:
        return HexSide;
    case TShape::Polar:
        break;
    }
    // The spokes are 1 long; a cell meets its parent along its inner arc.
    double narrowest = 1;
    for (std::int32_t ring = 1; ring < Rows; ++ring)
        narrowest = std::min(narrowest, 2 * Pi * ring / TTopology::RingSize(ring));
    return narrowest;
}

TBounds ShapeBounds(TShape Shape, std::int32_t Rows, std::int32_t Cols)
{
    const auto rows = static_cast<double>(Rows), cols = static_cast<double>(Cols);
    switch (Shape) {
    case TShape::Square:
        return {0, 0, cols, rows};
    case TShape::Hex:
        return {0, 0, (1.5 * cols + 0.5) * HexSide, rows + (Cols > 1 ? 0.5 : 0)};
    case TShape::Triangle:
        return {0, 0, (cols + 1) * TriangleSide / 2, rows};
    case TShape::Polar:
        break;
    }
    return {-rows, -rows, rows, rows};
}
