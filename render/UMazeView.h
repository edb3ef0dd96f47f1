// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeStyle.h"
#include "TBitmapCanvas.h"
#include "UMakeMaze.h"
#include "UMazeLimits.h"
#include "UTCell.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class TMazeSession;

// The five drawing colours, one per swatch of the window, with the
// window's starting colours.
struct TMazeColors {
    TColor Background = clWhite;
    TColor Path = RgbColor(255, 255, 128);
    TColor Goal = RgbColor(0, 0, 255);
    TColor Start = RgbColor(255, 0, 0);
    TColor Walls = clBlack;
    friend bool operator==(const TMazeColors&, const TMazeColors&) = default;
};

// The walker's outline colour; no swatch changes it.
inline constexpr TColor WalkerColor = RgbColor(128, 0, 0);

// How a picture looks, apart from the maze: what the window's controls set.
struct TBoardStyle {
    std::int32_t Tile = DefaultTile;
    TMazeColors Colors;
    bool ShowWalker = true;
};

// Each cell's band of distance from the start, by cell of a maze's graph.
using TDistanceBands = std::shared_ptr<const std::vector<std::uint8_t>>;

// Everything one picture of the board is made of. The grid is borrowed.
struct TBoardScene {
    const TMazeGrid* Grid = nullptr;
    std::int32_t Seed = 0;
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    TCell Start;
    TCell Goal;
    TCell Walker;
    TBoardStyle Style;
    TCell BuiltStart; // where the seed put start and goal, before any move
    TCell BuiltGoal;
    // The maze as a graph: a maze of the styles' own, or the window's maze's
    // (GridGraph), which only the writers' scenes carry (WithGridGraph); the
    // board's scene of the window needs only the grid. A square maze of the
    // styles has its grid form in Grid as well, the route's cells marked.
    // Route: a maze of the styles' route shown (empty: none); the window's
    // maze shows its marks in the grid.
    const TMazeGraph* Graph = nullptr;
    std::span<const TCellId> Route{};
    // A maze of the styles: the request it was built from (its seed the one
    // taken). Null for the window's maze.
    const TMazeRequest* Request = nullptr;
    // The window's maze's graph, held by the scene when it carries one.
    std::shared_ptr<const TMazeGraph> GridGraph{};
    // Each cell's distance band (WithDistances), by cell of Graph; null: the
    // cells are not shaded by their distance from the start.
    TDistanceBands DistanceBands{};
};

// Every colour a picture of the board can hold: the five of the style, the
// walker's and a fresh bitmap's white, in that order (repeats possible).
// Written beside the drawing, so every palette built from it (the PNG's)
// holds whatever the board draws.
using TBoardColors = std::array<TColor, 7>;
TBoardColors BoardColors(const TBoardStyle& Style);

// The one place a scene is filled from a maze session: the board's scene,
// the grid alone, which the window paints (PaintBoard) and the grid's writers
// (text, JSON) read.
TBoardScene MakeScene(const TMazeSession& Session, const TBoardStyle& Style);

// Scene carrying its maze's graph, for the writers that draw from the cells'
// geometry: the window's maze's graph made from its grid (passages, start
// and goal); a scene of the styles, which has its graph, as it is. (Made here and not
// for every scene: a million cells' graph costs tens of milliseconds, which
// the window's repaint and the grid's own writers do without.)
TBoardScene WithGridGraph(TBoardScene Scene);

// Start and goal markers are squares MarkerMargin pixels smaller than the
// tile, centred in it.
inline constexpr std::int32_t MarkerMargin = 4;
constexpr std::int32_t MarkerSize(std::int32_t Tile)
{
    return Tile - MarkerMargin;
}
// Where a square of side Size starts inside a tile of side Pitch.
constexpr std::int32_t CentringOffset(std::int32_t Pitch, std::int32_t Size)
{
    return (Pitch - Size + 1) / 2;
}

// Background, path squares, start and goal markers, then all walls over them,
// with the tile of cell (0, 0) at (Left, Top).
void DrawMaze(TBitmapCanvas& Canvas, const TBoardScene& Scene, std::int32_t Pitch, std::int32_t PathSize,
              std::int32_t MarkerSize, std::int32_t Left, std::int32_t Top);

// The walker: a circle in the tile whose top-left corner is (Left, Top).
void DrawWalker(TBitmapCanvas& Canvas, std::int32_t Left, std::int32_t Top, std::int32_t Tile);

// The whole picture into a fresh W x H bitmap: the maze centred, the walker
// drawn last. The window and every exported picture draw through this.
void PaintBoard(TBitmapCanvas& Canvas, std::int32_t W, std::int32_t H, const TBoardScene& Scene);

struct TPictureSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// An exported picture is the grid and its outer walls, no margin:
// C*T+1 x R*T+1 pixels.
TPictureSize PictureSize(const TBoardScene& Scene);

// Rows FirstRow .. FirstRow + Height - 1 of the exported picture, which is
// PaintBoard's picture of the scene in a box exactly PictureSize: lets a
// large picture be drawn in bands.
void PaintPictureBand(TBitmapCanvas& Canvas, const TBoardScene& Scene, std::int32_t FirstRow, std::int32_t Height);
