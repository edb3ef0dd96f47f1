// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "PngRead.h"
#include "TTempDir.h"
#include "WindowMaze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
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
    // A set, so comparing it with the board's marked cells does not depend on the order in which
    // the file draws them.
    std::set<std::tuple<int, int, int, int>> Solution; // x, y, w, h
    std::string WallStroke;
    std::vector<std::string> Walls;             // the d of each path
    std::map<std::string, std::string> Circles; // id -> "cx cy r fill"
    std::string RouteStroke;                    // "stroke width linecap" of the solution's lines
    std::vector<std::string> Route;             // the d of each line of the solution
    std::string GoalFill;                       // of a goal drawn as a group of rectangles
    std::vector<std::string> GoalRects;         // "x y w h"
    // Whole lines whose first word DumpSvg does not know. Tests that require this to be empty
    // notice elements nobody expected.
    std::vector<std::string> Other;             // anything unexpected
};

// Runs the script and sorts its output by the first word of each line. A failed run is recorded as
// a test failure, but the dump is still returned with whatever was printed, so callers may see
// empty fields.
TSvgDump DumpSvg(const std::string& Path)
{
    const TProcessResult run = RunProcess({PYTHON3, SVG_DUMP, Path});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    TSvgDump dump;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);) {
        const std::string kind = line.substr(0, line.find(' '));
        // Each line needs a blank after its kind. For a bare word the start position would lie
        // beyond the end of the string, and substr would throw std::out_of_range.
        const std::string rest = line.substr(kind.size() + 1);
        if (kind == "svg") {
            dump.Header = rest;
        } else if (kind == "rect") {
            // The id ends at the first blank and the remainder is kept as one string: "start 2 2
            // 12 12 #ff0000" is stored under start as "2 2 12 12 #ff0000". A repeated id replaces
            // the earlier value.
            dump.Rects[rest.substr(0, rest.find(' '))] = rest.substr(rest.find(' ') + 1);
        } else if (kind == "solution") {
            int x = 0, y = 0, w = 0, h = 0;
            std::istringstream(rest) >> x >> y >> w >> h;
            dump.Solution.insert({x, y, w, h});
        } else if (kind == "circle") {
            dump.Circles[rest.substr(0, rest.find(' '))] = rest.substr(rest.find(' ') + 1);
        } else if (kind == "routestroke") {
            dump.RouteStroke = rest;
        } else if (kind == "route") {
            dump.Route.push_back(rest);
        } else if (kind == "goal") {
            dump.GoalFill = rest;
        } else if (kind == "goalrect") {
            dump.GoalRects.push_back(rest);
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

// Lists the walls the grid calls for, looking just at the north and west sides, so that a wall
// between two cells is counted once. Border lines are walls whatever the cells say. A single cell
// gives four units: {true,0,0}, {true,1,0}, {false,0,0} and {false,1,0}.
std::multiset<TWallUnit> ExpectedWalls(const TWindowMaze& m)
{
    std::multiset<TWallUnit> walls;
    const TMazeGrid& g = m->Grid();
    // Line r runs above row r, so there is one line more than there are rows. The last one has no
    // row below it, which is why the border is tested before the grid is read.
    for (int r = 0; r <= m->Rows(); ++r)
        for (int c = 0; c < m->Cols(); ++c)
            if (r == 0 || r == m->Rows() || (g[CellIndex(r, c)] & cfNorth) == 0)
                walls.insert({true, r, c});
    // Here line c runs to the left of column c. The tuple still holds the grid line second and the
    // cell along it third, so c and r change places.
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
    // Five colours of the form #rrggbb separated by commas, or empty to leave the option out.
    std::string colors;
};

// The expected pictures are computed from these values, so a new case needs no stored data. The
// markers are drawn T - 4 wide, so a tile must be larger than 4; the smallest here, 6, leaves 2.
const TSvgCase SvgCases[] = {
    {"seed 9, 12 x 16, solved", 9, 12, 16, 16, true, ""},
    {"unsolved, small tiles, own colours", 31, 7, 5, 6, false, "#101010,#20c020,#0000aa,#aa0000,#333333"},
    {"one cell", 2, 1, 1, 36, true, ""},
    {"one long row", 8, 1, 40, 10, true, ""},
    {"large", 1000, 100, 120, 8, true, ""},
};

// Draws the case into maze.svg inside Dir and returns its path. The checks are EXPECT ones because
// gtest's ASSERT macros need a function that returns void; after a failure the caller goes on with
// the path all the same.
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
    // The seed is given and the picture goes to a file, so neither stream has anything to say.
    EXPECT_EQ(result.Out + result.Err, "");
    return Dir / "maze.svg";
}

TEST(SvgExport, FilesAreValidSvg11)
{
    for (const TSvgCase& k : SvgCases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        // The DTD is named on the command line and --nonet forbids fetching one, so the result
        // does not depend on a network. With --noout the parsed document is not echoed.
        const TProcessResult lint =
            RunProcess({XMLLINT, "--noout", "--nonet", "--dtdvalid", SVG11_DTD, WriteSvg(k, dir)});
        EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
        // Also catches warnings that leave the exit code at 0.
        EXPECT_EQ(lint.Err, "");
    }
}

// Cuts each drawn run into pieces one cell long and compares the pieces with ExpectedWalls. A
// second pass over the runs of each grid line then checks that none could have been joined to its
// neighbour.
TEST(SvgExport, WallRunsCoverExactlyTheWallsOfTheGrid)
{
    for (const TSvgCase& k : SvgCases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        const TSvgDump dump = DumpSvg(WriteSvg(k, dir));
        const TWindowMaze m = MakeWindowMaze(k.seed, k.rows, k.cols, {}, {}, k.solve);

        std::multiset<TWallUnit> covered;
        // Grouped by direction and grid line; a run is the half-open range of cells it passes, so
        // {0, 3} covers cells 0, 1 and 2.
        std::map<std::pair<bool, int>, std::vector<std::pair<int, int>>> runsByLine;
        for (const std::string& d : dump.Walls) {
            // One straight run: "Mx.5 y.5Hx.5" or "Mx.5 y.5Vy.5", nothing more.
            int x = 0, y = 0, end = 0, used = 0;
            char axis = 0;
            // %n is not counted as a field and is reached only if the last ".5" matched. Without
            // that ending there would still be four fields, but used would stay 0; with trailing
            // text it would be less than the length. Both fail the check below.
            const int fields = std::sscanf(d.c_str(), "M%d.5 %d.5%c%d.5%n", &x, &y, &axis, &end, &used);
            ASSERT_TRUE(fields == 4 && used == static_cast<int>(d.size()) && (axis == 'H' || axis == 'V'))
                << "not one straight run: " << d;
            const bool horizontal = axis == 'H';
            // A horizontal run keeps its y and ends at another x; a vertical one keeps its x and
            // ends at another y.
            const int line = horizontal ? y : x, from = horizontal ? x : y;
            ASSERT_EQ(line % k.tile, 0) << d;
            ASSERT_EQ(from % k.tile, 0) << d;
            ASSERT_EQ(end % k.tile, 0) << d;
            // Runs must go right or down and have some length. The loop below would add no pieces
            // for a reversed one.
            ASSERT_LT(from, end) << d;
            runsByLine[{horizontal, line / k.tile}].push_back({from / k.tile, end / k.tile});
            for (int i = from / k.tile; i < end / k.tile; ++i)
                covered.insert({horizontal, line / k.tile, i});
        }
        EXPECT_TRUE(covered == ExpectedWalls(m)) << "the runs cover other pieces than the walls, or some twice";
        for (auto& [line, runs] : runsByLine) {
            std::sort(runs.begin(), runs.end());
            // Adjoining runs such as {0, 3} and {3, 5} cover the right pieces and pass the
            // comparison above, but fail here because 3 is not less than 3.
            for (std::size_t i = 1; i < runs.size(); ++i)
                EXPECT_LT(runs[i - 1].second, runs[i].first) << "two runs meet on one line: not maximal";
        }
        EXPECT_TRUE(dump.Other.empty());
    }
}

// Rebuilds the board from the case's seed and size and derives from it the text each layer should
// have in the dump: picture size, background, both markers, wall colour and the filled cells of
// the route.
TEST(SvgExport, PictureLayersMatchTheBoard)
{
    for (const TSvgCase& k : SvgCases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        const TSvgDump dump = DumpSvg(WriteSvg(k, dir));
        const TWindowMaze m = MakeWindowMaze(k.seed, k.rows, k.cols, {}, {}, k.solve);
        // The extra unit makes room for the last grid line, which lies half a unit past the tiles.
        // 12 rows and 16 columns of tile 16 give a picture 257 wide and 193 high.
        const int T = k.tile, W = k.cols * T + 1, H = k.rows * T + 1;
        const std::string colours = k.colors.empty() ? "#ffffff,#ffff80,#0000ff,#ff0000,#000000" : k.colors;
        // A colour and its comma take 8 characters, so colour(3) starts at 24, which is "#ff0000"
        // in the default list.
        auto colour = [&colours](int i) { return colours.substr(static_cast<std::size_t>(i) * 8, 7); };

        EXPECT_EQ(dump.Header, "1.1 " + std::to_string(W) + " " + std::to_string(H) + " 0 0 " + std::to_string(W) +
                                   " " + std::to_string(H));
        auto box = [](int x, int y, int side, const std::string& fill) {
            return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(side) + " " +
                   std::to_string(side) + " " + fill;
        };
        // A missing id becomes a text that matches no expected value, so the failure shows both
        // sides and the remaining checks still run.
        auto rect = [&dump](const std::string& Id) {
            const auto it = dump.Rects.find(Id);
            return it == dump.Rects.end() ? std::string("(none)") : it->second;
        };
        EXPECT_EQ(rect("background"),
                  std::to_string(0) + " 0 " + std::to_string(W - 1) + " " + std::to_string(H - 1) + " " + colour(0));
        // Markers are inset by 2 units on each side. With tile 16, a start in row 1, column 2 is
        // "34 18 12 12" before its colour.
        EXPECT_EQ(rect("start"), box(m->Start().Col * T + 2, m->Start().Row * T + 2, T - 4, colour(3)));
        EXPECT_EQ(rect("goal"), box(m->Goal().Col * T + 2, m->Goal().Row * T + 2, T - 4, colour(2)));
        EXPECT_EQ(dump.WallStroke, colour(4));

        std::set<std::tuple<int, int, int, int>> route;
        for (int r = 0; r < k.rows; ++r)
            for (int c = 0; c < k.cols; ++c)
                if (m->Grid()[CellIndex(r, c)] & cfPath)
                    route.insert({c * T, r * T, T, T});
        EXPECT_EQ(dump.Solution, route);
        // Solving marks at least one cell, even in the maze of one cell, where start and goal have
        // no other place to be.
        EXPECT_EQ(route.empty(), !k.solve);
    }
}

// With colours chosen, the answer key is the window's picture of the solved
// maze in them.
TEST(SvgExport, AnswerKeyInChosenColoursIsThePuzzleAndTheSameMazeSolved)
{
    const TTempDir dir;
    // These are the same colours that a single picture has by default. What matters is that the
    // option is present: the ink test further down omits it and expects lines instead of filled
    // cells.
    const TProcessResult result =
        RunCli({"--format", "svg", "--solve", "--pages", "2", "--seed", "99", "--rows", "8", "--cols", "11", "--colors",
                "#ffffff,#ffff80,#0000ff,#ff0000,#000000", "-o", "key.svg"},
               dir.Path());
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out + result.Err, "");
    // The answer key takes the puzzle's name with "-solution" put before the extension.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"key-solution.svg", "key.svg"}));

    const TSvgDump puzzle = DumpSvg(dir / "key.svg");
    const TSvgDump key = DumpSvg(dir / "key-solution.svg");
    // The puzzle page must not give the route away, although --solve was passed.
    EXPECT_TRUE(puzzle.Solution.empty());
    EXPECT_FALSE(key.Solution.empty());
    // Equal walls and equal rectangles, the markers among them, show that both pages hold the same
    // maze.
    EXPECT_EQ(puzzle.Walls, key.Walls);
    EXPECT_EQ(puzzle.Rects, key.Rects);

    const TWindowMaze solved = MakeWindowMaze(99, 8, 11, {}, {}, true);
    std::size_t routeCells = 0;
    // The comparison adds 1 for a marked cell and 0 for another. The bit itself must not be added,
    // since its value need not be 1.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 11; ++c)
            routeCells += (solved->Grid()[CellIndex(r, c)] & cfPath) != 0;
    EXPECT_EQ(key.Solution.size(), routeCells);
}

// One step of the route between the centres of neighbouring cells: rows
// and columns of both, the smaller first.
using TStep = std::tuple<int, int, int, int>;
// Puts the smaller end first, by row and then by column, so a step is the same value whichever way
// it is walked: cells {2,3} and {2,2} give {2,2,2,3} in either order.
TStep Step(TCell A, TCell B)
{
    return std::tie(A.Row, A.Col) < std::tie(B.Row, B.Col) ? TStep{A.Row, A.Col, B.Row, B.Col}
                                                           : TStep{B.Row, B.Col, A.Row, A.Col};
}

// The steps between neighbouring marked cells that a passage joins.
std::set<TStep> RouteSteps(const TMazeSession& Maze)
{
    const TMazeGrid& g = Maze.Grid();
    auto marked = [&](TCell c) { return (g[CellIndex(c.Row, c.Col)] & cfPath) != 0; };
    std::set<TStep> steps;
    for (int r = 0; r < Maze.Rows(); ++r)
        for (int c = 0; c < Maze.Cols(); ++c) {
            // Looking just east and south meets each neighbouring pair once. Either cell may lie
            // outside the maze, so the conditions below test the bounds before they call marked.
            const TCell here{r, c}, east{r, c + 1}, south{r + 1, c};
            // The passage has to be tested as well, because a winding route can bring two marked
            // cells side by side with a wall between them.
            if (c + 1 < Maze.Cols() && marked(here) && marked(east) && (g[CellIndex(r, c)] & cfEast))
                steps.insert(Step(here, east));
            if (r + 1 < Maze.Rows() && marked(here) && marked(south) && (g[CellIndex(r, c)] & cfSouth))
                steps.insert(Step(here, south));
        }
    return steps;
}

// Without chosen colours the answer key is drawn for printing, as the PDF
// draws it: the route a bold black line through the cell centres, the start
// a disc and the goal a square, over the same background and walls.
TEST(SvgExport, AnswerKeyDrawsTheRouteStartAndGoalInInkAsOnPaper)
{
    const TTempDir dir;
    // Must equal the tile size the program uses when --tile is absent, since the coordinates below
    // are computed from it.
    const int T = 16;
    // There is no --solve here: asking for two pages is enough to get a solved answer key.
    const TProcessResult result =
        RunCli({"--format", "svg", "--pages", "2", "--seed", "99", "--rows", "8", "--cols", "11", "-o", "key.svg"},
               dir.Path());
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const TProcessResult lint =
        RunProcess({XMLLINT, "--noout", "--nonet", "--dtdvalid", SVG11_DTD, dir / "key-solution.svg"});
    EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
    const TSvgDump puzzle = DumpSvg(dir / "key.svg");
    const TSvgDump key = DumpSvg(dir / "key-solution.svg");
    const TWindowMaze solved = MakeWindowMaze(99, 8, 11, {}, {}, true);

    EXPECT_EQ(key.Walls, puzzle.Walls);
    EXPECT_EQ(key.Rects.at("background"), puzzle.Rects.at("background"));
    EXPECT_TRUE(key.Solution.empty()) << "no filled cells";
    EXPECT_TRUE(key.Other.empty());
    // 0.3 * 16 is 4.8, which std::to_string writes as "4.800000"; three characters of it give
    // "#000000 4.8 round".
    EXPECT_EQ(key.RouteStroke, "#000000 " + std::to_string(0.3 * T).substr(0, 3) + " round");

    // Each line runs between cell centres, which lie half a unit inside the
    // tiles as the walls do; together they are the marked route.
    auto centre = [&](double Unit) {
        // Undoes the placing of a centre: with T = 16, unit 24.5 gives 24 / 16 - 0.5 = 1, so cell
        // 1. A point off centre leaves a fraction and fails the next check.
        const double cell = (Unit - 0.5) / T - 0.5;
        EXPECT_DOUBLE_EQ(cell, std::round(cell)) << Unit << " is no cell centre";
        return static_cast<int>(std::lround(cell));
    };
    std::set<TStep> drawn;
    for (const std::string& d : key.Route) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_EQ(std::sscanf(d.c_str(), "M%lf %lfL%lf %lf", &x0, &y0, &x1, &y1), 4) << d;
        // The file gives x before y while a TCell takes the row first, so the coordinates change
        // places.
        TCell from{centre(y0), centre(x0)};
        const TCell to{centre(y1), centre(x1)};
        // A slanting line would make the walk below record diagonal steps, which RouteSteps never
        // produces.
        ASSERT_TRUE(from.Row == to.Row || from.Col == to.Col) << d;
        while (from != to) {
            // Each difference of two comparisons is -1, 0 or 1, so the walk moves one cell at a
            // time towards the end: from {2,5} to {2,3} it goes by way of {2,4}.
            const TCell next{from.Row + (to.Row > from.Row) - (to.Row < from.Row),
                             from.Col + (to.Col > from.Col) - (to.Col < from.Col)};
            EXPECT_TRUE(drawn.insert(Step(from, next)).second) << "drawn twice: " << d;
            from = next;
        }
    }
    // Being equal as sets means that no step of the route is left out and no line passes through a
    // wall.
    EXPECT_EQ(drawn, RouteSteps(*solved.Session));

    // The centre of a cell as the dump writes it: row 1, column 2 gives "40.5 24.5".
    auto at = [&](TCell Cell) {
        return std::to_string(Cell.Col * T + T / 2) + ".5 " + std::to_string(Cell.Row * T + T / 2) + ".5";
    };
    // Radius 6 makes the disc 12 wide, the T - 4 of the coloured markers.
    EXPECT_EQ(key.Circles.at("start"), at(solved->Start()) + " 6 #000000") << "a disc as wide as the markers";
    EXPECT_EQ(key.GoalFill, "#000000");
    // Must stop the test on failure, because the first element is read next.
    ASSERT_EQ(key.GoalRects.size(), 1u);
    const TCell goal = solved->Goal();
    // Starting 2.5 units into the cell with side 12, the square has its middle at 8.5, the same
    // point the route's lines run through.
    EXPECT_EQ(key.GoalRects[0],
              std::to_string(goal.Col * T + 2) + ".5 " + std::to_string(goal.Row * T + 2) + ".5 12 12")
        << "a square, centred";
}

// WCAG's contrast of two sRGB colours through their relative luminance: what
// a greyscale print keeps of them.
double Contrast(TColor A, TColor B)
{
    auto luminance = [](TColor C) {
        // Turns a channel of 0 to 255 back into linear light; the sRGB curve is a straight line
        // near black and a power above that.
        auto linear = [](std::uint32_t Channel) {
            const double v = Channel / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear((C >> 16) & 0xFF) + 0.7152 * linear((C >> 8) & 0xFF) + 0.0722 * linear(C & 0xFF);
    };
    // The weights add up to 1, so white has luminance 1 and black 0.
    const double a = luminance(A), b = luminance(B);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant. Equal
    // colours give 1, and black on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Guards the answer key drawn in the screen's pale yellow, which vanishes
// in greyscale, and red and blue markers that print as two dark squares, on
// the puzzle of --pages 2 as on its answer key.
TEST(SvgExport, AnswerKeyRenderedStandsOutInGreyscale)
{
    struct Case {
        const char* name;
        std::vector<std::string> extra;
        bool ink; // drawn for printing
    };
    const Case cases[] = {
        {"as printed", {}, true},
        {"small tiles", {"--tile", "8"}, true},
        {"chosen dark colours", {"--colors", "#ffffff,#404040,#000000,#000000,#000000"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        std::vector<std::string> args = {"--format", "svg", "--pages", "2",  "--seed", "4242",
                                         "--rows",   "12",  "--cols",  "15", "-o",     dir / "maze.svg"};
        args.insert(args.end(), k.extra.begin(), k.extra.end());
        const TProcessResult result = RunCli(args);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        const TWindowMaze m = MakeWindowMaze(4242, 12, 15, {}, {}, true);
        // Has to follow the case's own options, or the pixels would be read from the wrong places.
        const int T = k.extra.size() == 2 && k.extra[0] == "--tile" ? 8 : 16;
        // The puzzle, then its answer key: both print their ends apart.
        for (const bool key : {false, true}) {
            SCOPED_TRACE(key ? "answer key" : "puzzle");
            // Four pixels a unit, so every mark's centre is well inside it.
            const TProcessResult render = RunProcess(
                {RSVG_CONVERT, "--zoom", "4", "-o", dir / "page.png", dir / (key ? "maze-solution.svg" : "maze.svg")});
            ASSERT_EQ(render.ExitCode, 0) << render.Err;
            const TDecodedPng png = ReadPng(dir / "page.png");
            ASSERT_TRUE(png.Ok);
            // Across and Down are fractions of the tile. The 0.5 is the offset of the drawing and
            // the 4 matches --zoom: the middle of cell {0,0} with T = 16 is pixel 4 * (8 + 0.5) =
            // 34 both ways.
            auto pixel = [&](TCell Cell, double Across, double Down) {
                const int x = static_cast<int>(4 * (Cell.Col * T + Across * T + 0.5));
                const int y = static_cast<int>(4 * (Cell.Row * T + Down * T + 0.5));
                return png.Pixels[static_cast<std::size_t>(y * png.Width + x)];
            };
            // The background: the centre of a cell off the route.
            std::optional<TColor> background;
            // Both loops stop at the first unmarked cell. Its middle is clear of walls, route and
            // markers.
            for (int r = 0; r < 12 && !background; ++r)
                for (int c = 0; c < 15 && !background; ++c)
                    if (!(m->Grid()[CellIndex(r, c)] & cfPath))
                        background = pixel({r, c}, 0.5, 0.5);
            ASSERT_TRUE(background);

            // With key false the loop does not start, as the puzzle page shows no route.
            for (int r = 0; r < 12 && key; ++r) {
                for (int c = 0; c < 15; ++c) {
                    if (m->Grid()[CellIndex(r, c)] & cfPath) {
                        EXPECT_GE(Contrast(pixel({r, c}, 0.5, 0.5), *background), 3) << "route at " << r << "," << c;
                    }
                }
            }
            EXPECT_GE(Contrast(pixel(m->Start(), 0.5, 0.5), *background), 3) << "start";
            EXPECT_GE(Contrast(pixel(m->Goal(), 0.5, 0.5), *background), 3) << "goal";
            // In the chosen colours both markers are black, so their shapes are compared just for
            // the cases drawn in ink.
            if (k.ink) {
                // Told apart without colour: the goal's square reaches a corner
                // of its cell's middle where the start's disc leaves paper.
                EXPECT_GE(Contrast(pixel(m->Goal(), 0.2, 0.2), *background), 3) << "the goal's corner";
                // With tile 16 this point is 3.2 units in from two sides, about 6.8 from the
                // middle and so outside a disc of radius 6. The goal's square begins 2 units in
                // and covers it.
                EXPECT_LT(Contrast(pixel(m->Start(), 0.2, 0.2), *background), 1.5) << "beside the start's disc";
            }
        }
    }
}

} // namespace
