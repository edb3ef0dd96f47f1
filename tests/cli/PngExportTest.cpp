// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "LiteralBoard.h"
#include "PngRead.h"
#include "TTempDir.h"
#include "UGlobals.h"
#include "WindowMaze.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Compares the decoded file with the canvas region whose top-left is (Left, Top).
testing::AssertionResult SamePixels(const TDecodedPng& Png, const TBitmapCanvas& Canvas, std::int32_t Left = 0,
                                    std::int32_t Top = 0)
{
    // A failed decode is reported on its own here, so callers may pass the result of ReadPng
    // straight in without checking Ok first.
    if (!Png.Ok)
        return testing::AssertionFailure() << "the PNG does not decode";
    std::int64_t differ = 0;
    std::string first;
    for (std::int32_t y = 0; y < Png.Height; ++y) {
        for (std::int32_t x = 0; x < Png.Width; ++x) {
            // Pixels are stored row by row. The cast comes before the multiplication so that the
            // index is computed in std::size_t and not in 32 bits.
            const TColor got = Png.Pixels[static_cast<std::size_t>(y) * Png.Width + x];
            const TColor want = Canvas.Pixel(Left + x, Top + y);
            // The short circuit means differ grows only on a mismatch, and the post-increment
            // compares the old count with 0, so only the first mismatch is described while all of
            // them are counted.
            if (got != want && differ++ == 0)
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(got) +
                        " instead of " + std::to_string(want);
        }
    }
    if (differ > 0)
        return testing::AssertionFailure() << differ << " pixels differ, " << first;
    return testing::AssertionSuccess();
}

// One row drives both sides of a comparison: PngArgs turns it into a command line, and the tests
// build the expected maze and scene from the same fields.
struct TPngCase {
    const char* name;
    std::int32_t seed, rows, cols, tile;
    std::optional<TCell> start, goal;
    bool solve, walker;
    std::string colors; // empty: the default swatches
    // Must be kept in step with colors by hand, since nothing here parses the string. The expected
    // picture is painted from this field alone.
    TMazeColors expectedColors;
};

std::vector<std::string> PngArgs(const TPngCase& k, const std::string& Path)
{
    std::vector<std::string> args = MazeArgs(k.seed, k.rows, k.cols, k.start, k.goal, k.solve);
    args.insert(args.end(), {"--tile", std::to_string(k.tile), "--format", "png", "-o", Path});
    if (k.walker)
        args.push_back("--walker");
    // With an empty string the option is left out altogether, so those cases exercise the
    // program's own defaults against Swatches.
    if (!k.colors.empty())
        args.insert(args.end(), {"--colors", k.colors});
    return args;
}

// Swatches and Custom must stay above PngCases, which copies them: within one source file such
// objects are initialized in order of definition.
const TMazeColors Swatches;
const TMazeColors Custom = {RgbColor(0x20, 0x30, 0x40), RgbColor(0x00, 0xC0, 0x00), RgbColor(0xFF, 0xFF, 0x00),
                            RgbColor(0xFF, 0x00, 0xFF), RgbColor(0xF0, 0xF0, 0xF0)};

const TPngCase PngCases[] = {
    {"seed 9, 12 x 16, solved, walker", 9, 12, 16, 16, {}, {}, true, true, "", Swatches},
    {"moved start and goal, small tiles, own colours", 500, 20, 30, 6, TCell{10, 15}, TCell{19, 0}, true, true,
     "#203040,#00c000,#ffff00,#ff00ff,#f0f0f0", Custom},
    {"largest tile, unsolved, no walker", 3, 3, 4, 36, {}, {}, false, false, "", Swatches},
    {"one cell: start, goal and walker share it", 1, 1, 1, 10, {}, {}, true, true, "", Swatches},
    {"window-sized maze", 42, 36, 36, 16, {}, {}, true, true, "", Swatches},
    {"all five colours alike: a smaller palette",
     5,
     7,
     9,
     8,
     {},
     {},
     true,
     true,
     "#000000,#000000,#000000,#000000,#000000",
     {clBlack, clBlack, clBlack, clBlack, clBlack}},
};

// The reference is the cell-by-cell drawing, not the renderer the program
// itself calls; the window-sized case spans several of the writer's bands.
TEST(PngExport, EveryPixelIsTheWindowsBoard)
{
    for (const TPngCase& k : PngCases) {
        SCOPED_TRACE(k.name);
        // A new directory for each case keeps a picture from an earlier case from being read by
        // mistake.
        const TTempDir dir;
        const TProcessResult result = RunCli(PngArgs(k, dir / "maze.png"));
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err, "");

        const TDecodedPng png = ReadPng(dir / "maze.png");
        ASSERT_TRUE(png.Ok);
        // The extra pixel closes the grid on its far side: 16 columns of 16 pixels give a width of
        // 257, and 12 rows give a height of 193.
        EXPECT_EQ(png.Width, k.cols * k.tile + 1);
        EXPECT_EQ(png.Height, k.rows * k.tile + 1);

        const TWindowMaze m = MakeWindowMaze(k.seed, k.rows, k.cols, k.start, k.goal, k.solve);
        TBitmapCanvas canvas;
        // The canvas takes its size from the decoded file, so a wrong size is caught by the two
        // checks above and not by the pixel comparison.
        LiteralBoard(canvas, png.Width, png.Height, m.Scene(k.tile, k.expectedColors, k.walker));
        EXPECT_TRUE(SamePixels(png, canvas));
    }
}

// The window's paint box is larger than the grid; its picture, cut at the
// grid's origin, must be the file.
TEST(PngExport, FileIsTheWindowsPaintBoxCutToTheGrid)
{
    const std::int32_t W = 780, H = 633;
    for (const TPngCase& k : PngCases) {
        SCOPED_TRACE(k.name);
        // A picture larger than the paint box could not be cut out of it whole. The window-sized
        // case still fits, at 36 * 16 + 1 = 577 pixels each way.
        if (k.cols * k.tile + 1 > W || k.rows * k.tile + 1 > H)
            continue;
        const TTempDir dir;
        ASSERT_EQ(RunCli(PngArgs(k, dir / "maze.png")).ExitCode, 0);
        const TWindowMaze m = MakeWindowMaze(k.seed, k.rows, k.cols, k.start, k.goal, k.solve);
        TBitmapCanvas window;
        PaintBoard(window, W, H, m.Scene(k.tile, k.expectedColors, k.walker));
        const TGridOrigin origin = GridOrigin(W, H, k.tile, k.rows, k.cols);
        // SamePixels walks only the file's width and height, so whatever the window shows around
        // the grid is not compared.
        EXPECT_TRUE(SamePixels(ReadPng(dir / "maze.png"), window, origin.Left, origin.Top));
    }
}

TEST(PngExport, AnswerKeyIsThePuzzleThenTheSameMazeSolved)
{
    const TTempDir dir;
    // Neither --tile nor --solve is given, so the expected pictures below also pin the default
    // tile of 16.
    const TProcessResult result = RunCli({"--seed", "77", "--rows", "10", "--cols", "14", "--format", "png", "--pages",
                                          "2", "--walker", "-o", dir / "key.png"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // The comparison is exact and depends on order, with '-' sorting before '.'. Any extra file
    // left in the directory fails it too.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"key-solution.png", "key.png"}));

    const TWindowMaze puzzle = MakeWindowMaze(77, 10, 14);
    const TWindowMaze solved = MakeWindowMaze(77, 10, 14, {}, {}, true);
    TBitmapCanvas canvas;
    PaintBoard(canvas, 14 * 16 + 1, 10 * 16 + 1, puzzle.Scene(16, Swatches, true));
    EXPECT_TRUE(SamePixels(ReadPng(dir / "key.png"), canvas));
    // Repaints the same canvas, so the puzzle has to be compared before this call.
    PaintBoard(canvas, 14 * 16 + 1, 10 * 16 + 1, solved.Scene(16, Swatches, true));
    EXPECT_TRUE(SamePixels(ReadPng(dir / "key-solution.png"), canvas));
}

// Guards the temporary file's private mode leaking into the result.
TEST(PngExport, WrittenFileGetsTheUsualMode)
{
    const TTempDir dir;
    // A fixed mask makes the result independent of the caller's environment: 0666 without the bits
    // of 022 is 0644.
    const mode_t old = ::umask(022);
    // The old mask is restored before any assertion, because a failing ASSERT returns at once and
    // would leave 022 set for later tests.
    const TProcessResult result =
        RunCli({"--seed", "5", "--rows", "3", "--cols", "3", "--format", "png", "-o", dir / "m.png"});
    ::umask(old);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    struct stat info {};
    ASSERT_EQ(::stat((dir / "m.png").c_str(), &info), 0);
    // st_mode also holds the file type, so it is masked down to the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(PngExport, ReadmePictureIsCurrent)
{
    const TTempDir dir;
    ASSERT_EQ(RunCli({"--seed", "9", "--rows", "12", "--cols", "16", "--tile", "16", "--solve", "--walker", "--format",
                      "png", "-o", dir / "m.png"})
                  .ExitCode,
              0);
    const TDecodedPng fresh = ReadPng(dir / "m.png");
    const TDecodedPng docs = ReadPng(LABYRINTH_SOURCE "/docs/maze-seed9.png");
    ASSERT_TRUE(docs.Ok);
    EXPECT_EQ(docs.Width, fresh.Width);
    EXPECT_EQ(docs.Height, fresh.Height);
    // Decoded pixels are compared, not file bytes, so a change in compression alone does not make
    // the stored picture stale.
    EXPECT_TRUE(docs.Pixels == fresh.Pixels);
}

} // namespace
