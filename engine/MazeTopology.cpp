// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeTopology.h"

#include "UMakeMaze.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

bool InsideGrid(TCell Place, std::int32_t Rows, std::int32_t Cols)
{
    return InGrid(Place.Row, Place.Col, Rows, Cols);
}

// Row and column are given as stored, counted from 0.
std::string PlaceText(TCell Place)
{
    return "row " + std::to_string(Place.Row) + ", column " + std::to_string(Place.Col);
}

} // namespace

// No place is marked at first; each has one byte, in row order. Neither side may be negative,
// since the casts would turn it into a huge count.
TCellMask::TCellMask(std::int32_t Rows, std::int32_t Cols)
    : FRows(Rows)
    , FCols(Cols)
    , FMarked(static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Cols), 0)
{
}

// The grid test comes first, so a place outside is simply not marked and never reaches the array.
bool TCellMask::Has(TCell Place) const
{
    return InsideGrid(Place, FRows, FCols) && FMarked[Index(Place)] != 0;
}

// Unlike Has, this does not test Place: it must lie inside the mask. MaskFromText keeps to that,
// as the mask is as wide as its widest line.
void TCellMask::Mark(TCell Place)
{
    FMarked[Index(Place)] = 1;
}

// Row by row: in a mask of 5 columns, row 2, column 1 is at 2 x 5 + 1 = 11.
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
    // A sequence cut short by the end of Text counts its first byte alone, which also keeps the
    // loop below from reading past the end.
    if (length == 1 || length > Text.size())
        return 1;
    // Continuation bytes have 10 as their top two bits. If one does not, only the lead byte is
    // taken, so in "\xC3#" the # is still read as a character of its own and marks column 1.
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

// One line of a mask: the column of each character that marks a cell, and
// the line's width in characters.
struct TMaskLine {
    // Counted from 0, in ascending order.
    std::vector<std::int32_t> Marked;
    std::size_t Width = 0;
};

// Only # and capital X mark a cell; any other character just takes up a column. "#.é#" gives the
// columns 0 and 3 and a width of 4, though é is two bytes.
TMaskLine ReadMaskLine(std::string_view Line)
{
    TMaskLine line;
    while (!Line.empty()) {
        // Past the widest mask only the width counts, for the refusal.
        if ((Line.front() == '#' || Line.front() == 'X') && line.Width < static_cast<std::size_t>(MaxShapeSide))
            line.Marked.push_back(static_cast<std::int32_t>(line.Width));
        // CharacterBytes gives at least 1 and at most what is left, so the loop advances each time
        // and ends exactly at the end of the line.
        Line.remove_prefix(CharacterBytes(Line));
        ++line.Width;
    }
    return line;
}

} // namespace

// Lines may differ in length: the mask is as wide as the longest, and places past the end of a
// shorter one stay unmarked. A text that marks nothing still gives a mask here; MakeTopology
// refuses it.
TOutcome<TCellMask> MaskFromText(std::string_view Text)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Left in, the mark would count as one character and push the first row one column to the
    // right.
    if (Text.starts_with(ByteOrderMark))
        Text.remove_prefix(ByteOrderMark.size());
    // Past the tallest mask the lines are only counted, for the refusal.
    std::vector<TMaskLine> lines;
    std::size_t lineCount = 0, width = 0;
    // A line end closes a row rather than starting another: "##\n" is one row, "##\n\n" is two,
    // the second without cells.
    for (; !Text.empty(); ++lineCount) {
        const std::size_t end = std::min(Text.find_first_of("\r\n"), Text.size());
        TMaskLine line = ReadMaskLine(Text.substr(0, end));
        width = std::max(width, line.Width);
        if (lineCount < static_cast<std::size_t>(MaxShapeSide))
            lines.push_back(std::move(line));
        // CR LF is one line end; taken as two it would put an empty row after each line. A lone CR
        // or LF ends a line too.
        const bool crlf = Text.substr(end).starts_with("\r\n");
        // The last line may have no line end, and then end + 1 would lie past the text.
        Text.remove_prefix(std::min(end + (crlf ? 2 : 1), Text.size()));
    }
    // The width is tested too, because a text of nothing but line ends has rows but no columns.
    if (lineCount == 0 || width == 0)
        return {std::nullopt, "the mask is empty"};
    // Must come before the mask is made: only past this test does lines hold every row and do both
    // sizes fit the casts below.
    if (lineCount > MaxShapeSide || width > MaxShapeSide)
        return {std::nullopt, "the mask is " + std::to_string(lineCount) + " rows by " + std::to_string(width) +
                                  " columns; at most " + std::to_string(MaxShapeSide) + " of each"};
    TCellMask mask(static_cast<std::int32_t>(lines.size()), static_cast<std::int32_t>(width));
    for (std::size_t r = 0; r < lines.size(); ++r)
        for (const std::int32_t col : lines[r].Marked)
            mask.Mark({static_cast<std::int32_t>(r), col});
    return {std::move(mask), {}};
}

namespace {

// "a, b and c".
std::string ListWithAnd(const std::vector<std::string_view>& Names)
{
    std::string text;
    for (std::size_t i = 0; i < Names.size(); ++i) {
        // The last name takes "and", the others a comma; a single name stands alone.
        if (i > 0)
            text += i + 1 == Names.size() ? " and " : ", ";
        text += Names[i];
    }
    return text;
}

} // namespace

// An empty string means the floors are allowed. One floor suits every shape, so the shape matters
// only from two up.
std::string FloorsRefusal(TShape Shape, std::int32_t Levels)
{
    if (Levels < 1 || Levels > MaxLevels)
        return "levels " + std::to_string(Levels) + " is out of 1.." + std::to_string(MaxLevels);
    if (Levels > 1 && !ShapeRulesOf(Shape).StacksInFloors())
        return "floors work only with the shapes " +
               ListWithAnd(ShapesWhere([](const TShapeRules& Rules) { return Rules.StacksInFloors(); }));
    return {};
}

// Works in stages: check the arguments, number the cells of one floor, fill the neighbour table
// for all floors, then test that a mask hangs together. Cell ids run floor by floor, so the same
// place one floor up is the id plus the cells of a floor.
TOutcome<TTopology> MakeTopology(TShape Shape, std::int32_t Rows, std::int32_t Cols, const TCellMask* Mask,
                                 std::int32_t Levels)
{
    const TShapeRules& rules = ShapeRulesOf(Shape);
    const bool columns = rules.HasColumns();
    auto sideError = [](std::string_view What, std::int32_t Value) {
        return TOutcome<TTopology>{std::nullopt, std::string(What) + " " + std::to_string(Value) + " is out of 1.." +
                                                     std::to_string(MaxShapeSide)};
    };
    if (Rows < 1 || Rows > MaxShapeSide)
        return sideError(columns ? "rows" : "rings", Rows);
    if (!columns && Mask)
        return {std::nullopt,
                "a mask works only with the shapes " +
                    ListWithAnd(ShapesWhere([](const TShapeRules& Other) { return Other.HasColumns(); }))};
    if (!columns && Cols != 0)
        return {std::nullopt, "a " + std::string(ShapeName(Shape)) + " maze has rings only, no columns"};
    if (columns && (Cols < 1 || Cols > MaxShapeSide))
        return sideError("columns", Cols);
    // Asked only once both sides are known to be in range.
    if (std::string refusal = rules.LayoutRefusal(Rows, Cols); !refusal.empty())
        return {std::nullopt, std::move(refusal)};
    if (Mask && (Mask->Rows() != Rows || Mask->Cols() != Cols))
        return {std::nullopt, "the mask is " + std::to_string(Mask->Rows()) + " x " + std::to_string(Mask->Cols()) +
                                  " cells, the maze " + std::to_string(Rows) + " x " + std::to_string(Cols)};
    if (std::string refusal = FloorsRefusal(Shape, Levels); !refusal.empty())
        return {std::nullopt, std::move(refusal)};

    TTopology t;
    t.FShape = Shape;
    // Only the address is kept, so the rules must outlive the topology.
    t.FRules = &rules;
    t.FRows = Rows;
    t.FCols = Cols;
    t.FMasked = Mask != nullptr;
    t.FLevels = Levels;
    t.FFloors = FloorsLayout(rules.Bounds(Rows, Cols), Levels);
    t.FMostSides = rules.MostSlots();
    // Two stair links per cell, each entry naming both directions. A single floor has none, so the
    // table gets no columns for them.
    if (Levels > 1)
        t.FLinks = {{StairDown, MaxSlots + StairUp}, {StairUp, MaxSlots + StairDown}};
    // Every cell has a row of this length in FNeighbours, wide enough for the cell with the most
    // sides; one with fewer leaves the end of its row at NoCell.
    t.FStride = static_cast<std::size_t>(rules.MostSlots()) + t.FLinks.size();

    // Number the cells, then look each slot's place up: every place of row r
    // has an index from the first of its row, cell or not.
    std::vector<TCellId> firstOfRowPlace{0};
    // Running sums, with one entry more than there are rows: row lengths 1, 6 and 12 give 0, 1, 7,
    // 19. The difference of two neighbouring entries is a row's length, which inside relies on.
    for (std::int32_t r = 0; r < Rows; ++r)
        firstOfRowPlace.push_back(firstOfRowPlace.back() + rules.RowLength(r, Cols));
    auto placeIndex = [&firstOfRowPlace](TCell Place) {
        return static_cast<std::size_t>(firstOfRowPlace[static_cast<std::size_t>(Place.Row)]) +
               static_cast<std::size_t>(Place.Col);
    };
    // The row is tested before it is used as an index. placeIndex tests nothing, so it may be
    // called only for places that pass here.
    auto inside = [&firstOfRowPlace, Rows](TCell Place) {
        return Place.Row >= 0 && Place.Row < Rows && Place.Col >= 0 &&
               Place.Col < firstOfRowPlace[static_cast<std::size_t>(Place.Row) + 1] -
                               firstOfRowPlace[static_cast<std::size_t>(Place.Row)];
    };
    std::vector<TCellId> idOfPlace(static_cast<std::size_t>(firstOfRowPlace.back()), NoCell);
    t.FPlaces.reserve(idOfPlace.size());
    for (std::int32_t r = 0; r < Rows; ++r) {
        // Noted before the row's cells are added, so a row the mask leaves empty has the same
        // start as the next one and CellAt finds an empty range.
        t.FFirstOfRow.push_back(static_cast<TCellId>(t.FPlaces.size()));
        for (std::int32_t c = 0, length = rules.RowLength(r, Cols); c < length; ++c) {
            if (Mask && !Mask->Has({r, c}))
                continue;
            // Ids have no gaps: in a 2 x 2 mask without row 0, column 1, the cells are 0 at (0,
            // 0), 1 at (1, 0) and 2 at (1, 1).
            idOfPlace[placeIndex({r, c})] = static_cast<TCellId>(t.FPlaces.size());
            t.FPlaces.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
        }
    }
    // One entry past the last row, so that the last row too has an end to look up.
    t.FFirstOfRow.push_back(static_cast<TCellId>(t.FPlaces.size()));
    if (t.FPlaces.empty())
        return {std::nullopt, "the mask marks no cell"};
    // The product is formed in 64 bits and tested before the table for all floors is allocated.
    const auto floorCells = static_cast<std::int64_t>(t.FPlaces.size());
    if (floorCells * Levels > MaxFloorsCells)
        return {std::nullopt, std::to_string(Levels) + " floors of " + std::to_string(floorCells) +
                                  " cells are more than the " + std::to_string(MaxFloorsCells) +
                                  " cells a maze may have"};
    t.FNeighbours.assign(t.FPlaces.size() * static_cast<std::size_t>(Levels) * t.FStride, NoCell);
    std::vector<std::uint8_t> sideCounts(t.FPlaces.size());
    bool sidesVary = false;
    std::vector<TCellId> boundary; // of the first floor
    for (std::size_t cell = 0; cell < t.FPlaces.size(); ++cell) {
        const TCell place = t.Place(static_cast<TCellId>(cell));
        const std::int32_t sides = rules.SlotCount(place);
        sideCounts[cell] = static_cast<std::uint8_t>(sides);
        sidesVary = sidesVary || sides != rules.MostSlots();
        for (std::int32_t slot = 0; slot < sides; ++slot) {
            const TCell across = rules.NeighbourPlace(place, slot);
            // A side is on the boundary if it faces the outside or a place the mask leaves out, so
            // cells around a hole count as well. Its table entry stays NoCell.
            if (!inside(across) || idOfPlace[placeIndex(across)] == NoCell) {
                // Cells come in ascending order, so comparing with the last entry is enough to
                // list a cell with several such sides once.
                if (boundary.empty() || boundary.back() != static_cast<TCellId>(cell))
                    boundary.push_back(static_cast<TCellId>(cell));
                continue;
            }
            // Floors are copies of one another: with 20 cells a floor, cell 5 beside cell 6 makes
            // 25 beside 26 and 45 beside 46.
            for (std::int32_t level = 0; level < Levels; ++level)
                t.FNeighbours[(cell + static_cast<std::size_t>(level * floorCells)) * t.FStride +
                              static_cast<std::size_t>(slot)] =
                    idOfPlace[placeIndex(across)] + static_cast<TCellId>(level * floorCells);
        }
        for (std::int32_t level = 0; level < Levels; ++level) {
            const auto id = static_cast<TCellId>(cell) + static_cast<TCellId>(level * floorCells);
            // The stairs follow directly after the cell's own sides, so their slots depend on its
            // side count and not on the widest cell's.
            const std::size_t first = static_cast<std::size_t>(id) * t.FStride + static_cast<std::size_t>(sides);
            if (level + 1 < Levels)
                t.FNeighbours[first + StairUp] = id + static_cast<TCellId>(floorCells);
            if (level > 0)
                t.FNeighbours[first + StairDown] = id - static_cast<TCellId>(floorCells);
        }
    }

    // Kept only when some cell has fewer sides than the most; otherwise FMostSides holds for every
    // cell.
    if (sidesVary)
        t.FSideCounts = std::move(sideCounts);
    for (std::int32_t level = 0; level < Levels; ++level)
        for (const TCellId cell : boundary)
            t.FBoundaryCells.push_back(cell + static_cast<TCellId>(level * floorCells));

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
        // The lowest id not reached, hence the first such cell in row order, is the one the
        // message names.
        const auto missed = std::find(seen.begin(), seen.end(), std::uint8_t{0});
        if (missed != seen.end())
            return {std::nullopt, "the mask's cells are not connected: " +
                                      PlaceText(t.Place(static_cast<TCellId>(missed - seen.begin()))) +
                                      " cannot be reached from " + PlaceText(t.Place(0))};
    }
    return {std::move(t), {}};
}

// Searches the row's cells by column, which works because MakeTopology adds them in ascending
// order. With cells in columns 0, 2 and 3, asking for column 1 lands on 2, which differs, and
// gives NoCell. A column past the row's end needs no test of its own: the search then ends at
// last.
TCellId TTopology::CellAt(TCell Place, std::int32_t Level) const
{
    if (Place.Row < 0 || Place.Row >= FRows || Place.Col < 0 || Level < 0 || Level >= FLevels)
        return NoCell;
    const auto first = FPlaces.begin() + FFirstOfRow[static_cast<std::size_t>(Place.Row)];
    const auto last = FPlaces.begin() + FFirstOfRow[static_cast<std::size_t>(Place.Row) + 1];
    const auto found = std::lower_bound(first, last, Place.Col,
                                        [](const TPackedPlace& Cell, std::int32_t Col) { return Cell.Col < Col; });
    if (found == last || found->Col != Place.Col)
        return NoCell;
    return static_cast<TCellId>(found - FPlaces.begin()) + Level * FloorCellCount();
}

// Gives -1 if the two are not neighbours. Closed slots hold NoCell, so without the second test
// asking for NoCell would find one of them.
std::int32_t TTopology::SlotOf(TCellId Cell, TCellId Other) const
{
    for (std::int32_t slot = 0, count = SlotCount(Cell); slot < count; ++slot)
        if (Neighbour(Cell, slot) == Other && Other != NoCell)
            return slot;
    return -1;
}

std::int32_t TTopology::RingSize(std::int32_t Ring)
{
    return PolarRules().RowLength(Ring, 0);
}

TCellEdges TTopology::Edges(TCellId Cell) const
{
    const auto first = FNeighbours.begin() + static_cast<std::ptrdiff_t>(Index(Cell) * FStride);
    // The rules see only the entries for the cell's sides; the stairs behind them are no edges of
    // the drawing.
    TCellEdges edges = FRules->Edges(Place(Cell), {first, static_cast<std::size_t>(SideCount(Cell))});
    if (FLevels > 1) {
        // Only polygons stack in floors: no arc is moved.
        const TPoint offset = FFloors.Offset(Level(Cell));
        for (TCellEdge& edge : edges) {
            edge.From = {edge.From.X + offset.X, edge.From.Y + offset.Y};
            edge.To = {edge.To.X + offset.X, edge.To.Y + offset.Y};
        }
    }
    return edges;
}

// Uses up the topology it is called on and hands it back widened. The new links of a cell come
// right after the slots it already has, in the order of Kinds.
TTopology TTopology::WithLinks(
    std::span<const TLinkKind> Kinds,
    const std::function<TCellId(const TTopology& Unlinked, TCellId Cell, std::int32_t Link)>& Across) &&
{
    // Built beside the old table, which Across reads.
    const auto added = static_cast<std::int32_t>(Kinds.size());
    const std::size_t stride = FStride + Kinds.size();
    std::vector<TCellId> neighbours(static_cast<std::size_t>(CellCount()) * stride, NoCell);
    for (TCellId cell = 0; cell < CellCount(); ++cell) {
        const std::int32_t slots = SlotCount(cell);
        TCellId* const row = neighbours.data() + Index(cell) * stride;
        std::copy_n(FNeighbours.begin() + static_cast<std::ptrdiff_t>(Index(cell) * FStride), slots, row);
        for (std::int32_t link = 0; link < added; ++link)
            row[slots + link] = Across(*this, cell, link);
    }
    // Table, stride and links change together, only after the loop, so each call of Across sees
    // the topology as it was.
    FNeighbours = std::move(neighbours);
    FStride = stride;
    FLinks.insert(FLinks.end(), Kinds.begin(), Kinds.end());
    return std::move(*this);
}

double NarrowestOpening(TShape Shape, std::int32_t Rows)
{
    return ShapeRulesOf(Shape).NarrowestOpening(Rows);
}

// The same layout MakeTopology stores in FFloors, so the size of a drawing is known without
// building a topology.
TBounds ShapeBounds(TShape Shape, std::int32_t Rows, std::int32_t Cols, std::int32_t Levels)
{
    return FloorsLayout(ShapeRulesOf(Shape).Bounds(Rows, Cols), Levels).Bounds();
}
