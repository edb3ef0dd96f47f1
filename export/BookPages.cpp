// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookPages.h"

#include "UBoardWalls.h"

#include <algorithm>
#include <vector>

namespace {

// The route line, as a share of the cell: bold, yet clear of the walls.
constexpr double RouteShare = 0.3;
// Markers keep the screen's proportion at its default tile.
constexpr double MarkerShare = static_cast<double>(MarkerSize(DefaultTile)) / DefaultTile;

struct TGridPoints {
    const TBox& Grid;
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

void DrawCaption(TPageCanvas& Canvas, const TMazePlacement& Place, const TCaption& Caption)
{
    const TBox& band = Place.Caption;
    auto line = [&](std::int32_t Index, const std::string& Text, double Size) {
        // Baseline a descender's depth above the bottom of the line's share of the band.
        const double baseline = band.Top + (Index + 1) * CaptionLeading * Place.CaptionSize - 0.25 * Size;
        const double width = Canvas.TextWidth(Text, Size);
        Canvas.DrawText({band.Left + (band.Width - width) / 2, baseline}, Text, Size);
    };

    const std::string whole = Caption.Title + " · " + Caption.Command;
    if (Canvas.TextWidth(whole, Place.CaptionSize) <= band.Width) {
        line(0, whole, Place.CaptionSize);
        return;
    }
    const double widest = std::max(Canvas.TextWidth(Caption.Title, Place.CaptionSize),
                                   Canvas.TextWidth(Caption.Command, Place.CaptionSize));
    const double size = std::min(Place.CaptionSize, Place.CaptionSize * band.Width / widest);
    line(0, Caption.Title, size);
    line(1, Caption.Command, size);
}

} // namespace

TCaption MazeCaption(const TBoardScene& Scene, std::int32_t Number, bool Solved)
{
    std::string title = Number > 0 ? std::to_string(Number) + ". " : "";
    if (Solved)
        title += "Solution · ";
    title += MazeName(Scene) + " · seed " + std::to_string(Scene.Seed);
    return {title, RebuildCommand(Scene)};
}

std::string MazeName(const TBoardScene& Scene)
{
    return "Labyrinth " + std::to_string(Scene.Rows) + " × " + std::to_string(Scene.Cols);
}

std::string RebuildCommand(const TBoardScene& Scene)
{
    std::string command = "labyrinth-cli --seed " + std::to_string(Scene.Seed) + " --rows " +
                          std::to_string(Scene.Rows) + " --cols " + std::to_string(Scene.Cols);
    // A start or goal outside the maze (kept by a reset to fewer rows) cannot
    // be asked for; the command then rebuilds the maze without it.
    auto moved = [&](TCell Cell, TCell Built) {
        return Cell != Built && InGrid(Cell.Row, Cell.Col, Scene.Rows, Scene.Cols);
    };
    auto cell = [](TCell Cell) { return std::to_string(Cell.Row) + "," + std::to_string(Cell.Col); };
    if (moved(Scene.Start, Scene.BuiltStart))
        command += " --start " + cell(Scene.Start);
    if (moved(Scene.Goal, Scene.BuiltGoal))
        command += " --goal " + cell(Scene.Goal);
    return command;
}

void DrawMazeInBox(TPageCanvas& Canvas, const TBoardScene& Scene, const TMazePlacement& Place, const TCaption& Caption)
{
    const TGridPoints at{Place.Grid, Place.CellSize};
    const double cell = Place.CellSize;

    Canvas.StrokeLines(RouteLines(Scene, at), RouteShare * cell, TLineCap::Round);

    // The goal after the start, so it shows where they share a cell.
    const double marker = MarkerShare * cell;
    Canvas.FillCircle(at.Centre(Scene.Start.Row, Scene.Start.Col), marker / 2);
    const TPagePoint goal = at.Centre(Scene.Goal.Row, Scene.Goal.Col);
    Canvas.FillRect({goal.X - marker / 2, goal.Y - marker / 2, marker, marker});

    Canvas.StrokeLines(WallLines(Scene, at), Place.WallWidth, TLineCap::Square);
    DrawCaption(Canvas, Place, Caption);
}

void DrawBookPage(TPageCanvas& Canvas, TPaper Paper, std::int32_t PerPage, std::int32_t First, std::int32_t Count,
                  bool Solved, bool Number, const TBookSource& Source)
{
    TPageLayout page;
    for (std::int32_t slot = 0; slot < Count; ++slot) {
        const std::int32_t index = First + slot;
        const TBoardScene scene = Source(index, Solved);
        if (slot == 0) {
            page = LayoutPage(Paper, PerPage, scene.Rows, scene.Cols);
            Canvas.NewPage(page.Size);
        }
        const TMazePlacement place = PlaceMaze(SlotBox(page, slot), scene.Rows, scene.Cols);
        DrawMazeInBox(Canvas, scene, place, MazeCaption(scene, Number ? index + 1 : 0, Solved));
    }
}

void DrawBook(TPageCanvas& Canvas, std::int32_t Count, const TBookLayout& Layout, const TBookSource& Source,
              const TBookProgress& Progress)
{
    const std::int32_t partPages = (Count + Layout.PerPage - 1) / Layout.PerPage;
    const std::int32_t total = Layout.Solutions ? 2 * partPages : partPages;
    std::int32_t done = 0;
    for (bool solved : {false, true}) {
        if (solved && !Layout.Solutions)
            break;
        for (std::int32_t first = 0; first < Count; first += Layout.PerPage) {
            DrawBookPage(Canvas, Layout.Paper, Layout.PerPage, first, std::min(Layout.PerPage, Count - first), solved,
                         Count > 1, Source);
            if (Progress)
                Progress(++done, total);
        }
    }
}
