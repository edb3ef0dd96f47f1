// SPDX-License-Identifier: GPL-3.0-or-later
#include "SvgWriter.h"

#include "BookPages.h"
#include "DecimalText.h"
#include "UShapeDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t Places = 2;

// Two ends of edges are one point when this close, in maze units.
constexpr double SamePoint = 1e-6;

bool Same(TPoint A, TPoint B)
{
    return std::abs(A.X - B.X) < SamePoint && std::abs(A.Y - B.Y) < SamePoint;
}

// A length in user units to a thousandth, finer than any screen or printer shows.
std::string Thousandths(double Value)
{
    return DecimalText(Value, 3);
}

std::string Attribute(const char* Name, const std::string& Value)
{
    return std::string(" ") + Name + "=\"" + Value + "\"";
}

// A whole number of pixels, which every corner of a maze of the grid's look is.
std::int32_t Whole(double Pixels)
{
    return static_cast<std::int32_t>(std::lround(Pixels));
}

std::string Rect(std::int32_t x, std::int32_t y, std::int32_t Width, std::int32_t Height, const std::string& Extra)
{
    return "<rect" + Extra + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(Width) + "\" height=\"" + std::to_string(Height) + "\"/>\n";
}

// The box of some edges' ends in whole pixels: a square cell's, or the
// outline of a maze of the grid's look.
struct TPixelBox {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// Collects a picture's layers as SVG, in one of two dialects. A maze of the
// grid's look (DrawnAsGrid) keeps the grid's markup: rectangles in whole
// pixels for the background, the cells and the markers (a square of
// MarkerSize in each tile), and its walls merged into runs along their
// lines with square ends. Every other maze draws paths along its sides, the
// markers its cells shrunk, and each wall on its own with round ends.
class TSvgPainter : public TShapePainter {
public:
    TSvgPainter(const TShapeFrame& Frame, bool Grid)
        : FFrame(Frame)
        , FGrid(Grid)
    {
    }

    // The path data of each layer, the route's one a cell; for the grid's
    // look the boxes of the maze and of the start's and the goal's cells.
    std::string Background, Start, Goal;
    std::vector<std::string> Route;
    TPixelBox BackgroundBox, StartBox, GoalBox;

    void Fill(TShapeLayer Layer, std::span<const TCellEdge> Edges, const TShrink& Shrink) override
    {
        if (FGrid) {
            FillBox(Layer, BoxOf(Edges));
            return;
        }
        std::string d;
        TPoint at;
        bool open = false;
        for (const TCellEdge& edge : Edges) {
            // Drawn from whichever end the path stands on, else as a new loop.
            const bool forward = !open || Same(at, edge.From) || !Same(at, edge.To);
            const TPoint from = forward ? edge.From : edge.To, to = forward ? edge.To : edge.From;
            if (!open || !Same(at, from)) {
                d += 'M';
                d += Point(FFrame.At(Shrink.Apply(from)), 0);
            }
            d += Piece(edge, Shrink.Apply(to), edge.Radius * Shrink.Factor, forward, 0);
            at = to;
            open = true;
        }
        switch (Layer) {
        case TShapeLayer::Background:
            Background += d;
            break;
        case TShapeLayer::Route:
            Route.push_back(std::move(d));
            break;
        case TShapeLayer::Start:
            Start = std::move(d);
            break;
        case TShapeLayer::Goal:
            Goal = std::move(d);
            break;
        case TShapeLayer::Walls:
            break;
        }
    }

    void Wall(const TCellEdge& Edge) override
    {
        if (FGrid) {
            FWalls.Add({Edge.From, Edge.To});
            return;
        }
        // On the centres of the wall pixels, as the PNG draws them.
        constexpr double PixelCentre = 0.5;
        FWallPaths += "<path d=\"M";
        FWallPaths += Point(FFrame.At(Edge.From), PixelCentre);
        FWallPaths += Piece(Edge, Edge.To, Edge.Radius, true, PixelCentre);
        FWallPaths += "\"/>\n";
    }

    // Appends the walls' elements: the grid's runs from pixel centre to
    // pixel centre.
    void PutWalls(std::string& Out)
    {
        if (!FGrid) {
            Out += FWallPaths;
            return;
        }
        for (const TWallLine& run : FWalls.Runs()) {
            const TPoint from = FFrame.At(run.From), to = FFrame.At(run.To);
            const bool horizontal = from.Y == to.Y;
            Out += "<path d=\"M";
            Out += Centre(from.X);
            Out += ' ';
            Out += Centre(from.Y);
            Out += horizontal ? 'H' : 'V';
            Out += Centre(horizontal ? to.X : to.Y);
            Out += "\"/>\n";
        }
    }

private:
    // Walls are one unit wide and centred on the pixel line, with square
    // caps, so each run covers the same pixels as the PNG's walls.
    static std::string Centre(double Pixel) { return std::to_string(Whole(Pixel)) + ".5"; }

    TPixelBox BoxOf(std::span<const TCellEdge> Edges) const
    {
        double left = Edges.front().From.X, top = Edges.front().From.Y, right = left, bottom = top;
        for (const TCellEdge& edge : Edges)
            for (const TPoint point : {edge.From, edge.To}) {
                left = std::min(left, point.X);
                right = std::max(right, point.X);
                top = std::min(top, point.Y);
                bottom = std::max(bottom, point.Y);
            }
        const TPoint corner = FFrame.At({left, top}), end = FFrame.At({right, bottom});
        return {Whole(corner.X), Whole(corner.Y), Whole(end.X - corner.X), Whole(end.Y - corner.Y)};
    }

    void FillBox(TShapeLayer Layer, const TPixelBox& Box)
    {
        switch (Layer) {
        case TShapeLayer::Background:
            BackgroundBox = Box;
            break;
        case TShapeLayer::Start:
            StartBox = Box;
            break;
        case TShapeLayer::Goal:
            GoalBox = Box;
            break;
        case TShapeLayer::Route: // the grid's marked cells, which the writer reads
        case TShapeLayer::Walls:
            break;
        }
    }

    std::string Point(TPoint At, double Shift) const
    {
        return DecimalText(At.X + Shift, Places) + " " + DecimalText(At.Y + Shift, Places);
    }

    // The piece of path along Edge to To (maze units): a line, or the arc of
    // radius Radius, clockwise when Forward.
    std::string Piece(const TCellEdge& Edge, TPoint To, double Radius, bool Forward, double Shift) const
    {
        std::string piece;
        if (Edge.IsArc) {
            const std::string r = DecimalText(Radius * FFrame.Scale, Places);
            piece += 'A';
            piece += r;
            piece += ' ';
            piece += r;
            piece += Forward ? " 0 0 1 " : " 0 0 0 ";
        } else {
            piece += 'L';
        }
        piece += Point(FFrame.At(To), Shift);
        return piece;
    }

    TShapeFrame FFrame;
    bool FGrid;
    std::string FWallPaths;
    TCollinearWalls FWalls;
};

} // namespace

std::string InkMarksSvg(const TPaperMarks& Marks)
{
    const std::string ink = ColorHex(clBlack);
    std::string out = "<g id=\"solution\" fill=\"none\" stroke=\"" + ink + "\" stroke-width=\"" +
                      Thousandths(Marks.RouteWidth) + "\" stroke-linecap=\"round\">\n";
    for (const TPageLine& line : Marks.Route)
        out += "<path d=\"M" + Thousandths(line.From.X) + " " + Thousandths(line.From.Y) + "L" +
               Thousandths(line.To.X) + " " + Thousandths(line.To.Y) + "\"/>\n";
    out += "</g>\n";
    out += "<circle id=\"start\" cx=\"" + Thousandths(Marks.StartCentre.X) + "\" cy=\"" +
           Thousandths(Marks.StartCentre.Y) + "\" r=\"" + Thousandths(Marks.StartRadius) + "\" fill=\"" + ink +
           "\"/>\n";
    out += "<g id=\"goal\" fill=\"" + ink + "\">\n";
    for (const TBox& box : Marks.Goal)
        out += "<rect x=\"" + Thousandths(box.Left) + "\" y=\"" + Thousandths(box.Top) + "\" width=\"" +
               Thousandths(box.Width) + "\" height=\"" + Thousandths(box.Height) + "\"/>\n";
    out += "</g>\n";
    return out;
}

namespace {

// The screen's marks of a maze of the grid's look: the grid's marked cells
// (its route, or the window's trail) filled, start and goal as squares of
// MarkerSize in their tiles.
std::string GridMarksSvg(const TBoardScene& Scene, const TSvgPainter& Painter)
{
    const std::int32_t T = Scene.Style.Tile;
    const TMazeColors& colors = Scene.Style.Colors;
    std::string out = "<g id=\"solution\"" + Attribute("fill", ColorHex(colors.Path)) + ">\n";
    for (std::int32_t r = 0; r < Scene.Rows; ++r)
        for (std::int32_t c = 0; c < Scene.Cols; ++c)
            if ((*Scene.Grid)[CellIndex(r, c)] & cfPath)
                out += Rect(c * T, r * T, T, T, "");
    out += "</g>\n";
    // The goal after the start, so it wins where they share a cell.
    const std::int32_t marker = MarkerSize(T), inset = CentringOffset(T, marker);
    auto markerAt = [&](const TPixelBox& Cell, const char* Id, TColor Color) {
        return Rect(Cell.Left + inset, Cell.Top + inset, marker, marker,
                    Attribute("id", Id) + Attribute("fill", ColorHex(Color)));
    };
    out += markerAt(Painter.StartBox, "start", colors.Start);
    out += markerAt(Painter.GoalBox, "goal", colors.Goal);
    return out;
}

// The screen's marks of any other maze: the route's cells, start and goal
// as paths.
std::string ShapeMarksSvg(const TBoardScene& Scene, const TSvgPainter& Painter)
{
    const TMazeColors& colors = Scene.Style.Colors;
    std::string out = "<g id=\"solution\"" + Attribute("fill", ColorHex(colors.Path)) + ">\n";
    for (const std::string& d : Painter.Route)
        out += "<path d=\"" + d + "\"/>\n";
    out += "</g>\n";
    out += "<path id=\"start\"" + Attribute("fill", ColorHex(colors.Start)) + " d=\"" + Painter.Start + "\"/>\n";
    out += "<path id=\"goal\"" + Attribute("fill", ColorHex(colors.Goal)) + " d=\"" + Painter.Goal + "\"/>\n";
    return out;
}

} // namespace

std::string FormatSvg(const TBoardScene& Board, bool InkMarks)
{
    const TBoardScene scene = WithGridGraph(Board);
    const TTopology& topology = scene.Graph->Topology();
    const TMazeColors& colors = scene.Style.Colors;
    const std::int32_t tile = scene.Style.Tile;
    const bool grid = DrawnAsGrid(topology);
    const TPictureSize size = ShapePictureSize(topology.Bounds(), tile);
    const std::string w = std::to_string(size.Width), h = std::to_string(size.Height);

    TSvgPainter painter(PictureFrame(topology, tile), grid);
    PaintShapeScene(scene, painter, topology.Bounds());

    const std::string cells = CellsSize(topology.Shape(), topology.Rows(), topology.Cols(), " x ");
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    out += "<title>Labyrinth " + (grid ? "" : std::string(ShapeName(topology.Shape())) + " ") + cells + ", seed " +
           std::to_string(scene.Seed) + "</title>\n";
    const std::string background = Attribute("fill", ColorHex(colors.Background));
    if (grid) {
        const TPixelBox& box = painter.BackgroundBox;
        out += "<rect id=\"background\" x=\"" + std::to_string(box.Left) + "\" y=\"" + std::to_string(box.Top) +
               "\" width=\"" + std::to_string(box.Width) + "\" height=\"" + std::to_string(box.Height) + "\"" +
               background + "/>\n";
    } else {
        out += "<path id=\"background\"" + background + " fill-rule=\"evenodd\" d=\"" + painter.Background + "\"/>\n";
    }
    if (InkMarks)
        // On the centres of the wall pixels, as the walls.
        out += InkMarksSvg(PaperMarks(scene, {0.5, 0.5}, tile));
    else
        out += grid ? GridMarksSvg(scene, painter) : ShapeMarksSvg(scene, painter);
    out += "<g id=\"walls\" fill=\"none\"" + Attribute("stroke", ColorHex(colors.Walls)) + " stroke-width=\"1\"" +
           (grid ? " stroke-linecap=\"square\">\n" : " stroke-linecap=\"round\" stroke-linejoin=\"round\">\n");
    painter.PutWalls(out);
    out += "</g>\n</svg>\n";
    return out;
}
