// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeAscii.h"
#include "MazeStyle.h"
#include "UMazeLimits.h"
#include "URandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// Checks how mazes are measured and how a seed is searched for by comparing the engine's results
// with figures worked out by hand or by a slower direct way. Maze tests turn a drawing, a list of
// opened passages or a styled request into a graph, find the route from start to goal and hand
// both to the measurement. The difficulty tests first pin the score limits on plain numbers, then
// count how real mazes spread over the levels. The seed tests build mazes one by one for
// consecutive seeds and expect the search to stop at the same seed, or to refuse with an exact
// message.
TMazeGraph FromAscii(const std::vector<std::string>& Picture, TCell Start, TCell Goal)
{
    const TAsciiMaze ascii = MazeFromAscii(Picture);
    TMazeGraph graph(*MakeTopology(TShape::Square, ascii.Rows, ascii.Cols).Value);
    // An empty string means the step succeeded. These are EXPECT checks because GoogleTest's fatal
    // ASSERT macros cannot be used in a function that returns a value, so a failed step is
    // reported but the graph is still returned.
    EXPECT_EQ(OpenGridPassages(graph, *ascii.Grid), "");
    EXPECT_EQ(graph.PlaceStart(Start), "");
    EXPECT_EQ(graph.PlaceGoal(Goal), "");
    return graph;
}

// Turns cell numbers back into row and column pairs, keeping the route's order, so that an
// expected route can be compared with the drawing by eye.
std::vector<TCell> Places(const TMazeGraph& Graph, const std::vector<TCellId>& Route)
{
    std::vector<TCell> places;
    for (TCellId cell : Route)
        places.push_back(Graph.Topology().Place(cell));
    return places;
}

// Worked by hand: dead ends at (0, 1), (0, 3) and (1, 1); the route from the
// top-left corner to the top-right one goes down, along the bottom and up,
// passing the one junction (2, 1).
const std::vector<std::string> Hook = {
    "+--+--+--+--+", "|     |     |", "+  +--+  +--+", "|  |  |     |",
    "+  +  +--+  +", "|           |", "+--+--+--+--+",
};

TEST(MazeRoute, PerfectMazeRouteAndFigures)
{
    const TMazeGraph maze = FromAscii(Hook, {0, 0}, {0, 3});
    const std::vector<TCellId> route = FindRoute(maze);
    // The route holds both ends, so its nine steps give ten cells. Their ways change at
    // south-east, east-north, north-west, west-north and north-east, which makes the five turns
    // expected below.
    const std::vector<TCell> expected = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2},
                                         {2, 3}, {1, 3}, {1, 2}, {0, 2}, {0, 3}};
    EXPECT_EQ(Places(maze, route), expected);
    const TMazeStats stats = MeasureMaze(maze, route);
    EXPECT_EQ(stats.Cells, 12);
    EXPECT_EQ(stats.DeadEnds, 3);
    EXPECT_EQ(stats.RouteLength, 10);
    // south, south, east, east, east, north, west, north, east
    EXPECT_EQ(stats.Turns, 5);
    EXPECT_EQ(stats.Junctions, 1);
}

TEST(MazeRoute, BraidedMazeTakesTheFirstShortestRouteInSlotOrder)
{
    // A ring of six cells: the only inner wall lies between (0, 1) and (1, 1). Since each cell has
    // exactly two passages, there is neither a dead end nor a junction.
    const std::vector<std::string> loop = {
        "+--+--+--+", "|        |", "+  +--+  +", "|        |", "+--+--+--+",
    };
    // Along the top the goal is three cells away, counting both ends; the other way round the ring
    // takes five, so slot order plays no part here.
    const TMazeGraph shortcut = FromAscii(loop, {0, 0}, {0, 2});
    EXPECT_EQ(Places(shortcut, FindRoute(shortcut)), (std::vector<TCell>{{0, 0}, {0, 1}, {0, 2}}));
    // Two routes of four cells: east is tried before west.
    const TMazeGraph tie = FromAscii(loop, {0, 1}, {1, 1});
    EXPECT_EQ(Places(tie, FindRoute(tie)), (std::vector<TCell>{{0, 1}, {0, 2}, {1, 2}, {1, 1}}));
    const TMazeStats stats = MeasureMaze(tie, FindRoute(tie));
    EXPECT_EQ(stats.DeadEnds, 0);
    EXPECT_EQ(stats.Junctions, 0);
}

TEST(MazeRoute, StartOnTheGoalAndUnreachableGoal)
{
    const TMazeGraph maze = FromAscii(Hook, {1, 1}, {1, 1});
    // Cells are numbered row by row: in the four columns of this maze (1, 1) is 1 x 4 + 1 = 5. A
    // start on the goal still gives a route of one cell, not an empty one.
    EXPECT_EQ(FindRoute(maze), (std::vector<TCellId>{5}));
    EXPECT_EQ(MeasureMaze(maze, FindRoute(maze)).Turns, 0);
    // No passage is opened, so cell 3 cannot be reached from any other cell. An empty route is how
    // FindRoute tells this apart from a start on the goal.
    TMazeGraph closed(*MakeTopology(TShape::Hex, 2, 2).Value);
    closed.SetGoal(3);
    EXPECT_TRUE(FindRoute(closed).empty());
}

// Turns count changes of compass way, whatever the shape's cells look like.
TEST(MazeRoute, TurnsOnHexagonsAndTriangles)
{
    // A step names the cell it leaves and the slot it leaves by; the cell it enters is the next
    // step's from.
    struct Step {
        TCell from;
        std::int32_t slot;
    };
    struct Case {
        const char* name;
        TShape shape;
        std::int32_t rows, cols;
        std::vector<Step> steps;
        std::int32_t turns;
    };
    // Slot numbers belong to the shape, so the cases give them raw. The hexagon's 3, 3, 2, 1
    // changes way twice, and so does the triangle's east, east, down, east.
    const Case cases[] = {
        // south, south, south-east (even column), north-east (odd column)
        {"hex", TShape::Hex, 4, 3, {{{0, 0}, 3}, {{1, 0}, 3}, {{2, 0}, 2}, {{2, 1}, 1}}, 2},
        // east along a row of triangles is one way, up and down cells alike
        {"triangle", TShape::Triangle, 2, 4, {{{0, 0}, 1}, {{0, 1}, 1}, {{0, 2}, 2}, {{1, 2}, 1}}, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TMazeGraph maze(*MakeTopology(k.shape, k.rows, k.cols).Value);
        const TTopology& topology = maze.Topology();
        // Only these passages are opened, so the steps form a single corridor and FindRoute has no
        // other way to choose.
        for (const Step& step : k.steps)
            maze.OpenPassage(topology.CellAt(step.from), step.slot);
        maze.SetStart(topology.CellAt(k.steps.front().from));
        const Step last = k.steps.back();
        // The last step names only the cell it leaves, so the goal is looked up as the neighbour
        // behind its slot.
        maze.SetGoal(topology.Neighbour(topology.CellAt(last.from), last.slot));
        const std::vector<TCellId> route = FindRoute(maze);
        // Four steps join five cells. A route of another length would make the turn count
        // meaningless, so the test stops here.
        ASSERT_EQ(route.size(), k.steps.size() + 1);
        EXPECT_EQ(MeasureMaze(maze, route).Turns, k.turns);
    }
}

TEST(MazeRoute, PolarMazesHaveNoTurns)
{
    TMazeRequest request;
    request.Shape = TShape::Polar;
    request.Rows = 5;
    const TMazeGraph maze = *BuildStyledMaze(request).Value;
    const TMazeStats stats = MeasureMaze(maze, FindRoute(maze));
    // Turns is optional: for a polar maze it holds no value, which differs from the zero of a
    // route without a change of way.
    EXPECT_FALSE(stats.Turns.has_value());
    EXPECT_GE(stats.RouteLength, 5);
}

// 256^(5/8) = 32, 6561^(5/8) = 243 and (2^24)^(5/8) = 2^15: the limits
// fall on or between whole numbers of route cells (a junction counts two).
TEST(Difficulty, ScoreLimitsFallWhereTheDefinitionSays)
{
    struct Case {
        TShape shape;
        std::int32_t cells, route, junctions;
        TDifficulty level;
    };
    constexpr TShape Square = TShape::Square, Hex = TShape::Hex, Triangle = TShape::Triangle, Polar = TShape::Polar;
    // The score is the route plus twice the junctions, and reaching a limit already gives the
    // higher level. For squares the limits are 2 and 2.5 times cells^(5/8). With 256 cells these
    // are 64 and 80: 60 + 2 x 2 = 64 is medium, 59 + 4 = 63 is easy and 70 + 5 x 2 = 80 is hard.
    // With 6561 cells the upper limit is 2.5 x 243 = 607.5, so 607 is medium and 608 hard.
    const Case cases[] = {
        {Square, 256, 63, 0, TDifficulty::Easy},
        {Square, 256, 64, 0, TDifficulty::Medium},
        {Square, 256, 60, 2, TDifficulty::Medium},
        {Square, 256, 59, 2, TDifficulty::Easy},
        {Square, 256, 79, 0, TDifficulty::Medium},
        {Square, 256, 80, 0, TDifficulty::Hard},
        {Square, 256, 70, 5, TDifficulty::Hard},
        {Square, 6561, 485, 0, TDifficulty::Easy},
        {Square, 6561, 486, 0, TDifficulty::Medium},
        {Square, 6561, 607, 0, TDifficulty::Medium},
        {Square, 6561, 608, 0, TDifficulty::Hard},
        {Square, 1, 1, 0, TDifficulty::Easy},
        {Square, 16777216, 65535, 0, TDifficulty::Easy},
        {Square, 16777216, 65536, 0, TDifficulty::Medium},
        // 1.85 x 32 = 59.2, 2.5 x 32 = 80
        {Hex, 256, 59, 0, TDifficulty::Easy},
        {Hex, 256, 60, 0, TDifficulty::Medium},
        {Hex, 256, 79, 0, TDifficulty::Medium},
        {Hex, 256, 80, 0, TDifficulty::Hard},
        // 1.75 x 32 = 56, 2.4 x 32 = 76.8
        {Triangle, 256, 55, 0, TDifficulty::Easy},
        {Triangle, 256, 52, 2, TDifficulty::Medium},
        {Triangle, 256, 76, 0, TDifficulty::Medium},
        {Triangle, 256, 77, 0, TDifficulty::Hard},
        // 1.3 x 32 = 41.6, 2 x 32 = 64
        {Polar, 256, 41, 0, TDifficulty::Easy},
        {Polar, 256, 42, 0, TDifficulty::Medium},
        {Polar, 256, 63, 0, TDifficulty::Medium},
        {Polar, 256, 60, 2, TDifficulty::Hard},
    };
    for (const Case& k : cases)
        EXPECT_EQ(DifficultyOf(k.shape, k.cells, k.route, k.junctions), k.level)
            << ShapeName(k.shape) << ": " << k.cells << " cells, route " << k.route << ", junctions " << k.junctions;
}

// The limits split a common maze's seeds into three real levels.
TEST(Difficulty, EveryLevelIsCommonAmongClassicMazes)
{
    // One counter per level, indexed by the enum's value, so the three levels must keep the values
    // 0 to 2.
    std::array<std::int32_t, 3> counts{};
    constexpr std::int32_t Seeds = 200;
    for (std::int32_t seed = 0; seed < Seeds; ++seed) {
        TMazeRequest request;
        request.Seed = seed;
        request.Rows = 20;
        request.Cols = 20;
        const TMazeGraph maze = *BuildStyledMaze(request).Value;
        ++counts[static_cast<std::size_t>(MeasureMaze(maze, FindRoute(maze)).Difficulty)];
    }
    // 200 x 15 / 100 asks for at least 30 of the 200 mazes on each level.
    for (const TDifficultyName& level : DifficultyNames)
        EXPECT_GE(counts[static_cast<std::size_t>(level.Level)], Seeds * 15 / 100) << level.Name;
}

// Each level holds 20 to 45 % of each shape's classic mazes at the window's
// first size: guards limits made for squares alone, which left polar mazes
// two-thirds easy and hardly ever medium.
TEST(Difficulty, EveryLevelHoldsItsShareOfEachShapesClassicMazes)
{
    constexpr std::int32_t Seeds = 300;
    for (const TShapeName& shape : ShapeNames) {
        SCOPED_TRACE(shape.Name);
        std::array<std::int32_t, 3> counts{};
        for (std::int32_t seed = 0; seed < Seeds; ++seed) {
            TMazeRequest request;
            request.Shape = shape.Shape;
            request.Seed = seed;
            request.Rows = DefaultMazeSide;
            // A polar maze is sized by its rows alone, so its column count is given as zero.
            request.Cols = shape.Shape == TShape::Polar ? 0 : DefaultMazeSide;
            const TMazeGraph maze = *BuildStyledMaze(request).Value;
            ++counts[static_cast<std::size_t>(MeasureMaze(maze, FindRoute(maze)).Difficulty)];
        }
        // With 300 seeds the bounds are 60 and 135 mazes. The upper one catches a level that
        // swallows the others even while those still reach their minimum.
        for (const TDifficultyName& level : DifficultyNames) {
            EXPECT_GE(counts[static_cast<std::size_t>(level.Level)], Seeds * 20 / 100) << level.Name;
            EXPECT_LE(counts[static_cast<std::size_t>(level.Level)], Seeds * 45 / 100) << level.Name;
        }
    }
}

TEST(Difficulty, NamesBothWays)
{
    for (const TDifficultyName& level : DifficultyNames) {
        EXPECT_EQ(DifficultyByName(level.Name), level.Level);
        EXPECT_EQ(DifficultyName(level.Level), level.Name);
    }
    // The lookup minds upper and lower case: the names are written small, so a capital letter
    // finds no level.
    EXPECT_FALSE(DifficultyByName("Hard").has_value());
}

// ---- the seed search ---------------------------------------------------------

TMazeRequest Small(TAlgorithm Algorithm, std::int32_t Seed)
{
    // Several expectations below rest on the 6 x 6 = 36 cells, among them the refused route of 37
    // and the limit of 19 for an easy maze. Changing the size means working those out again.
    TMazeRequest request;
    request.Algorithm = Algorithm;
    request.Seed = Seed;
    request.Rows = 6;
    request.Cols = 6;
    return request;
}

// Builds and measures one seed's maze without going through FindSeed, which makes it the
// independent yardstick for the search. The result is dereferenced at once, so the request must be
// one that can be built.
TMazeStats StatsOf(const TMazeRequest& Request)
{
    const TMazeGraph maze = *BuildStyledMaze(Request).Value;
    return MeasureMaze(maze, FindRoute(maze));
}

TEST(SeedSearch, FirstSeedUpwardsThatMeetsTheCondition)
{
    // The route lengths of seeds 100 .. 139, one build each.
    std::vector<std::int32_t> routes;
    for (std::int32_t seed = 100; seed < 140; ++seed)
        routes.push_back(StatsOf(Small(TAlgorithm::Classic, seed)).RouteLength);
    // A route has at least one cell, so 1 is met by seed 100 itself and proves that the search
    // tries its starting seed before moving on.
    for (std::int32_t wanted : {1, 12, 16, 20}) {
        const auto first = std::find_if(routes.begin(), routes.end(), [wanted](std::int32_t r) { return r >= wanted; });
        // Makes sure the forty sampled seeds hold an answer; without one there would be no seed to
        // compare with.
        ASSERT_NE(first, routes.end()) << wanted;
        const TOutcome<TSeedFound> found = FindSeed(Small(TAlgorithm::Classic, 100), {wanted, std::nullopt});
        ASSERT_TRUE(found.Ok()) << found.Error;
        // Index 0 of routes is seed 100, so the distance from the beginning plus 100 is the seed
        // expected.
        EXPECT_EQ(found.Value->Seed, 100 + (first - routes.begin())) << wanted;
        // The maze found is the one the seed builds.
        const TMazeGraph built = *BuildStyledMaze(Small(TAlgorithm::Classic, found.Value->Seed)).Value;
        EXPECT_EQ(found.Value->Maze.PassageList(), built.PassageList());
        EXPECT_EQ(found.Value->Maze.Start(), built.Start());
        EXPECT_EQ(found.Value->Maze.Goal(), built.Goal());
    }
}

TEST(SeedSearch, WrapsFromTheLastSeedToZero)
{
    // 65535 is the last seed. Asking for one cell more than its own route makes it fail, so the
    // search has to go on at 0.
    const std::int32_t last = StatsOf(Small(TAlgorithm::Kruskal, 65535)).RouteLength;
    std::int32_t firstLonger = 0;
    // Counts up from 0 to the first seed with a longer route, which is the one the wrapped search
    // must return. The bound of 1000 keeps the loop finite.
    while (firstLonger < 1000 && StatsOf(Small(TAlgorithm::Kruskal, firstLonger)).RouteLength <= last)
        ++firstLonger;
    ASSERT_LT(firstLonger, 1000) << "seed 65535's route of " << last << " cells is too long for this test";
    const TOutcome<TSeedFound> found = FindSeed(Small(TAlgorithm::Kruskal, 65535), {last + 1, std::nullopt});
    ASSERT_TRUE(found.Ok()) << found.Error;
    EXPECT_EQ(found.Value->Seed, firstLonger);
}

TEST(SeedSearch, FindsALevel)
{
    for (const TDifficultyName& level : DifficultyNames) {
        TMazeRequest request = Small(TAlgorithm::Wilson, 500);
        request.Shape = TShape::Hex;
        // A minimum route of 0 asks nothing of the length, so only the level decides.
        const TOutcome<TSeedFound> found = FindSeed(request, {0, level.Level});
        ASSERT_TRUE(found.Ok()) << found.Error;
        // Each seed passed over is built again to show that it really misses the level; otherwise
        // the search would have skipped an earlier match.
        for (std::int32_t seed = 500; seed < found.Value->Seed; ++seed) {
            request.Seed = seed;
            EXPECT_NE(StatsOf(request).Difficulty, level.Level) << seed;
        }
        request.Seed = found.Value->Seed;
        EXPECT_EQ(StatsOf(request).Difficulty, level.Level);
    }
}

// Start and goal moved by the request are the ones the route is judged by.
TEST(SeedSearch, JudgesTheMazeWithItsPlacedStartAndGoal)
{
    TMazeRequest request = Small(TAlgorithm::Kruskal, 7);
    request.Start = TCell{2, 2};
    request.Goal = TCell{2, 2};
    // With both ends on (2, 2) the route is one cell whatever the seed, so a minimum of 2 is
    // refused, while the minimum of 1 below is met by the very first seed, 7.
    const TOutcome<TSeedFound> none = FindSeed(request, {2, std::nullopt});
    EXPECT_FALSE(none.Ok());
    EXPECT_EQ(none.Error, "a route of 2 cells cannot be: start and goal are one cell");
    const TOutcome<TSeedFound> one = FindSeed(request, {1, std::nullopt});
    ASSERT_TRUE(one.Ok());
    EXPECT_EQ(one.Value->Seed, 7);
    EXPECT_EQ(one.Value->Maze.Topology().Place(one.Value->Maze.Start()), (TCell{2, 2}));
}

TEST(SeedSearch, RefusesWhatTheRequestRefuses)
{
    TMazeRequest request = Small(TAlgorithm::Eller, 0);
    request.Shape = TShape::Triangle;
    EXPECT_EQ(FindSeed(request, {}).Error, "eller grows only the square shape, without a mask");
    // A lone cell has a route of 1 and no junction, so its score of 1 stays under the hard limit
    // of 2.5 x 1. The route condition holds and the level never does, yet the message names both.
    TMazeRequest single = Small(TAlgorithm::Prim, 3);
    single.Rows = 1;
    single.Cols = 1;
    const TOutcome<TSeedFound> both = FindSeed(single, {1, TDifficulty::Hard});
    // Regression: "1 cells".
    EXPECT_EQ(both.Error, "no seed gives a route of at least 1 cell and a hard maze of this style and size");
}

// A condition no maze of the request can meet is refused before a single
// maze is built (the random source untouched): guards searches that tried
// every seed in vain, for hours on large mazes.
TEST(SeedSearch, RefusesWhatNoMazeCanMeetBeforeSearching)
{
    struct Case {
        const char* name;
        TMazeRequest request;
        TMazeCondition condition;
        std::string error;
    };
    auto sized = [](TAlgorithm Algorithm, std::int32_t Rows, std::int32_t Cols) {
        TMazeRequest request = Small(Algorithm, 0);
        request.Rows = Rows;
        request.Cols = Cols;
        return request;
    };
    TMazeRequest oneCell = Small(TAlgorithm::Kruskal, 0);
    oneCell.Start = oneCell.Goal = TCell{3, 1};
    // The bounds on difficulty come from the score: a route cell counts one, or three if it is a
    // junction, so a binary tree's 4093 cells score at most 12279, short of the 14482 for hard. In
    // the 2 x 128 strip the shortest route alone already scores 128, past the hard limit of 80,
    // which rules out easy and medium alike.
    const Case cases[] = {
        {"a route longer than the cells",
         Small(TAlgorithm::Classic, 0),
         {37, std::nullopt},
         "a route of 37 cells is more than the 36 cells of this maze"},
        {"start and goal on one cell",
         oneCell,
         {2, std::nullopt},
         "a route of 2 cells cannot be: start and goal are one cell"},
        // Up from each end to where they meet: at most 2 x (19 + 19) + 1 cells.
        {"a binary tree's route",
         sized(TAlgorithm::BinaryTree, 20, 20),
         {78, std::nullopt},
         "no binary-tree maze of 20 x 20 has a route of 78 cells: at most 77"},
        // 3 x 4093 < 2.5 x (2^20)^(5/8) = 14482
        {"a hard binary tree of a million cells",
         sized(TAlgorithm::BinaryTree, 1024, 1024),
         {0, TDifficulty::Hard},
         "no binary-tree maze of 1024 x 1024 is hard: no route has more than 4093 cells"},
        // 128 > 2.5 x 256^(5/8) = 80
        {"an easy strip",
         sized(TAlgorithm::Classic, 2, 128),
         {0, TDifficulty::Easy},
         "no maze of 2 x 128 is easy: every route has at least 128 cells"},
        {"a medium strip",
         sized(TAlgorithm::Wilson, 2, 128),
         {0, TDifficulty::Medium},
         "no maze of 2 x 128 is medium: every route has at least 128 cells"},
        // 19 > 2 x 36^(5/8) = 18.8
        {"an easy maze with a long route",
         Small(TAlgorithm::Prim, 0),
         {19, TDifficulty::Easy},
         "no easy maze of 6 x 6 has a route of at least 19 cells"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Set afresh for each case, so that a change seen afterwards can only come from that
        // case's call.
        RandomSeed = 4711;
        EXPECT_EQ(FindSeed(k.request, k.condition).Error, k.error);
        EXPECT_EQ(RandomSeed, 4711u) << "a maze was built";
    }
    // The bound is the longest route: 77 cells may be.
    EXPECT_NE(FindSeed(sized(TAlgorithm::BinaryTree, 20, 20), {77, std::nullopt}).Error.substr(0, 5), "no bi");
}

// A search builds at most 2^22 cells, in 64 to 65536 tries.
TEST(SeedSearch, TriesAsManySeedsAsTheCellBudgetAllows)
{
    struct Case {
        std::int32_t cells, tries;
    };
    // The budget 2^22 = 4194304 is divided by the cells and rounded down, then held between 64 and
    // 65536. 65 cells give 64527 and 51163 give 81; 36 cells would allow 116508 and are cut to
    // 65536, while 65537 cells would allow 63 and are raised to 64.
    for (const Case k : {Case{1, 65536}, Case{36, 65536}, Case{64, 65536}, Case{65, 64527}, Case{16384, 256},
                         Case{51163, 81}, Case{65537, 64}, Case{1048576, 64}})
        EXPECT_EQ(SearchTries(k.cells), k.tries) << k.cells;
}

// A search that fails says how far it went, and tells its progress try by
// try: guards a search of 128 x 128 that took all 65536 tries (minutes).
TEST(SeedSearch, AFailedSearchStopsAtItsLimitAndSaysSo)
{
    struct Case {
        const char* name;
        TMazeRequest request;
        std::int32_t maxTries, minRoute;
        std::int32_t tries; // made, and told as the most
        std::string error;
    };
    TMazeRequest large = Small(TAlgorithm::Classic, 0);
    large.Rows = large.Cols = 128;
    // Both cases ask for a route through all the cells, which passes the early check because it is
    // not more than the maze has. The smaller of the asked tries and the cell budget wins: 256
    // against SeedCount in the first, 10 against 65536 in the second. Only when the budget is what
    // stops the search does the message explain it in brackets.
    const Case cases[] = {
        {"the cell budget", large, SeedCount, 16384, 256,
         "none of the 256 seeds from 0 on gives a route of at least 16384 cells of this style and size (a search "
         "of 16384 cells tries at most 256)"},
        {"fewer tries asked", Small(TAlgorithm::Classic, 100), 10, 36, 10,
         "none of the 10 seeds from 100 on gives a route of at least 36 cells of this style and size"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::int32_t> told;
        // The callback keeps references to told and k, which both outlive the FindSeed call below.
        TSeedSearch search{k.maxTries, [&told, &k](std::int32_t Tried, std::int32_t Most) {
                               told.push_back(Tried);
                               EXPECT_EQ(Most, k.tries);
                           }};
        EXPECT_EQ(FindSeed(k.request, {k.minRoute, std::nullopt}, search).Error, k.error);
        // One report per try, the last included. This check must stop the test on failure, because
        // front and back may not be called on an empty vector.
        ASSERT_EQ(told.size(), static_cast<std::size_t>(k.tries));
        EXPECT_EQ(told.front(), 1);
        EXPECT_EQ(told.back(), static_cast<std::int32_t>(told.size()));
    }
}

} // namespace
