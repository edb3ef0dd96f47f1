// SPDX-License-Identifier: GPL-3.0-or-later
#include "TGraphSession.h"

#include "MazeAnalysis.h"
#include "MazeWeave.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr double Pi = std::numbers::pi;
// Far below any side of a cell, far above the rounding of the corners.
constexpr double Tolerance = 1e-9;

double Cross(TPoint A, TPoint B)
{
    return A.X * B.Y - A.Y * B.X;
}

TPoint Minus(TPoint A, TPoint B)
{
    return {A.X - B.X, A.Y - B.Y};
}

// Whether the ray from Point towards +x crosses the segment. An end on the
// ray's line counts as lying above it, so a ray through a corner crosses
// exactly one of the two sides that meet there; a side shared by two cells is
// taken end for end in the same order whichever cell lists it, so both see
// the same crossing.
bool RayCrossesSegment(TPoint From, TPoint To, TPoint Point)
{
    if ((From.Y > Point.Y) == (To.Y > Point.Y))
        return false;
    if (From.Y > To.Y || (From.Y == To.Y && From.X > To.X))
        std::swap(From, To);
    const double x = From.X + (Point.Y - From.Y) * (To.X - From.X) / (To.Y - From.Y);
    return x > Point.X;
}

// The same for an arc: cut where y turns (straight up or down from (0, 0)),
// each piece rises or falls throughout, and crosses the ray's line at most
// once, on the side of (0, 0) its cosine says.
std::int32_t RayCrossingsOfArc(const TCellEdge& Arc, TPoint Point)
{
    std::int32_t crossings = 0;
    double fromAngle = Arc.FromAngle;
    TPoint from = Arc.From;
    auto piece = [&](double ToAngle, TPoint To) {
        if ((from.Y > Point.Y) != (To.Y > Point.Y)) {
            const double side = std::cos((fromAngle + ToAngle) / 2) < 0 ? -1 : 1;
            const double x = side * std::sqrt(std::max(0.0, Arc.Radius * Arc.Radius - Point.Y * Point.Y));
            if (x > Point.X)
                ++crossings;
        }
        fromAngle = ToAngle;
        from = To;
    };
    // The turning angles pi/2 + k pi inside the arc.
    for (double turn = Pi / 2 + std::ceil((Arc.FromAngle - Pi / 2) / Pi) * Pi; turn < Arc.ToAngle; turn += Pi)
        if (turn > Arc.FromAngle)
            piece(turn, {0, std::sin(turn) > 0 ? Arc.Radius : -Arc.Radius});
    piece(Arc.ToAngle, Arc.To);
    return crossings;
}

bool OutlineContains(std::span<const TCellEdge> Edges, TPoint Point)
{
    std::int32_t crossings = 0;
    for (const TCellEdge& edge : Edges)
        crossings +=
            edge.IsArc ? RayCrossingsOfArc(edge, Point) : (RayCrossesSegment(edge.From, edge.To, Point) ? 1 : 0);
    return crossings % 2 == 1;
}

// How far along the ray From + t Way (t > 0) it meets the edge; none when it
// does not.
std::optional<double> RayMeetsEdge(TPoint From, TPoint Way, const TCellEdge& Edge)
{
    if (!Edge.IsArc) {
        const TPoint side = Minus(Edge.To, Edge.From), toSide = Minus(Edge.From, From);
        const double across = Cross(Way, side);
        if (std::abs(across) < Tolerance)
            return std::nullopt;
        const double t = Cross(toSide, side) / across, along = Cross(toSide, Way) / across;
        if (t <= 0 || along < -Tolerance || along > 1 + Tolerance)
            return std::nullopt;
        return t;
    }
    // |From + t Way| = Radius, the nearer of the meetings on the arc.
    const double a = Way.X * Way.X + Way.Y * Way.Y, b = 2 * (From.X * Way.X + From.Y * Way.Y);
    const double c = From.X * From.X + From.Y * From.Y - Edge.Radius * Edge.Radius;
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return std::nullopt;
    std::optional<double> nearest;
    for (const double sign : {-1.0, 1.0}) {
        const double t = (-b + sign * std::sqrt(discriminant)) / (2 * a);
        const double angle = std::atan2(From.Y + t * Way.Y, From.X + t * Way.X);
        const double middle = (Edge.FromAngle + Edge.ToAngle) / 2;
        const bool onArc =
            std::abs(std::remainder(angle - middle, 2 * Pi)) <= (Edge.ToAngle - Edge.FromAngle) / 2 + Tolerance;
        if (t > 0 && onArc && !nearest)
            nearest = t;
    }
    return nearest;
}

// Value in printf's %.4g form: four significant digits (rounded half away
// from zero on the double's product, so a value a hair off a tie may end a
// digit apart from printf), trailing zeros dropped. Made from whole numbers:
// to_chars with a precision brings tables of 100 KB into the web page's
// module, and printf the C library's files.
std::string FourDigits(double Value)
{
    if (std::isnan(Value))
        return "nan";
    std::string text = std::signbit(Value) ? "-" : "";
    const double size = std::abs(Value);
    if (std::isinf(size))
        return text + "inf";
    if (size == 0)
        return text + "0";
    constexpr std::int32_t Digits = 4;
    // The digits 1000 .. 9999 and the power of ten of the first of them.
    std::int32_t power = static_cast<std::int32_t>(std::floor(std::log10(size)));
    auto scaled = [size](std::int32_t Power) { return std::llround(size * std::pow(10.0, Digits - 1 - Power)); };
    long long digits = scaled(power);
    if (digits >= 10000)
        digits = scaled(++power);
    else if (digits < 1000)
        digits = scaled(--power);
    std::string figures = std::to_string(digits);
    while (figures.size() > 1 && figures.back() == '0')
        figures.pop_back();
    auto withPoint = [](const std::string& Whole, const std::string& Fraction) {
        return Fraction.empty() ? Whole : Whole + "." + Fraction;
    };
    if (power < -4 || power >= Digits) {
        const std::string exponent = std::to_string(std::abs(power));
        return text + withPoint(figures.substr(0, 1), figures.substr(1)) + (power < 0 ? "e-" : "e+") +
               (exponent.size() < 2 ? "0" : "") + exponent;
    }
    if (power < 0) {
        const std::int32_t zeros = -power - 1;
        return text + "0." + std::string(static_cast<std::size_t>(zeros), '0') + figures;
    }
    const std::int32_t wholeDigits = power + 1;
    const auto whole = static_cast<std::size_t>(wholeDigits);
    if (figures.size() <= whole)
        return text + figures + std::string(whole - figures.size(), '0');
    return text + withPoint(figures.substr(0, whole), figures.substr(whole));
}

std::string PointText(TPoint Point)
{
    std::string text = "(";
    text += FourDigits(Point.X);
    text += ", ";
    text += FourDigits(Point.Y);
    return text + ")";
}

} // namespace

TCellId CellContaining(const TTopology& Topology, TPoint Point)
{
    for (TCellId cell = 0; cell < Topology.CellCount(); ++cell)
        if (OutlineContains(Topology.Edges(cell), Point))
            return cell;
    return NoCell;
}

TGraphSession::TGraphSession(TMazeGraph Maze)
    : FMaze(std::move(Maze))
    , FFirstStart(FMaze.Start())
    , FFirstGoal(FMaze.Goal())
    , FTrailIndex(static_cast<std::size_t>(FMaze.CellCount()), -1)
{
    RestartTrail();
}

std::string TGraphSession::StepThrough(std::int32_t Slot)
{
    const TTopology& topology = FMaze.Topology();
    const std::int32_t slots = topology.SlotCount(Walker());
    if (Slot < 0 || Slot >= slots)
        return "slot " + std::to_string(Slot) + " is not one of the walker's cell's slots 0.." +
               std::to_string(slots - 1);
    if (topology.Neighbour(Walker(), Slot) == NoCell)
        return "the maze ends there";
    if (!FMaze.HasPassage(Walker(), Slot))
        return "a wall is in the way";
    WalkTo(topology.Neighbour(Walker(), Slot));
    return {};
}

std::string TGraphSession::StepToward(TPoint Point)
{
    const TTopology& topology = FMaze.Topology();
    const TCellEdges edges = topology.Edges(Walker());
    if (OutlineContains(edges, Point))
        return "the walker is on " + PointText(Point) + " already";
    // The sides the line from the centre meets, and how far along it.
    const TPoint centre = topology.Centre(Walker());
    const TPoint way = Minus(Point, centre);
    std::vector<std::pair<double, const TCellEdge*>> met;
    for (const TCellEdge& edge : edges)
        if (const std::optional<double> t = RayMeetsEdge(centre, way, edge))
            met.emplace_back(*t * std::hypot(way.X, way.Y), &edge);
    // The first side it meets; where it leaves through a corner, one of the
    // sides there that has a passage.
    double first = std::numeric_limits<double>::infinity();
    for (const auto& [distance, edge] : met)
        first = std::min(first, distance);
    // A weave's under-passage leads through a side too, beyond the crossing.
    auto through = [&](const TCellEdge& Edge) {
        return Edge.Neighbour == NoCell ? NoCell
                                        : CellThroughSide(FMaze, Walker(), topology.SlotOf(Walker(), Edge.Neighbour));
    };
    const TCellEdge* exit = nullptr;
    for (const auto& [distance, edge] : met) {
        if (distance > first + Tolerance)
            continue;
        const bool open = through(*edge) != NoCell;
        if (exit == nullptr || open)
            exit = edge;
        if (open)
            break;
    }
    if (exit == nullptr || exit->Neighbour == NoCell)
        return "the maze ends there";
    const TCellId next = through(*exit);
    if (next == NoCell)
        return "a wall is in the way";
    WalkTo(next);
    return {};
}

std::string TGraphSession::PlaceStartAt(TPoint Point)
{
    const TOutcome<TCellId> cell = CellAt(Point);
    if (!cell.Ok())
        return cell.Error;
    FMaze.SetStart(*cell.Value);
    RestartTrail();
    return {};
}

std::string TGraphSession::PlaceGoalAt(TPoint Point)
{
    const TOutcome<TCellId> cell = CellAt(Point);
    if (!cell.Ok())
        return cell.Error;
    FMaze.SetGoal(*cell.Value);
    return {};
}

std::vector<TCellId> TGraphSession::Route() const
{
    return FindRoute(FMaze);
}

void TGraphSession::Reset()
{
    FMaze.SetStart(FFirstStart);
    FMaze.SetGoal(FFirstGoal);
    RestartTrail();
}

TOutcome<TCellId> TGraphSession::CellAt(TPoint Point) const
{
    const TCellId cell = CellContaining(FMaze.Topology(), Point);
    if (cell == NoCell)
        return {std::nullopt, PointText(Point) + " is in no cell of the maze"};
    return {cell, {}};
}

void TGraphSession::WalkTo(TCellId Cell)
{
    const std::int32_t onTrail = FTrailIndex[static_cast<std::size_t>(Cell)];
    if (onTrail < 0) {
        FTrailIndex[static_cast<std::size_t>(Cell)] = static_cast<std::int32_t>(FTrail.size());
        FTrail.push_back(Cell);
        return;
    }
    while (FTrail.size() > static_cast<std::size_t>(onTrail) + 1) {
        FTrailIndex[static_cast<std::size_t>(FTrail.back())] = -1;
        FTrail.pop_back();
    }
}

void TGraphSession::RestartTrail()
{
    for (const TCellId cell : FTrail)
        FTrailIndex[static_cast<std::size_t>(cell)] = -1;
    FTrail.assign(1, Start());
    FTrailIndex[static_cast<std::size_t>(Start())] = 0;
}
