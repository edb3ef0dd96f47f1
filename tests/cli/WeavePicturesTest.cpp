// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "GraphDump.h"
#include "PdfTools.h"
#include "PngRead.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Weave pictures are read from outside: the SVG's wall lines, the PNG's
// pixels and a PDF page as pdftoppm renders it, each probed with short lines
// across every side of every cell. What a probe must meet comes from the
// graph JSON of the same maze, and from the way weave mazes are drawn: each
// cell a square inset by a fifth of a cell from its sides, each passage a
// corridor as wide.
constexpr double Inset = 0.2;
constexpr std::int32_t Tile = 20;

// What a side of a cell is, by the graph: a way out (a passage, or an
// under-passage that starts there), the side of a crossing that the
// corridor beneath passes, or shut.
enum class TSideKind { Open, Beneath, Shut };

// A side's two probes and what each must meet: from the cell's centre to the
// side's middle (a way out meets no wall, a shut side or a crossing's
// corridor over it one), and along the side a tenth of a cell inside it (a
// corridor's two walls, or none where the side is shut).
struct TExpected {
    std::int32_t ToSide;
    std::int32_t Along;
};
TExpected ExpectedOf(TSideKind Kind)
{
    switch (Kind) {
    case TSideKind::Open:
        return {0, 2};
    case TSideKind::Beneath:
        return {1, 2};
    case TSideKind::Shut:
        break;
    }
    return {1, 0};
}

// Steps east, north, west, south, screen y downwards.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 4> Steps = {{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};

struct TSideProbe {
    TCell Cell;
    std::size_t Side;
    TSideKind Kind;
};

// The kind of every side of every cell, from the graph JSON alone.
std::vector<TSideProbe> SideKinds(const TGraphDump& Dump)
{
    std::map<std::pair<std::int32_t, std::int32_t>, std::array<TSideKind, 4>> kinds;
    for (const auto& cell : Dump.Cells)
        kinds[{cell.Place.Row, cell.Place.Col}].fill(TSideKind::Shut);
    auto sideToward = [&Dump](std::int32_t A, std::int32_t B) {
        const TCell from = Dump.Cells[static_cast<std::size_t>(A)].Place,
                    to = Dump.Cells[static_cast<std::size_t>(B)].Place;
        for (std::size_t side = 0; side < 4; ++side)
            if ((to.Row - from.Row) * Steps[side].first + (to.Col - from.Col) * Steps[side].second > 0)
                return side;
        return std::size_t{0};
    };
    auto mark = [&](std::int32_t Cell, std::size_t Side, TSideKind Kind) {
        const TCell place = Dump.Cells[static_cast<std::size_t>(Cell)].Place;
        kinds[{place.Row, place.Col}][Side] = Kind;
    };
    for (const auto& [a, b] : Dump.Passages) {
        mark(a, sideToward(a, b), TSideKind::Open);
        mark(b, sideToward(b, a), TSideKind::Open);
    }
    for (const auto& [a, b] : Dump.UnderPassages) {
        const std::size_t way = sideToward(a, b);
        mark(a, way, TSideKind::Open);
        mark(b, (way + 2) % 4, TSideKind::Open);
        const TCell from = Dump.Cells[static_cast<std::size_t>(a)].Place;
        auto& middle = kinds[{from.Row + Steps[way].first, from.Col + Steps[way].second}];
        middle[way] = middle[(way + 2) % 4] = TSideKind::Beneath;
    }
    std::vector<TSideProbe> probes;
    for (const auto& [place, sides] : kinds)
        for (std::size_t side = 0; side < 4; ++side)
            probes.push_back({{place.first, place.second}, side, sides[side]});
    return probes;
}

// A point of cell Cell given as if its side Side were its east side, in
// units of a cell from its top left corner (screen y downwards).
TPoint Turned(TCell Cell, std::size_t Side, double X, double Y)
{
    double dx = X - 0.5, dy = Y - 0.5;
    for (std::size_t turn = 0; turn < Side; ++turn)
        dx = std::exchange(dy, -dx);
    return {Cell.Col + 0.5 + dx, Cell.Row + 0.5 + dy};
}

// Counts the walls a line between two points in maze units crosses.
using TWallCounter = std::function<std::int32_t(TPoint From, TPoint To)>;

// Every probe as expected; the first few faults, else empty.
std::string ProbeSides(const std::vector<TSideProbe>& Probes, const TWallCounter& Count,
                       const std::function<bool(TCell)>& CentreSeen = nullptr)
{
    std::ostringstream faults;
    std::int32_t found = 0;
    for (const TSideProbe& probe : Probes) {
        const TExpected expected = ExpectedOf(probe.Kind);
        const std::int32_t toSide =
            CentreSeen && !CentreSeen(probe.Cell)
                ? expected.ToSide
                : Count(Turned(probe.Cell, probe.Side, 0.5, 0.5), Turned(probe.Cell, probe.Side, 1, 0.5));
        const double inside = 1 - Inset / 2;
        const std::int32_t along =
            Count(Turned(probe.Cell, probe.Side, inside, 0.03), Turned(probe.Cell, probe.Side, inside, 0.97));
        if ((toSide != expected.ToSide || along != expected.Along) && ++found <= 5)
            faults << "cell " << probe.Cell.Row << "," << probe.Cell.Col << " side " << probe.Side << " kind "
                   << static_cast<int>(probe.Kind) << ": " << toSide << " and " << along << " walls, not "
                   << expected.ToSide << " and " << expected.Along << "\n";
    }
    return faults.str();
}

// Whether two segments cross, ends included.
bool Crosses(TPoint A, TPoint B, TPoint C, TPoint D)
{
    auto side = [](TPoint P, TPoint Q, TPoint R) { return (Q.X - P.X) * (R.Y - P.Y) - (Q.Y - P.Y) * (R.X - P.X); };
    constexpr double Touch = 1e-6;
    const double d1 = side(C, D, A), d2 = side(C, D, B), d3 = side(A, B, C), d4 = side(A, B, D);
    return d1 * d2 <= Touch && d3 * d4 <= Touch && std::max(A.X, B.X) >= std::min(C.X, D.X) - Touch &&
           std::max(C.X, D.X) >= std::min(A.X, B.X) - Touch && std::max(A.Y, B.Y) >= std::min(C.Y, D.Y) - Touch &&
           std::max(C.Y, D.Y) >= std::min(A.Y, B.Y) - Touch;
}

// Dark runs met walking a picture's pixels from one point to another.
std::int32_t DarkRuns(TPoint From, TPoint To, const std::function<bool(std::int32_t, std::int32_t)>& Dark)
{
    const auto steps = static_cast<std::int32_t>(std::ceil(std::hypot(To.X - From.X, To.Y - From.Y) * 2)) + 1;
    std::int32_t runs = 0;
    bool inRun = false;
    for (std::int32_t i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const bool dark = Dark(static_cast<std::int32_t>(std::floor(From.X + (To.X - From.X) * t)),
                               static_cast<std::int32_t>(std::floor(From.Y + (To.Y - From.Y) * t)));
        runs += dark && !inRun ? 1 : 0;
        inRun = dark;
    }
    return runs;
}

struct TWeavePictureCase {
    const char* Name;
    std::vector<std::string> Args;
};

std::ostream& operator<<(std::ostream& Out, const TWeavePictureCase& Case)
{
    return Out << Case.Name;
}

const TWeavePictureCase PictureCases[] = {
    {"dense", {"--seed", "1", "--rows", "8", "--cols", "8", "--weave", "100"}},
    {"half_braided", {"--seed", "21", "--rows", "9", "--cols", "12", "--weave", "50", "--braid", "50"}},
    {"sparse_wide", {"--seed", "5", "--rows", "6", "--cols", "14", "--weave", "20"}},
};

class WeavePictures : public testing::TestWithParam<TWeavePictureCase> {
protected:
    // The maze's graph JSON and its sides' kinds.
    std::vector<TSideProbe> Probes(const TTempDir& Dir, TGraphDump& Dump) const
    {
        std::vector<std::string> args = Args();
        args.insert(args.end(), {"--format", "graph", "-o", Dir / "maze.json"});
        const TProcessResult run = RunCli(args);
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        Dump = DumpGraphs({Dir / "maze.json"}).front();
        EXPECT_FALSE(Dump.UnderPassages.empty()) << "the case has no crossing to look at";
        return SideKinds(Dump);
    }
    std::vector<std::string> Args() const
    {
        std::vector<std::string> args = GetParam().Args;
        args.insert(args.end(), {"--algorithm", "kruskal"});
        return args;
    }
};

TEST_P(WeavePictures, SvgWallsShowEveryPassageAndCrossing)
{
    const TTempDir dir;
    TGraphDump dump;
    const std::vector<TSideProbe> probes = Probes(dir, dump);
    std::vector<std::string> args = Args();
    args.insert(args.end(), {"--format", "svg", "--tile", std::to_string(Tile), "-o", dir / "maze.svg"});
    const TProcessResult run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const TProcessResult svg = RunProcess({PYTHON3, SVG_DUMP, dir / "maze.svg"});
    ASSERT_EQ(svg.ExitCode, 0) << svg.Err;
    std::vector<std::pair<TPoint, TPoint>> walls;
    std::istringstream lines(svg.Out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("wall "))
            continue;
        // "M x y" and "H x", "V y" or "L x y", on the centres of the pixels:
        // half a pixel on.
        std::istringstream in(line.substr(5));
        char move = 0, to = 0;
        TPoint a, b;
        ASSERT_TRUE(in >> move >> a.X >> a.Y >> to && move == 'M') << line;
        b = a;
        const bool read = to == 'H'   ? static_cast<bool>(in >> b.X)
                          : to == 'V' ? static_cast<bool>(in >> b.Y)
                                      : to == 'L' && static_cast<bool>(in >> b.X >> b.Y);
        ASSERT_TRUE(read) << line;
        walls.emplace_back(TPoint{(a.X - 0.5) / Tile, (a.Y - 0.5) / Tile},
                           TPoint{(b.X - 0.5) / Tile, (b.Y - 0.5) / Tile});
    }
    ASSERT_FALSE(walls.empty());
    const auto count = [&walls](TPoint From, TPoint To) {
        return static_cast<std::int32_t>(std::count_if(
            walls.begin(), walls.end(), [&](const auto& Wall) { return Crosses(From, To, Wall.first, Wall.second); }));
    };
    EXPECT_EQ(ProbeSides(probes, count), "");
}

TEST_P(WeavePictures, PngPixelsShowEveryPassageAndCrossing)
{
    const TTempDir dir;
    TGraphDump dump;
    const std::vector<TSideProbe> probes = Probes(dir, dump);
    std::vector<std::string> args = Args();
    args.insert(args.end(), {"--format", "png", "--tile", std::to_string(Tile), "--colors",
                             "#ffffff,#ffff00,#0000ff,#ff0000,#000000", "-o", dir / "maze.png"});
    const TProcessResult run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const TDecodedPng png = ReadPng(dir / "maze.png");
    ASSERT_TRUE(png.Ok);
    const auto count = [&png](TPoint From, TPoint To) {
        return DarkRuns({From.X * Tile, From.Y * Tile}, {To.X * Tile, To.Y * Tile},
                        [&png](std::int32_t X, std::int32_t Y) {
                            return X >= 0 && Y >= 0 && X < png.Width && Y < png.Height &&
                                   (png.Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(png.Width) +
                                               static_cast<std::size_t>(X)] &
                                    0xFFFFFFu) == 0;
                        });
    };
    EXPECT_EQ(ProbeSides(probes, count), "");
}

// A puzzle page rendered: where the maze lies is read off the page itself,
// from its topmost row of ink (the first row's squares, an inset below the
// maze's top) and that row's ends (the inset inside either side).
TEST_P(WeavePictures, PdfPageShowsEveryPassageAndCrossing)
{
    const TTempDir dir;
    TGraphDump dump;
    const std::vector<TSideProbe> probes = Probes(dir, dump);
    std::vector<std::string> args = Args();
    args.insert(args.end(), {"--format", "pdf", "--paper", "a4", "-o", dir / "book.pdf"});
    const TProcessResult run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    constexpr std::int32_t Dpi = 100;
    const TPageImage page = RenderPage(dir / "book.pdf", 1, Dpi, dir.Path());
    ASSERT_TRUE(page.Png.Ok);
    const auto dark = [&page](std::int32_t X, std::int32_t Y) {
        return X >= 0 && Y >= 0 && X < page.Png.Width && Y < page.Png.Height &&
               (page.Png.Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(page.Png.Width) +
                                static_cast<std::size_t>(X)] &
                0xFFu) < 128;
    };
    std::int32_t top = 0;
    auto rowHasInk = [&](std::int32_t Y) {
        for (std::int32_t x = 0; x < page.Png.Width; ++x)
            if (dark(x, Y))
                return true;
        return false;
    };
    while (top < page.Png.Height && !rowHasInk(top))
        ++top;
    ASSERT_LT(top, page.Png.Height);
    std::int32_t left = 0, right = page.Png.Width - 1;
    while (!dark(left, top + 1))
        ++left;
    while (!dark(right, top + 1))
        --right;
    const std::int32_t cols = dump.Number("cols");
    const double cell = (right - left) / (cols - 2 * Inset);
    const TPoint origin{left - Inset * cell, top - Inset * cell};
    const auto count = [&](TPoint From, TPoint To) {
        return DarkRuns({origin.X + From.X * cell, origin.Y + From.Y * cell},
                        {origin.X + To.X * cell, origin.Y + To.Y * cell}, dark);
    };
    // The start's disc and the goal's square are ink in their cells' middles.
    const TCell start = dump.Cells[static_cast<std::size_t>(dump.Number("start"))].Place;
    const TCell goal = dump.Cells[static_cast<std::size_t>(dump.Number("goal"))].Place;
    EXPECT_EQ(ProbeSides(probes, count, [&](TCell Cell) { return Cell != start && Cell != goal; }), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, WeavePictures, testing::ValuesIn(PictureCases),
                         [](const testing::TestParamInfo<TWeavePictureCase>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
