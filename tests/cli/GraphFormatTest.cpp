// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "GraphDump.h"
#include "StyleCases.h"
#include "TTempDir.h"
#include "UMakeMaze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The passages as neighbour lists.
std::vector<std::vector<std::int32_t>> Links(const TGraphDump& Graph)
{
    // Each passage is entered at both its ends, so the length of a cell's list is its number of
    // passages, which the counts of dead ends and junctions rely on. Nothing checks the indexes
    // here: the test asserts their range before it calls this.
    std::vector<std::vector<std::int32_t>> links(Graph.Cells.size());
    for (const auto& [a, b] : Graph.Passages) {
        links[static_cast<std::size_t>(a)].push_back(b);
        links[static_cast<std::size_t>(b)].push_back(a);
    }
    return links;
}

// Breadth-first distances in cells through the passages from From; -1 unreached.
std::vector<std::int32_t> Distances(const std::vector<std::vector<std::int32_t>>& Links, std::int32_t From)
{
    std::vector<std::int32_t> distance(Links.size(), -1);
    std::vector<std::int32_t> queue{From};
    distance[static_cast<std::size_t>(From)] = 0;
    // The queue is never popped: next walks along it while new cells join its end, so cells come
    // up in order of distance. The -1 doubles as the mark of a cell not yet seen, which lets each
    // cell join only once, even where a braided maze has loops.
    for (std::size_t next = 0; next < queue.size(); ++next)
        for (const std::int32_t other : Links[static_cast<std::size_t>(queue[next])])
            if (distance[static_cast<std::size_t>(other)] < 0) {
                distance[static_cast<std::size_t>(other)] = distance[static_cast<std::size_t>(queue[next])] + 1;
                queue.push_back(other);
            }
    return distance;
}

// The compass way of a step between two centres: the angle cut into four
// quarters (squares, triangles: a triangle's step east or west rises or falls
// a third of a row), round the six ways of a hexagon into sixths, or round
// the eight ways of an octagon into eighths.
std::int32_t Heading(TShape Shape, TPoint From, TPoint To)
{
    const double angle = std::atan2(To.Y - From.Y, To.X - From.X) / std::numbers::pi * 180;
    // The cuts lie at multiples of 60 degrees, so steps at 30, 90 or 150 fall in the middle of a
    // sixth, clear of rounding in the centres. The % keeps the sign, hence the + 6: -150 gives
    // floor(-1.5) = -2, which becomes 4.
    if (Shape == TShape::Hex)
        return ((static_cast<std::int32_t>(std::floor((angle + 60) / 60)) % 6) + 6) % 6;
    if (Shape == TShape::Upsilon)
        return ((static_cast<std::int32_t>(std::lround(angle / 45)) % 8) + 8) % 8;
    // Due west may come out near 180 or near -180 degrees; these round to 2 and -2, and the wrap
    // makes both 2. In the same way -90 gives -1, then 3.
    return ((static_cast<std::int32_t>(std::lround(angle / 90)) % 4) + 4) % 4;
}

class GraphFormat : public testing::TestWithParam<TStyleCase> {};

// Runs the program twice for one case, without and with --solve, and holds both dumps to the same
// checks. What is expected comes from the case, from the shape's helpers or from a fresh count
// over cells and passages, so that the reported figures are never judged by themselves.
TEST_P(GraphFormat, TheJsonIsTheMazeAsItsDescriptionPromises)
{
    const TStyleCase& c = GetParam();
    const TTempDir dir;
    for (const char* name : {"maze.json", "solved.json"}) {
        std::vector<std::string> args = StyleArgs(c, dir);
        args.insert(args.end(), {"--format", "graph", "-o", dir / name});
        // The std::string makes this a comparison of text; two const char* would compare
        // addresses.
        if (name == std::string("solved.json"))
            args.push_back("--solve");
        const TProcessResult run = RunCli(args);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
    }
    // The order matters: the loop below takes index 0 as the unsolved maze and 1 as the solved
    // one.
    const std::vector<TGraphDump> dumps = DumpGraphs({dir / "maze.json", dir / "solved.json"});
    for (const bool solve : {false, true}) {
        SCOPED_TRACE(solve ? "solved" : "unsolved");
        const TGraphDump& g = dumps[solve ? 1 : 0];

        // Compared as an ordered list, so a key that is missing, added or moved fails. Only mazes
        // of several floors have "levels", and only solved ones "route".
        std::vector<std::string> keys = {"shape", "algorithm", "seed", "rows", "cols"};
        if (c.Levels > 1)
            keys.push_back("levels");
        keys.insert(keys.end(), {"braid", "cells", "passages", "start", "goal"});
        if (solve)
            keys.push_back("route");
        keys.push_back("stats");
        EXPECT_EQ(g.Keys, keys);
        EXPECT_EQ(g.Fields.at("shape"), ShapeName(c.Shape));
        EXPECT_EQ(g.Fields.at("algorithm"), AlgorithmName(c.Algorithm));
        EXPECT_EQ(g.Number("seed"), c.Seed);
        EXPECT_EQ(g.Number("braid"), c.Braid);
        const bool polar = c.Shape == TShape::Polar;
        // For a masked maze the size is left to the count of cells further down. A polar maze
        // reports 0 columns, as its rings differ in their number of cells.
        if (!c.Mask) {
            EXPECT_EQ(g.Number("rows"), c.Rows);
            EXPECT_EQ(g.Number("cols"), polar ? 0 : c.Cols);
        }

        // Cells by floor, then row, then column; their centres as the shape's
        // geometry has them, each floor's moved by one shift of its own, the
        // first floor's none.
        const auto n = static_cast<std::int32_t>(g.Cells.size());
        ASSERT_GT(n, 0);
        // A cell without a level counts as on floor 0, so flat mazes pass through the same checks
        // as those with floors.
        auto floorOf = [&](std::int32_t Cell) { return g.Cells[static_cast<std::size_t>(Cell)].Level.value_or(0); };
        std::map<std::int32_t, TPoint> shifts;
        for (std::int32_t i = 0; i < n; ++i) {
            const auto& cell = g.Cells[static_cast<std::size_t>(i)];
            EXPECT_EQ(cell.Level.has_value(), c.Levels > 1) << "cell " << i;
            if (i > 0) {
                const TCell before = g.Cells[static_cast<std::size_t>(i - 1)].Place;
                // The comparison is strict, so it also rules out the same place twice on one
                // floor.
                EXPECT_TRUE(
                    floorOf(i - 1) < floorOf(i) ||
                    (floorOf(i - 1) == floorOf(i) &&
                     (before.Row < cell.Place.Row || (before.Row == cell.Place.Row && before.Col < cell.Place.Col))))
                    << "cell " << i << " out of order";
            }
            const TPoint centre = ExpectedCentre(c.Shape, cell.Place);
            // try_emplace stores a shift only for the first cell of a floor; later cells get that
            // stored one back and are measured against it.
            const TPoint shift =
                shifts.try_emplace(floorOf(i), TPoint{cell.Centre.X - centre.X, cell.Centre.Y - centre.Y})
                    .first->second;
            // Centres are written to four places, so each may be off by 0.00005. The shift carries
            // such an error from the floor's first cell and this cell adds its own, together
            // 0.0001, with a little room for the arithmetic.
            EXPECT_NEAR(cell.Centre.X, centre.X + shift.X, 1.1e-4) << "cell " << i;
            EXPECT_NEAR(cell.Centre.Y, centre.Y + shift.Y, 1.1e-4) << "cell " << i;
        }
        // Here only one rounding is at play, so the tolerance is about half of that above.
        EXPECT_NEAR(shifts[0].X, 0, 5.1e-5);
        EXPECT_NEAR(shifts[0].Y, 0, 5.1e-5);
        if (polar) {
            std::int32_t cells = 0;
            for (std::int32_t ring = 0; ring < c.Rows; ++ring)
                cells += RingCells(ring);
            EXPECT_EQ(n, cells);
        } else if (!c.Mask) {
            EXPECT_EQ(n, c.Rows * c.Cols * c.Levels);
        } else {
            const std::string mask = c.Mask;
            // Both '#' and 'X' in the mask stand for a cell.
            EXPECT_EQ(n, std::count(mask.begin(), mask.end(), '#') + std::count(mask.begin(), mask.end(), 'X'));
        }

        // Passages: sorted pairs a < b, once each, between neighbours.
        for (std::size_t i = 0; i < g.Passages.size(); ++i) {
            const auto [a, b] = g.Passages[i];
            // This has to stop the test: a and b index Cells just below, and Links uses them
            // unchecked.
            ASSERT_TRUE(a >= 0 && a < b && b < n) << a << ", " << b;
            // The search for the route's steps further down is a binary one and needs this order.
            if (i > 0) {
                EXPECT_LT(g.Passages[i - 1], g.Passages[i]) << "passages not sorted, or one twice";
            }
            const TCell from = g.Cells[static_cast<std::size_t>(a)].Place,
                        to = g.Cells[static_cast<std::size_t>(b)].Place;
            // A stair joins one place on neighbouring floors.
            EXPECT_TRUE(floorOf(a) == floorOf(b) ? AreNeighbours(c.Shape, from, to)
                                                 : floorOf(b) == floorOf(a) + 1 && from == to)
                << "passage " << a << ", " << b << " between cells that are not neighbours";
        }
        const auto links = Links(g);
        const std::int32_t start = g.Number("start"), goal = g.Number("goal");
        const std::vector<std::int32_t> fromStart = Distances(links, start);
        EXPECT_EQ(std::count(fromStart.begin(), fromStart.end(), -1), 0) << "not connected";
        // Joining n cells takes at least n - 1 passages, and a connected maze with exactly that
        // many has no loop: 20 cells, 19 passages. Together with the check for unreached cells
        // this proves the tree; braiding may only add to the count.
        if (c.Braid == 0) {
            EXPECT_EQ(static_cast<std::int32_t>(g.Passages.size()), n - 1) << "a perfect maze is a spanning tree";
        } else {
            EXPECT_GE(static_cast<std::int32_t>(g.Passages.size()), n - 1);
        }

        // Start and goal where the shape puts them.
        auto place = [&](std::int32_t Cell) { return g.Cells[static_cast<std::size_t>(Cell)].Place; };
        // The outer columns are taken from the cells themselves, since a mask may leave column 0
        // or the last one empty.
        std::int32_t left = place(0).Col, right = place(0).Col;
        for (const auto& cell : g.Cells) {
            left = std::min(left, cell.Place.Col);
            right = std::max(right, cell.Place.Col);
        }
        // In a polar maze the row is the ring, so the goal is only held to the outermost ring, in
        // whatever column.
        if (polar) {
            EXPECT_EQ(start, 0);
            EXPECT_EQ(place(goal).Row, c.Rows - 1);
        } else {
            EXPECT_EQ(place(start).Col, left);
            EXPECT_EQ(place(goal).Col, right);
            EXPECT_EQ(floorOf(start), 0);
            EXPECT_EQ(floorOf(goal), c.Levels - 1);
        }

        // The route: start to goal through passages, a shortest one.
        const std::int32_t shortest = fromStart[static_cast<std::size_t>(goal)] + 1;
        EXPECT_EQ(g.Route.has_value(), solve);
        if (g.Route) {
            const std::vector<std::int32_t>& route = *g.Route;
            // The length is in cells, not steps: a goal 7 steps away makes a route of 8. The right
            // length, the right ends and a passage under every step together make it a shortest
            // route, whichever of several equal ones was chosen.
            ASSERT_EQ(static_cast<std::int32_t>(route.size()), shortest);
            EXPECT_EQ(route.front(), start);
            EXPECT_EQ(route.back(), goal);
            for (std::size_t i = 1; i < route.size(); ++i) {
                // Passages are kept with the smaller cell first, so a step from 9 to 4 has to be
                // looked up as 4, 9.
                const auto [a, b] = std::minmax(route[i - 1], route[i]);
                EXPECT_TRUE(std::binary_search(g.Passages.begin(), g.Passages.end(), std::pair{a, b}))
                    << "the route steps through a wall at " << i;
            }
        }

        // The figures, each counted here from the cells and passages.
        std::vector<std::string> statNames = {"cells", "dead_ends", "route_length"};
        if (!polar)
            statNames.push_back("turns");
        statNames.push_back("junctions");
        if (c.Levels > 1)
            statNames.push_back("stairs");
        statNames.push_back("difficulty");
        std::vector<std::string> names;
        for (const auto& stat : g.Stats)
            names.push_back(stat.first);
        EXPECT_EQ(names, statNames);
        auto degree = [&](std::int32_t Cell) {
            return static_cast<std::int32_t>(links[static_cast<std::size_t>(Cell)].size());
        };
        std::int32_t deadEnds = 0;
        // Start and goal count as dead ends too when they have a single passage.
        for (std::int32_t cell = 0; cell < n; ++cell)
            deadEnds += degree(cell) == 1 ? 1 : 0;
        EXPECT_EQ(g.Stat("cells"), n);
        EXPECT_EQ(g.Stat("dead_ends"), deadEnds);
        // Expected without --solve as well, which is why it is compared with the search from the
        // start and not with the route's size.
        EXPECT_EQ(g.Stat("route_length"), shortest);
        // The figures below are recounted along the route, so the unsolved maze ends here.
        if (!g.Route)
            continue;
        std::int32_t junctions = 0, turns = 0, stairs = 0;
        const std::vector<std::int32_t>& route = *g.Route;
        // A step's way: a compass way on a floor, up or down (ways of their own) on a stair.
        auto way = [&](std::size_t From, std::size_t To) {
            // Heading gives 0 to 7, so -1 and -2 match no compass way. Going from a floor onto a
            // stair or off it is therefore a turn, while two stairs up in a row are none.
            const std::int32_t climb = floorOf(route[To]) - floorOf(route[From]);
            if (climb != 0)
                return climb > 0 ? -1 : -2;
            auto centre = [&](std::size_t k) { return g.Cells[static_cast<std::size_t>(route[k])].Centre; };
            return Heading(c.Shape, centre(From), centre(To));
        };
        for (std::size_t i = 0; i < route.size(); ++i) {
            // Junctions are counted on the route only, its two ends included, unlike the dead
            // ends, which are counted over the whole maze.
            junctions += degree(route[i]) >= 3 ? 1 : 0;
            if (i >= 1)
                stairs += floorOf(route[i - 1]) != floorOf(route[i]) ? 1 : 0;
            // A turn needs two steps and so three cells: at i = 2 the step from 0 to 1 is compared
            // with that from 1 to 2.
            if (i >= 2)
                turns += way(i - 2, i - 1) != way(i - 1, i) ? 1 : 0;
        }
        EXPECT_EQ(g.Stat("junctions"), junctions);
        if (c.Levels > 1) {
            EXPECT_EQ(g.Stat("stairs"), stairs);
        }
        if (!polar) {
            EXPECT_EQ(g.Stat("turns"), turns);
        }
        // The levels as documented, by the shape's limits (README: easy
        // below, hard from); a score within a hair of a limit is left alone.
        const auto [medium, hard] = c.Shape == TShape::Hex        ? std::pair{1.85, 2.5}
                                    : c.Shape == TShape::Triangle ? std::pair{1.75, 2.4}
                                    : c.Shape == TShape::Upsilon  ? std::pair{2.05, 2.75}
                                    : polar                       ? std::pair{1.3, 2.0}
                                                                  : std::pair{2.0, 2.5};
        // With 256 cells the divisor is 256 to the power 5/8 = 32. A route of 40 cells with 10
        // junctions scores (40 + 20) / 32 = 1.875: easy for squares, whose first limit is 2.0, but
        // medium for hexagons, whose limit is 1.85.
        const double score = (shortest + 2.0 * junctions) / std::pow(n, 5.0 / 8);
        const std::string level = g.StatText("difficulty");
        // So close to a limit, rounding alone could put the program's own score on the other side.
        if (std::abs(score - medium) > 1e-9 && std::abs(score - hard) > 1e-9) {
            EXPECT_EQ(level, score < medium ? "easy" : score < hard ? "medium" : "hard") << score;
        }
    }
}

// The case's Name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Styles, GraphFormat, testing::ValuesIn(StyleCases()),
                         [](const testing::TestParamInfo<TStyleCase>& Info) { return std::string(Info.param.Name); });

// The window's maze as a graph: the same passages, start and goal as its
// grid in --format json, whose cell bytes the window's files have always had.
TEST(GraphFormatOfTheWindowsMaze, AgreesWithTheGridOfJson)
{
    const TTempDir dir;
    const std::vector<std::string> maze = {"--seed", "4711", "--rows", "9", "--cols", "13", "--start", "3,2"};
    // Puts the shared options before the given ones, so both runs make the same maze from one seed
    // and differ only in format and output.
    auto with = [&maze](std::vector<std::string> More) {
        More.insert(More.begin(), maze.begin(), maze.end());
        return More;
    };
    ASSERT_EQ(RunCli(with({"--format", "graph", "-o", dir / "g.json"})).ExitCode, 0);
    const TProcessResult json = RunCli(with({"--format", "json"}));
    ASSERT_EQ(json.ExitCode, 0);
    const TGraphDump g = DumpGraphs({dir / "g.json"}).front();

    // "cells": [[b, b, ...], ...] after the other fields.
    const std::string cells = json.Out.substr(json.Out.find("\"cells\": [") + 10);
    std::vector<std::int32_t> bytes;
    // Takes each run of digits as one number and steps over brackets, commas and spaces. Digits in
    // anything after the grid would be taken too, which the check of the size then shows.
    for (std::size_t i = 0; i < cells.size();) {
        if (std::isdigit(static_cast<unsigned char>(cells[i]))) {
            std::size_t used = 0;
            bytes.push_back(std::stoi(cells.substr(i), &used));
            i += used;
        } else {
            ++i;
        }
    }
    ASSERT_EQ(bytes.size(), 9u * 13u);
    std::set<std::pair<std::int32_t, std::int32_t>> passages;
    // Looking only east and south meets each passage once, from its smaller cell, as the graph
    // writes its pairs. Cell 41, in row 3 and column 2, can give 41, 42 and 41, 54.
    for (std::int32_t cell = 0; cell < 9 * 13; ++cell) {
        if (bytes[static_cast<std::size_t>(cell)] & cfEast)
            passages.insert({cell, cell + 1});
        if (bytes[static_cast<std::size_t>(cell)] & cfSouth)
            passages.insert({cell, cell + 13});
    }
    EXPECT_EQ(std::set(g.Passages.begin(), g.Passages.end()), passages);
    EXPECT_EQ(g.Number("start"), 3 * 13 + 2);
    // The graph numbers its cells row by row while the grid's JSON writes row and column. Goal 90
    // = 6 * 13 + 12 is looked for as [6, 12], the 12 being the last of 13 columns.
    EXPECT_NE(json.Out.find("\"goal\": [" + std::to_string(g.Number("goal") / 13) + ", 12]"), std::string::npos)
        << json.Out.substr(0, 120);
    // The command line names neither algorithm nor shape, so these are the defaults.
    EXPECT_EQ(g.Fields.at("algorithm"), "classic");
    EXPECT_EQ(g.Fields.at("shape"), "square");
}

} // namespace
