// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeFileName.h"

// Seed 7 with 20 rows, 30 columns and ".png" gives labyrinth-7-20x30.png.
std::string MazeFileName(const TBoardScene& Scene, std::string_view Extension)
{
    std::string name =
        "labyrinth-" + std::to_string(Scene.Seed) + "-" + std::to_string(Scene.Rows) + "x" + std::to_string(Scene.Cols);
    name += Extension;
    return name;
}
