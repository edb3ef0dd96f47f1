// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphChecks.h"
#include "MazeAscii.h"
#include "MazeInvariants.h"
#include "MazeStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Takes the parsed mask without looking for an error, so the text must be valid. '#' is a cell,
// '.' a gap, and each row ends with a newline.
TCellMask Mask(std::string_view Text)
{
    return std::move(*MaskFromText(Text).Value);
}

// Sets only the size; shape, algorithm, seed and the rest keep the request's defaults.
TMazeRequest Square(std::int32_t Rows, std::int32_t Cols)
{
    TMazeRequest request;
    request.Rows = Rows;
    request.Cols = Cols;
    return request;
}

TEST(StyleRequest, BadRequestsGetOneLineEach)
{
    struct Case {
        const char* name;
        TMazeRequest request;
        const char* error;
    };
    // Starts each case from a 5 x 7 request and changes only what the case needs, so that the
    // expected error comes from that change.
    auto with = [](auto Change) {
        TMazeRequest request = Square(5, 7);
        Change(request);
        return request;
    };
    const Case cases[] = {
        {"seed below 0", with([](TMazeRequest& r) { r.Seed = -1; }), "seed -1 is out of 0..65535"},
        {"seed above 16 bits", with([](TMazeRequest& r) { r.Seed = 65536; }), "seed 65536 is out of 0..65535"},
        {"mix", with([](TMazeRequest& r) { r.Mix = 101; }), "mix 101 is out of 0..100"},
        {"braid", with([](TMazeRequest& r) { r.Braid = -5; }), "braid -5 is out of 0..100"},
        {"size", with([](TMazeRequest& r) { r.Cols = 0; }), "columns 0 is out of 1..1024"},
        {"square only", with([](TMazeRequest& r) {
             // The size stays valid, so the pairing of shape and algorithm is all there is to
             // refuse.
             r.Shape = TShape::Hex;
             r.Algorithm = TAlgorithm::Sidewinder;
         }),
         "sidewinder grows only the square shape, without a mask"},
        {"square only, masked", with([](TMazeRequest& r) {
             // The size matches the mask's two rows of two cells, which leaves the algorithm as
             // the only thing to refuse, even though the shape is square.
             r.Rows = 2;
             r.Cols = 2;
             r.Mask = Mask("##\n#.\n");
             r.Algorithm = TAlgorithm::BinaryTree;
         }),
         "binary-tree grows only the square shape, without a mask"},
        {"polar mask", with([](TMazeRequest& r) {
             // A polar maze has rings but no columns, so Cols is 0 here and that alone is no
             // error.
             r.Shape = TShape::Polar;
             r.Cols = 0;
             r.Mask = Mask("#\n");
         }),
         "a mask works only with the shapes square, hex, triangle and upsilon"},
        {"start outside", with([](TMazeRequest& r) {
             // Rows count from 0, so in a maze of 5 rows this is the first row outside.
             r.Start = TCell{5, 0};
         }),
         "'5,0' is outside the maze (rows 0..4, columns 0..6)"},
        {"goal outside the mask", with([](TMazeRequest& r) {
             // Inside the 2 x 2 size but on the mask's '.', which gets a message of its own.
             r.Rows = 2;
             r.Cols = 2;
             r.Mask = Mask("##\n#.\n");
             r.Goal = TCell{1, 1};
         }),
         "'1,1' is not a cell of the mask"},
        {"goal beyond a ring", with([](TMazeRequest& r) {
             // For a polar cell the row is the ring and the column is the sector. Ring 1 has six
             // sectors, so 6 is the first one too many although the ring exists.
             r.Shape = TShape::Polar;
             r.Rows = 3;
             r.Cols = 0;
             r.Goal = TCell{1, 6};
         }),
         "'1,6' is outside the maze (ring 1 has sectors 0..5)"},
        {"start beyond the rings", with([](TMazeRequest& r) {
             // A missing ring is reported as such, with no sector range, since there is no ring to
             // count sectors in.
             r.Shape = TShape::Polar;
             r.Rows = 3;
             r.Cols = 0;
             r.Start = TCell{3, 0};
         }),
         "'3,0' is outside the maze (rings 0..2)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TOutcome<TMazeGraph> maze = BuildStyledMaze(k.request);
        EXPECT_FALSE(maze.Ok());
        EXPECT_EQ(maze.Error, k.error);
    }
}

TEST(StyleRequest, StartAndGoalGoWhereAsked)
{
    TMazeRequest request = Square(5, 7);
    request.Algorithm = TAlgorithm::Kruskal;
    request.Braid = 50;
    request.Start = TCell{4, 6};
    request.Goal = TCell{0, 3};
    const TMazeGraph maze = *BuildStyledMaze(request).Value;
    EXPECT_EQ(maze.Topology().Place(maze.Start()), (TCell{4, 6}));
    EXPECT_EQ(maze.Topology().Place(maze.Goal()), (TCell{0, 3}));
    // Placing draws nothing: the maze is the one without placements.
    request.Start.reset();
    request.Goal.reset();
    // Both placements are cleared and the maze is built again from the same seed. If placing took
    // a draw, the passages of the two mazes could differ.
    EXPECT_EQ(BuildStyledMaze(request).Value->PassageList(), maze.PassageList());

    TMazeRequest polar;
    polar.Shape = TShape::Polar;
    polar.Rows = 4;
    polar.Goal = TCell{0, 0};
    polar.Start = TCell{3, 23};
    const TMazeGraph disc = *BuildStyledMaze(polar).Value;
    // Cell 0 is the disc's centre, ring 0.
    EXPECT_EQ(disc.Goal(), 0);
    EXPECT_EQ(disc.Topology().Place(disc.Start()), (TCell{3, 23}));
}

TEST(StyleRequest, PlacingAnotherCellChangesNothing)
{
    TMazeGraph maze = *BuildStyledMaze(Square(3, 3)).Value;
    const TCellId start = maze.Start(), goal = maze.Goal();
    // A refused placement returns the message and leaves the marker where it was; an accepted one
    // returns an empty string.
    EXPECT_EQ(maze.PlaceStart({-1, 0}), "'-1,0' is outside the maze (rows 0..2, columns 0..2)");
    EXPECT_EQ(maze.PlaceGoal({0, 3}), "'0,3' is outside the maze (rows 0..2, columns 0..2)");
    EXPECT_EQ(maze.Start(), start);
    EXPECT_EQ(maze.Goal(), goal);
    EXPECT_EQ(maze.PlaceGoal({2, 1}), "");
    // An unmasked square maze numbers its cells row by row: row 2, column 1 of 3 columns is 2 * 3
    // + 1 = 7.
    EXPECT_EQ(maze.Goal(), 7);
}

TEST(StyleRequest, NamesBothWays)
{
    for (const TShapeName& shape : ShapeNames) {
        EXPECT_EQ(ShapeByName(shape.Name), shape.Shape);
        EXPECT_EQ(ShapeName(shape.Shape), shape.Name);
        EXPECT_EQ(shape.Rules().HasColumns(), shape.Shape != TShape::Polar);
        // Compares addresses: both ways must lead to the same rules object, not to an equal copy.
        EXPECT_EQ(&ShapeRulesOf(shape.Shape), &shape.Rules());
    }
    for (const TAlgorithmName& algorithm : AlgorithmNames) {
        EXPECT_EQ(AlgorithmByName(algorithm.Name), algorithm.Algorithm);
        EXPECT_EQ(AlgorithmName(algorithm.Algorithm), algorithm.Name);
    }
    // Has to be raised when an algorithm is added to the table.
    EXPECT_EQ(std::size(AlgorithmNames), 11u);
    // The first entry of each table is fixed too, so new names belong further down.
    EXPECT_EQ(ShapeNames[0].Shape, TShape::Square);
    EXPECT_EQ(AlgorithmNames[0].Algorithm, TAlgorithm::Classic);
    // Lookup needs the exact name, case included: a longer form or a capital letter finds nothing.
    EXPECT_FALSE(ShapeByName("hexagon").has_value());
    EXPECT_FALSE(AlgorithmByName("Kruskal").has_value());
}

TEST(StyleRequest, PassageListIsEachPassageOnceSorted)
{
    TMazeRequest request;
    request.Shape = TShape::Triangle;
    request.Algorithm = TAlgorithm::AldousBroder;
    request.Braid = 60;
    request.Rows = 6;
    request.Cols = 9;
    const TMazeGraph maze = *BuildStyledMaze(request).Value;
    const auto list = maze.PassageList();
    const auto set = PassageSet(maze);
    // The set holds each passage once and in order, so a duplicate or misplaced entry in the list
    // breaks the equality.
    EXPECT_EQ(std::vector(set.begin(), set.end()), list);
}

// ---- the growth record ----------------------------------------------------

// Every algorithm on every shape it grows, perfect and braided: recording
// changes nothing, and the openings replayed on closed walls, each through a
// wall still closed, give the maze. Those that grow one piece from a cell
// (the window's classic too, not its grid's row order) record it so.
TEST(GrowthRecord, ReplaysToTheMazeBuiltInTheOrderItGrew)
{
    // Algorithms such as Kruskal are left out because they can join two pieces that have both
    // grown already, which the check on new cells below would reject.
    const std::vector<TAlgorithm> growOnePiece = {TAlgorithm::Classic, TAlgorithm::Backtracker, TAlgorithm::Prim,
                                                  TAlgorithm::HuntAndKill, TAlgorithm::GrowingTree};
    for (const TShapeName& shape : ShapeNames)
        for (const TAlgorithmName& algorithm : AlgorithmNames)
            for (const std::int32_t braid : {0, 50}) {
                TMazeRequest request;
                request.Shape = shape.Shape;
                request.Algorithm = algorithm.Algorithm;
                request.Braid = braid;
                request.Seed = 321;
                request.Rows = 7;
                request.Cols = shape.Rules().HasColumns() ? 9 : 0;
                // An empty refusal means the pair is allowed; the last argument says there is no
                // mask. Sidewinder on hex, for example, is skipped here.
                if (!AlgorithmRefusal(request.Algorithm, request.Shape, false).empty())
                    continue;
                SCOPED_TRACE(std::string(shape.Name) + " " + std::string(algorithm.Name) + " braid " +
                             std::to_string(braid));
                std::vector<TOpening> growth;
                // The same request is built with and without a record. A draw made only while
                // recording would show up as other passages, start or goal.
                const TMazeGraph recorded = *BuildStyledMaze(request, &growth).Value;
                const TMazeGraph plain = *BuildStyledMaze(request).Value;
                EXPECT_EQ(recorded.PassageList(), plain.PassageList());
                EXPECT_EQ(recorded.Start(), plain.Start());
                EXPECT_EQ(recorded.Goal(), plain.Goal());
                // The graph must let go of the growth vector once it is built. It can outlive the
                // vector, and a kept pointer would then dangle.
                EXPECT_EQ(recorded.Recording(), nullptr);

                // Built from the topology alone, so all its walls are closed at first.
                TMazeGraph replay(*MakeTopology(request.Shape, request.Rows, request.Cols).Value);
                std::vector<bool> reached(static_cast<std::size_t>(replay.CellCount()), false);
                // Braiding opens walls between cells that are already joined, so the one-piece
                // check holds only for braid 0.
                const bool onePiece = braid == 0 && std::find(growOnePiece.begin(), growOnePiece.end(),
                                                              request.Algorithm) != growOnePiece.end();
                for (std::size_t i = 0; i < growth.size(); ++i) {
                    const auto [cell, slot] = growth[i];
                    ASSERT_FALSE(replay.HasPassage(cell, slot)) << "opened twice, step " << i;
                    const TCellId other = replay.Topology().Neighbour(cell, slot);
                    // The first opening joins two cells that are both new, so the check begins
                    // with the second.
                    if (onePiece && i > 0) {
                        // Exactly one side may have been reached before: both would close a loop,
                        // neither would begin a second piece.
                        EXPECT_NE(reached[static_cast<std::size_t>(cell)], reached[static_cast<std::size_t>(other)])
                            << "step " << i << " joins no new cell to the grown piece";
                    }
                    reached[static_cast<std::size_t>(cell)] = reached[static_cast<std::size_t>(other)] = true;
                    replay.OpenPassage(cell, slot);
                }
                EXPECT_EQ(replay.PassageList(), plain.PassageList());
                if (braid == 0) {
                    // A perfect maze is a tree, with one passage fewer than cells: the 7 x 9
                    // square has 63 cells and 62 openings. Braiding adds more, hence the
                    // condition.
                    EXPECT_EQ(growth.size(), static_cast<std::size_t>(plain.CellCount() - 1));
                }
            }
}

// ---- the grid store --------------------------------------------------------

TEST(GridConversion, MaskedSquareMazeFitsTheStoreAndComesBack)
{
    TMazeRequest request = Square(4, 5);
    request.Mask = Mask("#####\n#.#.#\n#####\n..#..\n");
    request.Algorithm = TAlgorithm::Wilson;
    request.Braid = 30;
    const TMazeGraph maze = *BuildStyledMaze(request).Value;
    auto grid = NewZeroGrid();
    // Every flag is set beforehand, so a cell that GridFromGraph fails to write shows up below.
    std::fill(grid->begin(), grid->end(), std::uint8_t{0xFF});
    GridFromGraph(maze, *grid);
    EXPECT_FALSE(FindPassageFault(*grid, 4, 5).has_value());
    // Runs over the whole store, far beyond the 4 x 5 mask, so Has must answer false for cells
    // outside the mask's size as well.
    for (std::int32_t r = 0; r < MaxGridSide; ++r)
        for (std::int32_t c = 0; c < MaxGridSide; ++c)
            if (!request.Mask->Has({r, c})) {
                ASSERT_EQ((*grid)[CellIndex(r, c)], 0) << r << ", " << c;
            }
    // Same topology with its walls closed; the passages can come only from the grid.
    TMazeGraph back(maze.Topology());
    EXPECT_EQ(OpenGridPassages(back, *grid), "");
    EXPECT_EQ(back.PassageList(), maze.PassageList());
}

TEST(GridConversion, FlagsWithoutAPartnerAreRefused)
{
    const TTopology square = *MakeTopology(TShape::Square, 2, 3).Value;
    auto grid = NewZeroGrid();
    (*grid)[CellIndex(0, 1)] = cfEast;
    TMazeGraph graph(square);
    // Cell (0, 1) is open to the east, but (0, 2) has no flag back to the west.
    EXPECT_EQ(OpenGridPassages(graph, *grid), "the passage at row 0, column 1 lacks its other half");
    (*grid)[CellIndex(0, 1)] = cfNorth;
    // North of row 0 there is no cell, so this is reported as leading off the maze and not as a
    // missing half.
    EXPECT_EQ(OpenGridPassages(graph, *grid), "the passage at row 0, column 1 leads off the maze");
    // Into a cell the mask leaves out: off the maze as well.
    const TCellMask mask = Mask("###\n##.\n");
    // Both halves of the passage are set this time, so only the gap at (1, 2) makes it wrong.
    TMazeGraph masked(*MakeTopology(TShape::Square, 2, 3, &mask).Value);
    (*grid)[CellIndex(0, 1)] = 0;
    (*grid)[CellIndex(1, 1)] = cfEast;
    (*grid)[CellIndex(1, 2)] = cfWest;
    EXPECT_EQ(OpenGridPassages(masked, *grid), "the passage at row 1, column 1 leads off the maze");
    TMazeGraph hex(*MakeTopology(TShape::Hex, 2, 3).Value);
    // The shape is refused whatever the flags in the grid say.
    EXPECT_EQ(OpenGridPassages(hex, *grid), "only a square maze has a grid");
}

} // namespace
