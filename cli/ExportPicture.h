#pragma once

#include "UMazeView.h"

#include <cstdint>

struct TCliOptions;
struct TMazeRun;

struct TPictureSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// C*T+1 x R*T+1: the tiles plus the outer east and south walls, no margin.
TPictureSize ExportPictureSize(std::int32_t Rows, std::int32_t Cols, std::int32_t Tile);

// What the window would paint for this maze with the options' tile size,
// colours and walker (which stands on the start, as after a new maze).
TBoardScene ExportScene(const TMazeRun& Run, const TCliOptions& Options);

// The window's picture of the scene, through the window's own PaintBoard, in
// a box exactly the picture's size: GridOrigin is then (0, 0).
void PaintExport(TBitmapCanvas& Canvas, const TBoardScene& Scene);
