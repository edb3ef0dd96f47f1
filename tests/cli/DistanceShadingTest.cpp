// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "PdfTools.h"
#include "PngRead.h"
#include "StyleCases.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// --distances seen from outside: the PNG decoded by libpng, compared with
// the same maze's picture without shading, and each cell's shade against its
// steps from the start counted here by a search of the maze's passages.

namespace {

constexpr std::int32_t Tile = 12;
const std::string Colours = "#f0e0d0,#ffff80,#0000ff,#ff0000,#101010";
constexpr TColor Background = RgbColor(0xf0, 0xe0, 0xd0);

TDecodedPng Picture(const TStyleCase& Case, const TTempDir& Dir, bool Distances)
{
    std::vector<std::string> args = StyleArgs(Case, Dir);
    const std::string path = Dir / (Distances ? "shaded.png" : "plain.png");
    args.insert(args.end(), {"--tile", std::to_string(Tile), "--colors", Colours, "--format", "png", "-o", path});
    if (Distances)
        args.emplace_back("--distances");
    const TProcessResult run = RunCli(args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    return ReadPng(path);
}

TColor PixelAt(const TDecodedPng& Png, TPoint Point)
{
    const auto x = static_cast<std::int32_t>(std::floor(Point.X + 0.5));
    const auto y = static_cast<std::int32_t>(std::floor(Point.Y + 0.5));
    return Png.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Png.Width) + static_cast<std::size_t>(x)];
}

// Relative luminance (sRGB), what a greyscale print keeps of a colour.
double Luminance(TColor Color)
{
    auto linear = [](std::uint32_t Channel) {
        const double c = (Channel & 0xffu) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto rgb = static_cast<std::uint32_t>(Color);
    return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

// Each cell's fewest steps from the start through the maze's passages.
std::vector<std::int32_t> StepsFromStart(const TMazeGraph& Graph)
{
    const TTopology& topology = Graph.Topology();
    std::vector<std::int32_t> steps(static_cast<std::size_t>(Graph.CellCount()), -1);
    std::vector<TCellId> frontier{Graph.Start()};
    steps[static_cast<std::size_t>(Graph.Start())] = 0;
    for (std::int32_t distance = 1; !frontier.empty(); ++distance) {
        std::vector<TCellId> next;
        for (const TCellId cell : frontier)
            for (TCellId other = 0; other < Graph.CellCount(); ++other)
                if (steps[static_cast<std::size_t>(other)] < 0 && Graph.HasPassageBetween(cell, other) &&
                    topology.SlotOf(cell, other) >= 0) {
                    steps[static_cast<std::size_t>(other)] = distance;
                    next.push_back(other);
                }
        frontier = std::move(next);
    }
    return steps;
}

class DistanceShading : public testing::TestWithParam<TStyleCase> {};

// Shading fills the cells and nothing else: walls, markers and what lies
// outside the maze are the unshaded picture's, pixel for pixel.
TEST_P(DistanceShading, ChangesOnlyTheBackgroundOfTheCells)
{
    const TTempDir dir;
    const TDecodedPng plain = Picture(GetParam(), dir, false);
    const TDecodedPng shaded = Picture(GetParam(), dir, true);
    ASSERT_TRUE(plain.Ok && shaded.Ok);
    ASSERT_EQ(plain.Width, shaded.Width);
    ASSERT_EQ(plain.Height, shaded.Height);
    std::int32_t changed = 0;
    for (std::size_t i = 0; i < plain.Pixels.size(); ++i)
        if (plain.Pixels[i] != shaded.Pixels[i]) {
            ++changed;
            ASSERT_EQ(plain.Pixels[i], Background) << "pixel " << i % static_cast<std::size_t>(plain.Width) << ", "
                                                   << i / static_cast<std::size_t>(plain.Width);
        }
    EXPECT_GT(changed, 0);
}

// Farther cells are never lighter, cells as far are alike, and the shades
// step down clearly enough to tell apart in greyscale. (Also guards the
// PNG's palette holding every shade: a missing one came out black.)
TEST_P(DistanceShading, CellsDarkenWithTheirStepsFromTheStart)
{
    const TStyleCase& c = GetParam();
    const TTempDir dir;
    const TDecodedPng png = Picture(c, dir, true);
    ASSERT_TRUE(png.Ok);
    const TStyledMaze maze = BuiltMaze(c);
    const TTopology& topology = maze.Graph.Topology();
    const TBounds box = topology.Bounds();
    const std::vector<std::int32_t> steps = StepsFromStart(maze.Graph);

    struct TSample {
        std::int32_t Steps;
        TColor Shade;
    };
    std::vector<TSample> samples;
    for (TCellId cell = 0; cell < topology.CellCount(); ++cell) {
        if (cell == maze.Graph.Start() || cell == maze.Graph.Goal())
            continue; // their markers cover the centre
        const TPoint centre = topology.Centre(cell);
        samples.push_back({steps[static_cast<std::size_t>(cell)],
                           PixelAt(png, {(centre.X - box.MinX) * Tile, (centre.Y - box.MinY) * Tile})});
    }
    if (samples.empty())
        GTEST_SKIP() << "no cell but the start and goal";
    std::sort(samples.begin(), samples.end(), [](const TSample& A, const TSample& B) { return A.Steps < B.Steps; });
    std::set<TColor> shades;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const TSample &before = samples[i - 1], &after = samples[i];
        shades.insert(after.Shade);
        EXPECT_NE(after.Shade, Background) << "a cell left unshaded";
        if (before.Steps == after.Steps) {
            EXPECT_EQ(before.Shade, after.Shade) << "two cells " << after.Steps << " steps away";
        } else if (before.Shade != after.Shade) {
            EXPECT_GT(Luminance(before.Shade) - Luminance(after.Shade), 0.03)
                << "from " << before.Steps << " to " << after.Steps << " steps";
        }
    }
    const std::int32_t farthest = samples.back().Steps;
    if (farthest >= 24) {
        EXPECT_GE(shades.size(), 6u) << "a far-reaching maze uses most of the ramp";
    }
    EXPECT_LE(shades.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Styles, DistanceShading, testing::ValuesIn(StyleCases()),
                         [](const testing::TestParamInfo<TStyleCase>& Info) { return std::string(Info.param.Name); });

// The window's maze, shaded, is drawn from its cells as the other shapes
// are: the same size, its route (the grid's marks) over the shading.
TEST(DistanceShadingClassic, KeepsTheWindowsPictureSizeAndRoute)
{
    const TTempDir dir;
    const std::string path = dir / "classic.png";
    const TProcessResult run = RunCli({"--seed", "7", "--rows", "12", "--cols", "16", "--tile", "10", "--colors",
                                       Colours, "--solve", "--distances", "--format", "png", "-o", path});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const TDecodedPng png = ReadPng(path);
    ASSERT_TRUE(png.Ok);
    EXPECT_EQ(png.Width, 16 * 10 + 1);
    EXPECT_EQ(png.Height, 12 * 10 + 1);
    const auto routePixels = std::count(png.Pixels.begin(), png.Pixels.end(), RgbColor(0xff, 0xff, 0x80));
    EXPECT_GT(routePixels, 16 * 6 * 6) << "the route crosses the maze, at least a cell a column";
}

// A shaded book's every page shows the shades at its foot, nearest first:
// between the key's two words, lighter to darker as a greyscale print has
// them. A book without shading has no key.
TEST(DistanceShadingBook, EveryPageShowsTheShadesNearestFirst)
{
    const TTempDir dir;
    const std::string book = dir / "book.pdf", plain = dir / "plain.pdf";
    const std::vector<std::string> maze = {"--shape",    "hex", "--seed",      "4",       "--rows",  "10",
                                           "--cols",     "12",  "--format",    "pdf",     "--count", "3",
                                           "--per-page", "2",   "--solutions", "--paper", "a5"};
    std::vector<std::string> shaded = maze, unshaded = maze;
    shaded.insert(shaded.end(), {"--distances", "-o", book});
    unshaded.insert(unshaded.end(), {"-o", plain});
    for (const auto& args : {shaded, unshaded}) {
        const TProcessResult run = RunCli(args);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
    }
    const std::size_t pages = PdfPages(book).size();
    ASSERT_EQ(pages, 4u);
    for (std::int32_t page = 1; page <= static_cast<std::int32_t>(pages); ++page) {
        const std::string text = PdfPageText(book, page);
        EXPECT_NE(text.find("near the start"), std::string::npos) << "page " << page;
        EXPECT_NE(text.find("farthest"), std::string::npos) << "page " << page;
        EXPECT_EQ(PdfPageText(plain, page).find("farthest"), std::string::npos) << "page " << page;
    }

    // The shades lie between "start" and "farthest", on their line.
    double from = 0, to = 0, top = 0, bottom = 0;
    std::istringstream boxes(RunTool({"pdftotext", "-bbox", "-f", "1", "-l", "1", book, "-"}));
    for (std::string line; std::getline(boxes, line);) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        char word[64] = {};
        if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%63[^<]", &x0, &y0,
                        &x1, &y1, word) != 5)
            continue;
        if (std::string(word) == "start") {
            from = x1;
            top = y0;
            bottom = y1;
        } else if (std::string(word) == "farthest") {
            to = x0;
        }
    }
    ASSERT_GT(to, from);
    const TPageImage image = RenderPage(book, 1, 300, dir.Path());
    // Sample the middle of each of the eight equal shares of what lies
    // between the words, less a word gap at either end.
    const double gap = (to - from) / 20, middle = (top + bottom) / 2;
    std::vector<std::int32_t> greys;
    for (std::int32_t band = 0; band < 8; ++band)
        greys.push_back(image.GreyAt({from + gap + (to - from - 2 * gap) * (band + 0.5) / 8, middle}));
    for (std::size_t band = 1; band < greys.size(); ++band)
        EXPECT_LT(greys[band], greys[band - 1]) << "band " << band;
    EXPECT_GT(greys.front(), 230) << "the nearest shade is nearly white";
    EXPECT_GT(greys.back(), 60) << "the farthest shade is no wall";
}

TEST(DistanceShadingOptions, RefusedWhereNothingIsDrawn)
{
    for (const char* format : {"text", "json", "graph"}) {
        const TProcessResult run =
            RunCli({"--seed", "1", "--rows", "4", "--cols", "4", "--distances", "--format", format});
        EXPECT_NE(run.ExitCode, 0) << format;
        EXPECT_NE(run.Err.find("--distances"), std::string::npos) << run.Err;
    }
}

} // namespace
