/*
 * Sets up a maze run for painting into a bitmap: the run and options become a scene, and the
 * scene's own size gives the box it is painted in.
 */
#include "ExportPicture.h"

#include "CliMaze.h"
#include "CliOptions.h"

TPictureSize ExportPictureSize(std::int32_t Rows, std::int32_t Cols, std::int32_t Tile)
{
    // Width comes from the columns: 20 rows by 10 columns at tile 16 give 161 x 321.
    return {Cols * Tile + 1, Rows * Tile + 1};
}

TBoardScene ExportScene(const TMazeRun& Run, const TCliOptions& Options)
{
    TBoardScene scene;
    // A borrowed pointer: Run must keep its grid alive while the scene is used.
    scene.Grid = Run.Grid.get();
    scene.Rows = Run.Rows;
    scene.Cols = Run.Cols;
    scene.StartRow = Run.StartRow;
    scene.StartCol = Run.StartCol;
    scene.GoalRow = Run.GoalRow;
    scene.GoalCol = Run.GoalCol;
    scene.ShowWalker = Options.Walker;
    scene.WalkerRow = Run.StartRow;
    scene.WalkerCol = Run.StartCol;
    scene.Tile = Options.Tile;
    scene.Colors = Options.Colors;
    return scene;
}

void PaintExport(TBitmapCanvas& Canvas, const TBoardScene& Scene)
{
    const TPictureSize size = ExportPictureSize(Scene.Rows, Scene.Cols, Scene.Tile);
    PaintBoard(Canvas, size.Width, size.Height, Scene);
}
