// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeGraph.h"
#include "TBitmapCanvas.h"
#include "UMazeView.h"
#include "UWeaveDrawing.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Mazes of every shape drawn from their cells' geometry (MazeTopology.h), in
// maze units: which sides are walls, the outline of the whole maze, and the
// layers of a picture, handed to a painter that turns edges into pixels, SVG
// or lines on paper. Every picture of a maze of the styles asks here, so they
// all agree.

// True when Edge, a side of Cell, is a wall that Cell draws: one on the
// maze's boundary, or one towards a higher-numbered neighbour without a
// passage. Each wall of the maze is drawn by exactly one of its cells so.
bool DrawsWall(const TMazeGraph& Graph, TCellId Cell, TCellId Neighbour);
inline bool DrawsWall(const TMazeGraph& Graph, TCellId Cell, const TCellEdge& Edge)
{
    return DrawsWall(Graph, Cell, Edge.Neighbour);
}

// The cells a picture marks as the route, by cell of Scene.Graph: a maze of
// the styles' route, the window's maze's marked cells (a search's, not always
// one way from the start), read off its grid cell by cell, so that a band of
// a big picture asks only its own. Scene must outlive it.
class TRouteMarks {
public:
    explicit TRouteMarks(const TBoardScene& Scene);
    bool Has(TCellId Cell) const;

private:
    const TBoardScene& FScene;
    std::vector<std::uint8_t> FRoute; // a maze of the styles': 1 on its route's cells
};

// Straight pieces joined into the fewest lines, gathered one by one (a big
// picture's walls, without a list of them first): pieces on one line that
// meet or overlap become one, from the first's lesser end to the last's
// greater. Lines come grouped by their way, level ones first, then ever
// steeper; each way's lines in order across it (level ones top to bottom,
// upright ones left to right), each line's pieces in order along it. The
// square grid's walls so come as rows of runs top to bottom, then columns
// left to right.
class TRunJoiner {
public:
    void Reserve(std::size_t Pieces) { FPieces.reserve(Pieces); }
    void Add(TPoint From, TPoint To);
    std::size_t Size() const { return FPieces.size(); }
    // Visits each line, (From, To) in maze units, in the order above.
    template <class TVisit>
    void Join(TVisit Visit)
    {
        SortPieces();
        constexpr double Touching = 1e-6;
        for (std::size_t i = 0; i < FPieces.size();) {
            const TPiece& first = FPieces[i];
            double reach = first.To;
            TPoint end = first.Greater;
            std::size_t next = i + 1;
            for (;
                 next < FPieces.size() && FPieces[next].Group == first.Group && FPieces[next].From <= reach + Touching;
                 ++next)
                if (FPieces[next].To > reach) {
                    reach = FPieces[next].To;
                    end = FPieces[next].Greater;
                }
            Visit(first.Lesser, end);
            i = next;
        }
    }

private:
    // A piece's way and line as one key, its ends' places along the way,
    // and the ends themselves, the lesser first.
    struct TPiece {
        std::uint64_t Group;
        double From;
        double To;
        TPoint Lesser;
        TPoint Greater;
    };
    void SortPieces();
    std::vector<TPiece> FPieces;
};

// Visits each wall Cell draws: its sides that DrawsWall says, or in a weave
// maze its inset walls (WeaveWalls).
template <class TVisit>
void ForEachWall(const TMazeGraph& Graph, TCellId Cell, TVisit Visit)
{
    if (IsWoven(Graph.Topology())) {
        for (const TCellEdge& wall : WeaveWalls(Graph, Cell))
            Visit(wall);
        return;
    }
    for (const TCellEdge& edge : Graph.Topology().Edges(Cell))
        if (DrawsWall(Graph, Cell, edge))
            Visit(edge);
}

// True when a maze has the window's grid look: the window's maze, and a
// square maze of the styles without a mask or links (a weave's, whose grid
// cannot hold its under-passages, or one of floors). Its PNG is painted
// from its grid, as the window paints it (PaintPictureBand): pixel for pixel
// what the shape drawing paints, at a fraction of the cost (no graph to
// make, half the memory). Every other picture, and every SVG and page, is
// drawn from the cells' geometry. The one place that choice is made, for a
// maze of a shape, masked or linked or not, before it is built too.
bool DrawnAsGrid(TShape Shape, bool Masked, bool Linked);
bool DrawnAsGrid(const TBoardScene& Scene);

// Distance shading: each cell coloured by its fewest steps from the start, in
// DistanceBands bands from light (the start) to dark (the farthest cells).
// One hue whose lightness falls band by band, so that the bands read in
// greyscale and to every colour vision, and whose darkest band still shows
// black walls; the route's, start's and goal's colours stand apart from it.
inline constexpr std::int32_t DistanceBands = 8;
TColor DistanceColor(std::int32_t Band);
// The band of a cell Steps from the start when the farthest reachable cell is
// Farthest steps away: the steps cut into DistanceBands equal parts.
std::int32_t DistanceBand(std::int32_t Steps, std::int32_t Farthest);
// Each cell's band, by cell of Graph, from Graph's start; a cell the start
// cannot reach takes the last band.
TDistanceBands DistanceBandsOf(const TMazeGraph& Graph);
// Scene (WithGridGraph'd) with each cell's band (DistanceBandsOf). Its pictures are drawn from the cells'
// geometry, the square's too: the grid's look has no shading.
TBoardScene WithDistances(TBoardScene Scene);

// How many straight pieces an arc of Radius and Sweep (radians), in the
// units of a picture or a page, is drawn with: as few as keep each chord
// within MaxGap of the circle, none shorter than MinLength.
std::int32_t ArcPieces(double Radius, double Sweep, double MaxGap, double MinLength = 0);

// The maze's boundary (the sides with no cell across) as closed loops, each
// loop's edges end to end in order: a mask's holes are loops of their own.
std::vector<TCellEdge> MazeOutline(const TTopology& Topology);

// Whether a loop of edges, standing at At (or at nothing yet, when
// Starting), goes on along Edge from its From end rather than from its To:
// the sides of a polar cell do not all run one way round. An edge that
// meets neither end starts a new loop, from its From end.
bool RunsForward(const TCellEdge& Edge, TPoint At, bool Starting);
// Two ends of edges closer than this, in maze units, are one point.
bool SamePoint(TPoint A, TPoint B);

// A point at most this far from a cell's centre lies outside the cell, in
// every shape: what a drawing of part of a picture skips cells by.
inline constexpr double CellReach = 1.5;

// The layers of a picture, in the order they are painted.
enum class TShapeLayer : std::uint8_t { Background, Route, Start, Goal, Walls };

// A region shrunk towards a point by a factor (1: as it is).
struct TShrink {
    TPoint Centre;
    double Factor = 1;
    TPoint Apply(TPoint Point) const
    {
        return {Centre.X + (Point.X - Centre.X) * Factor, Centre.Y + (Point.Y - Centre.Y) * Factor};
    }
};

// Receives a picture of a maze, edges in maze units, layer after layer.
class TShapePainter {
public:
    virtual ~TShapePainter() = default;
    // Fills the region Edges enclose, shrunk by Shrink: closed loops of
    // edges, each edge meeting the one before it end to end (either end,
    // since the sides of a polar cell do not all run one way round), the
    // region taken even-odd.
    virtual void Fill(TShapeLayer Layer, std::span<const TCellEdge> Edges, const TShrink& Shrink) = 0;
    virtual void Wall(const TCellEdge& Edge) = 0;
    // Fills a cell, outlined by Edges as Fill takes them, in the colour of
    // distance band Band; painted over the background, under the route.
    virtual void Shade(std::span<const TCellEdge> Edges, std::int32_t Band) = 0;
    // On floors: a stroke of a stair's mark (StairStrokes), and a floor's
    // title in the band Box, both in the walls' colour.
    virtual void Mark(const TCellEdge& Edge) = 0;
    virtual void Title(const TBounds& Box, const std::string& Text) = 0;
};

// The screen picture of a maze of the styles (Scene.Graph): the maze's area
// in the background colour, each cell's distance band where the scene has
// them, the route's cells, on floors each floor's title and the marks of its
// stairs, the start's and the goal's cells shrunk as the grid's markers are
// (the goal over the start), then the walls. Cells farther than CellReach
// outside Visible (maze units) are left out; the outline is always painted
// whole.
void PaintShapeScene(const TBoardScene& Scene, TShapePainter& Painter, const TBounds& Visible);

// Where a maze's units go in its picture: a unit is Tile pixels, and the
// box of the cells starts at pixel (0, 0).
struct TShapeFrame {
    double Scale = 1;
    double Left = 0; // the picture's x of the unit x = 0
    double Top = 0;
    TPoint At(TPoint Point) const { return {Left + Point.X * Scale, Top + Point.Y * Scale}; }
};
TShapeFrame PictureFrame(const TTopology& Topology, std::int32_t Tile);

// The picture of a maze drawn from its geometry: the box of its cells (Box) at
// Tile pixels a unit, and one more pixel for the walls on its right and
// bottom edges; for the square shape exactly the grid's C*T+1 x R*T+1.
TPictureSize ShapePictureSize(const TBounds& Box, std::int32_t Tile);

// The exported picture of any scene, the window's maze or one of the styles:
// its size, and rows FirstRow .. FirstRow + Height - 1 of it: a maze of the
// grid's look (DrawnAsGrid) as PictureSize and PaintPictureBand draw it from
// its grid, pixel for pixel what PaintShapeBand would draw, any other from
// its geometry. The window's own pictures need only those two.
TPictureSize ExportPictureSize(const TBoardScene& Scene);
void PaintExportBand(TBitmapCanvas& Canvas, const TBoardScene& Scene, std::int32_t FirstRow, std::int32_t Height,
                     class TWallPieces* Walls = nullptr);

// Rows FirstRow .. FirstRow + Height - 1 of the picture of a scene drawn
// from its geometry, in the board's colours and pixel rules: fills take the
// pixels whose centres lie inside, walls are one-pixel lines between their
// ends rounded to pixels, both ends included, arcs as lines a few pixels
// long, and the walker is the window's circle on the start's cell. For the
// square shape every pixel is the one PaintPictureBand draws for the same
// maze's grid. Pixels outside the maze stay white.
void PaintShapeBand(TBitmapCanvas& Canvas, const TBoardScene& Scene, std::int32_t FirstRow, std::int32_t Height,
                    class TWallPieces* Walls = nullptr);

// Every side of a maze's cells that can be a wall its cell draws (on the
// boundary, or towards a higher-numbered neighbour) as the pixels' pieces
// PaintShapeBand strokes it with at one cell size: for a page that paints
// one maze again and again (each step of its walker, each frame of a
// replay), where working out the sides' geometry would be most of the cost.
// Given to PaintShapeBand (or PaintExportBand), it is worked out for the
// scene's topology and cell size on first use, again when the cell size
// changes, and draws the very same pixels; keep one per maze. A weave's
// walls follow its crossings: they are drawn as without it.
class TWallPieces {
public:
    // Ready for Topology at Tile.
    void Prepare(const TTopology& Topology, std::int32_t Tile);

    // A line of pixels from (X0, Y0) to (X1, Y1) of the whole picture, both
    // ends included.
    struct TPiece {
        std::int32_t X0, Y0, X1, Y1;
    };
    // Visits each side that is a wall of Graph's maze with its pieces.
    template <class TVisit>
    void ForEachWall(const TMazeGraph& Graph, TVisit Visit) const
    {
        for (std::size_t i = 0; i + 1 < FSides.size(); ++i)
            if (DrawsWall(Graph, FSides[i].Cell, FSides[i].Neighbour))
                Visit(std::span<const TPiece>(FPieces).subspan(FSides[i].FirstPiece,
                                                               FSides[i + 1].FirstPiece - FSides[i].FirstPiece));
    }

private:
    struct TSide {
        TCellId Cell;
        TCellId Neighbour;
        std::size_t FirstPiece; // its pieces up to the next side's first
    };
    const TTopology* FTopology = nullptr;
    std::int32_t FTile = 0;
    std::vector<TSide> FSides; // and one past the last, for its end
    std::vector<TPiece> FPieces;
};
