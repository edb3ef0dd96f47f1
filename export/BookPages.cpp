// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookPages.h"

#include "UFloorDrawing.h"
#include "UShapeDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The route line, as a share of the cell: bold, yet clear of the walls.
constexpr double RouteShare = 0.3;
// Markers keep the screen's proportion at its default tile.
constexpr double MarkerShare = static_cast<double>(MarkerSize(DefaultTile)) / DefaultTile;
// A goal drawn as a frame: its bars, as a share of the marker.
constexpr double FrameShare = 0.125;

// Text cut into lines no wider than Width at Size: at the spaces before
// each of Breaks (the text's first words stay together), a piece too long
// for a line cut where it reaches the edge. Continued ends every line but the
// last; Cut ends a line cut inside a word. Both are the empty string for
// plain words, a backslash for a shell's command.
struct TWrap {
    double Width;
    double Size;
    const TTextMeasure& Measure;
    std::string_view Continued;
    std::string_view Cut;

    bool Fits(const std::string& Line) const { return Measure.TextWidth(Line, Size) <= Width; }

    std::vector<std::string> Lines(const std::string& Text, std::string_view Breaks) const
    {
        if (Fits(Text))
            return {Text};
        std::vector<std::string> pieces;
        std::size_t from = 0;
        for (std::size_t at = Text.find(Breaks); at != std::string::npos; at = Text.find(Breaks, at + 1)) {
            pieces.push_back(Text.substr(from, at - from));
            from = at + 1;
        }
        pieces.push_back(Text.substr(from));
        std::vector<std::string> lines;
        std::string line;
        for (const std::string& piece : pieces) {
            const std::string joined = line.empty() ? piece : line + " " + piece;
            if (Fits(joined + std::string(Continued))) {
                line = joined;
                continue;
            }
            if (!line.empty())
                lines.push_back(line + std::string(Continued));
            line = piece;
            if (!Fits(line + std::string(Continued)))
                CutLong(line, lines);
        }
        lines.push_back(line);
        return lines;
    }

    // Moves whole lines of Piece's start into Lines, each cut at its last
    // space that fits where the rest then fits a line, else where it reaches
    // the edge, and leaves the rest in Piece. A cut inside single
    // quotes closes them before it and opens them again after; none falls
    // inside a character or after a backslash.
    void CutLong(std::string& Piece, std::vector<std::string>& Lines) const
    {
        while (!Fits(Piece + std::string(Continued))) {
            // A shell's quoting: a backslash outside single quotes takes
            // the next character as it is; a quote opens or closes them.
            bool quoted = false, escaped = false, quotedAtCut = false;
            std::size_t cut = 0, space = 0;
            for (std::size_t at = 0; at + 1 < Piece.size(); ++at) {
                const char c = Piece[at];
                const bool escapes = !quoted && !escaped && c == '\\';
                if (!escaped && c == '\'')
                    quoted = !quoted;
                escaped = escapes;
                if (c == ' ' && !quoted && !escaped && at > 0) {
                    if (!Fits(Piece.substr(0, at) + std::string(Continued)))
                        break;
                    space = at;
                }
                const bool midCharacter = (static_cast<unsigned char>(Piece[at + 1]) & 0xC0) == 0x80;
                if (escaped || midCharacter)
                    continue;
                const std::string head = Piece.substr(0, at + 1) + (quoted ? "'" : "") + std::string(Cut);
                if (!Fits(head))
                    break;
                cut = at + 1;
                quotedAtCut = quoted;
            }
            if (space > 0 && (cut == 0 || Fits(Piece.substr(space + 1) + std::string(Continued)))) {
                // Between an option and its value, where the value fits a line of its own.
                Lines.push_back(Piece.substr(0, space) + std::string(Continued));
                Piece = Piece.substr(space + 1);
                continue;
            }
            if (cut == 0)
                return; // not even one character fits: the line is shrunk
            Lines.push_back(Piece.substr(0, cut) + (quotedAtCut ? "'" : "") + std::string(Cut));
            std::string rest = quotedAtCut ? "'" : "";
            rest += std::string_view(Piece).substr(cut);
            Piece = std::move(rest);
        }
    }
};

} // namespace

std::vector<std::string> CaptionText(const TCaption& Caption, double Width, double Size, const TTextMeasure& Measure)
{
    const std::string whole = Caption.Title + " · " + Caption.Command;
    if (Measure.TextWidth(whole, Size) <= Width)
        return {whole};
    std::vector<std::string> lines = TWrap{Width, Size, Measure, "", ""}.Lines(Caption.Title, " ");
    // Options start with " --"; a shell joins lines that end in a backslash.
    for (std::string& line : TWrap{Width, Size, Measure, " \\", "\\"}.Lines(Caption.Command, " --"))
        lines.push_back(std::move(line));
    return lines;
}

namespace {

// Text centred across Box, its baseline a descender's depth above the bottom
// of line Index (each Leading high) of the box.
void CentredLine(TPageCanvas& Canvas, const TBox& Box, std::int32_t Index, double Leading, const std::string& Text,
                 double Size)
{
    const double baseline = Box.Top + (Index + 1) * Leading - 0.25 * Size;
    Canvas.DrawText({Box.Left + (Box.Width - Canvas.TextWidth(Text, Size)) / 2, baseline}, Text, Size);
}

// The caption's lines at the placement's size, shrunk where a line is wider
// than the band or the lines more than it holds.
void DrawCaption(TPageCanvas& Canvas, const TMazePlacement& Place, const TCaption& Caption)
{
    const TBox& band = Place.Caption;
    const std::vector<std::string> texts = CaptionText(Caption, band.Width, Place.CaptionSize, Canvas);
    double widest = 0;
    for (const std::string& text : texts)
        widest = std::max(widest, Canvas.TextWidth(text, Place.CaptionSize));
    const auto count = static_cast<double>(texts.size());
    const double size =
        std::min({Place.CaptionSize, Place.CaptionSize * band.Width / widest, band.Height / (count * CaptionLeading)});
    for (std::size_t i = 0; i < texts.size(); ++i)
        CentredLine(Canvas, band, static_cast<std::int32_t>(i), CaptionLeading * size, texts[i], size);
}

// Text centred across Box on one line at Size, smaller when it is wider.
void FittedLine(TPageCanvas& Canvas, const TBox& Box, const std::string& Text, double Size)
{
    const double width = Canvas.TextWidth(Text, Size);
    const double size = width > Box.Width ? Size * Box.Width / width : Size;
    CentredLine(Canvas, Box, 0, CaptionLeading * Size, Text, size);
}

// Pages of one part of a book: ceil(Count / PerPage).
std::int32_t PagesFor(std::int32_t Count, std::int32_t PerPage)
{
    return (Count + PerPage - 1) / PerPage;
}

// The parts of a book in order: the puzzles, then the answer keys if asked for.
std::vector<bool> Parts(const TBookLayout& Layout)
{
    return Layout.Solutions ? std::vector<bool>{false, true} : std::vector<bool>{false};
}

// Every maze of a part with its page and placement, in the order drawn.
template <class TVisit>
void ForEachPlacement(std::span<const TBookEntry> Entries, const TBookLayout& Layout, bool Solved,
                      const TTextMeasure& Measure, TVisit Visit)
{
    const auto count = static_cast<std::int32_t>(Entries.size());
    const std::int32_t perPage = Layout.PerPageOf(Solved);
    for (std::int32_t first = 0; first < count; first += perPage) {
        const TPageLayout page = BookPageLayout(Entries, Layout, Solved, first, Measure);
        for (std::int32_t slot = 0; slot < perPage && first + slot < count; ++slot) {
            const std::int32_t index = first + slot;
            const TBookEntry& entry = Entries[static_cast<std::size_t>(index)];
            Visit(index, page, slot, PlaceMaze(SlotBox(page, slot), EntryExtent(entry), page.Lines));
        }
    }
}

} // namespace

TBookEntry SceneEntry(const TBoardScene& Scene)
{
    TBookEntry entry{Scene.Seed, Scene.Rows, Scene.Cols, {}, {}};
    // A maze of the styles keeps the places it was asked for.
    if (Scene.Request) {
        entry.Start = Scene.Request->Start;
        entry.Goal = Scene.Request->Goal;
        return entry;
    }
    auto moved = [&](TCell Cell, TCell Built) {
        return Cell != Built && InGrid(Cell.Row, Cell.Col, Scene.Rows, Scene.Cols);
    };
    if (moved(Scene.Start, Scene.BuiltStart))
        entry.Start = Scene.Start;
    if (moved(Scene.Goal, Scene.BuiltGoal))
        entry.Goal = Scene.Goal;
    return entry;
}

TCaption MazeCaption(const TBookEntry& Entry, std::int32_t Number, bool Solved, const TCaptionWords& Words)
{
    std::string title = Number > 0 ? std::to_string(Number) + ". " : "";
    if (Solved)
        title += std::string(Words.Solution) + " · ";
    title += MazeName(Entry) + " · " + std::string(Words.Seed) + " " + std::to_string(Entry.Seed);
    if (Entry.Style && Entry.Style->Level)
        title += " · " + std::string(DifficultyName(*Entry.Style->Level));
    return {title, RebuildCommand(Entry)};
}

namespace {

TShape ShapeOf(const TBookEntry& Entry)
{
    return Entry.Style ? Entry.Style->Request.Shape : TShape::Square;
}

} // namespace

TMazeExtent EntryExtent(const TBookEntry& Entry)
{
    const TShape shape = ShapeOf(Entry);
    const TBounds box = ShapeBounds(shape, Entry.Rows, Entry.Cols, Entry.Style ? Entry.Style->Request.Levels : 1);
    const bool woven = Entry.Style && Entry.Style->Request.Weave > 0;
    return {box.MaxX - box.MinX, box.MaxY - box.MinY, NarrowestOpening(shape, Entry.Rows) * CorridorShare(woven)};
}

std::string MazeSize(const TBookEntry& Entry, std::string_view Times)
{
    // Floors are the third side: "64 × 64 × 8".
    const std::int32_t levels = Entry.Style ? Entry.Style->Request.Levels : 1;
    return CellsSize(ShapeOf(Entry), Entry.Rows, Entry.Cols, Times) +
           (levels > 1 ? std::string(Times) + std::to_string(levels) : "");
}

std::string MazeName(const TBookEntry& Entry)
{
    const TShape shape = ShapeOf(Entry);
    return "Labyrinth " + (ShapeRulesOf(shape).IsWindowGrid() ? "" : std::string(ShapeName(shape)) + " ") +
           MazeSize(Entry, " × ");
}

TRebuildRequest RebuildRequest(const TBookEntry& Entry)
{
    TRebuildRequest request;
    request.Seed = Entry.Seed;
    request.Rows = Entry.Rows;
    request.Cols = Entry.Cols;
    if (Entry.Style) {
        const TMazeRequest& style = Entry.Style->Request;
        request.Shape = style.Shape;
        request.Algorithm = style.Algorithm;
        request.Mix = style.Mix;
        request.Braid = style.Braid;
        request.Levels = style.Levels;
        request.Weave = style.Weave;
        request.MaskPath = Entry.Style->MaskPath;
        request.MaskName = Entry.Style->MaskName;
        request.MaskStretch = Entry.Style->MaskStretch;
        request.SizeFromMask = Entry.Style->SizeFromMask;
    }
    request.Start = Entry.Start;
    request.Goal = Entry.Goal;
    return request;
}

std::string RebuildCommand(const TBookEntry& Entry)
{
    return RebuildCommand(RebuildRequest(Entry));
}

TCaption MazeCaption(const TBoardScene& Scene, std::int32_t Number, bool Solved, const TCaptionWords& Words)
{
    return MazeCaption(SceneEntry(Scene), Number, Solved, Words);
}

std::int32_t CaptionLinesOf(const TBookEntry& Entry)
{
    return Entry.Start || Entry.Goal || Entry.Style ? MovedCaptionLines : CaptionLines;
}

namespace {

// Where a maze of the styles' units lie on the page: the unit x = 0 at
// Origin.X, a unit Cell long.
struct TShapePoints {
    TPagePoint Origin;
    double Cell;
    TPagePoint At(TPoint Point) const { return {Origin.X + Point.X * Cell, Origin.Y + Point.Y * Cell}; }
};

TShapePoints ShapePointsOf(const TBoardScene& Scene, TPagePoint Corner, double Cell)
{
    const TBounds box = Scene.Graph->Topology().Bounds();
    return {{Corner.X - box.MinX * Cell, Corner.Y - box.MinY * Cell}, Cell};
}

// The start's disc, Disc across, and the goal's square of side Square;
// where one cell holds both, the goal's square as a frame and the start's
// disc inside it with a gap as wide as the frame.
void MarkEnds(TPaperMarks& Marks, TPagePoint Start, TPagePoint Goal, bool SameCell, double Disc, double Square)
{
    Marks.StartCentre = Start;
    Marks.StartRadius = Disc / 2;
    const TBox square{Goal.X - Square / 2, Goal.Y - Square / 2, Square, Square};
    if (!SameCell) {
        Marks.Goal = {square};
        return;
    }
    const double bar = FrameShare * Square;
    Marks.Goal = {{square.Left, square.Top, Square, bar},
                  {square.Left, square.Top + Square - bar, Square, bar},
                  {square.Left, square.Top + bar, bar, Square - 2 * bar},
                  {square.Left + Square - bar, square.Top + bar, bar, Square - 2 * bar}};
    Marks.StartRadius = Square / 2 - 2 * bar;
}

// The route's steps from centre to centre, joined in straight runs: between
// marked cells a side's passage joins. A stair is no side: the line stops
// where its marks are, to go on on the other floor.
void JoinRouteSteps(const TBoardScene& Scene, TRunJoiner& Steps)
{
    const TMazeGraph& graph = *Scene.Graph;
    const TTopology& topology = graph.Topology();
    const TRouteMarks marks(Scene);
    for (TCellId cell = 0; cell < graph.CellCount(); ++cell) {
        if (!marks.Has(cell))
            continue;
        for (std::int32_t slot = 0, sides = topology.SideCount(cell); slot < sides; ++slot) {
            const TCellId next = topology.Neighbour(cell, slot);
            if (next > cell && marks.Has(next) && graph.HasPassage(cell, slot))
                Steps.Add(topology.Centre(cell), topology.Centre(next));
        }
    }
}

} // namespace

// The route from centre to centre in straight runs, the markers as a cell
// of the shape holds them, shrunk as the screen's are, so that each keeps
// clear of the walls by an eighth of the cell's inner circle.
TPaperMarks PaperMarks(const TBoardScene& Scene, TPagePoint Corner, double Cell)
{
    const TMazeGraph& graph = *Scene.Graph;
    const TTopology& topology = graph.Topology();
    const TShapePoints at = ShapePointsOf(Scene, Corner, Cell);
    const double inner = topology.Rules().CellInnerWidth() * CorridorShare(topology) * Cell;
    TPaperMarks marks;
    if (IsWoven(topology)) {
        for (const auto& [from, to] : WeaveRouteLines(topology, Scene.Route))
            marks.Route.push_back({at.At(from), at.At(to)});
    } else {
        TRunJoiner steps;
        JoinRouteSteps(Scene, steps);
        steps.Join([&](TPoint From, TPoint To) { marks.Route.push_back({at.At(From), at.At(To)}); });
    }
    marks.RouteWidth = RouteShare * inner;
    MarkEnds(marks, at.At(topology.Centre(graph.Start())), at.At(topology.Centre(graph.Goal())),
             graph.Start() == graph.Goal(), MarkerShare * inner,
             MarkerShare * topology.Rules().CellInnerSquare() * CorridorShare(topology) * Cell);
    return marks;
}

namespace {

// The walls: straight ones joined in runs, arcs as they are; with square
// ends where the shape's sides meet at right angles, which close the
// corners, else round ones.
void StrokeWalls(TPageCanvas& Canvas, const TBoardScene& Scene, TPagePoint Corner, double Cell, double Width)
{
    const TShapePoints at = ShapePointsOf(Scene, Corner, Cell);
    const TMazeGraph& graph = *Scene.Graph;
    TRunJoiner straight;
    std::vector<TPageArc> arcs;
    for (TCellId cell = 0; cell < graph.CellCount(); ++cell)
        ForEachWall(graph, cell, [&](const TCellEdge& Edge) {
            if (Edge.IsArc)
                arcs.push_back({at.At({0, 0}), Edge.Radius * Cell, Edge.FromAngle, Edge.ToAngle});
            else
                straight.Add(Edge.From, Edge.To);
        });
    std::vector<TPageLine> lines;
    straight.Join([&](TPoint From, TPoint To) { lines.push_back({at.At(From), at.At(To)}); });
    const TLineCap cap = graph.Topology().Rules().SidesMeetSquare() ? TLineCap::Square : TLineCap::Round;
    Canvas.StrokeLines(lines, Width, cap);
    Canvas.StrokeArcs(arcs, Width, cap);
}

} // namespace

namespace {

// How far a line standing for a piece of an arc strays from it at most, in
// the page's units.
constexpr double ArcStray = 0.1;

} // namespace

void TPageCanvas::StrokeArcs(std::span<const TPageArc> Arcs, double Width, TLineCap Cap)
{
    std::vector<TPageLine> lines;
    for (const TPageArc& arc : Arcs) {
        const std::int32_t pieces = ArcPieces(arc.Radius, arc.ToAngle - arc.FromAngle, ArcStray);
        auto point = [&arc](double Angle) {
            return TPagePoint{arc.Centre.X + arc.Radius * std::cos(Angle), arc.Centre.Y + arc.Radius * std::sin(Angle)};
        };
        for (std::int32_t i = 0; i < pieces; ++i)
            lines.push_back({point(arc.FromAngle + (arc.ToAngle - arc.FromAngle) * i / pieces),
                             point(arc.FromAngle + (arc.ToAngle - arc.FromAngle) * (i + 1) / pieces)});
    }
    StrokeLines(lines, Width, Cap);
}

namespace {

// The outline of Cell on the page, its arcs as short lines, as a page
// without arcs strokes them.
TPageLoop CellLoop(const TTopology& Topology, TCellId Cell, const TShapePoints& At)
{
    TPageLoop loop;
    TPoint at;
    for (const TCellEdge& edge : Topology.Edges(Cell)) {
        const bool forward = RunsForward(edge, at, loop.empty());
        if (edge.IsArc) {
            const std::int32_t pieces = ArcPieces(edge.Radius * At.Cell, edge.ToAngle - edge.FromAngle, ArcStray);
            for (std::int32_t i = 0; i <= pieces; ++i) {
                const double share = static_cast<double>(forward ? i : pieces - i) / pieces;
                const double angle = edge.FromAngle + (edge.ToAngle - edge.FromAngle) * share;
                loop.push_back(At.At({edge.Radius * std::cos(angle), edge.Radius * std::sin(angle)}));
            }
        } else {
            loop.push_back(At.At(forward ? edge.From : edge.To));
            loop.push_back(At.At(forward ? edge.To : edge.From));
        }
        at = forward ? edge.To : edge.From;
    }
    return loop;
}

// Each band's cells in one fill, so that no seam shows between cells alike.
void ShadeCells(TPageCanvas& Canvas, const TBoardScene& Scene, TPagePoint Corner, double Cell)
{
    const TTopology& topology = Scene.Graph->Topology();
    const TShapePoints at = ShapePointsOf(Scene, Corner, Cell);
    std::vector<std::vector<TPageLoop>> bands(static_cast<std::size_t>(DistanceBands));
    for (TCellId cell = 0; cell < topology.CellCount(); ++cell)
        bands[(*Scene.DistanceBands)[static_cast<std::size_t>(cell)]].push_back(CellLoop(topology, cell, at));
    for (std::int32_t band = 0; band < DistanceBands; ++band)
        if (!bands[static_cast<std::size_t>(band)].empty())
            Canvas.FillLoops(bands[static_cast<std::size_t>(band)], DistanceColor(band));
}

// On floors: the marks of the stairs, as thick as the walls, and each
// floor's title in its band, its letters half the band high.
void DrawFloors(TPageCanvas& Canvas, const TBoardScene& Scene, TPagePoint Corner, double Cell, double Width)
{
    const TTopology& topology = Scene.Graph->Topology();
    if (topology.Levels() == 1)
        return;
    const TShapePoints at = ShapePointsOf(Scene, Corner, Cell);
    std::vector<TPageLine> strokes;
    for (TCellId cell = 0; cell < topology.CellCount(); ++cell)
        for (const TCellEdge& stroke : StairStrokes(*Scene.Graph, cell))
            strokes.push_back({at.At(stroke.From), at.At(stroke.To)});
    Canvas.StrokeLines(strokes, Width, TLineCap::Round);
    for (std::int32_t level = 0; level < topology.Levels(); ++level) {
        const TBounds band = topology.Floors().TitleBand(level);
        const double height = (band.MaxY - band.MinY) * Cell;
        const TPagePoint baseline = at.At({band.MinX, band.MaxY});
        Canvas.DrawText({baseline.X, baseline.Y - height / 4}, FloorTitle(level), height / 2);
    }
}

} // namespace

void DrawMazeInBox(TPageCanvas& Canvas, const TBoardScene& Scene, const TMazePlacement& Place, const TCaption& Caption)
{
    const TPagePoint corner{Place.Grid.Left, Place.Grid.Top};
    if (Scene.DistanceBands)
        ShadeCells(Canvas, Scene, corner, Place.CellSize);
    const TPaperMarks marks = PaperMarks(Scene, corner, Place.CellSize);
    Canvas.StrokeLines(marks.Route, marks.RouteWidth, TLineCap::Round);
    Canvas.FillCircle(marks.StartCentre, marks.StartRadius);
    for (const TBox& box : marks.Goal)
        Canvas.FillRect(box);
    StrokeWalls(Canvas, Scene, corner, Place.CellSize, Place.WallWidth);
    DrawFloors(Canvas, Scene, corner, Place.CellSize, Place.WallWidth);
    DrawCaption(Canvas, Place, Caption);
}

TPageLayout BookPageLayout(std::span<const TBookEntry> Entries, const TBookLayout& Layout, bool Solved,
                           std::int32_t First, const TTextMeasure& Measure)
{
    const std::int32_t perPage = Layout.PerPageOf(Solved);
    const TBookEntry& first = Entries[static_cast<std::size_t>(First)];
    TPageContent content{perPage, EntryExtent(first), CaptionLines, !Solved && !Layout.Title.empty()};
    const std::size_t end =
        std::min(Entries.size(), static_cast<std::size_t>(First) + static_cast<std::size_t>(perPage));
    const auto count = static_cast<std::int32_t>(Entries.size());
    std::vector<TCaption> captions;
    for (std::size_t i = static_cast<std::size_t>(First); i < end; ++i) {
        content.Lines = std::max(content.Lines, CaptionLinesOf(Entries[i]));
        const auto index = static_cast<std::int32_t>(i);
        captions.push_back(MazeCaption(Entries[i], count > 1 ? index + 1 : 0, Solved, Layout.Words));
    }
    content.WrappedLines = [&captions, &Measure](double Width, double Size) {
        std::size_t most = 0;
        for (const TCaption& caption : captions)
            most = std::max(most, CaptionText(caption, Width, Size, Measure).size());
        return static_cast<std::int32_t>(most);
    };
    return LayoutPage(Layout.Sheet, content);
}

TNarrowest NarrowestCorridor(std::span<const TBookEntry> Entries, const TBookLayout& Layout,
                             const TTextMeasure& Measure)
{
    TNarrowest narrowest{std::numeric_limits<double>::infinity(), 0, false};
    for (const bool solved : Parts(Layout))
        ForEachPlacement(Entries, Layout, solved, Measure,
                         [&](std::int32_t Index, const TPageLayout&, std::int32_t, const TMazePlacement& Place) {
                             const double corridor = CorridorWidth(
                                 Place.CellSize, EntryExtent(Entries[static_cast<std::size_t>(Index)]).Opening);
                             if (corridor < narrowest.Corridor)
                                 narrowest = {corridor, Index, solved};
                         });
    return narrowest;
}

std::int32_t MostLegiblePerPage(std::span<const TBookEntry> Entries, const TBookLayout& Layout, bool Solved,
                                const TTextMeasure& Measure)
{
    TBookLayout part = Layout;
    part.Solutions = false;
    if (Solved)
        part.Title.clear();
    std::int32_t most = 0;
    for (const std::int32_t perPage : PerPageValues) {
        part.PerPage = perPage;
        if (perPage <= Layout.PerPageOf(Solved) && NarrowestCorridor(Entries, part, Measure).Legible())
            most = perPage;
    }
    return most;
}

TPaperAdvice LargerPaper(std::span<const TBookEntry> Entries, const TBookLayout& Layout, const TTextMeasure& Measure)
{
    auto area = [](const TPageSize& Size) { return Size.Width * Size.Height; };
    const TPaperSheet* current = PaperOfSize(Layout.Sheet);
    // Same series first, each series from the smallest paper up.
    std::vector<const TPaperSheet*> larger;
    for (const TPaperSheet& paper : PaperSheets())
        if (area(paper.Size) > area(Layout.Sheet))
            larger.push_back(&paper);
    std::sort(larger.begin(), larger.end(), [&](const TPaperSheet* A, const TPaperSheet* B) {
        const bool aSame = current && A->Series == current->Series;
        const bool bSame = current && B->Series == current->Series;
        return aSame != bSame ? aSame : area(A->Size) < area(B->Size);
    });
    for (const TPaperSheet* paper : larger) {
        TBookLayout on = Layout;
        on.Sheet = paper->Size;
        const std::int32_t perPage = MostLegiblePerPage(Entries, on, false, Measure);
        const std::int32_t keysPerPage = Layout.Solutions ? MostLegiblePerPage(Entries, on, true, Measure) : perPage;
        if (perPage > 0 && keysPerPage > 0)
            return {paper, perPage, keysPerPage};
    }
    return {};
}

namespace {

// The distance shading's shades, nearest first, between their words, at the
// left of Box (a page's foot) at most half its width less the folio's room.
void DrawDistanceKey(TPageCanvas& Canvas, const TBox& Box, const TCaptionWords& Words)
{
    const double textSize = FolioSize * 0.8, swatch = FolioSize, gap = FolioSize / 2;
    const std::string nearStart(Words.NearStart), farthest(Words.Farthest);
    const double width =
        Canvas.TextWidth(nearStart, textSize) + Canvas.TextWidth(farthest, textSize) + 2 * gap + DistanceBands * swatch;
    const double room = Box.Width / 2 - 2 * FolioSize;
    const double scale = std::min(1.0, room / width);
    const double size = textSize * scale, side = swatch * scale, space = gap * scale;
    const double baseline = Box.Top + Box.Height - 0.25 * FolioSize;
    const double top = baseline - side * 0.85;
    double x = Box.Left;
    Canvas.DrawText({x, baseline}, nearStart, size);
    x += Canvas.TextWidth(nearStart, size) + space;
    for (std::int32_t band = 0; band < DistanceBands; ++band, x += side) {
        const TPageLoop box{{x, top}, {x + side, top}, {x + side, top + side}, {x, top + side}};
        Canvas.FillLoops(std::span<const TPageLoop>(&box, 1), DistanceColor(band));
    }
    // One frame round the shades, so that the lightest shows on white paper.
    const double left = x - DistanceBands * side, hairline = 0.25;
    const std::vector<TPageLine> frame{{{left, top}, {x, top}},
                                       {{x, top}, {x, top + side}},
                                       {{x, top + side}, {left, top + side}},
                                       {{left, top + side}, {left, top}}};
    Canvas.StrokeLines(frame, hairline, TLineCap::Square);
    Canvas.DrawText({x + space, baseline}, farthest, size);
}

} // namespace

void DrawBook(TPageCanvas& Canvas, std::span<const TBookEntry> Entries, const TBookLayout& Layout,
              const TBookSource& Source, const TBookProgress& Progress)
{
    const auto count = static_cast<std::int32_t>(Entries.size());
    std::int32_t total = 0;
    for (const bool solved : Parts(Layout))
        total += PagesFor(count, Layout.PerPageOf(solved));
    std::int32_t done = 0;
    auto finishPage = [&](const TPageLayout& Page) {
        FittedLine(Canvas, FootBox(Page), std::to_string(++done) + " / " + std::to_string(total), FolioSize);
        if (Layout.DistanceKey)
            DrawDistanceKey(Canvas, FootBox(Page), Layout.Words);
        if (Progress)
            Progress(done, total);
    };
    for (const bool solved : Parts(Layout)) {
        std::optional<TPageLayout> open;
        ForEachPlacement(
            Entries, Layout, solved, Canvas,
            [&](std::int32_t Index, const TPageLayout& Page, std::int32_t Slot, const TMazePlacement& Place) {
                if (Slot == 0) {
                    if (open)
                        finishPage(*open);
                    open = Page;
                    Canvas.NewPage(Page.Size);
                    if (Page.Titled)
                        FittedLine(Canvas, HeadBox(Page), Layout.Title, TitleSize);
                }
                const TBoardScene scene = WithGridGraph(Source(Index, solved));
                // The scene's own entry, as the window's captions come; the
                // style is the book's, which the scene cannot say in options.
                TBookEntry entry = SceneEntry(scene);
                entry.Style = Entries[static_cast<std::size_t>(Index)].Style;
                DrawMazeInBox(Canvas, scene, Place,
                              MazeCaption(entry, count > 1 ? Index + 1 : 0, solved, Layout.Words));
            });
        if (open)
            finishPage(*open);
    }
}
