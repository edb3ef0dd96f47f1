#pragma once

#include "TBitmapCanvas.h"
#include "UMakeMaze.h"

#include <cstdint>

// The five drawing colours, one per swatch of the window.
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

// Everything one picture of the board is made of.
struct TBoardScene {
    const TMazeGrid* Grid = nullptr;
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    std::int32_t StartRow = 0;
    std::int32_t StartCol = 0;
    std::int32_t GoalRow = 0;
    std::int32_t GoalCol = 0;
    bool ShowWalker = true;
    std::int32_t WalkerRow = 0;
    std::int32_t WalkerCol = 0;
    std::int32_t Tile = 16;
    TMazeColors Colors;
};

// Background, path squares, start and goal markers, then all walls over them,
// with the tile of cell (0, 0) at (Left, Top).
void DrawMaze(TBitmapCanvas& Canvas, const TBoardScene& Scene, std::int32_t Pitch, std::int32_t PathSize,
              std::int32_t MarkerSize, std::int32_t Left, std::int32_t Top);

// The whole picture into a fresh W x H bitmap: the maze centred, the walker
// drawn last. The window and the exporter both draw through this.
void PaintBoard(TBitmapCanvas& Canvas, std::int32_t W, std::int32_t H, const TBoardScene& Scene);
