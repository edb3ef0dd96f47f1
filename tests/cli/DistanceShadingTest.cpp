// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "PngRead.h"
#include "StyleCases.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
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
