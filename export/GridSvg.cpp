// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridSvg.h"

#include "UBoardWalls.h"

namespace {

std::string Rect(std::int32_t x, std::int32_t y, std::int32_t Size, const std::string& Extra)
{
    const std::string side = std::to_string(Size);
    return "<rect" + Extra + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + side +
           "\" height=\"" + side + "\"/>\n";
}

// Walls are one unit wide and centred on the pixel line, with square caps, so
// each run covers the same pixels as the PNG's walls.
std::string Centre(std::int32_t Pixel)
{
    return std::to_string(Pixel) + ".5";
}

// The screen's marks: the route's cells filled, start and goal as squares.
std::string ScreenMarksSvg(const TBoardScene& Scene)
{
    const std::int32_t T = Scene.Style.Tile;
    const TMazeColors& colors = Scene.Style.Colors;
    std::string out = "<g id=\"solution\" fill=\"" + ColorHex(colors.Path) + "\">\n";
    for (std::int32_t r = 0; r < Scene.Rows; ++r)
        for (std::int32_t c = 0; c < Scene.Cols; ++c)
            if ((*Scene.Grid)[CellIndex(r, c)] & cfPath)
                out += Rect(c * T, r * T, T, "");
    out += "</g>\n";

    // The goal after the start, so it wins where they share a cell.
    const std::int32_t marker = MarkerSize(T), inset = CentringOffset(T, marker);
    auto markerAt = [&](TCell Cell, const char* Id, TColor Color) {
        return Rect(Cell.Col * T + inset, Cell.Row * T + inset, marker,
                    std::string(" id=\"") + Id + "\" fill=\"" + ColorHex(Color) + "\"");
    };
    out += markerAt(Scene.Start, "start", colors.Start);
    out += markerAt(Scene.Goal, "goal", colors.Goal);
    return out;
}

} // namespace

// The background under the marks, the walls over them.
std::string FormatGridSvg(const TBoardScene& Scene)
{
    const std::int32_t T = Scene.Style.Tile;
    const TMazeColors& colors = Scene.Style.Colors;
    const TPictureSize size = PictureSize(Scene);
    const std::string w = std::to_string(size.Width), h = std::to_string(size.Height);

    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    out += "<title>Labyrinth " + std::to_string(Scene.Rows) + " x " + std::to_string(Scene.Cols) + ", seed " +
           std::to_string(Scene.Seed) + "</title>\n";
    out += "<rect id=\"background\" x=\"0\" y=\"0\" width=\"" + std::to_string(Scene.Cols * T) + "\" height=\"" +
           std::to_string(Scene.Rows * T) + "\" fill=\"" + ColorHex(colors.Background) + "\"/>\n";

    out += ScreenMarksSvg(Scene);

    out += "<g id=\"walls\" fill=\"none\" stroke=\"" + ColorHex(colors.Walls) +
           "\" stroke-width=\"1\" stroke-linecap=\"square\">\n";
    for (const TWallRun& run : WallRuns(*Scene.Grid, Scene.Rows, Scene.Cols)) {
        const std::string line = Centre(run.Line * T);
        if (run.Horizontal)
            out += "<path d=\"M" + Centre(run.From * T) + " " + line + "H" + Centre(run.To * T) + "\"/>\n";
        else
            out += "<path d=\"M" + line + " " + Centre(run.From * T) + "V" + Centre(run.To * T) + "\"/>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}
