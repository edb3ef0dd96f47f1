// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookPages.h"
#include "CliRun.h"
#include "PngRead.h"
#include "StyleCases.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The pictures of the styles checked from outside: the SVG read by Python's
// XML parser and its paths by a reader of their own, the PNG decoded by
// libpng; every wall where the maze has no passage and none where it has one,
// the route's cells, the markers, nothing outside a mask.

namespace {

constexpr std::int32_t Tile = 14;
const std::string Colours = "#f0e0d0,#ffff80,#0000ff,#ff0000,#101010";
constexpr TColor Background = RgbColor(0xf0, 0xe0, 0xd0);
constexpr TColor Path = RgbColor(0xff, 0xff, 0x80);
constexpr TColor Goal = RgbColor(0, 0, 0xff);
constexpr TColor Start = RgbColor(0xff, 0, 0);
constexpr TColor Walls = RgbColor(0x10, 0x10, 0x10);

// A piece of an SVG path: a line, or an arc with its radius and sweep flag.
struct TPathPiece {
    TPoint From;
    TPoint To;
    bool Arc = false;
    double Radius = 0;
    bool Clockwise = false;
};

// The pieces of path data made of M, L and A commands with absolute
// coordinates; an empty list for anything else.
std::vector<TPathPiece> ReadPath(const std::string& D)
{
    std::vector<TPathPiece> pieces;
    std::istringstream in(D);
    TPoint at;
    for (char command = 0; in >> command;) {
        TPathPiece piece{at, {}, command == 'A'};
        double rx = 0, ry = 0, rotation = 0;
        int large = 0, sweep = 0;
        if (command == 'A')
            in >> rx >> ry >> rotation >> large >> sweep;
        else if (command != 'M' && command != 'L' && command != 'H' && command != 'V')
            return {};
        // "H x" runs level to x, "V y" upright to y.
        piece.To = at;
        const bool read = command == 'H'   ? static_cast<bool>(in >> piece.To.X)
                          : command == 'V' ? static_cast<bool>(in >> piece.To.Y)
                                           : static_cast<bool>(in >> piece.To.X >> piece.To.Y);
        if (!read || (command == 'A' && (rx != ry || rotation != 0 || large != 0)))
            return {};
        piece.Radius = rx;
        piece.Clockwise = sweep == 1;
        if (command != 'M')
            pieces.push_back(piece);
        at = piece.To;
    }
    return pieces;
}

bool Near(TPoint A, TPoint B, double Within = 0.02)
{
    return std::abs(A.X - B.X) <= Within && std::abs(A.Y - B.Y) <= Within;
}

// Where maze units are in the picture: a unit is Tile pixels from the box of
// the cells; Shift puts a point on the centre of its pixel.
TPoint InPicture(const TTopology& Topology, TPoint Point, double Shift = 0)
{
    const TBounds box = Topology.Bounds();
    return {(Point.X - box.MinX) * Tile + Shift, (Point.Y - box.MinY) * Tile + Shift};
}

// The cell whose centre is nearest to Point (picture pixels).
TCellId NearestCell(const TTopology& Topology, TPoint Point)
{
    TCellId nearest = 0;
    double best = 1e300;
    for (TCellId cell = 0; cell < Topology.CellCount(); ++cell) {
        const TPoint centre = InPicture(Topology, Topology.Centre(cell));
        const double distance = std::hypot(centre.X - Point.X, centre.Y - Point.Y);
        if (distance < best) {
            best = distance;
            nearest = cell;
        }
    }
    return nearest;
}

// The middle of the points a path passes through.
TPoint Middle(const std::vector<TPathPiece>& Pieces)
{
    TPoint sum;
    for (const TPathPiece& piece : Pieces) {
        sum.X += piece.To.X;
        sum.Y += piece.To.Y;
    }
    return {sum.X / static_cast<double>(Pieces.size()), sum.Y / static_cast<double>(Pieces.size())};
}

// Every side of every cell once, with whether the maze has a wall there.
struct TSide {
    TCellEdge Edge;
    bool Wall = false;
};
std::vector<TSide> Sides(const TMazeGraph& Graph)
{
    std::vector<TSide> sides;
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell)
        for (const TCellEdge& edge : Graph.Topology().Edges(cell))
            if (edge.Neighbour == NoCell || edge.Neighbour > cell)
                sides.push_back({edge, edge.Neighbour == NoCell || !Graph.HasPassageBetween(cell, edge.Neighbour)});
    return sides;
}

std::vector<std::string> PictureArgs(const TStyleCase& Case, const TTempDir& Dir, const std::string& Format)
{
    std::vector<std::string> args = StyleArgs(Case, Dir);
    args.insert(args.end(), {"--solve", "--tile", std::to_string(Tile), "--colors", Colours, "--format", Format, "-o",
                             Dir / ("maze." + Format)});
    return args;
}

class ShapePictures : public testing::TestWithParam<TStyleCase> {};

TEST_P(ShapePictures, SvgWallsAreTheSidesWithoutPassagesRouteAndMarkersTheirCells)
{
    const TStyleCase& c = GetParam();
    const TTempDir dir;
    const TProcessResult run = RunCli(PictureArgs(c, dir, "svg"));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const TProcessResult lint = RunProcess({XMLLINT, "--noout", "--nonet", "--dtdvalid", SVG11_DTD, dir / "maze.svg"});
    EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
    const TProcessResult dump = RunProcess({PYTHON3, SVG_DUMP, dir / "maze.svg"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;

    TStyledMaze maze = BuiltMaze(c);
    ShowRoute(maze);
    const TTopology& topology = maze.Graph.Topology();

    std::vector<TPathPiece> walls;
    std::vector<TCellId> routeCells;
    std::map<std::string, std::pair<std::string, TPoint>> markers; // id -> fill, middle
    std::istringstream lines(dump.Out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        std::string rest;
        std::getline(words >> std::ws, rest);
        if (kind == "wall") {
            const std::vector<TPathPiece> pieces = ReadPath(rest);
            ASSERT_EQ(pieces.size(), 1u) << "a wall is one straight run or arc: " << rest;
            walls.push_back(pieces.front());
        } else if (kind == "route") {
            routeCells.push_back(NearestCell(topology, Middle(ReadPath(rest))));
        } else if (kind == "solution") {
            double x = 0, y = 0;
            std::istringstream(rest) >> x >> y;
            routeCells.push_back(NearestCell(topology, {x + Tile / 2.0, y + Tile / 2.0}));
        } else if (kind == "path") {
            std::istringstream in(rest);
            std::string id, fill;
            in >> id >> fill >> std::ws;
            std::string d;
            std::getline(in, d);
            markers[id] = {fill, Middle(ReadPath(d))};
        } else if (kind == "rect") {
            std::istringstream in(rest);
            std::string id, fill;
            double x = 0, y = 0, w = 0, h = 0;
            in >> id >> x >> y >> w >> h >> fill;
            markers[id] = {fill, {x + w / 2, y + h / 2}};
        }
    }

    // Each side without a passage lies on exactly one wall, and a straight
    // wall is as long as the sides on it: no wall where the maze has a
    // passage. (Straight sides in a line may be one run.)
    auto length = [](TPoint A, TPoint B) { return std::hypot(B.X - A.X, B.Y - A.Y); };
    auto onLine = [&](TPoint Point, const TPathPiece& Line) {
        const double dx = Line.To.X - Line.From.X, dy = Line.To.Y - Line.From.Y;
        const double along = std::clamp(((Point.X - Line.From.X) * dx + (Point.Y - Line.From.Y) * dy) /
                                            std::max(dx * dx + dy * dy, 1e-12),
                                        0.0, 1.0);
        return length({Line.From.X + along * dx, Line.From.Y + along * dy}, Point) < 0.03;
    };
    std::vector<double> covered(walls.size(), 0);
    for (const TSide& side : Sides(maze.Graph)) {
        if (!side.Wall)
            continue;
        const TPoint from = InPicture(topology, side.Edge.From, 0.5), to = InPicture(topology, side.Edge.To, 0.5);
        std::int32_t found = 0;
        for (std::size_t i = 0; i < walls.size(); ++i) {
            const TPathPiece& wall = walls[i];
            const bool same = side.Edge.IsArc
                                  ? wall.Arc && wall.Clockwise && Near(wall.From, from) && Near(wall.To, to) &&
                                        std::abs(wall.Radius - side.Edge.Radius * Tile) < 0.02
                                  : !wall.Arc && onLine(from, wall) && onLine(to, wall);
            if (same) {
                ++found;
                covered[i] += wall.Arc ? 1 : length(from, to);
            }
        }
        EXPECT_EQ(found, 1) << "walls from (" << from.X << ", " << from.Y << ") to (" << to.X << ", " << to.Y << ")";
    }
    for (std::size_t i = 0; i < walls.size(); ++i)
        EXPECT_NEAR(covered[i], walls[i].Arc ? 1 : length(walls[i].From, walls[i].To), 0.05)
            << "wall " << i << " from (" << walls[i].From.X << ", " << walls[i].From.Y
            << ") runs where the maze has passages";

    std::sort(routeCells.begin(), routeCells.end());
    std::vector<TCellId> route = maze.Route;
    std::sort(route.begin(), route.end());
    EXPECT_EQ(routeCells, route) << "the solution's cells are not the route's";

    for (const auto& [id, cell, fill] :
         {std::tuple{"start", maze.Graph.Start(), "#ff0000"}, std::tuple{"goal", maze.Graph.Goal(), "#0000ff"}}) {
        ASSERT_TRUE(markers.contains(id)) << id;
        EXPECT_EQ(markers[id].first, fill) << id;
        EXPECT_EQ(NearestCell(topology, markers[id].second), cell) << id;
    }
    ASSERT_TRUE(markers.contains("background"));
    EXPECT_EQ(markers["background"].first, "#f0e0d0");
}

TEST_P(ShapePictures, PngHasWallsOnTheSidesWithoutPassagesAndNothingOutsideTheMaze)
{
    const TStyleCase& c = GetParam();
    const TTempDir dir;
    const TProcessResult run = RunCli(PictureArgs(c, dir, "png"));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const TDecodedPng png = ReadPng(dir / "maze.png");
    ASSERT_TRUE(png.Ok);

    TStyledMaze maze = BuiltMaze(c);
    ShowRoute(maze);
    const TTopology& topology = maze.Graph.Topology();
    const TBounds box = topology.Bounds();
    EXPECT_EQ(png.Width, static_cast<std::int32_t>(std::ceil((box.MaxX - box.MinX) * Tile)) + 1);
    EXPECT_EQ(png.Height, static_cast<std::int32_t>(std::ceil((box.MaxY - box.MinY) * Tile)) + 1);

    auto pixel = [&](std::int32_t x, std::int32_t y) {
        if (x < 0 || y < 0 || x >= png.Width || y >= png.Height)
            return clWhite;
        return png
            .Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(png.Width) + static_cast<std::size_t>(x)];
    };
    // The pixel a point of the maze falls on, and whether a wall is on it or next to it.
    auto at = [&](TPoint Point) {
        const TPoint p = InPicture(topology, Point);
        return std::pair{static_cast<std::int32_t>(std::floor(p.X + 0.5)),
                         static_cast<std::int32_t>(std::floor(p.Y + 0.5))};
    };
    auto wallNear = [&](TPoint Point) {
        const auto [x, y] = at(Point);
        for (std::int32_t dy = -1; dy <= 1; ++dy)
            for (std::int32_t dx = -1; dx <= 1; ++dx)
                if (pixel(x + dx, y + dy) == Walls)
                    return true;
        return false;
    };
    for (const TSide& side : Sides(maze.Graph)) {
        const TCellEdge& e = side.Edge;
        const double middle = (e.FromAngle + e.ToAngle) / 2;
        const TPoint half = e.IsArc ? TPoint{e.Radius * std::cos(middle), e.Radius * std::sin(middle)}
                                    : TPoint{(e.From.X + e.To.X) / 2, (e.From.Y + e.To.Y) / 2};
        EXPECT_EQ(wallNear(half), side.Wall) << "side through (" << half.X << ", " << half.Y << ")";
    }

    // Each cell's centre in the colour of what it is.
    const std::vector<TCellId>& route = maze.Route;
    for (TCellId cell = 0; cell < topology.CellCount(); ++cell) {
        const auto [x, y] = at(topology.Centre(cell));
        const bool onRoute = std::find(route.begin(), route.end(), cell) != route.end();
        const TColor want = cell == maze.Graph.Goal()    ? Goal
                            : cell == maze.Graph.Start() ? Start
                            : onRoute                    ? Path
                                                         : Background;
        EXPECT_EQ(pixel(x, y), want) << "centre of cell " << cell;
    }
    // A mask's missing cells stay white: no background, no walls.
    if (c.Mask) {
        TOutcome<TTopology> whole = MakeTopology(c.Shape, topology.Rows(), topology.Cols());
        for (TCellId cell = 0; cell < whole.Value->CellCount(); ++cell) {
            const TCell place = whole.Value->Place(cell);
            if (topology.CellAt(place) != NoCell)
                continue;
            const auto [x, y] = at(whole.Value->Centre(cell));
            EXPECT_EQ(pixel(x, y), clWhite) << "outside the mask at " << place.Row << ", " << place.Col;
        }
    }
}

// An answer key (--pages 2) is drawn in ink as paper shows it: the route a
// line from centre to centre of its cells, the start a disc, the goal a
// square; its walls are the puzzle's.
// (The plain square grid's answer key is the grid's picture, tested with it.)
class DrawnAnswerKeys : public testing::TestWithParam<TStyleCase> {};

TEST_P(DrawnAnswerKeys, InkRunsThroughTheRoutesCentres)
{
    const TStyleCase& c = GetParam();
    const TTempDir dir;
    std::vector<std::string> args = StyleArgs(c, dir);
    args.insert(args.end(), {"--tile", std::to_string(Tile), "--format", "svg", "--pages", "2", "-o", dir / "key.svg"});
    const TProcessResult run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto dump = [](const std::string& File) {
        const TProcessResult read = RunProcess({PYTHON3, SVG_DUMP, File});
        EXPECT_EQ(read.ExitCode, 0) << read.Err;
        std::vector<std::string> lines;
        std::istringstream in(read.Out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> puzzle = dump(dir / "key.svg"), key = dump(dir / "key-solution.svg");
    auto walls = [](const std::vector<std::string>& Lines) {
        std::vector<std::string> found;
        std::copy_if(Lines.begin(), Lines.end(), std::back_inserter(found),
                     [](const std::string& Line) { return Line.starts_with("wall"); });
        return found;
    };
    EXPECT_EQ(walls(key), walls(puzzle));

    TStyledMaze maze = BuiltMaze(c);
    ShowRoute(maze);
    const TTopology& topology = maze.Graph.Topology();
    auto centre = [&](TCellId Cell) { return InPicture(topology, topology.Centre(Cell), 0.5); };
    std::vector<TPathPiece> route;
    std::string startCircle;
    for (const std::string& line : key) {
        if (line.starts_with("route ")) {
            const std::vector<TPathPiece> pieces = ReadPath(line.substr(6));
            ASSERT_EQ(pieces.size(), 1u) << line;
            route.push_back(pieces.front());
        } else if (line.starts_with("routestroke ")) {
            EXPECT_TRUE(line.starts_with("routestroke #000000 ")) << line;
        } else if (line.starts_with("circle start ")) {
            startCircle = line;
        }
    }
    // Every step within a floor lies on a line, a stair leaves the line, and
    // the lines are no longer than the steps: straight stretches may be one
    // line, but nothing is drawn beyond the route.
    auto length = [](TPoint A, TPoint B) { return std::hypot(B.X - A.X, B.Y - A.Y); };
    auto onLine = [&](TPoint Point, const TPathPiece& Line) {
        return std::abs(length(Line.From, Point) + length(Point, Line.To) - length(Line.From, Line.To)) < 0.002;
    };
    double steps = 0, drawn = 0;
    for (std::size_t i = 1; i < maze.Route.size(); ++i) {
        if (topology.Level(maze.Route[i - 1]) != topology.Level(maze.Route[i]))
            continue;
        const TPoint from = centre(maze.Route[i - 1]), to = centre(maze.Route[i]);
        steps += length(from, to);
        EXPECT_TRUE(std::any_of(route.begin(), route.end(),
                                [&](const TPathPiece& Line) { return onLine(from, Line) && onLine(to, Line); }))
            << "step " << i << " is on no line";
    }
    for (const TPathPiece& line : route)
        drawn += length(line.From, line.To);
    EXPECT_NEAR(drawn, steps, 0.002 * static_cast<double>(route.size() + 1));
    double x = 0, y = 0;
    std::istringstream(startCircle.substr(std::string("circle start ").size())) >> x >> y;
    EXPECT_TRUE(Near({x, y}, centre(maze.Graph.Start()), 0.002)) << startCircle;
    EXPECT_NE(std::find(key.begin(), key.end(), "goal #000000"), key.end());
}

// How far a point of Cell lies inside it, in units: its least distance to
// the cell's sides (negative outside), straight sides by their lines and
// arcs by their circles round (0, 0).
double Inside(const TTopology& Topology, TCellId Cell, TPoint Point)
{
    const TPoint centre = Topology.Centre(Cell);
    double least = 1e300;
    for (const TCellEdge& edge : Topology.Edges(Cell)) {
        double depth = 0;
        if (edge.IsArc) {
            const double radius = std::hypot(Point.X, Point.Y);
            depth = std::hypot(centre.X, centre.Y) < edge.Radius ? edge.Radius - radius : radius - edge.Radius;
        } else {
            const double dx = edge.To.X - edge.From.X, dy = edge.To.Y - edge.From.Y, length = std::hypot(dx, dy);
            auto side = [&](TPoint P) { return (dx * (P.Y - edge.From.Y) - dy * (P.X - edge.From.X)) / length; };
            depth = side(centre) > 0 ? side(Point) : -side(Point);
        }
        least = std::min(least, depth);
    }
    return least;
}

// Guards against a goal square wider than a hexagon or triangle holds, whose
// corners reach the slanted walls: on paper and in the answer keys every mark
// keeps clear of its cell's sides by more than half the widest wall line (a
// twelfth of the cell), wherever the start and goal are, apart or together.
class PaperMarksFit : public testing::TestWithParam<TStyleCase> {};

TEST_P(PaperMarksFit, StartAndGoalStayInsideTheirCellsClearOfTheWalls)
{
    const TStyleCase& c = GetParam();
    constexpr double Margin = 1.0 / 20;
    const TStyledMaze first = BuiltMaze(c);
    const TTopology& topology = first.Graph.Topology();
    const TBounds box = topology.Bounds();
    // One unit a point, the box of the cells from (0, 0).
    auto units = [&](double X, double Y) { return TPoint{X + box.MinX, Y + box.MinY}; };
    // On floors the start is placed on the first floor, the goal on the last.
    for (TCellId place = 0; place < topology.FloorCellCount(); ++place) {
        const TCellId cell = topology.CellAt(topology.Place(place), topology.Levels() - 1);
        for (const bool together : {false, true}) {
            if (!together && topology.CellCount() == 1)
                continue; // a single ring holds both ends
            const TCellId start = together ? place : (place == 0 ? 1 : 0);
            TStyledMaze maze = BuiltMaze(c);
            maze.Request.Start = topology.Place(start);
            maze.Request.Goal = topology.Place(place);
            maze = MakeStyledMaze(maze.Request, *BuildStyledMaze(maze.Request).Value);
            ASSERT_EQ(maze.Graph.Goal(), cell);
            ASSERT_EQ(maze.Graph.Start(), start);
            const TPaperMarks marks = PaperMarks(MakeScene(maze, {}), {0, 0}, 1);
            SCOPED_TRACE("goal " + std::to_string(cell) + (together ? " with the start" : ""));
            const TPoint disc = units(marks.StartCentre.X, marks.StartCentre.Y);
            EXPECT_GE(Inside(topology, start, disc) - marks.StartRadius, Margin) << "the start's disc";
            for (const TBox& bar : marks.Goal) {
                // The corners, and the point of the bar nearest the rings' centre.
                const TPoint nearest = units(std::clamp(-box.MinX, bar.Left, bar.Left + bar.Width),
                                             std::clamp(-box.MinY, bar.Top, bar.Top + bar.Height));
                for (const TPoint p : {units(bar.Left, bar.Top), units(bar.Left + bar.Width, bar.Top),
                                       units(bar.Left, bar.Top + bar.Height),
                                       units(bar.Left + bar.Width, bar.Top + bar.Height), nearest})
                    EXPECT_GE(Inside(topology, cell, p), Margin) << "the goal's square at " << p.X << ", " << p.Y;
            }
        }
    }
}

std::string CaseName(const testing::TestParamInfo<TStyleCase>& Info)
{
    return Info.param.Name;
}

// The styles not drawn as the grid (DrawnAsGrid): the other shapes and masks.
std::vector<TStyleCase> ShapeLookCases()
{
    std::vector<TStyleCase> cases;
    std::copy_if(StyleCases().begin(), StyleCases().end(), std::back_inserter(cases),
                 [](const TStyleCase& Case) { return Case.Shape != TShape::Square || Case.Mask || Case.Levels > 1; });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Styles, ShapePictures, testing::ValuesIn(StyleCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Styles, DrawnAnswerKeys, testing::ValuesIn(ShapeLookCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Styles, PaperMarksFit, testing::ValuesIn(ShapeLookCases()), CaseName);

} // namespace
