// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeTopology.h"
#include "MazeWeave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Marks an empty slot in the tables below. Places on a grid have no negative row or column, so the
// value cannot be mistaken for a real neighbour.
constexpr TCell None{-9, -9};

// Writes a place as "(1, 2)", row first. Both the failure messages and the comparisons made
// through Texts use this form.
std::string Text(TCell Place)
{
    std::string text = "(";
    text += std::to_string(Place.Row) + ", " + std::to_string(Place.Col) + ")";
    return text;
}

// For arguments that must give a topology; refusals are tested by calling MakeTopology directly,
// because a failed outcome here counts as a test failure. The check is an EXPECT because gtest's
// ASSERT macros return without a value and so need a void function. For a polar maze Rows is the
// number of rings and Cols is 0.
TTopology Make(TShape Shape, std::int32_t Rows, std::int32_t Cols, const TCellMask* Mask = nullptr)
{
    TOutcome<TTopology> made = MakeTopology(Shape, Rows, Cols, Mask);
    EXPECT_TRUE(made.Ok()) << made.Error;
    return std::move(*made.Value);
}

// Parses text that must be accepted, one line per row. Text meant to be refused goes straight to
// MaskFromText, since an error here fails the test.
TCellMask Mask(std::string_view Text)
{
    TOutcome<TCellMask> mask = MaskFromText(Text);
    EXPECT_TRUE(mask.Ok()) << mask.Error;
    return std::move(*mask.Value);
}

// A cell's neighbours by place, slot by slot, None for an empty slot.
std::vector<TCell> NeighbourPlaces(const TTopology& Topology, TCell Place)
{
    const TCellId cell = Topology.CellAt(Place);
    std::vector<TCell> places;
    // The loop takes its length from the cell's own slot count, so a list compared with a
    // hand-worked table also checks how many slots the cell has, not just where they lead.
    for (std::int32_t slot = 0; slot < Topology.SlotCount(cell); ++slot) {
        const TCellId next = Topology.Neighbour(cell, slot);
        places.push_back(next == NoCell ? None : Topology.Place(next));
    }
    return places;
}

// Comparing strings instead of places lets gtest print a mismatch as readable text such as "(0,
// 1)" or "none". Order and length are kept, so a missing slot differs from an empty one.
std::vector<std::string> Texts(const std::vector<TCell>& Places)
{
    std::vector<std::string> texts;
    for (TCell place : Places)
        texts.push_back(place == None ? "none" : Text(place));
    return texts;
}

// Worked out by hand from the shapes' rules, slot by slot.
TEST(Topology, NeighboursInSlotOrderMatchHandWorkedTables)
{
    struct Case {
        const char* name;
        TShape shape;
        std::int32_t rows, cols;
        TCell cell;
        std::vector<TCell> expected;
    };
    // Which neighbours a cell has can depend on parity. An odd hex column lies half a row lower,
    // so (1, 1) has (1, 2) to its north-east while (1, 2) has (0, 3). A triangle points up when
    // row plus column is even. Polar children follow the ring sizes: ring 5 has 24 sectors and
    // ring 6 has 48, so sector 7 leads to 14 and 15, while ring 4 to 5 keeps one child. The
    // outermost ring keeps its child slots, empty.
    const Case cases[] = {
        // square: east, north, west, south
        {"square corner", TShape::Square, 3, 4, {0, 0}, {{0, 1}, None, None, {1, 0}}},
        {"square inside", TShape::Square, 3, 4, {1, 2}, {{1, 3}, {0, 2}, {1, 1}, {2, 2}}},
        {"square far corner", TShape::Square, 3, 4, {2, 3}, {None, {1, 3}, {2, 2}, None}},
        // hex: north, north-east, south-east, south, south-west, north-west
        {"hex odd column", TShape::Hex, 3, 4, {1, 1}, {{0, 1}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}}},
        {"hex even column", TShape::Hex, 3, 4, {1, 2}, {{0, 2}, {0, 3}, {1, 3}, {2, 2}, {1, 1}, {0, 1}}},
        {"hex top left", TShape::Hex, 3, 4, {0, 0}, {None, None, {0, 1}, {1, 0}, None, None}},
        {"hex bottom right, odd", TShape::Hex, 3, 4, {2, 3}, {{1, 3}, None, None, None, None, {2, 2}}},
        // triangle: west, east, then south (up) or north (down)
        {"triangle up", TShape::Triangle, 2, 3, {0, 0}, {None, {0, 1}, {1, 0}}},
        {"triangle down", TShape::Triangle, 2, 3, {0, 1}, {{0, 0}, {0, 2}, None}},
        {"triangle down, second row", TShape::Triangle, 2, 3, {1, 0}, {None, {1, 1}, {0, 0}}},
        {"triangle up, second row", TShape::Triangle, 2, 3, {1, 1}, {{1, 0}, {1, 2}, None}},
        {"triangle down at the end", TShape::Triangle, 2, 3, {1, 2}, {{1, 1}, None, {0, 2}}},
        // polar: next sector, previous sector, parent, children
        {"polar centre", TShape::Polar, 3, 0, {0, 0}, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {"polar ring 1 start", TShape::Polar, 3, 0, {1, 0}, {{1, 1}, {1, 5}, {0, 0}, {2, 0}, {2, 1}}},
        {"polar ring 1 end", TShape::Polar, 3, 0, {1, 5}, {{1, 0}, {1, 4}, {0, 0}, {2, 10}, {2, 11}}},
        {"polar outer ring", TShape::Polar, 3, 0, {2, 5}, {{2, 6}, {2, 4}, {1, 2}, None, None}},
        {"polar outer ring start", TShape::Polar, 3, 0, {2, 0}, {{2, 1}, {2, 11}, {1, 0}, None, None}},
        {"polar ring without split", TShape::Polar, 7, 0, {4, 7}, {{4, 8}, {4, 6}, {3, 7}, {5, 7}}},
        {"polar ring that splits", TShape::Polar, 7, 0, {5, 7}, {{5, 8}, {5, 6}, {4, 7}, {6, 14}, {6, 15}}},
        {"polar outermost of 7", TShape::Polar, 7, 0, {6, 15}, {{6, 16}, {6, 14}, {5, 7}, None}},
        // upsilon: east, north, west, south, then an octagon's north-east,
        // north-west, south-west, south-east
        {"upsilon octagon",
         TShape::Upsilon,
         3,
         4,
         {1, 1},
         {{1, 2}, {0, 1}, {1, 0}, {2, 1}, {0, 2}, {0, 0}, {2, 0}, {2, 2}}},
        {"upsilon square", TShape::Upsilon, 3, 4, {1, 2}, {{1, 3}, {0, 2}, {1, 1}, {2, 2}}},
        {"upsilon octagon corner",
         TShape::Upsilon,
         3,
         4,
         {0, 0},
         {{0, 1}, None, None, {1, 0}, None, None, None, {1, 1}}},
        {"upsilon square on the top", TShape::Upsilon, 3, 4, {0, 1}, {{0, 2}, None, {0, 0}, {1, 1}}},
        {"upsilon octagon at the bottom",
         TShape::Upsilon,
         3,
         4,
         {2, 2},
         {{2, 3}, {1, 2}, {2, 1}, None, {1, 3}, {1, 1}, None, None}},
    };
    for (const Case& k : cases) {
        // Adds the case's name to each failure reported in this turn of the loop, which the shared
        // EXPECT below could not tell apart.
        SCOPED_TRACE(k.name);
        const TTopology topology = Make(k.shape, k.rows, k.cols);
        EXPECT_EQ(Texts(NeighbourPlaces(topology, k.cell)), Texts(k.expected));
    }
}

TEST(Topology, PolarRingSizesDoubleAsTheRingsGrow)
{
    // Indexed by ring number, the centre being ring 0. Where a size doubles, a cell of the ring
    // inside has two children; where it stays, one. The first ten entries add up to the 283 cells
    // expected below: 1 + 6 + 12 + 3 * 24 + 4 * 48.
    const std::int32_t expected[] = {1, 6, 12, 24, 24, 24, 48, 48, 48, 48, 48, 48};
    for (std::int32_t r = 0; r < 12; ++r)
        EXPECT_EQ(TTopology::RingSize(r), expected[r]) << "ring " << r;
    // Totals worked out apart from the engine.
    EXPECT_EQ(Make(TShape::Polar, 10, 0).CellCount(), 283);
    // This total and the next reach far beyond the twelve rings listed above, so they also catch a
    // doubling that comes a ring too early or too late further out.
    EXPECT_EQ(Make(TShape::Polar, 100, 0).CellCount(), 29659);
    EXPECT_EQ(Make(TShape::Polar, 577, 0).CellCount(), 1020379);
}

TEST(Topology, CellsAreNumberedByRowThenColumn)
{
    const TTopology hex = Make(TShape::Hex, 3, 5);
    ASSERT_EQ(hex.CellCount(), 15);
    for (TCellId cell = 0; cell < 15; ++cell) {
        // With five columns, cell 7 is row 1, column 2. The next check goes the other way, so
        // Place and CellAt must be each other's inverse on all 15 cells.
        EXPECT_EQ(hex.Place(cell), (TCell{cell / 5, cell % 5}));
        EXPECT_EQ(hex.CellAt(hex.Place(cell)), cell);
    }
    const TTopology polar = Make(TShape::Polar, 3, 0);
    EXPECT_EQ(polar.Place(0), (TCell{0, 0}));
    EXPECT_EQ(polar.Place(1), (TCell{1, 0}));
    // Ring 0 holds cell 0 and ring 1 cells 1 to 6, so ring 2 starts at 7 and its twelfth and last
    // sector is cell 18.
    EXPECT_EQ(polar.Place(7), (TCell{2, 0}));
    EXPECT_EQ(polar.Place(18), (TCell{2, 11}));
    // The column limit belongs to each ring: (1, 6) is outside because ring 1 has six sectors,
    // although ring 2 does have a column 6. The other places step over the first and last ring,
    // the centre's single cell and column 0.
    for (TCell outside : {TCell{-1, 0}, TCell{3, 0}, TCell{1, 6}, TCell{0, 1}, TCell{2, -1}})
        EXPECT_EQ(polar.CellAt(outside), NoCell) << Text(outside);
}

TEST(Topology, EverySlotLeadsBackThroughItsBackSlot)
{
    // Three rows by five columns with the three middle cells missing, which leaves a loop of 12
    // cells. Every masked topology below has to be made 3 by 5, since a mask of another size is
    // refused.
    const TCellMask ring = Mask("#####\n#...#\n#####\n");
    const TTopology topologies[] = {Make(TShape::Square, 4, 5),
                                    Make(TShape::Hex, 5, 6),
                                    Make(TShape::Triangle, 4, 7),
                                    Make(TShape::Polar, 9, 0),
                                    Make(TShape::Hex, 3, 5, &ring),
                                    Make(TShape::Upsilon, 5, 6),
                                    Make(TShape::Upsilon, 3, 5, &ring),
                                    WithUnderPassages(Make(TShape::Square, 4, 5)),
                                    WithUnderPassages(Make(TShape::Square, 3, 5, &ring))};
    for (const TTopology& topology : topologies) {
        for (TCellId cell = 0; cell < topology.CellCount(); ++cell) {
            for (std::int32_t slot = 0; slot < topology.SlotCount(cell); ++slot) {
                const TCellId next = topology.Neighbour(cell, slot);
                if (next == NoCell)
                    continue;
                // Going out through a slot and back through its BackSlot must end at the starting
                // cell. Code that opens a passage from both sides relies on this pairing, and it
                // has to survive mask holes, polar splits and under-passages alike.
                EXPECT_EQ(topology.Neighbour(next, topology.BackSlot(cell, slot)), cell)
                    << "cell " << Text(topology.Place(cell)) << " slot " << slot;
                // This holds only while a neighbour fills a single slot of the cell; if it filled
                // two, SlotOf could name just one of them. Even the smallest polar ring, with six
                // sectors, keeps its next and previous neighbours distinct.
                EXPECT_EQ(topology.SlotOf(cell, next), slot);
            }
        }
    }
}

// A weave's topology: the square's four sides, then four under-passages,
// each to the cell two steps the way of its side, beneath the cell between,
// and none where either is missing (off the grid, in a mask's hole).
TEST(Topology, UnderPassagesLeadTwoStepsBeneathTheNeighbourBetween)
{
    // Four rows by five columns with one hole at (1, 2), so that both a missing cell between and a
    // missing cell beyond occur inside the grid, not only at its border.
    const TCellMask holed = Mask("#####\n##.##\n#####\n#####\n");
    // The cast gives both list entries the same pointer type; a bare nullptr beside &holed would
    // leave the compiler unable to deduce the list's element type. The null entry stands for the
    // full grid.
    for (const TCellMask* mask : {static_cast<const TCellMask*>(nullptr), &holed}) {
        const TTopology woven = WithUnderPassages(Make(TShape::Square, 4, 5, mask));
        ASSERT_EQ(woven.LinkCount(), 4);
        // Must stay in slot order, because the same index picks the side (way) and the
        // under-passage on that side (4 + way).
        const std::int32_t steps[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}}; // east, north, west, south
        for (TCellId cell = 0; cell < woven.CellCount(); ++cell) {
            const TCell at = woven.Place(cell);
            ASSERT_EQ(woven.SideCount(cell), 4);
            // The loop below reads slots 4 to 7, so a cell with fewer stops the test here instead
            // of being asked for slots it lacks.
            ASSERT_EQ(woven.SlotCount(cell), 8);
            // Under-passages add slots but no outline: the cell is still drawn with its four
            // walls.
            EXPECT_EQ(woven.Edges(cell).size(), 4u);
            for (std::int32_t way = 0; way < 4; ++way) {
                const TCell between{at.Row + steps[way][0], at.Col + steps[way][1]};
                const TCell beyond{at.Row + 2 * steps[way][0], at.Col + 2 * steps[way][1]};
                // In the holed mask, (1, 0) has no passage east because the cell beyond, (1, 2),
                // is the hole, and (1, 1) has none because the hole is the cell between, although
                // (1, 3) exists. On the full grid (1, 0) does reach (1, 2).
                const bool both = woven.CellAt(between) != NoCell && woven.CellAt(beyond) != NoCell;
                const TCellId across = woven.Neighbour(cell, 4 + way);
                EXPECT_EQ(across, both ? woven.CellAt(beyond) : NoCell) << Text(at) << " way " << way;
                if (across == NoCell)
                    continue;
                EXPECT_EQ(CellBeneath(woven, cell, 4 + way), woven.CellAt(between));
                EXPECT_EQ(woven.Heading(cell, 4 + way), woven.Heading(cell, way)) << "straight under is no turn";
            }
        }
    }
}

TEST(Mask, TextMarksHashesAndXs)
{
    // Four rows in one text: a plain one, one ended by CR LF, an empty one, and a short last one
    // without a line end. The longest row sets the width to 3, and the places that shorter rows
    // lack count as unmarked.
    const TCellMask mask = Mask("#.X\n###\r\n\n.#");
    ASSERT_EQ(mask.Rows(), 4);
    ASSERT_EQ(mask.Cols(), 3);
    const std::vector<TCell> marked = {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {3, 1}};
    for (std::int32_t r = 0; r < 4; ++r)
        for (std::int32_t c = 0; c < 3; ++c)
            EXPECT_EQ(mask.Has({r, c}), std::find(marked.begin(), marked.end(), TCell{r, c}) != marked.end())
                << Text({r, c});
    // A place outside the mask is answered with false, so a caller may ask about neighbours of
    // border cells without checking the range first.
    EXPECT_FALSE(mask.Has({4, 0}));
    EXPECT_FALSE(mask.Has({0, -1}));
    // A final newline ends the last row instead of starting one.
    EXPECT_EQ(Mask("##\n##\n").Rows(), 2);
}

// Columns are characters, whatever their bytes, and every usual line end
// ends a row: guards a mask read byte by byte, which shifted or joined rows.
TEST(Mask, TextCountsCharactersAndEveryLineEnd)
{
    struct Case {
        const char* name;
        std::string text;
        std::int32_t rows, cols;
        std::vector<TCell> marked;
    };
    // The expected columns show what one character costs. A multi-byte character takes one column,
    // so the mark after it is in column 1; a byte-order mark takes none, so the first mark stays
    // in column 0; the two bytes of a cut character take one each, which puts the mark in column
    // 2. CR LF ends one row, whereas CR CR ends two and leaves an empty row between.
    const Case cases[] = {
        {"a two-byte dot between cells", "#\xC2\xB7#\n###\n", 2, 3, {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {"a three-byte space and a four-byte face", "\xE3\x80\x80#\n\xF0\x9F\x99\x82#\n", 2, 2, {{0, 1}, {1, 1}}},
        {"a byte-order mark", "\xEF\xBB\xBF#.\n.#\n", 2, 2, {{0, 0}, {1, 1}}},
        {"CR line ends", "#.\r.#\r", 2, 2, {{0, 0}, {1, 1}}},
        {"CR LF line ends", "#.\r\n.#\r\n", 2, 2, {{0, 0}, {1, 1}}},
        {"an empty row between CR ends", "#\r\r#", 3, 1, {{0, 0}, {2, 0}}},
        {"a stray byte counts one column", "\x80#\n", 1, 2, {{0, 1}}},
        {"a cut character counts its bytes", "\xE3\x80#\n", 1, 3, {{0, 2}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TCellMask mask = Mask(k.text);
        // Checked before the cells: with the wrong size, the loops below would report many places
        // that all have this one cause.
        ASSERT_EQ(mask.Rows(), k.rows);
        ASSERT_EQ(mask.Cols(), k.cols);
        for (std::int32_t r = 0; r < k.rows; ++r)
            for (std::int32_t c = 0; c < k.cols; ++c)
                EXPECT_EQ(mask.Has({r, c}), std::find(k.marked.begin(), k.marked.end(), TCell{r, c}) != k.marked.end())
                    << Text({r, c});
    }
}

TEST(Mask, BadTextIsRefused)
{
    EXPECT_EQ(MaskFromText("").Error, "the mask is empty");
    // Line ends alone make rows but no column, and that is refused with the same message as no
    // text at all.
    EXPECT_EQ(MaskFromText("\n\n").Error, "the mask is empty");
    // One column over the limit. The message is compared whole, so changing its wording means
    // changing this test too.
    EXPECT_EQ(MaskFromText(std::string(1025, '#')).Error, "the mask is 1 rows by 1025 columns; at most 1024 of each");
}

TEST(Mask, KeepsOnlyMarkedCellsRenumbered)
{
    // Of nine places five are marked. Cell numbers count the marked places alone, still by row and
    // then column, so (1, 1) is cell 2 here, whereas an unmasked 3 by 3 grid numbers it 4.
    const TCellMask mask = Mask("##.\n.##\n..#\n");
    const TTopology topology = Make(TShape::Square, 3, 3, &mask);
    EXPECT_TRUE(topology.IsMasked());
    ASSERT_EQ(topology.CellCount(), 5);
    const TCell places[] = {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}};
    for (TCellId cell = 0; cell < 5; ++cell)
        EXPECT_EQ(topology.Place(cell), places[cell]);
    EXPECT_EQ(topology.CellAt({0, 2}), NoCell);
    EXPECT_EQ(topology.CellAt({1, 1}), 2);
    // Slots stay in the square's order: east, north, west, south. East of (0, 1) is a hole and
    // north is off the grid, and both read as an empty slot, so code walking the maze need not
    // tell them apart.
    EXPECT_EQ(Texts(NeighbourPlaces(topology, {0, 1})), Texts({None, None, {0, 0}, {1, 1}}));
    EXPECT_EQ(Texts(NeighbourPlaces(topology, {1, 2})), Texts({None, None, {1, 1}, {2, 2}}));
}

TEST(Mask, MustBeConnectedThroughTheShapesOwnNeighbours)
{
    // Diagonal cells: apart on squares and triangles, neighbours on hexagons
    // (an odd column's south-west neighbour is one row down).
    const TCellMask diagonal = Mask(".#\n#.\n");
    EXPECT_TRUE(MakeTopology(TShape::Hex, 2, 2, &diagonal).Ok());
    // The message names the first marked cell by number, (0, 1), as the start and (1, 0) as the
    // cell that was not reached from it.
    EXPECT_EQ(MakeTopology(TShape::Square, 2, 2, &diagonal).Error,
              "the mask's cells are not connected: row 1, column 0 cannot be reached from row 0, column 1");
    // Both marked triangles have an odd sum of row and column, so they point down and have their
    // third neighbour to the north. For (1, 0) that is the hole at (0, 0), and for (0, 1) it is
    // off the grid.
    EXPECT_FALSE(MakeTopology(TShape::Triangle, 2, 2, &diagonal).Ok());
    // On the upsilon octagons meet diagonally, squares do not.
    const TCellMask octagons = Mask("#.\n.#\n");
    // Cells whose row and column add up to an even number are octagons, so (0, 0) and (1, 1) share
    // a slanted side. The marks of the mask above, (0, 1) and (1, 0), are squares with no diagonal
    // slots, and the same shape refuses them.
    EXPECT_TRUE(MakeTopology(TShape::Upsilon, 2, 2, &octagons).Ok());
    EXPECT_FALSE(MakeTopology(TShape::Upsilon, 2, 2, &diagonal).Ok());
}

TEST(Topology, BadSizesAndMasksAreRefused)
{
    const TCellMask small = Mask("##\n##\n");
    // Built from its size alone, so no cell is marked. Its 2 by 2 size matches the maze in its
    // case; otherwise the size error would be expected instead of the one about missing cells.
    const TCellMask empty(2, 2);
    struct Case {
        const char* name;
        TShape shape;
        std::int32_t rows, cols;
        const TCellMask* mask;
        const char* error;
    };
    // A single column of triangles pairs up by parity: (0, 0) points up and meets (1, 0) below it,
    // but (1, 0) points down and has no way south, so a third row would be cut off. That is why 3
    // by 1 is refused although both numbers are in range.
    const Case cases[] = {
        {"no rows", TShape::Square, 0, 5, nullptr, "rows 0 is out of 1..1024"},
        {"too many columns", TShape::Hex, 5, 1025, nullptr, "columns 1025 is out of 1..1024"},
        {"no rings", TShape::Polar, 0, 0, nullptr, "rings 0 is out of 1..1024"},
        {"columns on polar", TShape::Polar, 5, 5, nullptr, "a polar maze has rings only, no columns"},
        {"mask on polar", TShape::Polar, 2, 0, &small,
         "a mask works only with the shapes square, hex, triangle and upsilon"},
        {"one column of triangles", TShape::Triangle, 3, 1, nullptr,
         "a triangle maze of one column has at most 2 rows (its triangles meet only in pairs)"},
        {"mask of another size", TShape::Square, 3, 2, &small, "the mask is 2 x 2 cells, the maze 3 x 2"},
        {"mask without cells", TShape::Triangle, 2, 2, &empty, "the mask marks no cell"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Calls MakeTopology itself, since Make would report the refusal expected here as a
        // failure.
        const TOutcome<TTopology> made = MakeTopology(k.shape, k.rows, k.cols, k.mask);
        EXPECT_FALSE(made.Ok());
        EXPECT_EQ(made.Error, k.error);
    }
}

// ---- geometry ---------------------------------------------------------------

bool Near(TPoint A, TPoint B)
{
    // Each axis is compared on its own with a fixed tolerance. It absorbs rounding from roots and
    // sines, and is far smaller than the distance between two corners of the small mazes tested
    // here.
    return std::abs(A.X - B.X) < 1e-9 && std::abs(A.Y - B.Y) < 1e-9;
}

// Direction is ignored because two cells that trace their outlines the same way round run along
// their common side in opposite directions. A square's bottom side goes from right to left, while
// the top side of the cell below goes from left to right. Only the ends are compared, so arcs need
// the fuller comparison in the polar test.
bool SameSegment(const TCellEdge& A, const TCellEdge& B)
{
    return (Near(A.From, B.From) && Near(A.To, B.To)) || (Near(A.From, B.To) && Near(A.To, B.From));
}

double Distance(TPoint A, TPoint B)
{
    return std::hypot(A.X - B.X, A.Y - B.Y);
}

TEST(CellGeometry, SquareCellIsTheUnitSquareAtItsPlace)
{
    const TTopology topology = Make(TShape::Square, 3, 4);
    const TCellId cell = topology.CellAt({1, 2});
    // X grows with the column and Y with the row, downwards: row 1, column 2 covers X 2 to 3 and Y
    // 1 to 2.
    EXPECT_TRUE(Near(topology.Centre(cell), {2.5, 1.5}));
    const TCellEdges edges = topology.Edges(cell);
    ASSERT_EQ(edges.size(), 4u);
    const struct {
        TPoint from, to;
        TCell across;
    } expected[] = {
        {{2, 1}, {3, 1}, {0, 2}}, {{3, 1}, {3, 2}, {1, 3}}, {{3, 2}, {2, 2}, {2, 2}}, {{2, 2}, {2, 1}, {1, 1}}};
    // Edges come as north, east, south, west, unlike the slots, which run east, north, west,
    // south. An edge's index is therefore not a slot number, and code has to use the edge's
    // Neighbour to learn what lies across.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(edges[i].From, expected[i].from)) << i;
        EXPECT_TRUE(Near(edges[i].To, expected[i].to)) << i;
        EXPECT_FALSE(edges[i].IsArc);
        EXPECT_EQ(edges[i].Neighbour, topology.CellAt(expected[i].across)) << i;
    }
}

// On the grid shapes two cells are neighbours exactly when they share a whole
// side, and that side names each as the other's neighbour: the geometry and
// the neighbour rules are written apart, so each checks the other.
TEST(CellGeometry, GridNeighboursAreTheCellsThatShareASide)
{
    const TCellMask holes = Mask("####\n##.#\n.###\n");
    const TTopology topologies[] = {Make(TShape::Square, 3, 4),           Make(TShape::Hex, 4, 5),
                                    Make(TShape::Triangle, 3, 6),         Make(TShape::Hex, 3, 4, &holes),
                                    Make(TShape::Triangle, 3, 4, &holes), Make(TShape::Upsilon, 4, 5),
                                    Make(TShape::Upsilon, 3, 4, &holes)};
    for (const TTopology& topology : topologies) {
        // Every ordered pair is tried, not just the neighbours, so the test also finds cells that
        // touch along a side without being linked, and links between cells that share none.
        for (TCellId a = 0; a < topology.CellCount(); ++a) {
            for (TCellId b = 0; b < topology.CellCount(); ++b) {
                if (a == b)
                    continue;
                const TCellEdges edgesA = topology.Edges(a), edgesB = topology.Edges(b);
                bool shared = false;
                for (const TCellEdge& ea : edgesA) {
                    for (const TCellEdge& eb : edgesB) {
                        if (!SameSegment(ea, eb))
                            continue;
                        shared = true;
                        EXPECT_EQ(ea.Neighbour, b) << Text(topology.Place(a)) << " / " << Text(topology.Place(b));
                        EXPECT_EQ(eb.Neighbour, a);
                    }
                }
                // SlotOf is negative for cells that are not neighbours. Comparing both facts for
                // equality checks the two directions of the rule at once: a shared side means a
                // slot, and a slot means a shared side.
                EXPECT_EQ(shared, topology.SlotOf(a, b) >= 0)
                    << Text(topology.Place(a)) << " / " << Text(topology.Place(b));
            }
        }
    }
}

TEST(CellGeometry, NeighbouringCentresAreEvenlySpaced)
{
    struct Case {
        const char* name;
        TTopology topology;
        double distance;
    };
    // Covers the shapes whose neighbouring centres have one spacing throughout. The upsilon has
    // two, 1 and sqrt(2), and is measured in its own test. For triangles, the centroid lies a
    // third of the height from each side, and two of those thirds make the 2/3.
    const Case cases[] = {
        {"square", Make(TShape::Square, 4, 4), 1.0},
        {"hex", Make(TShape::Hex, 5, 6), 1.0},
        // Centroids of triangles of height 1 sharing a side: 2/3 apart.
        {"triangle", Make(TShape::Triangle, 4, 6), 2.0 / 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (TCellId cell = 0; cell < k.topology.CellCount(); ++cell) {
            for (std::int32_t slot = 0; slot < k.topology.SlotCount(cell); ++slot) {
                if (const TCellId next = k.topology.Neighbour(cell, slot); next != NoCell) {
                    EXPECT_NEAR(Distance(k.topology.Centre(cell), k.topology.Centre(next)), k.distance, 1e-9);
                }
            }
        }
    }
}

// Regular octagons and squares of one side, 2 - sqrt(2) in units where rows
// are 1 apart: straight sides join centres 1 apart, slanted sides octagons
// sqrt(2) apart on the diagonal, and each side is the narrowest opening.
TEST(CellGeometry, UpsilonIsRegularOctagonsAndSquaresOfOneSide)
{
    // A regular octagon of side s is s * (1 + sqrt(2)) wide. Centres one row apart are half an
    // octagon plus half a square apart, so s * (2 + sqrt(2)) / 2 = 1, which gives s = 2 - sqrt(2),
    // about 0.586.
    const double side = 2 - std::sqrt(2.0);
    const TTopology topology = Make(TShape::Upsilon, 5, 6);
    EXPECT_NEAR(NarrowestOpening(TShape::Upsilon, 5), side, 1e-12);
    for (TCellId cell = 0; cell < topology.CellCount(); ++cell) {
        const TCell place = topology.Place(cell);
        const bool octagon = (place.Row + place.Col) % 2 == 0;
        const TCellEdges edges = topology.Edges(cell);
        // The count includes sides on the maze's border, where the neighbour is missing but the
        // wall still has to be drawn.
        ASSERT_EQ(edges.size(), octagon ? 8u : 4u) << Text(place);
        for (const TCellEdge& edge : edges) {
            EXPECT_NEAR(Distance(edge.From, edge.To), side, 1e-9) << Text(place);
            if (edge.Neighbour == NoCell)
                continue;
            const TCell across = topology.Place(edge.Neighbour);
            // A slanted side changes both row and column, a straight side just one of them, so the
            // places alone tell which distance to expect.
            const bool diagonal = across.Row != place.Row && across.Col != place.Col;
            EXPECT_NEAR(Distance(topology.Centre(cell), topology.Centre(edge.Neighbour)),
                        diagonal ? std::sqrt(2.0) : 1.0, 1e-9)
                << Text(place) << " to " << Text(across);
        }
    }
}

// Two steps share a heading exactly when they run the same way between the
// cells' centres: guards turns counted from headings that name a slot
// rather than a compass way (an upsilon square's slot 0 and an octagon's).
TEST(CellGeometry, StepsShareAHeadingExactlyWhenTheyRunTheSameWay)
{
    const TTopology topologies[] = {Make(TShape::Square, 3, 4), Make(TShape::Hex, 4, 5), Make(TShape::Upsilon, 4, 5)};
    for (const TTopology& topology : topologies) {
        SCOPED_TRACE(std::string(ShapeName(topology.Shape())));
        // The way is scaled to length 1 so that steps of different lengths compare by direction
        // alone: on the upsilon a straight step is 1 long and a diagonal one sqrt(2).
        struct TStep {
            std::int32_t Heading;
            TPoint Way; // of length 1
        };
        std::vector<TStep> steps;
        for (TCellId cell = 0; cell < topology.CellCount(); ++cell)
            for (std::int32_t slot = 0; slot < topology.SlotCount(cell); ++slot)
                if (const TCellId next = topology.Neighbour(cell, slot); next != NoCell) {
                    const TPoint from = topology.Centre(cell), to = topology.Centre(next);
                    const double length = Distance(from, to);
                    steps.push_back(
                        {topology.Heading(cell, slot), {(to.X - from.X) / length, (to.Y - from.Y) / length}});
                }
        // All steps of the maze are compared with one another, so the rule is tested both ways:
        // the same direction under two headings fails, and so does one heading used for two
        // directions.
        for (const TStep& a : steps)
            for (const TStep& b : steps)
                EXPECT_EQ(a.Heading == b.Heading, Near(a.Way, b.Way));
    }
}

// The traits other code asks instead of the shape, as each shape is described.
TEST(ShapeTraits, EachShapeSaysWhatItIsLike)
{
    struct Case {
        TShape shape;
        bool columns, compass, rings, windowGrid;
    };
    const Case cases[] = {
        {TShape::Square, true, true, false, true},    {TShape::Hex, true, true, false, false},
        {TShape::Triangle, true, true, false, false}, {TShape::Polar, false, false, true, false},
        {TShape::Upsilon, true, true, false, false},
    };
    // Ties this table to the list of shape names: a shape added there fails the test until its
    // traits are given a row here.
    ASSERT_EQ(std::size(cases), std::size(ShapeNames));
    for (const Case& k : cases) {
        const TShapeRules& rules = ShapeRulesOf(k.shape);
        SCOPED_TRACE(std::string(ShapeName(k.shape)));
        EXPECT_EQ(rules.HasColumns(), k.columns);
        EXPECT_EQ(rules.HasCompassHeadings(), k.compass);
        EXPECT_EQ(rules.LaidOutInRings(), k.rings);
        EXPECT_EQ(rules.IsWindowGrid(), k.windowGrid);
    }
}

TEST(CellGeometry, EveryCellOutlineCloses)
{
    const TTopology topologies[] = {Make(TShape::Square, 2, 3), Make(TShape::Hex, 3, 3), Make(TShape::Triangle, 2, 5),
                                    Make(TShape::Polar, 8, 0), Make(TShape::Upsilon, 3, 4)};
    for (const TTopology& topology : topologies) {
        for (TCellId cell = 0; cell < topology.CellCount(); ++cell) {
            // Each corner is the end of exactly two edges.
            std::vector<TPoint> ends;
            for (const TCellEdge& edge : topology.Edges(cell)) {
                ends.push_back(edge.From);
                ends.push_back(edge.To);
            }
            // Each end is counted among all ends, itself included, so a closed outline gives 2
            // everywhere. A gap leaves a corner with 1, and a doubled edge gives more. Where a
            // polar cell's outer side is split between two children, the point between the two
            // arcs is also counted twice.
            for (TPoint end : ends)
                EXPECT_EQ(std::count_if(ends.begin(), ends.end(), [end](TPoint p) { return Near(p, end); }), 2)
                    << Text(topology.Place(cell));
        }
    }
}

TEST(CellGeometry, PolarCellsAreRingSectorsAroundTheOrigin)
{
    const TTopology topology = Make(TShape::Polar, 8, 0);
    EXPECT_TRUE(Near(topology.Centre(0), {0, 0}));
    // Starts at 1 because the centre cell is a full disc with its centre at the origin, where a
    // sector's radius and angle would not apply.
    for (TCellId cell = 1; cell < topology.CellCount(); ++cell) {
        const TCell place = topology.Place(cell);
        const TPoint centre = topology.Centre(cell);
        // Ring r lies between the radii r and r + 1, so its cells are centred halfway.
        EXPECT_NEAR(std::hypot(centre.X, centre.Y), place.Row + 0.5, 1e-9);
        const double angle = (place.Col + 0.5) * 2 * std::numbers::pi / TTopology::RingSize(place.Row);
        // atan2 answers between -pi and pi, while the sector angles run up to 2 * pi, so remainder
        // brings them into the same range: ring 1, column 4 is centred at 270 degrees and compared
        // as -90. These rings have an even number of sectors, so no centre falls on pi itself,
        // where the sign could go either way.
        EXPECT_NEAR(std::atan2(centre.Y, centre.X), std::remainder(angle, 2 * std::numbers::pi), 1e-9);
    }
    const TBounds bounds = topology.Bounds();
    // Eight rings of width 1 make a circle of radius 8 around the origin, so the bounds reach into
    // negative coordinates, unlike a square maze's, which start at 0.
    EXPECT_EQ(bounds.MinX, -8);
    EXPECT_EQ(bounds.MaxY, 8);
}

// A wall between two cells is drawn the same from both sides: arcs with the
// same circle and angles, spokes with the same ends.
TEST(CellGeometry, PolarEdgesMatchAcrossNeighboursAndArcsStaySmall)
{
    const TTopology topology = Make(TShape::Polar, 8, 0);
    auto sameEdge = [](const TCellEdge& a, const TCellEdge& b) {
        if (a.IsArc != b.IsArc)
            return false;
        if (!a.IsArc)
            return SameSegment(a, b);
        // The angles are compared from start to start, without swapping and without taking off
        // full turns. Both cells must therefore describe a common arc in the same sense and with
        // the same angle values, not merely as the same curve.
        return std::abs(a.Radius - b.Radius) < 1e-9 && std::abs(a.FromAngle - b.FromAngle) < 1e-9 &&
               std::abs(a.ToAngle - b.ToAngle) < 1e-9;
    };
    std::int32_t outerArcs = 0;
    for (TCellId cell = 0; cell < topology.CellCount(); ++cell) {
        for (const TCellEdge& edge : topology.Edges(cell)) {
            if (edge.IsArc) {
                EXPECT_GT(edge.ToAngle, edge.FromAngle);
                // The widest arcs are those between the centre and ring 1, a sixth of a turn each.
                // Because the end angle is also larger than the start, no arc wraps past a full
                // turn back to a smaller number.
                EXPECT_LE(edge.ToAngle - edge.FromAngle, std::numbers::pi / 3 + 1e-12);
                EXPECT_TRUE(
                    Near(edge.From, {edge.Radius * std::cos(edge.FromAngle), edge.Radius * std::sin(edge.FromAngle)}));
                EXPECT_TRUE(
                    Near(edge.To, {edge.Radius * std::cos(edge.ToAngle), edge.Radius * std::sin(edge.ToAngle)}));
            }
            // An edge without a neighbour can only be the outer rim: spokes lead to the next or
            // previous sector, and a ring closes on itself.
            if (edge.Neighbour == NoCell) {
                EXPECT_TRUE(edge.IsArc);
                EXPECT_EQ(edge.Radius, 8);
                ++outerArcs;
                continue;
            }
            const TCellEdges across = topology.Edges(edge.Neighbour);
            // Exactly one match is asked for: none would mean the two cells place their wall
            // differently, and two would draw it twice.
            EXPECT_EQ(std::count_if(across.begin(), across.end(),
                                    [&](const TCellEdge& e) { return e.Neighbour == cell && sameEdge(e, edge); }),
                      1)
                << Text(topology.Place(cell)) << " to " << Text(topology.Place(edge.Neighbour));
        }
    }
    // One rim arc for each cell of ring 7, the last of the eight, which makes 48.
    EXPECT_EQ(outerArcs, TTopology::RingSize(7));
}

TEST(CellGeometry, BoundsHoldEveryCorner)
{
    // Upsilon: a last row or column of squares only ends a square's side
    // short of one of octagons.
    const TTopology topologies[] = {
        Make(TShape::Square, 3, 7),   Make(TShape::Hex, 4, 5),     Make(TShape::Hex, 4, 1),
        Make(TShape::Triangle, 3, 6), Make(TShape::Upsilon, 3, 7), Make(TShape::Upsilon, 1, 2),
        Make(TShape::Upsilon, 2, 1),  Make(TShape::Upsilon, 1, 1), Make(TShape::Upsilon, 4, 4)};
    for (const TTopology& topology : topologies) {
        // The bounds are compared for equality with the measured extremes, so bounds that are too
        // wide fail as well as bounds that cut a corner off. Measuring corners is enough because
        // these shapes have straight sides.
        const TBounds bounds = topology.Bounds();
        // Starts inside out, with the minimum far above and the maximum far below any coordinate,
        // so the first corner replaces all four values.
        TBounds seen{1e9, 1e9, -1e9, -1e9};
        for (TCellId cell = 0; cell < topology.CellCount(); ++cell) {
            for (const TCellEdge& edge : topology.Edges(cell)) {
                for (TPoint p : {edge.From, edge.To}) {
                    seen = {std::min(seen.MinX, p.X), std::min(seen.MinY, p.Y), std::max(seen.MaxX, p.X),
                            std::max(seen.MaxY, p.Y)};
                }
            }
        }
        EXPECT_NEAR(seen.MinX, bounds.MinX, 1e-9);
        EXPECT_NEAR(seen.MinY, bounds.MinY, 1e-9);
        EXPECT_NEAR(seen.MaxX, bounds.MaxX, 1e-9);
        EXPECT_NEAR(seen.MaxY, bounds.MaxY, 1e-9);
    }
}

} // namespace
