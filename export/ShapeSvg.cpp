// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShapeSvg.h"

#include "BookPages.h"
#include "DecimalText.h"
#include "SvgWriter.h"
#include "UShapeDrawing.h"

#include <array>
#include <cmath>

namespace {

// Turns a maze scene into the text of an SVG document. PaintShapeScene walks the scene and calls
// back into a painter, which only gathers path data, one string or list per layer. Once it
// returns, FormatShapeSvg writes those strings out in a fixed order, and since SVG paints later
// elements over earlier ones, that order decides what covers what. FormatExportSvg chooses between
// this route and the writers for scenes drawn as a grid.
constexpr std::int32_t Places = 2;

class TSvgPainter : public TShapePainter {
public:
    explicit TSvgPainter(const TShapeFrame& Frame)
        : FFrame(Frame)
    {
    }

    // The path data of each layer; the route's one path per cell, the
    // shading's one path per distance band; on floors the stairs' marks and
    // the floors' titles.
    std::string Background, Start, Goal, Walls, Stairs, Titles;
    std::vector<std::string> Route;
    std::array<std::string, DistanceBands> Bands;

    // Background grows with each call, Route gains an entry per call, and Start and Goal keep only
    // the latest region. The Walls layer adds nothing here, because walls are strokes and arrive
    // through Wall.
    void Fill(TShapeLayer Layer, std::span<const TCellEdge> Edges, const TShrink& Shrink) override
    {
        std::string d = PathData(Edges, Shrink);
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

    // Appends, so cells of one band share a single path. Band indexes the array unchecked and must
    // lie in 0 to DistanceBands - 1.
    void Shade(std::span<const TCellEdge> Edges, std::int32_t Band) override
    {
        Bands[static_cast<std::size_t>(Band)] += PathData(Edges, {});
    }

    // The stroke is one unit wide, so a side mapped to x = 12 is drawn at 12.5 and covers 12 to
    // 13, one whole pixel column.
    void Wall(const TCellEdge& Edge) override
    {
        // On the centres of the wall pixels, as the PNG draws them.
        constexpr double PixelCentre = 0.5;
        Walls += "<path d=\"M";
        Walls += Point(FFrame.At(Edge.From), PixelCentre);
        Walls += Piece(Edge, Edge.To, Edge.Radius, true, PixelCentre);
        Walls += "\"/>\n";
    }

    void Mark(const TCellEdge& Edge) override
    {
        constexpr double PixelCentre = 0.5;
        Stairs += "<path d=\"M" + Point(FFrame.At(Edge.From), PixelCentre) + "L" +
                  Point(FFrame.At(Edge.To), PixelCentre) + "\"/>\n";
    }

    // At the band's left, its letters as high as the PNG's.
    void Title(const TBounds& Box, const std::string& Text) override
    {
        // In a band 20 units high the letters get font size 10 and their baseline sits 5 above the
        // band's bottom.
        const double height = (Box.MaxY - Box.MinY) * FFrame.Scale;
        const TPoint baseline = FFrame.At({Box.MinX, Box.MaxY});
        Titles += "<text x=\"" + DecimalText(baseline.X, Places) + "\" y=\"" +
                  DecimalText(baseline.Y - height * 0.25, Places) + "\" font-size=\"" +
                  DecimalText(height * 0.5, Places) + "\">" + Text + "</text>\n";
    }

private:
    // The path of the region Edges enclose, shrunk by Shrink.
    std::string PathData(std::span<const TCellEdge> Edges, const TShrink& Shrink) const
    {
        std::string d;
        TPoint at;
        bool open = false;
        for (const TCellEdge& edge : Edges) {
            // Edges may be stored against the direction of travel. For A to B followed by C to B,
            // a false answer on the second swaps its ends, giving M A, L B, L C as one unbroken
            // outline.
            const bool forward = RunsForward(edge, at, !open);
            const TPoint from = forward ? edge.From : edge.To, to = forward ? edge.To : edge.From;
            // A gap between edges starts a new subpath, so one string can hold several outlines,
            // such as a hole inside an area. No closing command is needed, as filling closes each
            // subpath.
            if (!open || !SamePoint(at, from)) {
                d += 'M';
                d += Point(FFrame.At(Shrink.Apply(from)), 0);
            }
            // The radius shrinks by the same factor as the region, or the arc would no longer fit
            // between its moved ends.
            d += Piece(edge, Shrink.Apply(to), edge.Radius * Shrink.Factor, forward, 0);
            // Holds the end before shrinking, because the next edge's ends are compared in
            // unshrunk maze units.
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
            // The three flags are rotation, large arc and sweep. Large arc stays 0, so an arc must
            // be less than half a turn; sweep 1 is clockwise because y grows downwards.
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

} // namespace

std::string FormatShapeSvg(const TBoardScene& Scene, bool InkMarks)
{
    const TTopology& topology = Scene.Graph->Topology();
    const TMazeColors& colors = Scene.Style.Colors;
    const TPictureSize size = ShapePictureSize(topology.Bounds(), Scene.Style.Tile);
    const std::string w = std::to_string(size.Width), h = std::to_string(size.Height);

    TSvgPainter painter(PictureFrame(topology, Scene.Style.Tile));
    // Must run before any of the painter's strings are read below; until then they are empty.
    PaintShapeScene(Scene, painter, topology.Bounds());

    const std::string cells = CellsSize(topology.Shape(), topology.Rows(), topology.Cols(), " x ");
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    out += "<title>Labyrinth " + std::string(ShapeName(topology.Shape())) + " " + cells + ", seed " +
           std::to_string(Scene.Seed) + "</title>\n";
    // Even-odd makes an inner outline a hole whichever way it runs, so PathData need not care
    // about the direction of its outlines.
    out += "<path id=\"background\"" + Attribute("fill", ColorHex(colors.Background)) + " fill-rule=\"evenodd\" d=\"" +
           painter.Background + "\"/>\n";
    if (Scene.DistanceBands) {
        out += "<g id=\"distances\">\n";
        for (std::int32_t band = 0; band < DistanceBands; ++band)
            if (const std::string& d = painter.Bands[static_cast<std::size_t>(band)]; !d.empty())
                out += "<path" + Attribute("fill", ColorHex(DistanceColor(band))) + " d=\"" + d + "\"/>\n";
        out += "</g>\n";
    }
    // With ink marks the route, start and goal the painter gathered go unused, and the marks are
    // worked out from the scene instead.
    if (InkMarks) {
        // On the centres of the wall pixels, as the walls.
        out += InkMarksSvg(PaperMarks(Scene, {0.5, 0.5}, Scene.Style.Tile));
    } else {
        out += "<g id=\"solution\"" + Attribute("fill", ColorHex(colors.Path)) + ">\n";
        for (const std::string& d : painter.Route)
            out += "<path d=\"" + d + "\"/>\n";
        out += "</g>\n";
        out += "<path id=\"start\"" + Attribute("fill", ColorHex(colors.Start)) + " d=\"" + painter.Start + "\"/>\n";
        out += "<path id=\"goal\"" + Attribute("fill", ColorHex(colors.Goal)) + " d=\"" + painter.Goal + "\"/>\n";
    }
    // The paths inherit these attributes and carry only their data. Without fill="none" the arcs
    // would be filled in black, SVG's default.
    out += "<g id=\"walls\" fill=\"none\"" + Attribute("stroke", ColorHex(colors.Walls)) +
           " stroke-width=\"1\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    out += painter.Walls;
    out += "</g>\n";
    // Titles decide for both groups: without one, the stairs' marks are not written either.
    if (!painter.Titles.empty()) {
        out += "<g id=\"stairs\" fill=\"none\"" + Attribute("stroke", ColorHex(colors.Walls)) +
               " stroke-width=\"1\" stroke-linecap=\"round\">\n" + painter.Stairs + "</g>\n";
        out += "<g id=\"floors\" font-family=\"DejaVu Sans, sans-serif\"" + Attribute("fill", ColorHex(colors.Walls)) +
               ">\n" + painter.Titles + "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

std::string FormatExportSvg(const TBoardScene& Scene, bool InkMarks)
{
    if (!DrawnAsGrid(Scene))
        return FormatShapeSvg(Scene, InkMarks);
    return InkMarks ? FormatAnswerKeySvg(Scene) : FormatSvg(Scene);
}
