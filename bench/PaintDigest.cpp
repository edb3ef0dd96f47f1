// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchMazes.h"
#include "TBitmapCanvas.h"
#include "TMazeSession.h"
#include "UMazeView.h"
#include "URandom.h"

#include <cstdio>
#include <string>
#include <vector>

// Prints a digest of the picture PaintBoard makes for each of a fixed set of
// scenes: many sizes, tiles (down to zero and negative, as a caller might
// pass) and areas (grids larger than the area, tiny and empty areas), solved
// routes, walker trails, random bytes with unpaired flags, markers and walker
// off the maze, odd colours. run-benchmarks.sh compares the output with
// paint-digests.txt, recorded before the paint path was made faster, so a
// speed-up that moves one pixel shows.

namespace {

std::uint64_t Digest(const TBitmapCanvas& Canvas)
{
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    auto mix = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    mix(static_cast<std::uint32_t>(Canvas.Width()));
    mix(static_cast<std::uint32_t>(Canvas.Height()));
    const std::size_t n = static_cast<std::size_t>(Canvas.Width()) * static_cast<std::size_t>(Canvas.Height());
    for (std::size_t i = 0; i < n; ++i)
        mix(Canvas.Pixels()[i]);
    return h;
}

struct TArea {
    std::int32_t W, H;
};

TColor RandomColor()
{
    return RgbColor(static_cast<std::uint8_t>(RandomBelow(256)), static_cast<std::uint8_t>(RandomBelow(256)),
                    static_cast<std::uint8_t>(RandomBelow(256)));
}

// The scene's flavour, chosen by its number, so that every size meets each.
void Flavour(TBoardScene& Scene, TMazeGrid& Grid, int Kind)
{
    const std::int32_t rows = Scene.Rows, cols = Scene.Cols;
    switch (Kind) {
    case 0: // as the window shows it after solving
        break;
    case 1: // a walker's trail over the route, the walker somewhere inside
        for (int i = 0; i < rows * cols / 3; ++i)
            Grid[CellIndex(RandomBelow(rows), RandomBelow(cols))] ^= cfPath;
        Scene.Walker.Row = RandomBelow(rows);
        Scene.Walker.Col = RandomBelow(cols);
        break;
    case 2: // any bytes at all, flags without partners, markers on one cell
        for (std::int32_t r = 0; r < rows; ++r)
            for (std::int32_t c = 0; c < cols; ++c)
                Grid[CellIndex(r, c)] = static_cast<std::uint8_t>(RandomBelow(256));
        Scene.Goal.Row = Scene.Start.Row;
        Scene.Goal.Col = Scene.Start.Col;
        break;
    case 3: // markers and walker off the maze, no walker drawn
        Scene.Start.Row = rows + 3;
        Scene.Goal.Col = -2;
        Scene.Style.ShowWalker = false;
        break;
    case 4: // walker far off the maze, on either side
        Scene.Walker.Row = rows + 1;
        Scene.Walker.Col = -1;
        break;
    default: // odd colours: background like the walls, path like the start
        Scene.Style.Colors.Background = RandomColor();
        Scene.Style.Colors.Walls = Scene.Style.Colors.Background;
        Scene.Style.Colors.Path = RandomColor();
        Scene.Style.Colors.Start = Scene.Style.Colors.Path;
        Scene.Style.Colors.Goal = RandomColor();
        break;
    }
}

} // namespace

int main()
{
    const std::vector<std::pair<std::int32_t, std::int32_t>> sizes = {{1, 1},   {2, 2},   {2, 9},    {5, 7},
                                                                      {36, 36}, {128, 3}, {97, 128}, {128, 128}};
    const std::vector<std::int32_t> tiles = {-7, 0, 1, 2, 4, 5, 6, 7, 9, 10, 13, 16, 23, 36, 61};
    const std::vector<TArea> areas = {{780, 633}, {16, 10}, {1, 1}, {0, 0}, {120, 1500}, {1500, 90}, {1201, 1187}};
    const auto session = std::make_unique<TMazeSession>();
    const auto grid = NewGrid();
    TBitmapCanvas canvas;
    int number = 0;
    for (const auto& [rows, cols] : sizes) {
        for (const std::int32_t tile : tiles) {
            for (const TArea area : areas) {
                const auto seed = static_cast<std::uint32_t>(number * 7919 + 13);
                // The flavours write into the grid, so they get a copy.
                TBoardScene scene = SolvedScene(*session, rows, cols, seed, tile);
                *grid = session->Grid();
                scene.Grid = grid.get();
                const int kind = number % 6;
                Flavour(scene, *grid, kind);
                PaintBoard(canvas, area.W, area.H, scene);
                std::printf("%dx%d tile %d area %dx%d kind %d: %016llx\n", rows, cols, tile, area.W, area.H, kind,
                            static_cast<unsigned long long>(Digest(canvas)));
                ++number;
            }
        }
    }
    return 0;
}
