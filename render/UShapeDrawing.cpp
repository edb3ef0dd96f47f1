// SPDX-License-Identifier: GPL-3.0-or-later
#include "UShapeDrawing.h"

#include "MazeAnalysis.h"
#include "UFloorDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>

bool DrawsWall(const TMazeGraph& Graph, TCellId Cell, TCellId Neighbour)
{
    return Neighbour == NoCell || (Neighbour > Cell && !Graph.HasPassageBetween(Cell, Neighbour));
}

bool DrawnAsGrid(TShape Shape, bool Masked, bool Linked)
{
    return ShapeRulesOf(Shape).IsWindowGrid() && !Masked && !Linked;
}

bool DrawnAsGrid(const TBoardScene& Scene)
{
    if (Scene.Graph == nullptr)
        return true;
    const TTopology& topology = Scene.Graph->Topology();
    return !Scene.DistanceBands && DrawnAsGrid(topology.Shape(), topology.IsMasked(), topology.LinkCount() > 0);
}

bool SamePoint(TPoint A, TPoint B)
{
    constexpr double Closest = 1e-6;
    return std::abs(A.X - B.X) < Closest && std::abs(A.Y - B.Y) < Closest;
}

bool RunsForward(const TCellEdge& Edge, TPoint At, bool Starting)
{
    return Starting || SamePoint(At, Edge.From) || !SamePoint(At, Edge.To);
}

TColor DistanceColor(std::int32_t Band)
{
    // A blue-green ramp, each step darker: relative luminance from 0.97 to
    // 0.19, at least 0.05 between neighbours.
    static constexpr std::array<TColor, DistanceBands> Ramp{
        RgbColor(0xf7, 0xfc, 0xfd), RgbColor(0xe0, 0xf3, 0xf0), RgbColor(0xc4, 0xe8, 0xdf), RgbColor(0x99, 0xd8, 0xc9),
        RgbColor(0x70, 0xc5, 0xa8), RgbColor(0x4c, 0xb2, 0x83), RgbColor(0x34, 0x9d, 0x63), RgbColor(0x23, 0x8b, 0x45)};
    return Ramp[static_cast<std::size_t>(std::clamp(Band, 0, DistanceBands - 1))];
}

std::int32_t DistanceBand(std::int32_t Steps, std::int32_t Farthest)
{
    return static_cast<std::int32_t>(std::int64_t{Steps} * DistanceBands / (std::int64_t{Farthest} + 1));
}

TRouteMarks::TRouteMarks(const TBoardScene& Scene)
    : FScene(Scene)
{
    if (Scene.GridGraph)
        return;
    FRoute.assign(static_cast<std::size_t>(Scene.Graph->CellCount()), 0);
    for (const TCellId cell : Scene.Route)
        FRoute[static_cast<std::size_t>(cell)] = 1;
}

bool TRouteMarks::Has(TCellId Cell) const
{
    if (!FScene.GridGraph)
        return FRoute[static_cast<std::size_t>(Cell)] != 0;
    const TCell place = FScene.Graph->Topology().Place(Cell);
    return ((*FScene.Grid)[CellIndex(place.Row, place.Col)] & cfPath) != 0;
}

namespace {

// Points closer than a 4096th of a unit, and ways whose sines and cosines
// are, count as one.
std::int64_t Grain(double Value)
{
    constexpr double PerUnit = 4096;
    return std::llround(Value * PerUnit);
}

} // namespace

void TRunJoiner::Add(TPoint From, TPoint To)
{
    // The way, either way round, turned to point down the screen (or right
    // when level): its angle in [0, pi) grows with 1 - X. Level and upright
    // pieces, most of many pictures' walls, take no square root.
    TPoint way{1, 0}, across{0, 1};
    if (From.X == To.X) {
        way = {0, 1};
        across = {1, 0};
    } else if (From.Y != To.Y) {
        const double length = std::hypot(To.X - From.X, To.Y - From.Y);
        way = {(To.X - From.X) / length, (To.Y - From.Y) / length};
        if (Grain(way.Y) < 0 || (Grain(way.Y) == 0 && way.X < 0))
            way = {-way.X, -way.Y};
        // Across the way, turned to point right (or down when level).
        across = {-way.Y, way.X};
        if (Grain(across.X) < 0 || (Grain(across.X) == 0 && across.Y < 0))
            across = {-across.X, -across.Y};
    }
    // The way's grain in the top 16 bits, the line's place across it below.
    constexpr std::int64_t LineBias = std::int64_t{1} << 47;
    const auto group = static_cast<std::uint64_t>(Grain(1 - way.X)) << 48 |
                       static_cast<std::uint64_t>(Grain(From.X * across.X + From.Y * across.Y) + LineBias);
    const double along0 = From.X * way.X + From.Y * way.Y, along1 = To.X * way.X + To.Y * way.Y;
    if (along0 <= along1)
        FPieces.push_back({group, along0, along1, From, To});
    else
        FPieces.push_back({group, along1, along0, To, From});
}

void TRunJoiner::SortPieces()
{
    std::sort(FPieces.begin(), FPieces.end(), [](const TPiece& A, const TPiece& B) {
        return A.Group < B.Group || (A.Group == B.Group && A.From < B.From);
    });
}

TDistanceBands DistanceBandsOf(const TMazeGraph& Graph)
{
    const std::vector<std::int32_t> steps = SearchFromStart(Graph, false).Steps;
    const std::int32_t farthest = std::max(0, *std::max_element(steps.begin(), steps.end()));
    auto bands = std::make_shared<std::vector<std::uint8_t>>(steps.size());
    for (std::size_t cell = 0; cell < steps.size(); ++cell)
        (*bands)[cell] =
            static_cast<std::uint8_t>(steps[cell] < 0 ? DistanceBands - 1 : DistanceBand(steps[cell], farthest));
    return bands;
}

TBoardScene WithDistances(TBoardScene Scene)
{
    Scene = WithGridGraph(std::move(Scene));
    Scene.DistanceBands = DistanceBandsOf(*Scene.Graph);
    return Scene;
}

namespace {

// A point as a key that the two computations of one corner share: corners
// are sums of a few products, equal far below 1/4096 of a unit.
std::uint64_t PointKey(TPoint Point)
{
    constexpr double Grain = 4096;
    const auto x = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(Point.X * Grain)));
    const auto y = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(Point.Y * Grain)));
    return std::uint64_t{x} << 32 | y;
}

} // namespace

std::vector<TCellEdge> MazeOutline(const TTopology& Topology)
{
    std::vector<TCellEdge> sides;
    for (const TCellId cell : Topology.BoundaryCells()) {
        for (const TCellEdge& edge : Topology.Edges(cell))
            if (edge.Neighbour == NoCell)
                sides.push_back(edge);
    }
    // Every cell lists its sides clockwise on the screen (a polar cell its
    // outer arcs too), so the boundary's sides run head to tail round the
    // maze and round each hole: follow them from one to the next.
    std::unordered_multimap<std::uint64_t, std::size_t> byStart;
    for (std::size_t i = 0; i < sides.size(); ++i)
        byStart.emplace(PointKey(sides[i].From), i);
    std::vector<TCellEdge> loops;
    loops.reserve(sides.size());
    std::vector<std::uint8_t> used(sides.size(), 0);
    for (std::size_t first = 0; first < sides.size(); ++first) {
        for (std::size_t at = first; at < sides.size() && used[at] == 0;) {
            used[at] = 1;
            loops.push_back(sides[at]);
            const auto [from, to] = byStart.equal_range(PointKey(sides[at].To));
            const auto next = std::find_if(from, to, [&used](const auto& Entry) { return used[Entry.second] == 0; });
            at = next == to ? sides.size() : next->second;
        }
    }
    return loops;
}

namespace {

// The cells whose centres lie within CellReach of Visible, in cell order,
// and perhaps a few more nearby: a painter clips what lies outside.
template <class TVisit>
void ForEachCellNear(const TTopology& Topology, const TBounds& Visible, TVisit Visit)
{
    const double minY = Visible.MinY - CellReach, maxY = Visible.MaxY + CellReach;
    TCellId first = 0, last = Topology.CellCount();
    // Where Visible spans the whole width (a whole picture, a band of
    // one), cells are picked by row alone: no centre needs working out (a
    // polar cell's takes a sine and a cosine).
    const TBounds box = Topology.Bounds();
    const bool wholeWidth = box.MinX >= Visible.MinX && box.MaxX <= Visible.MaxX;
    if (wholeWidth && box.MinY >= Visible.MinY && box.MaxY <= Visible.MaxY) {
        for (TCellId cell = first; cell < last; ++cell)
            Visit(cell);
        return;
    }
    // On floors the rows start again on every floor: every cell is asked.
    if (!Topology.Rules().LaidOutInRings() && Topology.Levels() == 1) {
        // Cells go by rows, and row r lies between r and r + 1.5: the first
        // cell of a row at or below Row, found by halving.
        auto cellAtRow = [&Topology](double Row) {
            TCellId low = 0, high = Topology.CellCount();
            while (low < high) {
                const TCellId middle = low + (high - low) / 2;
                if (Topology.Place(middle).Row < Row)
                    low = middle + 1;
                else
                    high = middle;
            }
            return low;
        };
        first = cellAtRow(minY - 1.5);
        last = cellAtRow(maxY);
        if (wholeWidth) {
            for (TCellId cell = first; cell < last; ++cell)
                Visit(cell);
            return;
        }
    }
    for (TCellId cell = first; cell < last; ++cell) {
        const TPoint centre = Topology.Centre(cell);
        if (centre.X >= Visible.MinX - CellReach && centre.X <= Visible.MaxX + CellReach && centre.Y >= minY &&
            centre.Y <= maxY)
            Visit(cell);
    }
}

bool IsNear(const TBounds& Visible, TPoint Centre)
{
    return Centre.X >= Visible.MinX - CellReach && Centre.X <= Visible.MaxX + CellReach &&
           Centre.Y >= Visible.MinY - CellReach && Centre.Y <= Visible.MaxY + CellReach;
}

} // namespace

namespace {

// The scene without its walls.
void PaintShapeGround(const TBoardScene& Scene, TShapePainter& Painter, const TBounds& Visible)
{
    const TMazeGraph& graph = *Scene.Graph;
    const TTopology& topology = graph.Topology();
    Painter.Fill(TShapeLayer::Background, MazeOutline(topology), {});
    if (Scene.DistanceBands)
        ForEachCellNear(topology, Visible, [&](TCellId Cell) {
            Painter.Shade(topology.Edges(Cell), (*Scene.DistanceBands)[static_cast<std::size_t>(Cell)]);
        });
    if (IsWoven(topology)) {
        for (const std::vector<TCellEdge>& box : WeaveRouteBoxes(topology, Scene.Route))
            if (IsNear(Visible, box.front().From))
                Painter.Fill(TShapeLayer::Route, box, {});
    } else {
        const TRouteMarks marks(Scene);
        ForEachCellNear(topology, Visible, [&](TCellId Cell) {
            if (marks.Has(Cell))
                Painter.Fill(TShapeLayer::Route, topology.Edges(Cell), {});
        });
    }
    if (topology.Levels() > 1) {
        for (std::int32_t level = 0; level < topology.Levels(); ++level)
            Painter.Title(topology.Floors().TitleBand(level), FloorTitle(level));
        ForEachCellNear(topology, Visible, [&](TCellId Cell) {
            for (const TCellEdge& stroke : StairStrokes(graph, Cell))
                Painter.Mark(stroke);
        });
    }
    // The markers keep the grid's proportion: a square of MarkerSize in a
    // tile, or in a weave maze's square.
    const std::int32_t tile = Scene.Style.Tile;
    const double markerShare = static_cast<double>(MarkerSize(tile)) / tile * CorridorShare(topology);
    for (const auto& [layer, cell] :
         {std::pair{TShapeLayer::Start, graph.Start()}, {TShapeLayer::Goal, graph.Goal()}}) {
        const TPoint centre = topology.Centre(cell);
        if (IsNear(Visible, centre))
            Painter.Fill(layer, topology.Edges(cell), {centre, markerShare});
    }
}

} // namespace

void PaintShapeScene(const TBoardScene& Scene, TShapePainter& Painter, const TBounds& Visible)
{
    PaintShapeGround(Scene, Painter, Visible);
    const TMazeGraph& graph = *Scene.Graph;
    ForEachCellNear(graph.Topology(), Visible, [&](TCellId Cell) {
        ForEachWall(graph, Cell, [&](const TCellEdge& Wall) { Painter.Wall(Wall); });
    });
}

std::int32_t ArcPieces(double Radius, double Sweep, double MaxGap, double MinLength)
{
    if (!(Sweep > 0) || !(Radius > 0))
        return 1;
    // A chord of angle a strays Radius * (1 - cos(a / 2)) from the circle.
    double step = Radius > MaxGap ? 2 * std::acos(1 - MaxGap / Radius) : Sweep;
    step = std::max(step, MinLength / Radius);
    return std::max(1, static_cast<std::int32_t>(std::ceil(Sweep / step)));
}

TShapeFrame PictureFrame(const TTopology& Topology, std::int32_t Tile)
{
    const TBounds box = Topology.Bounds();
    return {static_cast<double>(Tile), -box.MinX * Tile, -box.MinY * Tile};
}

TPictureSize ShapePictureSize(const TBounds& Box, std::int32_t Tile)
{
    auto pixels = [Tile](double Units) { return static_cast<std::int32_t>(std::ceil(Units * Tile)) + 1; };
    return {pixels(Box.MaxX - Box.MinX), pixels(Box.MaxY - Box.MinY)};
}

namespace {

// An arc is drawn in pieces at least this many pixels long, whose chords
// stay within a quarter pixel of it: on the outer rings of a large polar
// maze one piece draws a cell's arc.
constexpr double ArcPiecePixels = 2;
constexpr double MaxArcGapPixels = 0.25;

// The straight pieces an edge is drawn with at Scale pixels a unit: itself,
// or an arc cut into pieces, its ends exactly the edge's.
template <class TPiece>
void ForEachPiece(const TCellEdge& Edge, double Scale, TPiece Piece)
{
    if (!Edge.IsArc) {
        Piece(Edge.From, Edge.To);
        return;
    }
    const double sweep = Edge.ToAngle - Edge.FromAngle;
    const std::int32_t pieces = ArcPieces(Edge.Radius * Scale, sweep, MaxArcGapPixels, ArcPiecePixels);
    TPoint from = Edge.From;
    for (std::int32_t i = 1; i <= pieces; ++i) {
        const double angle = Edge.FromAngle + sweep * i / pieces;
        const TPoint to = i == pieces ? Edge.To : TPoint{Edge.Radius * std::cos(angle), Edge.Radius * std::sin(angle)};
        Piece(from, to);
        from = to;
    }
}

std::int32_t Pixel(double Coordinate)
{
    return static_cast<std::int32_t>(std::floor(Coordinate + 0.5));
}

// The lines of pixels a wall is stroked with in the picture of Frame: its
// pieces' ends rounded to pixels.
template <class TVisit>
void ForEachPixelPiece(const TCellEdge& Edge, const TShapeFrame& Frame, TVisit Visit)
{
    ForEachPiece(Edge, Frame.Scale, [&](TPoint From, TPoint To) {
        const TPoint a = Frame.At(From), b = Frame.At(To);
        Visit(TWallPieces::TPiece{Pixel(a.X), Pixel(a.Y), Pixel(b.X), Pixel(b.Y)});
    });
}

// The share of a floor's title band its letters fill at most.
constexpr double TitleShare = 0.6;

// Paints rows FirstRow onwards of the picture whose frame is Frame into the
// canvas. Everything is worked out in the whole picture's pixels and only then
// moved up by FirstRow, so a band has exactly the pixels of the whole.
class TBitmapPainter : public TShapePainter {
public:
    TBitmapPainter(TBitmapCanvas& Canvas, const TShapeFrame& Frame, std::int32_t FirstRow, const TMazeColors& Colors)
        : FCanvas(Canvas)
        , FFrame(Frame)
        , FFirstRow(FirstRow)
        , FColors(Colors)
    {
    }

    void Fill(TShapeLayer Layer, std::span<const TCellEdge> Edges, const TShrink& Shrink) override
    {
        FillIn(ColorOf(Layer), Edges, Shrink);
    }

    void Shade(std::span<const TCellEdge> Edges, std::int32_t Band) override { FillIn(DistanceColor(Band), Edges, {}); }

    void Wall(const TCellEdge& Edge) override
    {
        UseColor(FColors.Walls);
        ForEachPixelPiece(Edge, FFrame, [this](const TWallPieces::TPiece& Piece) { Stroke(Piece); });
    }

    // The walls of Graph's maze as Pieces has them.
    void Walls(const TWallPieces& Pieces, const TMazeGraph& Graph)
    {
        UseColor(FColors.Walls);
        Pieces.ForEachWall(Graph, [this](std::span<const TWallPieces::TPiece> Wall) {
            for (const TWallPieces::TPiece& piece : Wall)
                Stroke(piece);
        });
    }

    void Mark(const TCellEdge& Edge) override { Wall(Edge); }

    // As large as the band holds it in whole font pixels, at its left, in
    // the middle of its height.
    void Title(const TBounds& Box, const std::string& Text) override
    {
        const TPoint corner = FFrame.At({Box.MinX, Box.MinY});
        const double height = (Box.MaxY - Box.MinY) * FFrame.Scale * TitleShare;
        const std::int32_t scale = std::max(1, static_cast<std::int32_t>(height / PixelTextHeight(1)));
        const double gap = (Box.MaxY - Box.MinY) * FFrame.Scale - PixelTextHeight(scale);
        UseColor(FColors.Walls);
        DrawPixelText(FCanvas, Pixel(corner.X), Pixel(corner.Y + gap / 2) - FFirstRow, scale, Text);
    }

private:
    // A line ends on the pixel its end point rounds to, and LineTo leaves
    // that pixel out: it is added.
    void Stroke(const TWallPieces::TPiece& Piece)
    {
        const std::int32_t endY = Piece.Y1 - FFirstRow;
        FCanvas.MoveTo(Piece.X0, Piece.Y0 - FFirstRow);
        FCanvas.LineTo(Piece.X1, endY);
        FCanvas.Rectangle(Piece.X1, endY, Piece.X1 + 1, endY + 1);
    }

    struct TPiece {
        TPoint A;
        TPoint B;
    };

    TColor ColorOf(TShapeLayer Layer) const
    {
        switch (Layer) {
        case TShapeLayer::Background:
            return FColors.Background;
        case TShapeLayer::Route:
            return FColors.Path;
        case TShapeLayer::Start:
            return FColors.Start;
        case TShapeLayer::Goal:
            return FColors.Goal;
        case TShapeLayer::Walls:
            break;
        }
        return FColors.Walls;
    }

    void UseColor(TColor Color)
    {
        FCanvas.SetPenColor(Color);
        FCanvas.SetBrushColor(Color);
    }

    // Fills the region Edges enclose, shrunk by Shrink, in Color.
    void FillIn(TColor Color, std::span<const TCellEdge> Edges, const TShrink& Shrink)
    {
        FPieces.clear();
        for (const TCellEdge& edge : Edges)
            ForEachPiece(edge, FFrame.Scale, [&](TPoint From, TPoint To) {
                const TPiece piece{FFrame.At(Shrink.Apply(From)), FFrame.At(Shrink.Apply(To))};
                // Only pieces that cross a row of this band matter.
                if (std::max(piece.A.Y, piece.B.Y) >= FFirstRow &&
                    std::min(piece.A.Y, piece.B.Y) <= FFirstRow + FCanvas.Height())
                    FPieces.push_back(piece);
            });
        UseColor(Color);
        FillPieces();
    }

    // Even-odd, a pixel filled when its centre lies inside: on each row of
    // pixels, between the first and second crossing of the pieces, the third
    // and fourth, and so on. A piece crosses the rows whose centres lie from
    // its top up to its bottom: pieces are taken up in the order of their
    // tops and dropped past their bottoms, so a row looks only at those it
    // may cross (the maze's outline has thousands).
    void FillPieces()
    {
        if (FPieces.empty())
            return;
        auto top = [](const TPiece& Piece) { return std::min(Piece.A.Y, Piece.B.Y); };
        auto bottom = [](const TPiece& Piece) { return std::max(Piece.A.Y, Piece.B.Y); };
        std::sort(FPieces.begin(), FPieces.end(), [&top](const TPiece& A, const TPiece& B) { return top(A) < top(B); });
        double lowest = bottom(FPieces.front());
        for (const TPiece& piece : FPieces)
            lowest = std::max(lowest, bottom(piece));
        const auto firstRow = std::max(FFirstRow, static_cast<std::int32_t>(std::ceil(top(FPieces.front()) - 0.5)));
        const auto endRow = std::min(FFirstRow + FCanvas.Height(), static_cast<std::int32_t>(std::ceil(lowest - 0.5)));
        FActive.clear();
        std::size_t next = 0;
        for (std::int32_t y = firstRow; y < endRow; ++y) {
            const double centre = y + 0.5;
            for (; next < FPieces.size() && top(FPieces[next]) <= centre; ++next)
                FActive.push_back(FPieces[next]);
            std::erase_if(FActive, [&](const TPiece& Piece) { return bottom(Piece) <= centre; });
            FCrossings.clear();
            for (const TPiece& piece : FActive)
                FCrossings.push_back(piece.A.X +
                                     (centre - piece.A.Y) * (piece.B.X - piece.A.X) / (piece.B.Y - piece.A.Y));
            std::sort(FCrossings.begin(), FCrossings.end());
            for (std::size_t i = 0; i + 1 < FCrossings.size(); i += 2)
                FCanvas.Rectangle(static_cast<std::int32_t>(std::ceil(FCrossings[i] - 0.5)), y - FFirstRow,
                                  static_cast<std::int32_t>(std::ceil(FCrossings[i + 1] - 0.5)), y - FFirstRow + 1);
        }
    }

    TBitmapCanvas& FCanvas;
    TShapeFrame FFrame;
    std::int32_t FFirstRow;
    const TMazeColors& FColors;
    std::vector<TPiece> FPieces; // kept between fills for their room
    std::vector<TPiece> FActive;
    std::vector<double> FCrossings;
};

} // namespace

TPictureSize ExportPictureSize(const TBoardScene& Scene)
{
    if (DrawnAsGrid(Scene))
        return PictureSize(Scene);
    return ShapePictureSize(Scene.Graph->Topology().Bounds(), Scene.Style.Tile);
}

void PaintExportBand(TBitmapCanvas& Canvas, const TBoardScene& Scene, std::int32_t FirstRow, std::int32_t Height,
                     TWallPieces* Walls)
{
    if (DrawnAsGrid(Scene))
        PaintPictureBand(Canvas, Scene, FirstRow, Height);
    else
        PaintShapeBand(Canvas, Scene, FirstRow, Height, Walls);
}

void PaintShapeBand(TBitmapCanvas& Canvas, const TBoardScene& Scene, std::int32_t FirstRow, std::int32_t Height,
                    TWallPieces* Walls)
{
    const TMazeGraph& graph = *Scene.Graph;
    const TTopology& topology = graph.Topology();
    const std::int32_t tile = Scene.Style.Tile;
    Canvas.Reset(ShapePictureSize(topology.Bounds(), tile).Width, Height);
    const TShapeFrame frame = PictureFrame(topology, tile);
    const TBounds box = topology.Bounds();
    const TBounds visible{box.MinX, box.MinY + static_cast<double>(FirstRow) / tile, box.MaxX,
                          box.MinY + static_cast<double>(FirstRow + Height) / tile};
    TBitmapPainter painter(Canvas, frame, FirstRow, Scene.Style.Colors);
    if (Walls && !IsWoven(topology)) {
        Walls->Prepare(topology, tile);
        PaintShapeGround(Scene, painter, visible);
        painter.Walls(*Walls, graph);
    } else {
        PaintShapeScene(Scene, painter, visible);
    }
    if (!Scene.Style.ShowWalker)
        return;
    // The window's walker, in the box of a tile centred on the cell.
    const TPoint centre = frame.At(topology.Centre(topology.CellAt(Scene.Walker)));
    DrawWalker(Canvas, Pixel(centre.X - tile / 2.0), Pixel(centre.Y - tile / 2.0) - FirstRow, tile);
}

void TWallPieces::Prepare(const TTopology& Topology, std::int32_t Tile)
{
    if (FTopology == &Topology && FTile == Tile)
        return;
    FTopology = &Topology;
    FTile = Tile;
    FSides.clear();
    FPieces.clear();
    const TShapeFrame frame = PictureFrame(Topology, Tile);
    for (TCellId cell = 0; cell < Topology.CellCount(); ++cell)
        for (const TCellEdge& edge : Topology.Edges(cell)) {
            if (edge.Neighbour != NoCell && edge.Neighbour < cell)
                continue;
            FSides.push_back({cell, edge.Neighbour, FPieces.size()});
            ForEachPixelPiece(edge, frame, [this](const TPiece& Piece) { FPieces.push_back(Piece); });
        }
    FSides.push_back({NoCell, NoCell, FPieces.size()});
}
