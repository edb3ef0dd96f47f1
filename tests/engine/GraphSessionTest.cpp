// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphChecks.h"
#include "MazeAscii.h"
#include "MazeStyle.h"
#include "MazeWeave.h"
#include "TGraphSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double Sqrt3 = std::numbers::sqrt3;
constexpr double Pi = std::numbers::pi;

TCellMask Mask(std::string_view Text)
{
    return std::move(*MaskFromText(Text).Value);
}

TTopology Topology(TShape Shape, std::int32_t Rows, std::int32_t Cols, const TCellMask* Mask = nullptr)
{
    TOutcome<TTopology> made = MakeTopology(Shape, Rows, Cols, Mask);
    EXPECT_TRUE(made.Ok()) << made.Error;
    return std::move(*made.Value);
}

TMazeGraph Built(TShape Shape, std::int32_t Rows, std::int32_t Cols, std::int32_t Braid = 0,
                 std::optional<TCellMask> CellMask = std::nullopt)
{
    TMazeRequest request;
    request.Shape = Shape;
    request.Rows = Rows;
    request.Cols = Cols;
    request.Seed = 4242;
    request.Braid = Braid;
    request.Mask = std::move(CellMask);
    TOutcome<TMazeGraph> built = BuildStyledMaze(request);
    EXPECT_TRUE(built.Ok()) << built.Error;
    return std::move(*built.Value);
}

// The square maze of an ASCII picture (MazeAscii.h) as a graph, start and
// goal on the cells given.
TMazeGraph FromAscii(const std::vector<std::string>& Lines, TCell Start, TCell Goal)
{
    const TAsciiMaze ascii = MazeFromAscii(Lines);
    TMazeGraph graph(Topology(TShape::Square, ascii.Rows, ascii.Cols));
    EXPECT_EQ(OpenGridPassages(graph, *ascii.Grid), "");
    EXPECT_EQ(graph.PlaceStart(Start), "");
    EXPECT_EQ(graph.PlaceGoal(Goal), "");
    return graph;
}

TCell PlaceOf(const TGraphSession& Session, TCellId Cell)
{
    return Session.Maze().Topology().Place(Cell);
}

std::vector<TCell> TrailPlaces(const TGraphSession& Session)
{
    std::vector<TCell> places;
    for (const TCellId cell : Session.Trail())
        places.push_back(PlaceOf(Session, cell));
    return places;
}

std::string Text(TCell Place)
{
    return std::to_string(Place.Row) + "," + std::to_string(Place.Col);
}

std::string Text(const std::vector<TCell>& Places)
{
    std::string text;
    for (const TCell place : Places) {
        if (!text.empty())
            text += ' ';
        text += Text(place);
    }
    return text;
}

// Everything a refusal must leave as it was.
struct TState {
    TCellId Start, Goal, Walker;
    std::vector<TCellId> Trail;
    friend bool operator==(const TState&, const TState&) = default;
};
TState StateOf(const TGraphSession& Session)
{
    return {Session.Start(), Session.Goal(), Session.Walker(), {Session.Trail().begin(), Session.Trail().end()}};
}

// Where each shape puts a point, worked out from the shapes' geometry as the
// topology's comment states it, not from the cells' outlines.

std::optional<TCell> SquareAt(TPoint P, std::int32_t Rows, std::int32_t Cols)
{
    const auto r = static_cast<std::int32_t>(std::floor(P.Y)), c = static_cast<std::int32_t>(std::floor(P.X));
    return r >= 0 && r < Rows && c >= 0 && c < Cols ? std::optional<TCell>(TCell{r, c}) : std::nullopt;
}

// A flat-topped hexagon with flat sides 1 apart holds (dx, dy) from its
// centre when |dy| < 1/2 and sqrt(3) |dx| + |dy| < 1.
std::optional<TCell> HexAt(TPoint P, std::int32_t Rows, std::int32_t Cols)
{
    for (std::int32_t r = 0; r < Rows; ++r)
        for (std::int32_t c = 0; c < Cols; ++c) {
            const double dx = P.X - (1 + 1.5 * c) / Sqrt3, dy = P.Y - (r + 0.5 + (c % 2) * 0.5);
            if (std::abs(dy) < 0.5 && Sqrt3 * std::abs(dx) + std::abs(dy) < 1)
                return TCell{r, c};
        }
    return std::nullopt;
}

// Triangles lie between the lines y = n and sqrt(3) x -+ y = odd numbers:
// the strips counted across each family of slanted lines add up to the
// column plus one.
std::optional<TCell> TriangleAt(TPoint P, std::int32_t Rows, std::int32_t Cols)
{
    const auto r = static_cast<std::int32_t>(std::floor(P.Y));
    const auto c = static_cast<std::int32_t>(std::floor((Sqrt3 * P.X - P.Y + 1) / 2) +
                                             std::floor((Sqrt3 * P.X + P.Y + 1) / 2) - 1);
    return r >= 0 && r < Rows && c >= 0 && c < Cols ? std::optional<TCell>(TCell{r, c}) : std::nullopt;
}

std::optional<TCell> PolarAt(TPoint P, std::int32_t Rings)
{
    const auto ring = static_cast<std::int32_t>(std::floor(std::hypot(P.X, P.Y)));
    if (ring >= Rings)
        return std::nullopt;
    if (ring == 0)
        return TCell{0, 0};
    double angle = std::atan2(P.Y, P.X);
    if (angle < 0)
        angle += 2 * Pi;
    const std::int32_t sectors = TTopology::RingSize(ring);
    return TCell{ring, static_cast<std::int32_t>(std::floor(angle / (2 * Pi / sectors))) % sectors};
}

// Octagons (r + c even) of half-width 1/sqrt(2) round (c + h, r + h), their
// corners cut where |dx| + |dy| = 1; squares between them of side 2 - sqrt(2).
std::optional<TCell> UpsilonAt(TPoint P, std::int32_t Rows, std::int32_t Cols)
{
    const double h = 1 / std::numbers::sqrt2;
    for (std::int32_t r = 0; r < Rows; ++r)
        for (std::int32_t c = 0; c < Cols; ++c) {
            const double dx = std::abs(P.X - (c + h));
            const double dy = std::abs(P.Y - (r + h));
            const bool inside = (r + c) % 2 == 0 ? dx < h && dy < h && dx + dy < 1 : dx < 1 - h && dy < 1 - h;
            if (inside)
                return TCell{r, c};
        }
    return std::nullopt;
}

struct TShapeCase {
    const char* Name;
    TShape Shape;
    std::int32_t Rows;
    std::int32_t Cols;
    const char* MaskText; // empty: no mask
};

// One of each shape, and the masked ones; every shape is here (checked below).
const TShapeCase ShapeCases[] = {
    {"square", TShape::Square, 4, 5, ""},
    {"hex", TShape::Hex, 4, 5, ""},
    {"triangle", TShape::Triangle, 3, 6, ""},
    {"polar", TShape::Polar, 4, 0, ""},
    {"upsilon", TShape::Upsilon, 4, 5, ""},
    {"masked square", TShape::Square, 3, 4, "###.\n#..#\n####\n"},
    {"masked hex", TShape::Hex, 3, 4, "####\n#.##\n##.#\n"},
    {"masked triangle", TShape::Triangle, 2, 5, "#####\n##.##\n"},
    {"masked upsilon", TShape::Upsilon, 3, 5, "#####\n#.###\n###.#\n"},
};

std::optional<TCellMask> MaskOf(const TShapeCase& Case)
{
    return *Case.MaskText != 0 ? std::optional<TCellMask>(Mask(Case.MaskText)) : std::nullopt;
}

// The oracle's cell of a point; none for a shape without one.
std::optional<std::optional<TCell>> OracleAt(const TShapeCase& Case, TPoint P)
{
    std::optional<TCell> place;
    switch (Case.Shape) {
    case TShape::Square:
        place = SquareAt(P, Case.Rows, Case.Cols);
        break;
    case TShape::Hex:
        place = HexAt(P, Case.Rows, Case.Cols);
        break;
    case TShape::Triangle:
        place = TriangleAt(P, Case.Rows, Case.Cols);
        break;
    case TShape::Polar:
        place = PolarAt(P, Case.Rows);
        break;
    case TShape::Upsilon:
        place = UpsilonAt(P, Case.Rows, Case.Cols);
        break;
    default:
        return std::nullopt;
    }
    if (place && *Case.MaskText != 0 && !Mask(Case.MaskText).Has(*place))
        place.reset();
    return place;
}

TEST(GraphSession, EveryShapeHasACase)
{
    for (const TShapeName& shape : ShapeNames) {
        bool found = false;
        for (const TShapeCase& c : ShapeCases)
            found = found || c.Shape == shape.Shape;
        EXPECT_TRUE(found) << shape.Name;
    }
}

// A lattice of points over the box and a margin round it: each lies in the
// cell the shape's own arithmetic says, or in none. Points closer to a side
// than the oracle can tell are left to the next test.
TEST(GraphSession, PointsLieInTheCellsTheShapesGeometrySays)
{
    for (const TShapeCase& c : ShapeCases) {
        SCOPED_TRACE(c.Name);
        const std::optional<TCellMask> mask = MaskOf(c);
        const TTopology topology = Topology(c.Shape, c.Rows, c.Cols, mask ? &*mask : nullptr);
        const TBounds box = topology.Bounds();
        std::int32_t inside = 0, outside = 0;
        for (double y = box.MinY - 0.75; y < box.MaxY + 0.75; y += 0.0731)
            for (double x = box.MinX - 0.75; x < box.MaxX + 0.75; x += 0.0617) {
                const TPoint p{x, y};
                const std::optional<std::optional<TCell>> expected = OracleAt(c, p);
                ASSERT_TRUE(expected) << "no oracle for this shape";
                bool clear = true;
                for (const TPoint shift : {TPoint{1e-7, 0}, TPoint{-1e-7, 0}, TPoint{0, 1e-7}, TPoint{0, -1e-7}})
                    clear = clear && OracleAt(c, {x + shift.X, y + shift.Y}) == expected;
                if (!clear)
                    continue;
                const TCellId cell = CellContaining(topology, p);
                const std::string found = cell == NoCell ? "none" : Text(topology.Place(cell));
                ASSERT_EQ(found, *expected ? Text(**expected) : "none") << "at " << x << ", " << y;
                ++(*expected ? inside : outside);
            }
        EXPECT_GT(inside, 40 * topology.CellCount() / 10) << "most cells met many times";
        EXPECT_GT(outside, 100);
    }
}

// A point just inside a side lies in the cell, just outside it in the cell
// across (the topology's neighbour there) or in none on the maze's boundary;
// the cell's centre in the cell itself.
TEST(GraphSession, PointsBesideEverySideLieOnTheirSide)
{
    for (const TShapeCase& c : ShapeCases) {
        SCOPED_TRACE(c.Name);
        const std::optional<TCellMask> mask = MaskOf(c);
        const TTopology topology = Topology(c.Shape, c.Rows, c.Cols, mask ? &*mask : nullptr);
        for (TCellId cell = 0; cell < topology.CellCount(); ++cell) {
            const TPoint centre = topology.Centre(cell);
            ASSERT_EQ(CellContaining(topology, centre), cell) << "centre of " << Text(topology.Place(cell));
            for (const TCellEdge& edge : topology.Edges(cell)) {
                const double middleAngle = (edge.FromAngle + edge.ToAngle) / 2;
                const TPoint middle =
                    edge.IsArc ? TPoint{edge.Radius * std::cos(middleAngle), edge.Radius * std::sin(middleAngle)}
                               : TPoint{(edge.From.X + edge.To.X) / 2, (edge.From.Y + edge.To.Y) / 2};
                const double dx = centre.X - middle.X, dy = centre.Y - middle.Y, length = std::hypot(dx, dy);
                const double step = 1e-6 / length;
                const TPoint in{middle.X + dx * step, middle.Y + dy * step};
                const TPoint out{middle.X - dx * step, middle.Y - dy * step};
                const std::string where = Text(topology.Place(cell)) + " by the side to " +
                                          (edge.Neighbour == NoCell ? "none" : Text(topology.Place(edge.Neighbour)));
                EXPECT_EQ(CellContaining(topology, in), cell) << where;
                EXPECT_EQ(CellContaining(topology, out), edge.Neighbour) << where;
            }
        }
    }
}

// Named points of each shape, where the mistakes would show.
TEST(GraphSession, NamedPointsPlaceTheStartOrAreRefused)
{
    struct Case {
        const char* name;
        TShape shape;
        std::int32_t rows, cols;
        const char* mask;
        TPoint point;
        std::optional<TCell> start; // none: refused
    };
    const double hexSide = 1 / Sqrt3;
    const Case cases[] = {
        {"square centre", TShape::Square, 3, 4, "", {2.5, 1.5}, TCell{1, 2}},
        {"square, just west of a side", TShape::Square, 3, 4, "", {1.999, 0.5}, TCell{0, 1}},
        {"square, just east of it", TShape::Square, 3, 4, "", {2.001, 0.5}, TCell{0, 2}},
        {"square, on a side: the cell to the east", TShape::Square, 3, 4, "", {2, 0.5}, TCell{0, 2}},
        {"square, on a side: the cell below", TShape::Square, 3, 4, "", {0.5, 2}, TCell{2, 0}},
        {"square, above", TShape::Square, 3, 4, "", {1.5, -0.001}, std::nullopt},
        {"square, right of it", TShape::Square, 3, 4, "", {4.001, 1}, std::nullopt},
        {"square, in a hole of the mask", TShape::Square, 2, 2, "##\n#.\n", {1.5, 1.5}, std::nullopt},
        {"square, beside the hole", TShape::Square, 2, 2, "##\n#.\n", {0.99, 1.5}, TCell{1, 0}},
        {"hex, the notch above an odd column", TShape::Hex, 2, 2, "", {2.5 * hexSide, 0.1}, std::nullopt},
        {"hex, the odd column's top corner", TShape::Hex, 2, 2, "", {2.5 * hexSide, 0.55}, TCell{0, 1}},
        {"hex, just left of the first column's west corner", TShape::Hex, 2, 2, "", {-0.001, 0.5}, std::nullopt},
        {"hex, just right of it", TShape::Hex, 2, 2, "", {0.001, 0.5}, TCell{0, 0}},
        {"hex, the slanted side below the corner", TShape::Hex, 2, 2, "", {2 * hexSide, 0.98}, TCell{0, 1}},
        {"triangle, an upward one's apex", TShape::Triangle, 2, 3, "", {1 / Sqrt3, 0.01}, TCell{0, 0}},
        {"triangle, beside the apex", TShape::Triangle, 2, 3, "", {1 / Sqrt3 - 0.01, 0.01}, std::nullopt},
        {"triangle, the downward one beside it", TShape::Triangle, 2, 3, "", {1 / Sqrt3 + 0.01, 0.01}, TCell{0, 1}},
        {"triangle, near a downward one's lower tip", TShape::Triangle, 2, 3, "", {1 / Sqrt3, 1.9}, TCell{1, 0}},
        {"triangle, beside that tip", TShape::Triangle, 2, 3, "", {1 / Sqrt3 + 0.1, 1.9}, TCell{1, 1}},
        {"polar centre", TShape::Polar, 3, 0, "", {0, 0}, TCell{0, 0}},
        {"polar, inside the centre's circle", TShape::Polar, 3, 0, "", {0, -0.999}, TCell{0, 0}},
        {"polar, just past it, straight up", TShape::Polar, 3, 0, "", {0, -1.001}, TCell{1, 4}},
        {"polar, ring 2 at 100 degrees",
         TShape::Polar,
         3,
         0,
         "",
         {2.5 * std::cos(100 * Pi / 180), 2.5 * std::sin(100 * Pi / 180)},
         TCell{2, 3}},
        {"polar, the outer ring's edge, inside", TShape::Polar, 3, 0, "", {2.999, 0.001}, TCell{2, 0}},
        {"polar, outside the disc", TShape::Polar, 3, 0, "", {2.2, 2.2}, std::nullopt},
        {"polar, the box's corner", TShape::Polar, 3, 0, "", {-2.9, -2.9}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TCellMask> mask = *c.mask != 0 ? std::optional<TCellMask>(Mask(c.mask)) : std::nullopt;
        TGraphSession session(TMazeGraph(Topology(c.shape, c.rows, c.cols, mask ? &*mask : nullptr)));
        const TState before = StateOf(session);
        const std::string error = session.PlaceStartAt(c.point);
        if (c.start) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(Text(PlaceOf(session, session.Start())), Text(*c.start));
            EXPECT_EQ(session.Walker(), session.Start());
        } else {
            EXPECT_NE(error.find("is in no cell of the maze"), std::string::npos) << error;
            EXPECT_TRUE(StateOf(session) == before);
            EXPECT_NE(session.PlaceGoalAt(c.point), "");
            EXPECT_TRUE(StateOf(session) == before);
        }
    }
}

TEST(GraphSession, ARefusedPointSaysWhere)
{
    TGraphSession session(Built(TShape::Square, 3, 4));
    EXPECT_EQ(session.PlaceGoalAt({-0.5, 7.25}), "(-0.5, 7.25) is in no cell of the maze");
}

// Guards the point's four significant digits (printf's %.4g form) made
// without the standard library's floating-point tables.
TEST(GraphSession, ARefusedPointHasFourSignificantDigits)
{
    struct TCase {
        const char* Name;
        TPoint Point;
        const char* Text;
    };
    const TCase cases[] = {
        {"rounded, large and tiny in exponent form", {12345.6, 0.00001}, "(1.235e+04, 1e-05)"},
        {"rounding up to the next power of ten", {-9999.7, 99999}, "(-1e+04, 1e+05)"},
        {"a fraction's leading zeros", {-0.000123, 1000}, "(-0.000123, 1000)"},
        {"negative zero keeps its sign", {-0.0, 5.5}, "(-0, 5.5)"},
    };
    TGraphSession session(Built(TShape::Square, 3, 4));
    for (const TCase& c : cases)
        EXPECT_EQ(session.PlaceGoalAt(c.Point), std::string(c.Text) + " is in no cell of the maze") << c.Name;
}

// Every shape: from every cell, each slot's step goes exactly where the
// maze's passages lead, and nowhere through a wall or off the maze; a step
// towards the neighbour's centre does the same.
TEST(GraphSession, WallsBlockAndPassagesLeadOnEveryShape)
{
    for (const TShapeCase& c : ShapeCases) {
        SCOPED_TRACE(c.Name);
        const TMazeGraph maze = Built(c.Shape, c.Rows, c.Cols, 40, MaskOf(c));
        ASSERT_TRUE(PassagesPaired(maze));
        const TTopology& topology = maze.Topology();
        const std::set<std::pair<TCellId, TCellId>> passages = PassageSet(maze);
        std::int32_t steps = 0, walls = 0;
        for (TCellId cell = 0; cell < maze.CellCount(); ++cell) {
            TGraphSession from(maze);
            ASSERT_EQ(from.PlaceStartAt(topology.Centre(cell)), "");
            for (std::int32_t slot = 0; slot < topology.SlotCount(cell); ++slot) {
                const TCellId next = topology.Neighbour(cell, slot);
                const bool open = next != NoCell && passages.count({std::min(cell, next), std::max(cell, next)}) > 0;
                for (const bool byPoint : {false, true}) {
                    if (byPoint && next == NoCell)
                        continue;
                    TGraphSession session = from;
                    const std::string error =
                        byPoint ? session.StepToward(topology.Centre(next)) : session.StepThrough(slot);
                    SCOPED_TRACE(Text(topology.Place(cell)) + (byPoint ? " towards " : " through slot ") +
                                 (byPoint ? Text(topology.Place(next)) : std::to_string(slot)));
                    if (open) {
                        EXPECT_EQ(error, "");
                        EXPECT_EQ(session.Walker(), next);
                        ++steps;
                    } else {
                        EXPECT_EQ(error, next == NoCell ? "the maze ends there" : "a wall is in the way");
                        EXPECT_TRUE(StateOf(session) == StateOf(from));
                        ++walls;
                    }
                }
            }
        }
        EXPECT_GT(steps, 0);
        EXPECT_GT(walls, 0);
    }
}

TEST(GraphSession, StepsRefusedWithoutAWay)
{
    TGraphSession session(FromAscii({"+--+--+", "|     |", "+--+--+"}, {0, 0}, {0, 1}));
    const TState before = StateOf(session);
    EXPECT_EQ(session.StepThrough(4), "slot 4 is not one of the walker's cell's slots 0..3");
    EXPECT_EQ(session.StepThrough(-1), "slot -1 is not one of the walker's cell's slots 0..3");
    EXPECT_EQ(session.StepToward({0.5, 0.5}), "the walker is on (0.5, 0.5) already");
    EXPECT_EQ(session.StepToward({-3, 0.5}), "the maze ends there");
    EXPECT_TRUE(StateOf(session) == before);
}

// Towards a point anywhere: the side the line from the walker's centre
// leaves by, worked out by hand on a cross-shaped square maze whose centre
// (1, 1) is open to all four sides.
TEST(GraphSession, StepTowardAPointLeavesByTheSideTheLineCrosses)
{
    struct Case {
        const char* name;
        TPoint point;
        TCell walker; // after the step; (1, 1): refused
    };
    const Case cases[] = {
        {"far east, a little up", {9, 1.2}, {1, 2}},
        {"far north-east, more up than east", {2.4, -5}, {0, 1}},
        {"into the cell west", {0.1, 1.9}, {1, 0}},
        {"far below, left of the corner's diagonal", {0.5, 40}, {2, 1}},
        {"inside the walker's cell", {1.2, 1.8}, {1, 1}},
    };
    const TMazeGraph cross =
        FromAscii({"+--+--+--+", "|  |  |  |", "+--+  +--+", "|        |", "+--+  +--+", "|  |  |  |", "+--+--+--+"},
                  {1, 1}, {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGraphSession session(cross);
        const std::string error = session.StepToward(c.point);
        EXPECT_EQ(error.empty(), !(c.walker == TCell{1, 1})) << error;
        EXPECT_EQ(Text(PlaceOf(session, session.Walker())), Text(c.walker));
    }
}

// Through a corner exactly, the line meets two sides at once: the walker
// takes the one with a passage, whichever side comes first.
TEST(GraphSession, StepTowardThroughACornerTakesTheOpenSide)
{
    struct Case {
        const char* name;
        std::vector<std::string> maze; // the walker starts on (0, 0)
        TPoint point;
        TCell walker;
    };
    const Case cases[] = {
        {"open south only", {"+--+--+", "|  |  |", "+  +--+", "|     |", "+--+--+"}, {1.5, 1.5}, {1, 0}},
        {"open east only", {"+--+--+", "|     |", "+--+  +", "|     |", "+--+--+"}, {1.5, 1.5}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGraphSession session(FromAscii(c.maze, {0, 0}, {1, 1}));
        EXPECT_EQ(session.StepToward(c.point), "");
        EXPECT_EQ(Text(PlaceOf(session, session.Walker())), Text(c.walker));
    }
}

// On the polar centre, whose six sides are arcs: towards any angle the step
// goes to the sector of ring 1 at that angle.
TEST(GraphSession, StepTowardFromThePolarCentreTakesTheSectorAtThatAngle)
{
    TMazeGraph open(Topology(TShape::Polar, 2, 0));
    for (std::int32_t slot = 0; slot < open.Topology().SlotCount(0); ++slot)
        open.OpenPassage(0, slot);
    for (double degrees = 5; degrees < 360; degrees += 10) {
        TGraphSession session(open);
        const double angle = degrees * Pi / 180;
        ASSERT_EQ(session.StepToward({7 * std::cos(angle), 7 * std::sin(angle)}), "") << degrees;
        EXPECT_EQ(Text(PlaceOf(session, session.Walker())), Text({1, static_cast<std::int32_t>(degrees / 60)}))
            << degrees;
    }
}

// The trail is the way from the start: forward adds a cell, back onto the
// one before takes the last off, a loop of a braided maze closed takes off
// the loop.
TEST(GraphSession, TheTrailIsTheWalkersWayFromTheStart)
{
    // A ring of passages round a walled-in cell:
    //   (0,0) (0,1) (0,2)
    //   (1,0)  wall (1,2)
    //   (2,0) (2,1) (2,2)
    const TMazeGraph ring =
        FromAscii({"+--+--+--+", "|        |", "+  +--+  +", "|  |  |  |", "+  +--+  +", "|        |", "+--+--+--+"},
                  {0, 0}, {2, 2});
    const TCell e{0, 1}, s{1, 0};
    struct Case {
        const char* name;
        std::vector<TCell> toward; // each step towards the centre of this cell
        std::vector<TCell> trail;
    };
    const Case cases[] = {
        {"no step", {}, {{0, 0}}},
        {"forward", {e, {0, 2}}, {{0, 0}, {0, 1}, {0, 2}}},
        {"forward and back", {e, {0, 2}, e}, {{0, 0}, {0, 1}}},
        {"back to the start", {e, {0, 0}}, {{0, 0}}},
        {"back and on another way", {e, {0, 0}, s, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
        {"round the ring",
         {e, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, s},
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}}},
        {"round the ring to the start: the loop goes",
         {e, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, s, {0, 0}},
         {{0, 0}}},
        {"on again after the loop",
         {e, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, s, {0, 0}, e, {0, 2}},
         {{0, 0}, {0, 1}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGraphSession session(ring);
        const TTopology& topology = session.Maze().Topology();
        for (const TCell next : c.toward)
            ASSERT_EQ(session.StepToward(topology.Centre(topology.CellAt(next))), "") << Text(next);
        EXPECT_EQ(Text(TrailPlaces(session)), Text(c.trail));
        EXPECT_EQ(session.Walker(), session.Trail().back());
    }
}

// Placing: the start takes the walker and a new trail with it; the goal
// leaves both; reset puts all back as the maze had it.
TEST(GraphSession, PlacingAndReset)
{
    const TMazeGraph maze = Built(TShape::Hex, 4, 5);
    const TTopology& topology = maze.Topology();
    TGraphSession session(maze);
    const TState first = StateOf(session);
    ASSERT_EQ(first.Trail, std::vector<TCellId>{maze.Start()});
    ASSERT_EQ(first.Walker, maze.Start());

    const std::vector<TCellId> route = session.Route();
    ASSERT_GE(route.size(), 3u);
    ASSERT_EQ(session.StepThrough(topology.SlotOf(route[0], route[1])), "");
    ASSERT_EQ(session.PlaceGoalAt(topology.Centre(route[2])), "");
    EXPECT_EQ(session.Goal(), route[2]);
    EXPECT_EQ(session.Walker(), route[1]) << "the goal leaves the walker";
    EXPECT_EQ(session.Trail().size(), 2u) << "and its trail";

    const TCellId elsewhere = topology.CellAt({3, 4});
    ASSERT_EQ(session.PlaceStartAt(topology.Centre(elsewhere)), "");
    EXPECT_EQ(session.Start(), elsewhere);
    EXPECT_EQ(session.Walker(), elsewhere);
    EXPECT_EQ(std::vector<TCellId>(session.Trail().begin(), session.Trail().end()), std::vector<TCellId>{elsewhere});

    session.Reset();
    EXPECT_TRUE(StateOf(session) == first);
}

// The route of every shape leads from start to goal through passages, and
// walking it reaches the goal on its last step only.
TEST(GraphSession, WalkingTheRouteReachesTheGoal)
{
    for (const TShapeCase& c : ShapeCases) {
        SCOPED_TRACE(c.Name);
        TGraphSession session(Built(c.Shape, c.Rows, c.Cols, 0, MaskOf(c)));
        const TTopology& topology = session.Maze().Topology();
        const std::vector<TCellId> route = session.Route();
        ASSERT_GE(route.size(), 2u);
        EXPECT_EQ(route.front(), session.Start());
        EXPECT_EQ(route.back(), session.Goal());
        EXPECT_FALSE(session.AtGoal());
        for (std::size_t i = 1; i < route.size(); ++i) {
            ASSERT_TRUE(session.Maze().HasPassageBetween(route[i - 1], route[i]));
            ASSERT_EQ(session.StepThrough(topology.SlotOf(route[i - 1], route[i])), "");
            EXPECT_EQ(session.AtGoal(), i + 1 == route.size());
        }
        EXPECT_EQ(std::vector<TCellId>(session.Trail().begin(), session.Trail().end()), route)
            << "a perfect maze's trail to the goal is its route";
        session.Reset();
        EXPECT_FALSE(session.AtGoal());
        EXPECT_EQ(session.Trail().size(), 1u);
    }
}

} // namespace

// A step towards the cell beyond a crossing goes on beneath it where an
// under-passage leaves, and the crossing's cell itself, whose sides its two
// corridors take, cannot be stepped off towards the corridor beneath.
TEST(GraphSession, StepTowardGoesBeneathACrossing)
{
    TMazeRequest request;
    request.Algorithm = TAlgorithm::Kruskal;
    request.Weave = MaxWeave;
    request.Seed = 1;
    request.Rows = 8;
    request.Cols = 8;
    const TMazeGraph woven = *BuildStyledMaze(request).Value;
    const TTopology& topology = woven.Topology();
    const auto underPassages = UnderPassageList(woven);
    ASSERT_FALSE(underPassages.empty());
    for (const auto& [a, b] : underPassages) {
        const TCell from = topology.Place(a), to = topology.Place(b);
        const TCellId crossing = topology.CellAt({(from.Row + to.Row) / 2, (from.Col + to.Col) / 2});
        SCOPED_TRACE(Text(from) + " beneath " + Text(topology.Place(crossing)));
        for (const auto& [here, there] : {std::pair{a, b}, std::pair{b, a}}) {
            TMazeGraph placed = woven;
            placed.SetStart(here);
            TGraphSession session(placed);
            EXPECT_EQ(session.StepToward(topology.Centre(crossing)), "");
            EXPECT_EQ(session.Walker(), there);
        }
        TMazeGraph onCrossing = woven;
        onCrossing.SetStart(crossing);
        TGraphSession session(onCrossing);
        EXPECT_EQ(session.StepToward(topology.Centre(a)), "a wall is in the way");
        EXPECT_EQ(session.Walker(), crossing);
    }
}
