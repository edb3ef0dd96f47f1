// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphChecks.h"
#include "MazeAscii.h"
#include "MazeStyle.h"
#include "TMazeSession.h"
#include "URandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Grows mazes with every algorithm on boards of several shapes and checks the resulting graphs for
// structure, braiding, repeatability and typical character. A board, an algorithm and a seed
// become a request, the request becomes a graph, and the checks then compare passages, dead ends,
// start, goal or route length. The generator's state is the global RandomSeed: a build from a
// request sets its own, while tests that call MakeMaze, GrowClassicFrom or BraidMaze directly must
// set it first. Where a test compares final states, it has to read RandomSeed before the next
// build overwrites it.
TCellMask Mask(std::string_view Text)
{
    return std::move(*MaskFromText(Text).Value);
}

// The mask of the table below: a thick ring, connected on every grid shape.
const TCellMask& Ring()
{
    // The rows hold 6 + 6 + 4 + 6 + 6 = 28 cells, the count that the masked boards are checked
    // against, so a change here means changing that number too. Being static, the mask is parsed
    // once and the returned reference stays valid.
    static const TCellMask ring = Mask(
        ".######.\n"
        "###..###\n"
        "##....##\n"
        "###..###\n"
        ".######.\n");
    return ring;
}

// A masked board has to be 5 by 8, the size of the ring. Polar boards give only their rings in
// Rows and leave Cols at 0.
struct TBoard {
    const char* Name;
    TShape Shape;
    std::int32_t Rows, Cols;
    bool Masked;
};

// Some tests pick boards by position: 0 is the plain square, 3 the polar board and 5 the masked
// hexagons. New boards belong at the end, or those indices must follow.
const TBoard Boards[] = {
    {"square", TShape::Square, 9, 13, false},        {"hex", TShape::Hex, 8, 11, false},
    {"triangle", TShape::Triangle, 7, 12, false},    {"polar", TShape::Polar, 7, 0, false},
    {"square mask", TShape::Square, 5, 8, true},     {"hex mask", TShape::Hex, 5, 8, true},
    {"triangle mask", TShape::Triangle, 5, 8, true}, {"upsilon", TShape::Upsilon, 8, 11, false},
    {"upsilon mask", TShape::Upsilon, 5, 8, true},
};

// Fields not set here, such as Mix, keep the request's own defaults.
TMazeRequest Request(const TBoard& Board, TAlgorithm Algorithm, std::int32_t Seed, std::int32_t Braid = 0)
{
    TMazeRequest request;
    request.Shape = Board.Shape;
    request.Algorithm = Algorithm;
    request.Seed = Seed;
    request.Rows = Board.Rows;
    request.Cols = Board.Cols;
    request.Braid = Braid;
    if (Board.Masked)
        request.Mask = Ring();
    return request;
}

// For requests that must succeed; a test that expects a refusal calls BuildStyledMaze itself and
// reads the error. EXPECT is used because gtest's ASSERT macros work only in functions that return
// void.
TMazeGraph Build(const TMazeRequest& Request)
{
    TOutcome<TMazeGraph> maze = BuildStyledMaze(Request);
    EXPECT_TRUE(maze.Ok()) << maze.Error;
    return std::move(*maze.Value);
}

// Dead ends that have a wall to open: a cell with a single neighbour in its
// shape cannot be braided away.
std::int32_t OpenableDeadEnds(const TMazeGraph& Graph)
{
    const TTopology& topology = Graph.Topology();
    std::int32_t count = 0;
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell) {
        std::int32_t neighbours = 0;
        // A slot may lead nowhere, at a border for instance, so SlotCount alone would overstate
        // the neighbours.
        for (std::int32_t slot = 0; slot < topology.SlotCount(cell); ++slot)
            neighbours += topology.Neighbour(cell, slot) != NoCell ? 1 : 0;
        // One passage and two neighbours means that a wall stands before the second one, so the
        // cell counts. With one neighbour the only passage already leads there, and the cell does
        // not.
        count += Graph.PassageCount(cell) == 1 && neighbours > 1 ? 1 : 0;
    }
    return count;
}

// Every algorithm on every board: perfect mazes are spanning trees of exactly
// the board's cells; braided ones keep the perfect maze and lose the promised
// number of dead ends; the square-only ones refuse every other board.
TEST(Growth, EveryAlgorithmOnEveryBoardWithAndWithoutBraids)
{
    for (const TAlgorithmName& algorithm : AlgorithmNames) {
        for (const TBoard& board : Boards) {
            for (std::int32_t seed : {3, 4711}) {
                SCOPED_TRACE(std::string(algorithm.Name) + " on " + board.Name + ", seed " + std::to_string(seed));
                // The mask matters as well as the shape: an algorithm marked WindowGridOnly has to
                // refuse the masked square too.
                const bool refused = algorithm.WindowGridOnly && (board.Shape != TShape::Square || board.Masked);
                const TOutcome<TMazeGraph> perfect = BuildStyledMaze(Request(board, algorithm.Algorithm, seed));
                if (refused) {
                    EXPECT_EQ(perfect.Error,
                              std::string(algorithm.Name) + " grows only the square shape, without a mask");
                    continue;
                }
                // ASSERT leaves the test here on failure, before the missing value would be
                // dereferenced.
                ASSERT_TRUE(perfect.Ok()) << perfect.Error;
                const TMazeGraph& maze = *perfect.Value;
                ASSERT_TRUE(IsSpanningTree(maze));
                if (board.Masked) {
                    EXPECT_EQ(maze.CellCount(), 28);
                    for (TCellId cell = 0; cell < maze.CellCount(); ++cell)
                        EXPECT_TRUE(Ring().Has(maze.Topology().Place(cell)));
                }
                // Both counts come from the perfect maze, because the braid percentage is a share
                // of the dead ends that existed before braiding.
                const std::int32_t deadEnds = DeadEnds(maze), openable = OpenableDeadEnds(maze);
                for (std::int32_t braid : {1, 40, 100}) {
                    SCOPED_TRACE("braid " + std::to_string(braid));
                    const TMazeGraph braided = Build(Request(board, algorithm.Algorithm, seed, braid));
                    ASSERT_TRUE(IsConnected(braided));
                    const auto before = PassageSet(maze), after = PassageSet(braided);
                    // std::includes needs both ranges sorted, so PassageSet has to deliver its
                    // passages in order. Finding every old passage among the new ones shows that
                    // braiding only opens walls.
                    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
                    EXPECT_EQ(braided.Start(), maze.Start());
                    EXPECT_EQ(braided.Goal(), maze.Goal());
                    // The division rounds down: 7 openable dead ends at 40 percent give 280 / 100
                    // = 2. The count removed may then be 2 or 3, because the last wall opened can
                    // end two dead ends at once.
                    const std::int32_t target = openable * braid / 100, removed = deadEnds - DeadEnds(braided);
                    EXPECT_GE(removed, target);
                    EXPECT_LE(removed, target + 1);
                    // The bounds above limit only the number removed; at 100 percent no dead end
                    // that still has a wall to open may be left.
                    if (braid == 100) {
                        EXPECT_EQ(OpenableDeadEnds(braided), 0);
                    }
                }
            }
        }
    }
}

// One cell, one row, one column, one ring: nothing to choose, still a tree.
TEST(Growth, TinyBoards)
{
    const TBoard tiny[] = {
        {"1 x 1", TShape::Square, 1, 1, false},
        {"1 x 9", TShape::Square, 1, 9, false},
        {"9 x 1", TShape::Square, 9, 1, false},
        {"hex 1 x 1", TShape::Hex, 1, 1, false},
        {"hex 5 x 1", TShape::Hex, 5, 1, false},
        {"triangle 1 x 1", TShape::Triangle, 1, 1, false},
        {"triangle 2 x 1", TShape::Triangle, 2, 1, false},
        {"one ring", TShape::Polar, 1, 0, false},
        {"upsilon 1 x 1", TShape::Upsilon, 1, 1, false},
        {"upsilon 1 x 2", TShape::Upsilon, 1, 2, false},
    };
    for (const TAlgorithmName& algorithm : AlgorithmNames) {
        for (const TBoard& board : tiny) {
            // None of these boards has a mask, so the shape alone decides whether the algorithm
            // would refuse.
            if (algorithm.WindowGridOnly && board.Shape != TShape::Square)
                continue;
            SCOPED_TRACE(std::string(algorithm.Name) + " on " + board.Name);
            // Full braiding is requested on purpose. The end cells of these boards have no second
            // neighbour, so nothing may be opened, and an extra passage would break the tree
            // check.
            const TMazeGraph maze = Build(Request(board, algorithm.Algorithm, 17, 100));
            EXPECT_TRUE(IsSpanningTree(maze));
        }
    }
}

TEST(Growth, StartOnTheLeftmostColumnWithCellsGoalOnTheRightmost)
{
    // Column 0 has a cell only in row 2, so the start is forced to (2, 0). Column 3 has cells in
    // rows 0 and 1, so the goal may be either of those two.
    const TCellMask slant = Mask("..##\n.###\n###.\n");
    for (std::int32_t seed = 0; seed < 40; ++seed) {
        TMazeRequest request = Request(Boards[0], TAlgorithm::Kruskal, seed);
        const TMazeGraph square = Build(request);
        EXPECT_EQ(square.Topology().Place(square.Start()).Col, 0);
        EXPECT_EQ(square.Topology().Place(square.Goal()).Col, 12);

        request.Shape = TShape::Hex;
        // The size has to be changed along with the mask, whose text is 3 rows of 4 columns.
        request.Rows = 3;
        request.Cols = 4;
        request.Mask = slant;
        const TMazeGraph masked = Build(request);
        EXPECT_EQ(masked.Topology().Place(masked.Start()), (TCell{2, 0}));
        const TCell goal = masked.Topology().Place(masked.Goal());
        EXPECT_EQ(goal.Col, 3);
        EXPECT_LE(goal.Row, 1);

        const TMazeGraph polar = Build(Request(Boards[3], TAlgorithm::Wilson, seed));
        // On rings the start is always cell 0, and the goal lies on the outermost of the 7 rings,
        // which is row 6.
        EXPECT_EQ(polar.Start(), 0);
        EXPECT_EQ(polar.Topology().Place(polar.Goal()).Row, 6);
    }
}

TEST(Growth, SameRequestSameMazeAndDraws)
{
    for (const TAlgorithmName& algorithm : AlgorithmNames) {
        // One plain square, one polar board and one masked board cover the different kinds of
        // layout.
        for (const TBoard& board : {Boards[0], Boards[3], Boards[5]}) {
            if (algorithm.WindowGridOnly && board.Shape != TShape::Square)
                continue;
            SCOPED_TRACE(std::string(algorithm.Name) + " on " + board.Name);
            const TMazeRequest request = Request(board, algorithm.Algorithm, 1234, 30);
            const TMazeGraph first = Build(request);
            // Saved at once, since the second build moves RandomSeed again.
            const std::uint32_t after = RandomSeed;
            RandomSeed = 99; // whatever stood there before plays no part
            const TMazeGraph again = Build(request);
            // An equal final state shows that both builds left the generator at the same point,
            // which equal passages alone would not prove.
            EXPECT_EQ(RandomSeed, after);
            EXPECT_EQ(PassageSet(first), PassageSet(again));
            EXPECT_EQ(first.Start(), again.Start());
            EXPECT_EQ(first.Goal(), again.Goal());
            TMazeRequest other = request;
            other.Seed = 1235;
            // Without this check, a builder that ignored its seed would pass everything above.
            EXPECT_NE(PassageSet(Build(other)), PassageSet(first));
        }
    }
}

// Classic on the square shape is the window's maze: MakeMaze's bytes and the
// session's start and goal, for the same seed.
TEST(Growth, ClassicSquareIsTheWindowsMaze)
{
    struct Case {
        std::int32_t seed, rows, cols;
    };
    // The sizes run from a single cell up to 1024 by 1024, with a single row and uneven sides
    // between.
    const Case cases[] = {{9, 2, 3}, {0, 1, 1}, {77, 1, 30}, {65535, 36, 36}, {4711, 17, 128}, {2026, 1024, 1024}};
    auto session = std::make_unique<TMazeSession>();
    auto grid = NewZeroGrid();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.rows) + "x" + std::to_string(k.cols) + " seed " + std::to_string(k.seed));
        session->NewMazeFromSeed(k.seed, k.rows, k.cols);
        const std::uint32_t sessionAfter = RandomSeed;
        // Shape and Algorithm are left at their defaults, so this test also relies on those being
        // the square and Classic.
        TMazeRequest request;
        request.Seed = k.seed;
        request.Rows = k.rows;
        request.Cols = k.cols;
        const TMazeGraph maze = Build(request);
        EXPECT_EQ(RandomSeed, sessionAfter);
        // The same grid serves all cases, and the comparison below covers all of its bytes. After
        // the 36 by 36 case, the 17 by 128 one would expose stale bytes in rows 17 to 35 if the
        // session's grid did not hold the same.
        GridFromGraph(maze, *grid);
        EXPECT_TRUE(*grid == session->Grid());
        EXPECT_EQ(maze.Topology().Place(maze.Start()), session->Start());
        EXPECT_EQ(maze.Topology().Place(maze.Goal()), session->Goal());
    }
}

// The generalised classic rule, run on the plain square from the start that
// MakeMaze draws, grows MakeMaze's maze with MakeMaze's draws: the rule other
// shapes use is today's rule.
TEST(Growth, ClassicRuleOnTheSquareMatchesMakeMaze)
{
    const TTopology topology = *MakeTopology(TShape::Square, 23, 31).Value;
    auto grid = NewZeroGrid();
    auto expected = NewZeroGrid();
    for (std::uint32_t seed : {0u, 9u, 4711u, 65535u}) {
        RandomSeed = seed;
        MakeMaze(*expected, 23, 31);
        const std::uint32_t after = RandomSeed;
        // Rewound so that the two draws below repeat the ones with which MakeMaze picks its start.
        RandomSeed = seed;
        // Declarators in one declaration are evaluated from left to right, so the row is drawn
        // before the column. Drawing them as two function arguments would leave that order open.
        const std::int32_t row = RandomBelow(23), col = RandomBelow(31);
        TMazeGraph maze(topology);
        GrowClassicFrom(maze, topology.CellAt({row, col}));
        // Equal states mean that the rule used up the generator just as MakeMaze did, beyond
        // growing the same walls.
        EXPECT_EQ(RandomSeed, after) << seed;
        GridFromGraph(maze, *grid);
        EXPECT_TRUE(*grid == *expected) << seed;
    }
}

TEST(Growth, GrowingTreeOfNewestOnlyIsTheBacktracker)
{
    for (const TBoard& board : Boards) {
        SCOPED_TRACE(board.Name);
        TMazeRequest request = Request(board, TAlgorithm::Backtracker, 321);
        const TMazeGraph backtracker = Build(request);
        // The request, and with it the seed, is reused. At Mix 100 the newest cell is always
        // taken, and choosing it must not disturb the random choices that follow, or the passages
        // would differ.
        request.Algorithm = TAlgorithm::GrowingTree;
        request.Mix = 100;
        EXPECT_EQ(PassageSet(Build(request)), PassageSet(backtracker));
    }
}

TEST(Growth, SquareOnlyAlgorithmsNameTheShapeTheyAllow)
{
    for (TAlgorithm algorithm : {TAlgorithm::Eller, TAlgorithm::Sidewinder, TAlgorithm::BinaryTree}) {
        const TTopology polar = *MakeTopology(TShape::Polar, 3, 0).Value;
        // The refusal comes back as text, and an empty text means that the algorithm accepts the
        // topology.
        EXPECT_EQ(AlgorithmRefusal(algorithm, polar),
                  std::string(AlgorithmName(algorithm)) + " grows only the square shape, without a mask");
        EXPECT_EQ(AlgorithmRefusal(algorithm, *MakeTopology(TShape::Square, 3, 3).Value), "");
    }
    EXPECT_EQ(AlgorithmRefusal(TAlgorithm::Wilson, *MakeTopology(TShape::Polar, 3, 0).Value), "");
}

// ---- braiding, worked by hand -------------------------------------------------

TMazeGraph FromAscii(const std::vector<std::string>& Picture)
{
    // The picture goes through the byte grid into a square graph of the same size.
    // OpenGridPassages reports a problem as text, so an empty result means that the passages were
    // taken over.
    const TAsciiMaze ascii = MazeFromAscii(Picture);
    TMazeGraph graph(*MakeTopology(TShape::Square, ascii.Rows, ascii.Cols).Value);
    EXPECT_EQ(OpenGridPassages(graph, *ascii.Grid), "");
    return graph;
}

TEST(Braid, OpeningBetweenTwoDeadEndsCountsBoth)
{
    // Two dead ends, (1, 0) and (1, 1), and one wall left: between them.
    const std::vector<std::string> hook = {
        "+--+--+", "|     |", "+  +  +", "|  |  |", "+--+--+",
    };
    struct Case {
        std::int32_t percent, removed;
    };
    // floor(2 * 49 / 100) = 0 must go; 50 % asks for 1, and the only wall
    // there is removes 2.
    for (const Case k : {Case{0, 0}, Case{49, 0}, Case{50, 2}, Case{100, 2}}) {
        // Braiding changes the graph in place, so each percentage starts from a new copy of the
        // picture.
        TMazeGraph maze = FromAscii(hook);
        RandomSeed = 5;
        EXPECT_EQ(BraidMaze(maze, k.percent), k.removed) << k.percent;
        EXPECT_EQ(DeadEnds(maze), 2 - k.removed) << k.percent;
    }
}

TEST(Braid, CorridorEndsWithoutWallsStay)
{
    // Each end cell has one neighbour and is already open to it, so even 100 percent finds nothing
    // to do.
    TMazeGraph corridor = FromAscii({
        "+--+--+--+",
        "|        |",
        "+--+--+--+",
    });
    RandomSeed = 1;
    EXPECT_EQ(BraidMaze(corridor, 100), 0);
    EXPECT_EQ(RandomSeed, 1u); // no dead end to shuffle, nothing drawn
    EXPECT_EQ(DeadEnds(corridor), 2);
}

TEST(Braid, PrefersAWallToAnotherDeadEnd)
{
    // Dead ends (0, 0) and (0, 1); (0, 1) also has a wall to (1, 1), which is
    // no dead end. Whichever comes first, the wall between the two opens.
    const std::vector<std::string> picture = {
        "+--+--+--+", "|  |     |", "+  +--+  +", "|        |", "+--+--+--+",
    };
    // Twenty seeds vary the shuffle, so that the result does not hang on which dead end happens to
    // be handled first.
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        TMazeGraph maze = FromAscii(picture);
        RandomSeed = seed;
        // 50 percent of two dead ends asks for one, but the wall between them removes both.
        EXPECT_EQ(BraidMaze(maze, 50), 2) << seed;
        // Cells are numbered row by row over three columns: 0 and 1 are the two dead ends, and 4
        // is (1, 1), from 1 * 3 + 1.
        EXPECT_TRUE(maze.HasPassageBetween(0, 1)) << seed;
        EXPECT_FALSE(maze.HasPassageBetween(1, 4)) << seed;
    }
}

// P percent is of the dead ends that can be opened: a cell whose one
// neighbour it already opens to (a corner triangle) stays a dead end and
// does not count. Guards a share that fell short of P on triangles.
TEST(Braid, PercentCountsTheDeadEndsThatCanBeOpened)
{
    struct Case {
        const char* name;
        TShape shape;
        std::int32_t rows, cols, percent;
        bool cornered; // some cells have a single neighbour
    };
    const Case cases[] = {
        {"triangles, half", TShape::Triangle, 15, 15, 50, true},
        {"triangles, all", TShape::Triangle, 15, 15, 100, true},
        {"triangles, a third", TShape::Triangle, 9, 20, 33, true},
        {"squares, half", TShape::Square, 15, 15, 50, false},
        {"hexagons, a fifth", TShape::Hex, 12, 9, 20, false},
        {"rings, most", TShape::Polar, 9, 0, 90, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        bool cornered = false;
        for (std::int32_t seed = 0; seed < 10; ++seed) {
            TMazeRequest request;
            request.Shape = k.shape;
            request.Rows = k.rows;
            request.Cols = k.cols;
            request.Seed = seed;
            const TMazeGraph perfect = std::move(*BuildStyledMaze(request).Value);
            // Only the percentage changes between the two builds, so the same seed grows the same
            // maze underneath and cells can be compared by number.
            request.Braid = k.percent;
            const TMazeGraph braided = std::move(*BuildStyledMaze(request).Value);
            const TTopology& cells = perfect.Topology();
            std::int32_t openable = 0, stuck = 0, opened = 0;
            for (TCellId cell = 0; cell < perfect.CellCount(); ++cell) {
                // Only dead ends of the perfect maze are sorted into openable and stuck; cells
                // with more passages have no say in the share.
                if (perfect.PassageCount(cell) != 1)
                    continue;
                std::int32_t neighbours = 0;
                for (std::int32_t slot = 0; slot < cells.SlotCount(cell); ++slot)
                    neighbours += cells.Neighbour(cell, slot) != NoCell ? 1 : 0;
                (neighbours > 1 ? openable : stuck) += 1;
                // Counted cell by cell instead of as a difference of totals, so it shows which of
                // the old dead ends gained a passage.
                opened += braided.PassageCount(cell) > 1 ? 1 : 0;
            }
            cornered = cornered || stuck > 0;
            // The last wall opened may join two dead ends, one more than asked.
            const std::int32_t asked = openable * k.percent / 100;
            EXPECT_GE(opened, asked) << "seed " << seed;
            EXPECT_LE(opened, asked + 1) << "seed " << seed;
            // The total must fit the cells counted: every stuck dead end is still there and no new
            // one has appeared.
            EXPECT_EQ(DeadEnds(braided), openable + stuck - opened) << "seed " << seed;
        }
        // Checks the table itself: over the ten seeds the triangles have to produce at least one
        // stuck dead end and the other shapes none, or the cases would not test what they are
        // listed for.
        EXPECT_EQ(cornered, k.cornered);
    }
}

// ---- each algorithm's character --------------------------------------------

struct TCharacter {
    // A fraction of all cells, from 0 to 1, averaged over the seeds.
    double DeadEndShare = 0;
    // The number of entries in the route that FindRoute returns, averaged in the same way.
    double RouteLength = 0;
};

// Averages several mazes of one kind, so that a single odd maze weighs little. The seeds are
// fixed, so the figures repeat from run to run and can be held against set limits.
TCharacter Character(TShape Shape, TAlgorithm Algorithm, std::int32_t Mix = DefaultMix)
{
    constexpr std::int32_t Seeds = 6;
    TCharacter sum;
    for (std::int32_t seed = 0; seed < Seeds; ++seed) {
        TMazeRequest request;
        request.Shape = Shape;
        request.Algorithm = Algorithm;
        request.Mix = Mix;
        request.Seed = seed * 1000 + 11;
        request.Rows = 40;
        // Polar boards take no column count, so 40 means rings there and the cell total differs
        // from the 1600 of a square.
        request.Cols = Shape == TShape::Polar ? 0 : 40;
        const TMazeGraph maze = Build(request);
        // The cast has to come before the division, as whole numbers would give 0. With 160 dead
        // ends in 1600 cells the share is 0.1, and each of the six seeds adds a sixth of its own
        // share.
        sum.DeadEndShare += static_cast<double>(DeadEnds(maze)) / maze.CellCount() / Seeds;
        sum.RouteLength += static_cast<double>(FindRoute(maze).size()) / Seeds;
    }
    return sum;
}

TEST(Character, DeadEndsTellTheLongCorridorsFromTheBushyOnes)
{
    struct Case {
        TShape shape;
        TAlgorithm algorithm;
        double low, high;
    };
    // Depth-first mazes have long corridors (about a tenth dead ends); Kruskal,
    // Prim, Eller and the uniform ones about three tenths on squares.
    const Case cases[] = {
        {TShape::Square, TAlgorithm::Classic, 0.07, 0.13},       {TShape::Square, TAlgorithm::Backtracker, 0.07, 0.13},
        {TShape::Square, TAlgorithm::HuntAndKill, 0.07, 0.13},   {TShape::Square, TAlgorithm::Kruskal, 0.27, 0.33},
        {TShape::Square, TAlgorithm::Prim, 0.27, 0.33},          {TShape::Square, TAlgorithm::Wilson, 0.27, 0.33},
        {TShape::Square, TAlgorithm::AldousBroder, 0.27, 0.33},  {TShape::Square, TAlgorithm::Eller, 0.27, 0.33},
        {TShape::Square, TAlgorithm::Sidewinder, 0.24, 0.31},    {TShape::Square, TAlgorithm::BinaryTree, 0.22, 0.28},
        {TShape::Hex, TAlgorithm::Backtracker, 0.07, 0.13},      {TShape::Hex, TAlgorithm::Kruskal, 0.30, 0.37},
        {TShape::Triangle, TAlgorithm::Backtracker, 0.07, 0.13}, {TShape::Triangle, TAlgorithm::Wilson, 0.22, 0.28},
        {TShape::Polar, TAlgorithm::HuntAndKill, 0.07, 0.13},    {TShape::Polar, TAlgorithm::AldousBroder, 0.26, 0.33},
    };
    // Both limits are inclusive. A change in how an algorithm draws its random numbers shifts
    // these shares slightly, which the width of the bands allows for.
    for (const Case& k : cases) {
        const double share = Character(k.shape, k.algorithm).DeadEndShare;
        EXPECT_GE(share, k.low) << ShapeName(k.shape) << " " << AlgorithmName(k.algorithm);
        EXPECT_LE(share, k.high) << ShapeName(k.shape) << " " << AlgorithmName(k.algorithm);
    }
}

TEST(Character, BacktrackerRoutesWindFarLongerThanKruskals)
{
    // Both averages use the same seeds and the same 40 by 40 board, so the factor of two compares
    // the algorithms alone.
    EXPECT_GT(Character(TShape::Square, TAlgorithm::Backtracker).RouteLength,
              2 * Character(TShape::Square, TAlgorithm::Kruskal).RouteLength);
}

TEST(Character, GrowingTreeMixMovesFromBushyToCorridors)
{
    for (TShape shape : {TShape::Square, TShape::Hex, TShape::Polar}) {
        // Mix is the percentage of picks that take the newest cell: 0 picks at random, 100 always
        // takes the newest.
        const double random = Character(shape, TAlgorithm::GrowingTree, 0).DeadEndShare;
        const double half = Character(shape, TAlgorithm::GrowingTree, 50).DeadEndShare;
        const double newest = Character(shape, TAlgorithm::GrowingTree, 100).DeadEndShare;
        // The margin is three hundredths of all cells, so if half the picks gave a share of 0.20,
        // random picks would need more than 0.23. It keeps a tiny difference from passing as a
        // trend.
        EXPECT_GT(random, half + 0.03) << ShapeName(shape);
        EXPECT_GT(half, newest + 0.03) << ShapeName(shape);
    }
}

// Shape and mask stay at their defaults, which gives the plain square that the row and column
// checks below depend on.
TMazeGraph SquareMaze(TAlgorithm Algorithm, std::int32_t Seed, std::int32_t Rows, std::int32_t Cols)
{
    TMazeRequest request;
    request.Algorithm = Algorithm;
    request.Seed = Seed;
    request.Rows = Rows;
    request.Cols = Cols;
    return Build(request);
}

// Every cell opens north or east, never both, so the top row and the last
// column are corridors.
TEST(Character, BinaryTreeCellsEachOpenNorthOrEast)
{
    for (std::int32_t seed : {1, 2, 3}) {
        const TMazeGraph maze = SquareMaze(TAlgorithm::BinaryTree, seed, 12, 17);
        const TTopology& topology = maze.Topology();
        for (TCellId cell = 0; cell < maze.CellCount(); ++cell) {
            const TCell place = topology.Place(cell);
            // A sum of 1 rules out both no opening and two openings. On the square shape the
            // directions also serve as slot numbers, so they can be passed to HasPassage.
            const std::int32_t northOrEast =
                (maze.HasPassage(cell, drNorth) ? 1 : 0) + (maze.HasPassage(cell, drEast) ? 1 : 0);
            // The corner (0, 16) has no neighbour to the north or east, so it is the one cell that
            // has to give 0.
            EXPECT_EQ(northOrEast, (place == TCell{0, 16}) ? 0 : 1) << place.Row << ", " << place.Col;
            if (place.Row == 0 && place.Col < 16) {
                EXPECT_TRUE(maze.HasPassage(cell, drEast));
            }
            if (place.Col == 16 && place.Row > 0) {
                EXPECT_TRUE(maze.HasPassage(cell, drNorth));
            }
        }
    }
}

// The top row is one corridor; below it every run of cells joined east-west
// has exactly one passage north.
TEST(Character, SidewinderRunsEachRiseOnce)
{
    for (std::int32_t seed : {1, 2, 3}) {
        const TMazeGraph maze = SquareMaze(TAlgorithm::Sidewinder, seed, 12, 17);
        const TTopology& topology = maze.Topology();
        // Stops before column 16, which has no neighbour to the east.
        for (std::int32_t c = 0; c + 1 < 17; ++c)
            EXPECT_TRUE(maze.HasPassage(topology.CellAt({0, c}), drEast));
        for (std::int32_t r = 1; r < 12; ++r) {
            // Counts the passages north within the current run only, and starts again for every
            // row.
            std::int32_t north = 0;
            for (std::int32_t c = 0; c < 17; ++c) {
                const TCellId cell = topology.CellAt({r, c});
                north += maze.HasPassage(cell, drNorth) ? 1 : 0;
                // A cell closed to the east ends its run, and the last column is always closed, so
                // no run escapes the check. In a run over columns 3 to 5 that rises at 4, the
                // count goes 0, 1, 1 and is checked at column 5.
                if (!maze.HasPassage(cell, drEast)) {
                    EXPECT_EQ(north, 1) << "run ending at " << r << ", " << c;
                    // Without this reset the next run would inherit the count and fail with 2.
                    north = 0;
                }
            }
        }
    }
}

} // namespace
