// SPDX-License-Identifier: GPL-3.0-or-later
#include "SvgWriter.h"

#include "BookPages.h"
#include "DecimalText.h"
#include "UShapeDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::int32_t Places = 2;

// A filled region: a box, written as a <rect>, or path data.
struct TSvgRegion {
    bool IsBox = false;
    TBounds Box;
    std::string Path;
};

// The element of Region: Lead's attributes first, then its box or its
// path data, then Trail's.
std::string Element(const std::string& Lead, const TSvgRegion& Region, const std::string& Trail)
{
    if (!Region.IsBox)
        return "<path" + Lead + " d=\"" + Region.Path + "\"" + Trail + "/>\n";
    const TBounds& box = Region.Box;
    return "<rect" + Lead + " x=\"" + DecimalText(box.MinX, Places) + "\" y=\"" + DecimalText(box.MinY, Places) +
           "\" width=\"" + DecimalText(box.MaxX - box.MinX, Places) + "\" height=\"" +
           DecimalText(box.MaxY - box.MinY, Places) + "\"" + Trail + "/>\n";
}

class TSvgPainter : public TShapePainter {
public:
    explicit TSvgPainter(const TShapeFrame& Frame)
        : FFrame(Frame)
    {
    }

    // Each layer's regions: the route's one per cell; the shading's path
    // data, one path per distance band; the walls' straight sides and arcs;
    // on floors the stairs' marks and the floors' titles.
    TSvgRegion Background, Start, Goal;
    std::vector<TSvgRegion> Route;
    std::array<std::string, DistanceBands> Bands;
    TRunJoiner StraightWalls;
    std::string ArcWalls, Stairs, Titles;

    void Fill(TShapeLayer Layer, std::span<const TCellEdge> Edges, const TShrink& Shrink) override
    {
        TSvgRegion d = Region(Edges, Shrink);
        switch (Layer) {
        case TShapeLayer::Background:
            Background = std::move(d);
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

    void Shade(std::span<const TCellEdge> Edges, std::int32_t Band) override
    {
        Bands[static_cast<std::size_t>(Band)] += PathData(Edges, {});
    }

    void Wall(const TCellEdge& Edge) override
    {
        if (!Edge.IsArc) {
            StraightWalls.Add(Edge.From, Edge.To);
            return;
        }
        ArcWalls += "<path d=\"M";
        ArcWalls += Point(FFrame.At(Edge.From), PixelCentre);
        ArcWalls += Piece(Edge, Edge.To, Edge.Radius, true, PixelCentre);
        ArcWalls += "\"/>\n";
    }

    // The straight walls joined in runs, one path each: "H" along a row,
    // "V" down a column, else "L"; put at the end of Out.
    void PutWallRuns(std::string& Out)
    {
        // Room for a path of about this length a piece, so that a big
        // picture's text is not copied again and again as it grows.
        constexpr std::size_t PathLength = 32;
        Out.reserve(Out.size() + StraightWalls.Size() * PathLength);
        StraightWalls.Join([&](TPoint From, TPoint To) {
            const TPoint a = FFrame.At(From), b = FFrame.At(To);
            Out += "<path d=\"M";
            Out += Point(a, PixelCentre);
            if (SameCoordinate(a.Y, b.Y)) {
                Out += 'H';
                Out += DecimalText(b.X + PixelCentre, Places);
            } else if (SameCoordinate(a.X, b.X)) {
                Out += 'V';
                Out += DecimalText(b.Y + PixelCentre, Places);
            } else {
                Out += 'L';
                Out += Point(b, PixelCentre);
            }
            Out += "\"/>\n";
        });
    }

    void Mark(const TCellEdge& Edge) override
    {
        Stairs += "<path d=\"M" + Point(FFrame.At(Edge.From), PixelCentre) + "L" +
                  Point(FFrame.At(Edge.To), PixelCentre) + "\"/>\n";
    }

    // At the band's left, its letters as high as the PNG's.
    void Title(const TBounds& Box, const std::string& Text) override
    {
        const double height = (Box.MaxY - Box.MinY) * FFrame.Scale;
        const TPoint baseline = FFrame.At({Box.MinX, Box.MaxY});
        Titles += "<text x=\"" + DecimalText(baseline.X, Places) + "\" y=\"" +
                  DecimalText(baseline.Y - height * 0.25, Places) + "\" font-size=\"" +
                  DecimalText(height * 0.5, Places) + "\">" + Text + "</text>\n";
    }

private:
    // Walls run on the centres of the wall pixels, as the PNG draws them.
    static constexpr double PixelCentre = 0.5;

    static bool SameCoordinate(double A, double B) { return std::abs(A - B) < 1e-9; }

    // The region Edges enclose, shrunk by Shrink: a box where it is one
    // (its sides level and upright, its area its box's), else a path.
    TSvgRegion Region(std::span<const TCellEdge> Edges, const TShrink& Shrink) const
    {
        TSvgRegion region;
        region.Path = PathData(Edges, Shrink);
        double area = 0;
        TBounds box{1e300, 1e300, -1e300, -1e300};
        for (const TCellEdge& edge : Edges) {
            const TPoint a = FFrame.At(Shrink.Apply(edge.From)), b = FFrame.At(Shrink.Apply(edge.To));
            if (edge.IsArc || (!SameCoordinate(a.X, b.X) && !SameCoordinate(a.Y, b.Y)))
                return region;
            area += a.X * b.Y - b.X * a.Y;
            box = {std::min({box.MinX, a.X, b.X}), std::min({box.MinY, a.Y, b.Y}), std::max({box.MaxX, a.X, b.X}),
                   std::max({box.MaxY, a.Y, b.Y})};
        }
        const double boxArea = (box.MaxX - box.MinX) * (box.MaxY - box.MinY);
        region.IsBox = !Edges.empty() && std::abs(std::abs(area) / 2 - boxArea) < 1e-6 * std::max(1.0, boxArea);
        region.Box = box;
        return region;
    }

    // The path of the region Edges enclose, shrunk by Shrink.
    std::string PathData(std::span<const TCellEdge> Edges, const TShrink& Shrink) const
    {
        std::string d;
        TPoint at;
        bool open = false;
        for (const TCellEdge& edge : Edges) {
            const bool forward = RunsForward(edge, at, !open);
            const TPoint from = forward ? edge.From : edge.To, to = forward ? edge.To : edge.From;
            if (!open || !SamePoint(at, from)) {
                d += 'M';
                d += Point(FFrame.At(Shrink.Apply(from)), 0);
            }
            d += Piece(edge, Shrink.Apply(to), edge.Radius * Shrink.Factor, forward, 0);
            at = to;
            open = true;
        }
        return d;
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
};

std::string Attribute(const char* Name, const std::string& Value)
{
    return std::string(" ") + Name + "=\"" + Value + "\"";
}

// A length in user units to a thousandth, finer than any screen or printer shows.
std::string Thousandths(double Value)
{
    return DecimalText(Value, 3);
}

// An answer key's marks as paper shows them (PaperMarks): the group
// "solution" of the route's lines, the start's circle and the goal's group
// of rectangles, all in black.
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

} // namespace

std::string FormatSvg(const TBoardScene& Board, bool InkMarks)
{
    const TBoardScene Scene = WithGridGraph(Board);
    const TTopology& topology = Scene.Graph->Topology();
    const TMazeColors& colors = Scene.Style.Colors;
    const TPictureSize size = ShapePictureSize(topology.Bounds(), Scene.Style.Tile);
    const std::string w = std::to_string(size.Width), h = std::to_string(size.Height);

    TSvgPainter painter(PictureFrame(topology, Scene.Style.Tile));
    // About a wall a cell in a maze without loops.
    painter.StraightWalls.Reserve(static_cast<std::size_t>(topology.CellCount()) + topology.BoundaryCells().size());
    PaintShapeScene(Scene, painter, topology.Bounds());

    // A maze of the window's grid is named by its size alone, any other by
    // its shape too.
    const std::string cells = CellsSize(topology.Shape(), topology.Rows(), topology.Cols(), " x ");
    const std::string shape = topology.Rules().IsWindowGrid() ? "" : std::string(ShapeName(topology.Shape())) + " ";
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    out += "<title>Labyrinth " + shape + cells + ", seed " + std::to_string(Scene.Seed) + "</title>\n";
    // A mask's holes and the gaps between floors stay unfilled: even-odd.
    out += Element(" id=\"background\"", painter.Background,
                   Attribute("fill", ColorHex(colors.Background)) +
                       (painter.Background.IsBox ? "" : " fill-rule=\"evenodd\""));
    if (Scene.DistanceBands) {
        out += "<g id=\"distances\">\n";
        for (std::int32_t band = 0; band < DistanceBands; ++band)
            if (const std::string& d = painter.Bands[static_cast<std::size_t>(band)]; !d.empty())
                out += "<path" + Attribute("fill", ColorHex(DistanceColor(band))) + " d=\"" + d + "\"/>\n";
        out += "</g>\n";
    }
    if (InkMarks) {
        // On the centres of the wall pixels, as the walls.
        out += InkMarksSvg(PaperMarks(Scene, {0.5, 0.5}, Scene.Style.Tile));
    } else {
        out += "<g id=\"solution\"" + Attribute("fill", ColorHex(colors.Path)) + ">\n";
        for (const TSvgRegion& cell : painter.Route)
            out += Element("", cell, "");
        out += "</g>\n";
        out += Element(" id=\"start\"" + Attribute("fill", ColorHex(colors.Start)), painter.Start, "");
        out += Element(" id=\"goal\"" + Attribute("fill", ColorHex(colors.Goal)), painter.Goal, "");
    }
    // Square ends close the corners where sides meet at right angles.
    const bool square = topology.Rules().SidesMeetSquare();
    out += "<g id=\"walls\" fill=\"none\"" + Attribute("stroke", ColorHex(colors.Walls)) + " stroke-width=\"1\"" +
           Attribute("stroke-linecap", square ? "square" : "round") + ">\n";
    painter.PutWallRuns(out);
    out += painter.ArcWalls;
    out += "</g>\n";
    if (!painter.Titles.empty()) {
        out += "<g id=\"stairs\" fill=\"none\"" + Attribute("stroke", ColorHex(colors.Walls)) +
               " stroke-width=\"1\" stroke-linecap=\"round\">\n" + painter.Stairs + "</g>\n";
        out += "<g id=\"floors\" font-family=\"DejaVu Sans, sans-serif\"" + Attribute("fill", ColorHex(colors.Walls)) +
               ">\n" + painter.Titles + "</g>\n";
    }
    out += "</svg>\n";
    return out;
}
