// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's way into the engine: one maze session with the window's
// operations, the board's picture painted into a buffer the page puts on
// its canvas, and the texts it offers (SVG, JSON, caption, file name, the
// address's parameters).
// Plain C functions over integers; the module imports nothing. Text results
// stay in one buffer until the next text is asked for: TextLength() tells
// its size.

#include "BookPages.h"
#include "GridSvg.h"
#include "MazeFileName.h"
#include "MazeText.h"
#include "ModuleBuffers.h"
#include "TMazeSession.h"
#include "UGlobals.h"
#include "UMazeLimits.h"
#include "UMazeView.h"
#include "URandom.h"
#include "UWindowTexts.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

TMazeSession Session;
TBoardStyle Style;
TBitmapCanvas Canvas;

TColor FromRgb(std::uint32_t Rgb)
{
    return 0xFF000000u | (Rgb & 0xFFFFFFu);
}

const WindowText::TKeyedText* KeyedText(std::int32_t Index)
{
    const auto& all = WindowText::ByControl;
    return Index >= 0 && static_cast<std::size_t>(Index) < all.size() ? &all[static_cast<std::size_t>(Index)] : nullptr;
}

TBoardScene Scene()
{
    return MakeScene(Session, Style);
}

// What rebuilds the maze as it is shown, the route included.
TRebuildRequest Rebuild()
{
    TRebuildRequest request = RebuildRequest(SceneEntry(Scene()));
    request.Solve = Session.Solved();
    return request;
}

} // namespace

// The limits of the window's controls, and its starting values.
LABYRINTH_EXPORT(MinMazeSide) std::int32_t ExportMinMazeSide()
{
    return MinMazeSide;
}
LABYRINTH_EXPORT(MaxMazeSide) std::int32_t ExportMaxMazeSide()
{
    return MaxMazeSide;
}
LABYRINTH_EXPORT(DefaultMazeSide) std::int32_t ExportDefaultMazeSide()
{
    return DefaultMazeSide;
}
LABYRINTH_EXPORT(MinTile) std::int32_t ExportMinTile()
{
    return MinTile;
}
LABYRINTH_EXPORT(MaxTile) std::int32_t ExportMaxTile()
{
    return MaxTile;
}
LABYRINTH_EXPORT(DefaultTile) std::int32_t ExportDefaultTile()
{
    return DefaultTile;
}
LABYRINTH_EXPORT(MaxSeed) std::int32_t ExportMaxSeed()
{
    return MaxSeed;
}
// Colour Index (0 background, 1 path, 2 goal, 3 start, 4 walls) as 0xRRGGBB.
LABYRINTH_EXPORT(DefaultColor) std::uint32_t DefaultColor(std::int32_t Index)
{
    const TMazeColors colors;
    const TColor all[] = {colors.Background, colors.Path, colors.Goal, colors.Start, colors.Walls};
    return Index >= 0 && Index < 5 ? all[Index] & 0xFFFFFFu : 0u;
}

// The random source, as the window's creation seeds it.
LABYRINTH_EXPORT(SeedFromTimeOfDay)
void ExportSeedFromTimeOfDay(std::int32_t Hour, std::int32_t Minute, std::int32_t Second, std::int32_t Millisecond)
{
    SeedFromTimeOfDay(Hour, Minute, Second, Millisecond);
}
LABYRINTH_EXPORT(RandomSeed) std::uint32_t ExportRandomSeed()
{
    return RandomSeed;
}

// The maze session's commands.
LABYRINTH_EXPORT(NewMaze) void NewMaze(std::int32_t Rows, std::int32_t Cols)
{
    Session.NewMaze(Rows, Cols);
}
LABYRINTH_EXPORT(NewMazeFromSeed) void NewMazeFromSeed(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols)
{
    Session.NewMazeFromSeed(Seed, Rows, Cols);
}
LABYRINTH_EXPORT(Reset) void Reset(std::int32_t Rows, std::int32_t Cols)
{
    Session.Reset(Rows, Cols);
}
LABYRINTH_EXPORT(FindPath) bool FindPath()
{
    return Session.FindPath();
}
// Start (Goal false) or goal on the cell under pixel (X, Y) of a W x H
// drawing area at tile size Tile, as a mouse release places it; false off
// the maze.
LABYRINTH_EXPORT(PlaceAt)
bool PlaceAt(std::int32_t W, std::int32_t H, std::int32_t Tile, std::int32_t X, std::int32_t Y, bool Goal)
{
    if (!Session.MazeReady())
        return false;
    const TCellHit hit = CellAtPoint(W, H, Tile, Session.Rows(), Session.Cols(), X, Y);
    if (!hit.Inside)
        return false;
    if (Goal)
        Session.PlaceGoal({hit.Row, hit.Col});
    else
        Session.PlaceStart({hit.Row, hit.Col});
    return true;
}
// Start and goal on a given cell, as an address asks; false off the maze.
LABYRINTH_EXPORT(PlaceCell) bool PlaceCell(std::int32_t Row, std::int32_t Col, bool Goal)
{
    if (!Session.MazeReady() || !InGrid(Row, Col, Session.Rows(), Session.Cols()))
        return false;
    if (Goal)
        Session.PlaceGoal({Row, Col});
    else
        Session.PlaceStart({Row, Col});
    return true;
}
LABYRINTH_EXPORT(StepWalker) bool StepWalker(TDirection Dir)
{
    return Session.StepWalker(Dir);
}

// What the session shows.
LABYRINTH_EXPORT(MazeReady) bool MazeReady()
{
    return Session.MazeReady();
}
LABYRINTH_EXPORT(Solved) bool Solved()
{
    return Session.Solved();
}
LABYRINTH_EXPORT(Rows) std::int32_t Rows()
{
    return Session.Rows();
}
LABYRINTH_EXPORT(Cols) std::int32_t Cols()
{
    return Session.Cols();
}
LABYRINTH_EXPORT(Seed) std::int32_t Seed()
{
    return Session.Seed();
}
// Cell Which (0 start, 1 goal, 2 walker, 3 where the seed put the start,
// 4 where it put the goal) as Row * 65536 + Col.
LABYRINTH_EXPORT(CellOf) std::int32_t CellOf(std::int32_t Which)
{
    const TCell cells[] = {Session.Start(), Session.Goal(), Session.Walker(), Session.BuiltStart(),
                           Session.BuiltGoal()};
    const TCell cell = Which >= 0 && Which < 5 ? cells[Which] : TCell{};
    return cell.Row * 65536 + cell.Col;
}

// Bits 1 east, 2 north, 4 west, 8 south: the open passages of a cell, 0 off
// the maze.
LABYRINTH_EXPORT(Passages) std::int32_t Passages(std::int32_t Row, std::int32_t Col)
{
    if (!Session.MazeReady() || !InGrid(Row, Col, Session.Rows(), Session.Cols()))
        return 0;
    return Session.Grid()[CellIndex(Row, Col)] & cfPassages;
}

// The drawing area: the rows and columns that fit W x H at the tile size.
LABYRINTH_EXPORT(FitRows) std::int32_t FitRows(std::int32_t W, std::int32_t H, std::int32_t Tile)
{
    return FitGridSize(W, H, Tile).Rows;
}
LABYRINTH_EXPORT(FitCols) std::int32_t FitCols(std::int32_t W, std::int32_t H, std::int32_t Tile)
{
    return FitGridSize(W, H, Tile).Cols;
}

// Where the grid's top-left pixel lies in a W x H drawing area at the tile
// size, the maze as it stands.
LABYRINTH_EXPORT(GridLeft) std::int32_t GridLeft(std::int32_t W, std::int32_t H, std::int32_t Tile)
{
    return GridOrigin(W, H, Tile, Session.Rows(), Session.Cols()).Left;
}
LABYRINTH_EXPORT(GridTop) std::int32_t GridTop(std::int32_t W, std::int32_t H, std::int32_t Tile)
{
    return GridOrigin(W, H, Tile, Session.Rows(), Session.Cols()).Top;
}

// The swatches' colours (0xRRGGBB) and the cell size of every picture.
LABYRINTH_EXPORT(SetStyle)
void SetStyle(std::int32_t Tile, std::uint32_t Background, std::uint32_t Path, std::uint32_t Goal, std::uint32_t Start,
              std::uint32_t Walls)
{
    Style = {Tile, {FromRgb(Background), FromRgb(Path), FromRgb(Goal), FromRgb(Start), FromRgb(Walls)}, true};
}

// The picture a saved PNG holds (grid and outer walls, no margin), each
// pixel Scale x Scale: RGBA bytes, PictureWidth x PictureHeight times Scale.
// Put at GridLeft, GridTop on white it is PaintBoard's picture of the area.
LABYRINTH_EXPORT(PaintPicture) const std::uint32_t* PaintPicture(std::int32_t Scale)
{
    const TBoardScene scene = Scene();
    PaintPictureBand(Canvas, scene, 0, PictureSize(scene).Height);
    return CanvasToRgba(Canvas, std::max(Scale, 1));
}
LABYRINTH_EXPORT(PictureWidth) std::int32_t PictureWidth()
{
    return PictureSize(Scene()).Width;
}
LABYRINTH_EXPORT(PictureHeight) std::int32_t PictureHeight()
{
    return PictureSize(Scene()).Height;
}

// Texts, UTF-8 without a terminating zero counted.
LABYRINTH_EXPORT(Svg) const char* Svg()
{
    return KeepText(FormatGridSvg(Scene()));
}
LABYRINTH_EXPORT(Json) const char* Json()
{
    return KeepText(FormatJson(Scene(), RandomSeed));
}
// German 1: the window's words, else English.
LABYRINTH_EXPORT(CaptionTitle) const char* CaptionTitle(std::int32_t German)
{
    return KeepText(MazeCaption(Scene(), 0, false, German == 1 ? GermanCaptions : EnglishCaptions).Title);
}
// The command that rebuilds the maze as shown: with --solve once solved.
LABYRINTH_EXPORT(CaptionCommand) const char* CaptionCommand()
{
    return KeepText(RebuildCommand(Rebuild()));
}
// The same as the parameters of the page's address, with the cell size Tile.
LABYRINTH_EXPORT(Address) const char* Address(std::int32_t Tile)
{
    TRebuildRequest request = Rebuild();
    request.Tile = Tile;
    return KeepText(RebuildAddress(request));
}
// Extension 0: png, 1: svg.
LABYRINTH_EXPORT(FileName) const char* FileName(std::int32_t Extension)
{
    return KeepText(MazeFileName(Scene(), Extension == 1 ? ".svg" : ".png"));
}
// The window's panel texts: Index 0 .. WindowTextCount() - 1, each a key
// (the control's name) and its text.
LABYRINTH_EXPORT(WindowTextCount) std::int32_t WindowTextCount()
{
    return static_cast<std::int32_t>(WindowText::ByControl.size());
}
LABYRINTH_EXPORT(WindowTextKey) const char* WindowTextKey(std::int32_t Index)
{
    const WindowText::TKeyedText* entry = KeyedText(Index);
    return KeepText(entry ? std::string(entry->Key) : std::string());
}
LABYRINTH_EXPORT(WindowTextValue) const char* WindowTextValue(std::int32_t Index)
{
    const WindowText::TKeyedText* entry = KeyedText(Index);
    return KeepText(entry ? entry->Text : "");
}
