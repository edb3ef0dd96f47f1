// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "TTempDir.h"
#include "WindowMaze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What svg_dump.py reads out of a file with Python's XML parser.
struct TSvgDump {
    std::string Header;                                // version width height viewBox
    std::map<std::string, std::string> Rects;          // id -> "x y w h fill"
    std::set<std::tuple<int, int, int, int>> Solution; // x, y, w, h
    std::string WallStroke;
    std::vector<std::string> Walls; // the d of each path
    std::vector<std::string> Other; // anything unexpected
};

TSvgDump DumpSvg(const std::string& Path)
{
    const TProcessResult run = RunProcess({PYTHON3, SVG_DUMP, Path});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    TSvgDump dump;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);) {
        const std::string kind = line.substr(0, line.find(' '));
        const std::string rest = line.substr(kind.size() + 1);
        if (kind == "svg") {
            dump.Header = rest;
        } else if (kind == "rect") {
            dump.Rects[rest.substr(0, rest.find(' '))] = rest.substr(rest.find(' ') + 1);
        } else if (kind == "solution") {
            int x = 0, y = 0, w = 0, h = 0;
            std::istringstream(rest) >> x >> y >> w >> h;
            dump.Solution.insert({x, y, w, h});
        } else if (kind == "walls") {
            dump.WallStroke = rest;
        } else if (kind == "wall") {
            dump.Walls.push_back(rest);
        } else {
            dump.Other.push_back(line);
        }
    }
    return dump;
}

// One unit of wall: horizontal or not, the grid line, the cell along it.
using TWallUnit = std::tuple<bool, int, int>;

std::multiset<TWallUnit> ExpectedWalls(const TWindowMaze& m)
{
    std::multiset<TWallUnit> walls;
    const TMazeGrid& g = m->Grid();
    for (int r = 0; r <= m->Rows(); ++r)
        for (int c = 0; c < m->Cols(); ++c)
            if (r == 0 || r == m->Rows() || (g[CellIndex(r, c)] & cfNorth) == 0)
                walls.insert({true, r, c});
    for (int c = 0; c <= m->Cols(); ++c)
        for (int r = 0; r < m->Rows(); ++r)
            if (c == 0 || c == m->Cols() || (g[CellIndex(r, c)] & cfWest) == 0)
                walls.insert({false, c, r});
    return walls;
}

struct TSvgCase {
    const char* name;
    std::int32_t seed, rows, cols, tile;
    bool solve;
    std::string colors;
};

const TSvgCase SvgCases[] = {
    {"seed 9, 12 x 16, solved", 9, 12, 16, 16, true, ""},
    {"unsolved, small tiles, own colours", 31, 7, 5, 6, false, "#101010,#20c020,#0000aa,#aa0000,#333333"},
    {"one cell", 2, 1, 1, 36, true, ""},
    {"one long row", 8, 1, 40, 10, true, ""},
    {"large", 1000, 100, 120, 8, true, ""},
};

std::string WriteSvg(const TSvgCase& k, const TTempDir& Dir)
{
    std::vector<std::string> args = {"--seed", std::to_string(k.seed), "--rows",   std::to_string(k.rows),
                                     "--cols", std::to_string(k.cols), "--tile",   std::to_string(k.tile),
                                     "-o",     Dir / "maze.svg",       "--format", "svg"};
    if (k.solve)
        args.push_back("--solve");
    if (!k.colors.empty())
        args.insert(args.end(), {"--colors", k.colors});
    const TProcessResult result = RunCli(args);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out + result.Err, "");
    return Dir / "maze.svg";
}

TEST(SvgExport, FilesAreValidSvg11)
{
    for (const TSvgCase& k : SvgCases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        const TProcessResult lint =
            RunProcess({XMLLINT, "--noout", "--nonet", "--dtdvalid", SVG11_DTD, WriteSvg(k, dir)});
        EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
        EXPECT_EQ(lint.Err, "");
    }
}

TEST(SvgExport, WallRunsCoverExactlyTheWallsOfTheGrid)
{
    for (const TSvgCase& k : SvgCases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        const TSvgDump dump = DumpSvg(WriteSvg(k, dir));
        const TWindowMaze m = MakeWindowMaze(k.seed, k.rows, k.cols, {}, {}, k.solve);

        std::multiset<TWallUnit> covered;
        std::map<std::pair<bool, int>, std::vector<std::pair<int, int>>> runsByLine;
        for (const std::string& d : dump.Walls) {
            // One straight run: "Mx.5 y.5Hx.5" or "Mx.5 y.5Vy.5", nothing more.
            int x = 0, y = 0, end = 0, used = 0;
            char axis = 0;
            const int fields = std::sscanf(d.c_str(), "M%d.5 %d.5%c%d.5%n", &x, &y, &axis, &end, &used);
            ASSERT_TRUE(fields == 4 && used == static_cast<int>(d.size()) && (axis == 'H' || axis == 'V'))
                << "not one straight run: " << d;
            const bool horizontal = axis == 'H';
            const int line = horizontal ? y : x, from = horizontal ? x : y;
            ASSERT_EQ(line % k.tile, 0) << d;
            ASSERT_EQ(from % k.tile, 0) << d;
            ASSERT_EQ(end % k.tile, 0) << d;
            ASSERT_LT(from, end) << d;
            runsByLine[{horizontal, line / k.tile}].push_back({from / k.tile, end / k.tile});
            for (int i = from / k.tile; i < end / k.tile; ++i)
                covered.insert({horizontal, line / k.tile, i});
        }
        EXPECT_TRUE(covered == ExpectedWalls(m)) << "the runs cover other pieces than the walls, or some twice";
        for (auto& [line, runs] : runsByLine) {
            std::sort(runs.begin(), runs.end());
            for (std::size_t i = 1; i < runs.size(); ++i)
                EXPECT_LT(runs[i - 1].second, runs[i].first) << "two runs meet on one line: not maximal";
        }
        EXPECT_TRUE(dump.Other.empty());
    }
}

TEST(SvgExport, PictureLayersMatchTheBoard)
{
    for (const TSvgCase& k : SvgCases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        const TSvgDump dump = DumpSvg(WriteSvg(k, dir));
        const TWindowMaze m = MakeWindowMaze(k.seed, k.rows, k.cols, {}, {}, k.solve);
        const int T = k.tile, W = k.cols * T + 1, H = k.rows * T + 1;
        const std::string colours = k.colors.empty() ? "#ffffff,#ffff80,#0000ff,#ff0000,#000000" : k.colors;
        auto colour = [&colours](int i) { return colours.substr(static_cast<std::size_t>(i) * 8, 7); };

        EXPECT_EQ(dump.Header, "1.1 " + std::to_string(W) + " " + std::to_string(H) + " 0 0 " + std::to_string(W) +
                                   " " + std::to_string(H));
        auto box = [](int x, int y, int side, const std::string& fill) {
            return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(side) + " " +
                   std::to_string(side) + " " + fill;
        };
        auto rect = [&dump](const std::string& Id) {
            const auto it = dump.Rects.find(Id);
            return it == dump.Rects.end() ? std::string("(none)") : it->second;
        };
        EXPECT_EQ(rect("background"),
                  std::to_string(0) + " 0 " + std::to_string(W - 1) + " " + std::to_string(H - 1) + " " + colour(0));
        EXPECT_EQ(rect("start"), box(m->Start().Col * T + 2, m->Start().Row * T + 2, T - 4, colour(3)));
        EXPECT_EQ(rect("goal"), box(m->Goal().Col * T + 2, m->Goal().Row * T + 2, T - 4, colour(2)));
        EXPECT_EQ(dump.WallStroke, colour(4));

        std::set<std::tuple<int, int, int, int>> route;
        for (int r = 0; r < k.rows; ++r)
            for (int c = 0; c < k.cols; ++c)
                if (m->Grid()[CellIndex(r, c)] & cfPath)
                    route.insert({c * T, r * T, T, T});
        EXPECT_EQ(dump.Solution, route);
        EXPECT_EQ(route.empty(), !k.solve);
    }
}

TEST(SvgExport, AnswerKeyIsThePuzzleAndTheSameMazeSolved)
{
    const TTempDir dir;
    const TProcessResult result = RunCli(
        {"--format", "svg", "--solve", "--pages", "2", "--seed", "99", "--rows", "8", "--cols", "11", "-o", "key.svg"},
        dir.Path());
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out + result.Err, "");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"key-solution.svg", "key.svg"}));

    const TSvgDump puzzle = DumpSvg(dir / "key.svg");
    const TSvgDump key = DumpSvg(dir / "key-solution.svg");
    EXPECT_TRUE(puzzle.Solution.empty());
    EXPECT_FALSE(key.Solution.empty());
    EXPECT_EQ(puzzle.Walls, key.Walls);
    EXPECT_EQ(puzzle.Rects, key.Rects);

    const TWindowMaze solved = MakeWindowMaze(99, 8, 11, {}, {}, true);
    std::size_t routeCells = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 11; ++c)
            routeCells += (solved->Grid()[CellIndex(r, c)] & cfPath) != 0;
    EXPECT_EQ(key.Solution.size(), routeCells);
}

} // namespace
