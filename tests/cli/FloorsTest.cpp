// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "GraphDump.h"
#include "PngRead.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

// Mazes of --levels floors judged from outside: the graph JSON read by
// Python's parser, every stair checked against the cells' places and levels.

namespace {

struct TFloorsCase {
    const char* Name;
    std::vector<std::string> Args; // the maze, without --format
    std::int32_t Rows, Cols, Levels;
    bool Perfect; // no --braid
};

const TFloorsCase Cases[] = {
    {"square, classic", {"--seed", "11", "--rows", "4", "--cols", "5", "--levels", "2"}, 4, 5, 2, true},
    {"hex, wilson, 3 floors",
     {"--seed", "300", "--shape", "hex", "--algorithm", "wilson", "--rows", "3", "--cols", "6", "--levels", "3"},
     3,
     6,
     3,
     true},
    {"square, backtracker, 6 floors of 2 x 2",
     {"--seed", "5", "--algorithm", "backtracker", "--rows", "2", "--cols", "2", "--levels", "6"},
     2,
     2,
     6,
     true},
    {"square, kruskal, braided",
     {"--seed", "9", "--algorithm", "kruskal", "--braid", "60", "--rows", "5", "--cols", "5", "--levels", "3"},
     5,
     5,
     3,
     false},
};

// The root of Cell's set, halving the way.
std::int32_t Root(std::vector<std::int32_t>& Parent, std::int32_t Cell)
{
    while (Parent[static_cast<std::size_t>(Cell)] != Cell)
        Cell = Parent[static_cast<std::size_t>(Cell)] =
            Parent[static_cast<std::size_t>(Parent[static_cast<std::size_t>(Cell)])];
    return Cell;
}

TEST(FloorsGraph, StairsJoinTheSamePlaceOnNeighbouringFloorsAndTheMazeIsOneTree)
{
    const TTempDir dir;
    std::vector<std::string> paths;
    for (const TFloorsCase& k : Cases) {
        std::vector<std::string> args = k.Args;
        paths.push_back(dir / (std::to_string(paths.size()) + ".json"));
        args.insert(args.end(), {"--solve", "--format", "graph", "-o", paths.back()});
        const TProcessResult run = RunCli(args);
        ASSERT_EQ(run.ExitCode, 0) << k.Name << ": " << run.Err;
    }
    const std::vector<TGraphDump> dumps = DumpGraphs(paths);
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        const TFloorsCase& k = Cases[i];
        const TGraphDump& g = dumps[i];
        SCOPED_TRACE(k.Name);
        ASSERT_EQ(g.Number("levels"), k.Levels);
        const auto cols = std::find(g.Keys.begin(), g.Keys.end(), "cols");
        ASSERT_NE(cols, g.Keys.end());
        EXPECT_EQ(*(cols + 1), "levels");

        // Every floor has its Rows x Cols cells, floor after floor.
        const std::int32_t perFloor = k.Rows * k.Cols;
        ASSERT_EQ(g.Cells.size(), static_cast<std::size_t>(perFloor * k.Levels));
        std::vector<std::int32_t> onFloor(static_cast<std::size_t>(k.Levels), 0);
        for (std::size_t cell = 0; cell < g.Cells.size(); ++cell) {
            ASSERT_TRUE(g.Cells[cell].Level.has_value()) << "cell " << cell;
            const std::int32_t level = *g.Cells[cell].Level;
            ASSERT_TRUE(level >= 0 && level < k.Levels) << "cell " << cell;
            EXPECT_EQ(level, static_cast<std::int32_t>(cell) / perFloor) << "cell " << cell;
            ++onFloor[static_cast<std::size_t>(level)];
        }
        EXPECT_EQ(onFloor, std::vector<std::int32_t>(static_cast<std::size_t>(k.Levels), perFloor));

        // A stair joins one place on two neighbouring floors; any other
        // passage joins two neighbours of one floor (centres 1 apart, as
        // written to four places).
        std::int32_t stairs = 0;
        for (const auto& [a, b] : g.Passages) {
            const auto& from = g.Cells[static_cast<std::size_t>(a)];
            const auto& to = g.Cells[static_cast<std::size_t>(b)];
            if (*from.Level != *to.Level) {
                ++stairs;
                EXPECT_EQ(std::abs(*from.Level - *to.Level), 1) << a << "-" << b;
                EXPECT_EQ(from.Place, to.Place) << a << "-" << b;
            } else {
                EXPECT_NEAR(std::hypot(from.Centre.X - to.Centre.X, from.Centre.Y - to.Centre.Y), 1.0, 1e-3)
                    << a << "-" << b;
            }
        }
        EXPECT_GE(stairs, k.Levels - 1);

        // One tree joining every cell, or with loops when braided.
        std::vector<std::int32_t> parent(g.Cells.size());
        std::iota(parent.begin(), parent.end(), 0);
        std::int32_t joins = 0;
        for (const auto& [a, b] : g.Passages) {
            const std::int32_t ra = Root(parent, a), rb = Root(parent, b);
            if (ra != rb) {
                parent[static_cast<std::size_t>(ra)] = rb;
                ++joins;
            }
        }
        EXPECT_EQ(joins + 1, static_cast<std::int32_t>(g.Cells.size())) << "not connected";
        if (k.Perfect) {
            EXPECT_EQ(g.Passages.size() + 1, g.Cells.size());
        }

        // Start on the first floor's left column, goal on the last's right one.
        const auto& start = g.Cells[static_cast<std::size_t>(g.Number("start"))];
        const auto& goal = g.Cells[static_cast<std::size_t>(g.Number("goal"))];
        EXPECT_EQ(*start.Level, 0);
        EXPECT_EQ(start.Place.Col, 0);
        EXPECT_EQ(*goal.Level, k.Levels - 1);
        EXPECT_EQ(goal.Place.Col, k.Cols - 1);

        // The route's stairs are its changes of level.
        ASSERT_TRUE(g.Route.has_value());
        std::int32_t climbs = 0;
        for (std::size_t step = 1; step < g.Route->size(); ++step)
            climbs += *g.Cells[static_cast<std::size_t>((*g.Route)[step])].Level !=
                              *g.Cells[static_cast<std::size_t>((*g.Route)[step - 1])].Level
                          ? 1
                          : 0;
        EXPECT_EQ(g.Stat("stairs"), climbs);
        EXPECT_GE(climbs, k.Levels - 1);
    }
}

// Without --levels the graph has no key of floors: it stays as it was.
TEST(FloorsGraph, AFlatMazeHasNoLevels)
{
    const TTempDir dir;
    ASSERT_EQ(
        RunCli({"--seed", "11", "--rows", "4", "--cols", "5", "--solve", "--format", "graph", "-o", dir / "flat.json"})
            .ExitCode,
        0);
    const TGraphDump g = DumpGraphs({dir / "flat.json"}).front();
    EXPECT_EQ(std::count(g.Keys.begin(), g.Keys.end(), "levels"), 0);
    EXPECT_FALSE(g.Stat("stairs").has_value());
    EXPECT_TRUE(std::none_of(g.Cells.begin(), g.Cells.end(), [](const auto& Cell) { return Cell.Level.has_value(); }));
}

// Guards the titles' pixels against a pen left in the route's colour: the
// band above the floors holds the titles in the walls' colour on white, and
// nothing else.
TEST(FloorsPictures, TheTitlesAreInTheWallsColourOnly)
{
    const TTempDir dir;
    const TProcessResult run =
        RunCli({"--seed", "7", "--rows", "6", "--cols", "8", "--levels", "2", "--solve", "--tile", "20", "--colors",
                "#f0e0d0,#ffff80,#0000ff,#ff0000,#101010", "--format", "png", "-o", dir / "floors.png"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const TDecodedPng png = ReadPng(dir / "floors.png");
    ASSERT_TRUE(png.Ok);
    constexpr TColor Walls = RgbColor(0x10, 0x10, 0x10);
    auto pixel = [&png](std::int32_t x, std::int32_t y) {
        return png
            .Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(png.Width) + static_cast<std::size_t>(x)];
    };
    // A band 1.5 rows high (these floors are short) above the floors, at 20 pixels a row.
    const std::int32_t bandEnd = 30;
    std::int32_t ink = 0;
    for (std::int32_t y = 0; y < bandEnd; ++y)
        for (std::int32_t x = 0; x < png.Width; ++x) {
            const TColor colour = pixel(x, y);
            if (colour == Walls)
                ++ink;
            else
                EXPECT_EQ(colour, clWhite) << "at " << x << ", " << y;
        }
    EXPECT_GT(ink, 0) << "no title";
}

TEST(FloorsOptions, RefusalsAreOneLineEach)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {"triangles",
         {"--rows", "4", "--cols", "4", "--shape", "triangle", "--levels", "2", "--format", "graph"},
         "--levels: floors work only with the shapes square and hex"},
        {"row by row",
         {"--rows", "4", "--cols", "4", "--algorithm", "eller", "--levels", "2", "--format", "graph"},
         "--algorithm: eller grows mazes of one floor only"},
        {"the grid's text",
         {"--rows", "4", "--cols", "4", "--levels", "3", "--format", "text"},
         "--format text: one floor only (floors: png, svg, pdf or graph)"},
        {"out of range",
         {"--rows", "4", "--cols", "4", "--levels", "17", "--format", "graph"},
         "--levels: '17' is not a whole number in 1..16"},
        // Names the floors beside the shape, which together are too many cells.
        {"too many cells",
         {"--rows", "512", "--cols", "512", "--shape", "hex", "--levels", "8", "--format", "graph"},
         "--shape hex --levels 8: 8 floors of 262144 cells are more than the 1048576 cells a maze may have"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> args = {"--seed", "1"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        const TProcessResult run = RunCli(args);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "labyrinth-cli: " + std::string(k.error) + "\nTry 'labyrinth-cli --help'.\n");
    }
}

} // namespace
