// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookPages.h"

#include "UBoardWalls.h"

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

struct TGridPoints {
    TBox Grid;
    double Cell;
    TPagePoint Corner(std::int32_t Row, std::int32_t Col) const
    {
        return {Grid.Left + Col * Cell, Grid.Top + Row * Cell};
    }
    TPagePoint Centre(std::int32_t Row, std::int32_t Col) const
    {
        return {Grid.Left + (Col + 0.5) * Cell, Grid.Top + (Row + 0.5) * Cell};
    }
};

bool OnRoute(const TMazeGrid& Grid, std::int32_t Row, std::int32_t Col)
{
    return Grid[CellIndex(Row, Col)] & cfPath;
}

// Lines through the centres of neighbouring route cells that a passage joins,
// each straight stretch as one line. Round caps turn the corners. (A route of
// one cell has no line; start and goal markers cover that cell.)
std::vector<TPageLine> RouteLines(const TBoardScene& Scene, const TGridPoints& At)
{
    const TMazeGrid& grid = *Scene.Grid;
    std::vector<TPageLine> lines;
    for (std::int32_t r = 0; r < Scene.Rows; ++r) {
        auto linked = [&](std::int32_t c) {
            return OnRoute(grid, r, c) && OnRoute(grid, r, c + 1) && (grid[CellIndex(r, c)] & cfEast);
        };
        ForEachRun(0, Scene.Cols - 1, true, linked, [&](std::int32_t first, std::int32_t end) {
            lines.push_back({At.Centre(r, first), At.Centre(r, end)});
        });
    }
    for (std::int32_t c = 0; c < Scene.Cols; ++c) {
        auto linked = [&](std::int32_t r) {
            return OnRoute(grid, r, c) && OnRoute(grid, r + 1, c) && (grid[CellIndex(r, c)] & cfSouth);
        };
        ForEachRun(0, Scene.Rows - 1, true, linked, [&](std::int32_t first, std::int32_t end) {
            lines.push_back({At.Centre(first, c), At.Centre(end, c)});
        });
    }
    return lines;
}

std::vector<TPageLine> WallLines(const TBoardScene& Scene, const TGridPoints& At)
{
    std::vector<TPageLine> lines;
    for (const TWallRun& run : WallRuns(*Scene.Grid, Scene.Rows, Scene.Cols)) {
        if (run.Horizontal)
            lines.push_back({At.Corner(run.Line, run.From), At.Corner(run.Line, run.To)});
        else
            lines.push_back({At.Corner(run.From, run.Line), At.Corner(run.To, run.Line)});
    }
    return lines;
}

// The words of Text, each cut before the next " --": a command's options
// stay whole on whichever line they go to.
std::vector<std::string> OptionGroups(const std::string& Text)
{
    std::vector<std::string> groups;
    std::size_t from = 0;
    for (std::size_t at = Text.find(" --"); at != std::string::npos; at = Text.find(" --", at + 1)) {
        groups.push_back(Text.substr(from, at - from));
        from = at + 1;
    }
    groups.push_back(Text.substr(from));
    return groups;
}

// The caption on 1, 2 or 3 lines: the whole; the title over the command; the
// title, the command's maze, and whatever moves its start and goal.
std::vector<std::string> CaptionArrangement(const TCaption& Caption, std::int32_t Lines)
{
    if (Lines == 1)
        return {Caption.Title + " · " + Caption.Command};
    const std::vector<std::string> groups = OptionGroups(Caption.Command);
    constexpr std::size_t MazeGroups = 4; // labyrinth-cli, --seed, --rows, --cols
    if (Lines == 2 || groups.size() <= MazeGroups)
        return {Caption.Title, Caption.Command};
    std::string maze, moves;
    for (std::size_t i = 0; i < groups.size(); ++i)
        (i < MazeGroups ? maze : moves) += (i == 0 || i == MazeGroups ? "" : " ") + groups[i];
    return {Caption.Title, maze, moves};
}

// Text centred across Box, its baseline a descender's depth above the bottom
// of line Index (each Leading high) of the box.
void CentredLine(TPageCanvas& Canvas, const TBox& Box, std::int32_t Index, double Leading, const std::string& Text,
                 double Size)
{
    const double baseline = Box.Top + (Index + 1) * Leading - 0.25 * Size;
    Canvas.DrawText({Box.Left + (Box.Width - Canvas.TextWidth(Text, Size)) / 2, baseline}, Text, Size);
}

// The fewest lines that fit at the placement's size; when none do, the most
// lines the band holds, shrunk to fit.
void DrawCaption(TPageCanvas& Canvas, const TMazePlacement& Place, const TCaption& Caption)
{
    const TBox& band = Place.Caption;
    const double leading = CaptionLeading * Place.CaptionSize;
    const auto lines = static_cast<std::int32_t>(std::lround(band.Height / leading));
    auto widest = [&](const std::vector<std::string>& Texts) {
        double most = 0;
        for (const std::string& text : Texts)
            most = std::max(most, Canvas.TextWidth(text, Place.CaptionSize));
        return most;
    };
    std::vector<std::string> texts;
    for (std::int32_t count = 1; count <= lines; ++count) {
        texts = CaptionArrangement(Caption, count);
        if (widest(texts) <= band.Width)
            break;
    }
    const double size = std::min(Place.CaptionSize, Place.CaptionSize * band.Width / widest(texts));
    for (std::size_t i = 0; i < texts.size(); ++i)
        CentredLine(Canvas, band, static_cast<std::int32_t>(i), leading, texts[i], size);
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
void ForEachPlacement(std::span<const TBookEntry> Entries, const TBookLayout& Layout, bool Solved, TVisit Visit)
{
    const auto count = static_cast<std::int32_t>(Entries.size());
    const std::int32_t perPage = Layout.PerPageOf(Solved);
    for (std::int32_t first = 0; first < count; first += perPage) {
        const TPageLayout page = BookPageLayout(Entries, Layout, Solved, first);
        for (std::int32_t slot = 0; slot < perPage && first + slot < count; ++slot) {
            const std::int32_t index = first + slot;
            const TBookEntry& entry = Entries[static_cast<std::size_t>(index)];
            Visit(index, page, slot, PlaceMaze(SlotBox(page, slot), entry.Rows, entry.Cols, page.Lines));
        }
    }
}

} // namespace

TBookEntry SceneEntry(const TBoardScene& Scene)
{
    TBookEntry entry{Scene.Seed, Scene.Rows, Scene.Cols, {}, {}};
    auto moved = [&](TCell Cell, TCell Built) {
        return Cell != Built && InGrid(Cell.Row, Cell.Col, Scene.Rows, Scene.Cols);
    };
    if (moved(Scene.Start, Scene.BuiltStart))
        entry.Start = Scene.Start;
    if (moved(Scene.Goal, Scene.BuiltGoal))
        entry.Goal = Scene.Goal;
    return entry;
}

TCaption MazeCaption(const TBookEntry& Entry, std::int32_t Number, bool Solved)
{
    std::string title = Number > 0 ? std::to_string(Number) + ". " : "";
    if (Solved)
        title += "Solution · ";
    title += MazeName(Entry) + " · seed " + std::to_string(Entry.Seed);
    return {title, RebuildCommand(Entry)};
}

std::string MazeName(const TBookEntry& Entry)
{
    return "Labyrinth " + std::to_string(Entry.Rows) + " × " + std::to_string(Entry.Cols);
}

std::string RebuildCommand(const TBookEntry& Entry)
{
    std::string command = "labyrinth-cli --seed " + std::to_string(Entry.Seed) + " --rows " +
                          std::to_string(Entry.Rows) + " --cols " + std::to_string(Entry.Cols);
    auto cell = [](TCell Cell) { return std::to_string(Cell.Row) + "," + std::to_string(Cell.Col); };
    if (Entry.Start)
        command += " --start " + cell(*Entry.Start);
    if (Entry.Goal)
        command += " --goal " + cell(*Entry.Goal);
    return command;
}

TCaption MazeCaption(const TBoardScene& Scene, std::int32_t Number, bool Solved)
{
    return MazeCaption(SceneEntry(Scene), Number, Solved);
}

std::string RebuildCommand(const TBoardScene& Scene)
{
    return RebuildCommand(SceneEntry(Scene));
}

std::int32_t CaptionLinesOf(const TBookEntry& Entry)
{
    return Entry.Start || Entry.Goal ? MovedCaptionLines : CaptionLines;
}

TPaperMarks PaperMarks(const TBoardScene& Scene, TPagePoint Corner, double Cell)
{
    const TGridPoints at{{Corner.X, Corner.Y, Scene.Cols * Cell, Scene.Rows * Cell}, Cell};
    TPaperMarks marks;
    marks.Route = RouteLines(Scene, at);
    marks.RouteWidth = RouteShare * Cell;
    const double marker = MarkerShare * Cell;
    marks.StartCentre = at.Centre(Scene.Start.Row, Scene.Start.Col);
    marks.StartRadius = marker / 2;
    const TPagePoint goal = at.Centre(Scene.Goal.Row, Scene.Goal.Col);
    const TBox square{goal.X - marker / 2, goal.Y - marker / 2, marker, marker};
    if (Scene.Goal != Scene.Start) {
        marks.Goal = {square};
        return marks;
    }
    // One cell holds both: the goal's square as a frame, the start's disc
    // inside it with a gap as wide as the frame.
    const double bar = FrameShare * marker;
    marks.Goal = {{square.Left, square.Top, marker, bar},
                  {square.Left, square.Top + marker - bar, marker, bar},
                  {square.Left, square.Top + bar, bar, marker - 2 * bar},
                  {square.Left + marker - bar, square.Top + bar, bar, marker - 2 * bar}};
    marks.StartRadius = marker / 2 - 2 * bar;
    return marks;
}

void DrawMazeInBox(TPageCanvas& Canvas, const TBoardScene& Scene, const TMazePlacement& Place, const TCaption& Caption)
{
    const TPaperMarks marks = PaperMarks(Scene, {Place.Grid.Left, Place.Grid.Top}, Place.CellSize);
    Canvas.StrokeLines(marks.Route, marks.RouteWidth, TLineCap::Round);
    Canvas.FillCircle(marks.StartCentre, marks.StartRadius);
    for (const TBox& box : marks.Goal)
        Canvas.FillRect(box);
    Canvas.StrokeLines(WallLines(Scene, {Place.Grid, Place.CellSize}), Place.WallWidth, TLineCap::Square);
    DrawCaption(Canvas, Place, Caption);
}

TPageLayout BookPageLayout(std::span<const TBookEntry> Entries, const TBookLayout& Layout, bool Solved,
                           std::int32_t First)
{
    const std::int32_t perPage = Layout.PerPageOf(Solved);
    const TBookEntry& first = Entries[static_cast<std::size_t>(First)];
    TPageContent content{perPage, first.Rows, first.Cols, CaptionLines, !Solved && !Layout.Title.empty()};
    const std::size_t end =
        std::min(Entries.size(), static_cast<std::size_t>(First) + static_cast<std::size_t>(perPage));
    for (std::size_t i = static_cast<std::size_t>(First); i < end; ++i)
        content.Lines = std::max(content.Lines, CaptionLinesOf(Entries[i]));
    return LayoutPage(Layout.Sheet, content);
}

TNarrowest NarrowestCorridor(std::span<const TBookEntry> Entries, const TBookLayout& Layout)
{
    TNarrowest narrowest{std::numeric_limits<double>::infinity(), 0, false};
    for (const bool solved : Parts(Layout))
        ForEachPlacement(Entries, Layout, solved,
                         [&](std::int32_t Index, const TPageLayout&, std::int32_t, const TMazePlacement& Place) {
                             const double corridor = CorridorWidth(Place.CellSize);
                             if (corridor < narrowest.Corridor)
                                 narrowest = {corridor, Index, solved};
                         });
    return narrowest;
}

std::int32_t MostLegiblePerPage(std::span<const TBookEntry> Entries, const TBookLayout& Layout, bool Solved)
{
    TBookLayout part = Layout;
    part.Solutions = false;
    if (Solved)
        part.Title.clear();
    std::int32_t most = 0;
    for (const std::int32_t perPage : PerPageValues) {
        part.PerPage = perPage;
        if (perPage <= Layout.PerPageOf(Solved) && NarrowestCorridor(Entries, part).Legible())
            most = perPage;
    }
    return most;
}

TPaperAdvice LargerPaper(std::span<const TBookEntry> Entries, const TBookLayout& Layout)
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
        const std::int32_t perPage = MostLegiblePerPage(Entries, on, false);
        const std::int32_t keysPerPage = Layout.Solutions ? MostLegiblePerPage(Entries, on, true) : perPage;
        if (perPage > 0 && keysPerPage > 0)
            return {paper, perPage, keysPerPage};
    }
    return {};
}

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
        if (Progress)
            Progress(done, total);
    };
    for (const bool solved : Parts(Layout)) {
        std::optional<TPageLayout> open;
        ForEachPlacement(
            Entries, Layout, solved,
            [&](std::int32_t Index, const TPageLayout& Page, std::int32_t Slot, const TMazePlacement& Place) {
                if (Slot == 0) {
                    if (open)
                        finishPage(*open);
                    open = Page;
                    Canvas.NewPage(Page.Size);
                    if (Page.Titled)
                        FittedLine(Canvas, HeadBox(Page), Layout.Title, TitleSize);
                }
                const TBoardScene scene = Source(Index, solved);
                DrawMazeInBox(Canvas, scene, Place, MazeCaption(scene, count > 1 ? Index + 1 : 0, solved));
            });
        if (open)
            finishPage(*open);
    }
}
