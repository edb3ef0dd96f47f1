// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "GraphDump.h"
#include "PngRead.h"
#include "StyleCases.h"
#include "TTempDir.h"
#include "UMakeMaze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

// A Width x Height picture, dark where Dark(x, y) holds, else light; fully
// opaque unless Clear(x, y).
template <class TDark, class TClear>
bool WriteMaskPicture(const std::string& Path, std::int32_t Width, std::int32_t Height, TDark Dark, TClear Clear)
{
    // Two bytes a pixel, grey then alpha, row after row from the top: the pixel at (x, y) starts
    // at 2 * (y * Width + x), so the loop over y has to be the outer one.
    std::vector<std::uint8_t> pixels;
    for (std::int32_t y = 0; y < Height; ++y)
        for (std::int32_t x = 0; x < Width; ++x) {
            pixels.push_back(Dark(x, y) ? 20 : 230);
            // Alpha is set apart from grey, so a pixel can be dark and see-through at once. The
            // disc picture below needs that to show that clear pixels count as light.
            pixels.push_back(Clear(x, y) ? 0 : 255);
        }
    // Passes on whether the picture was written. Callers assert it, since a missing picture would
    // make labyrinth-cli fail for a reason other than the one under test.
    return WriteGreyAlphaPng(Path, Width, Height, pixels);
}

// Holds its own line end, because it is matched as the tail of the error text and its length is
// used to find where the first line stops.
const std::string TryHelp = "Try 'labyrinth-cli --help'.\n";

// Each bad style option or combination: one line naming it and what it
// allows, then where to look; exit 2 and nothing written.
TEST(StyleOptions, EveryBadStyleGetsOneLineAndExitTwoAndWritesNothing)
{
    // In args and mentions a leading "@/" stands for the case's temporary folder, whose path is
    // known only once the case runs; WithFolder puts it in.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    };
    // A valid 4 x 5 size for the cases whose fault lies in another option, so that a missing size
    // cannot be what is refused.
    const std::vector<std::string> size = {"--rows", "4", "--cols", "5"};
    // Takes the case's options by value and puts the size in front of them, leaving their own
    // order as written.
    auto with = [&size](std::vector<std::string> More) {
        More.insert(More.begin(), size.begin(), size.end());
        return More;
    };
    // One column more than the 1024 that the message has to name as the limit.
    const std::string wide(1025, '#');
    // Some numbers are worked out. Ring 1 has 1 * round(2 pi) = 6 sectors, so 1,6 is one too far.
    // 1024 rings are 2048 cells across, and 2048 * 16 + 1 = 32769; 600 rings give 1200 * 16 + 1 =
    // 19201. In a binary tree of 1024 x 1024 a way to the root has at most 1024 + 1024 - 1 = 2047
    // cells, and two such ways sharing one cell have 4093. A route along 128 columns enters at
    // least 128 cells.
    const Case cases[] = {
        {"square-only algorithm on hex",
         with({"--shape", "hex", "--algorithm", "eller"}),
         {"--algorithm", "eller", "only the square shape"}},
        {"square-only algorithm on a mask",
         {"--mask", "@/blob.txt", "--algorithm", "binary-tree"},
         {"--algorithm", "binary-tree", "square", "without a mask"}},
        {"polar mask",
         {"--shape", "polar", "--rows", "4", "--mask", "@/blob.txt"},
         {"--mask", "square, hex, triangle or upsilon", "polar"}},
        {"columns of a polar maze", {"--shape", "polar", "--rows", "4", "--cols", "4"}, {"--cols", "polar"}},
        {"no mask file", {"--mask", "@/none.txt"}, {"--mask", "@/none.txt", "No such file"}},
        {"a folder as mask", {"--mask", "@/sub"}, {"--mask", "@/sub"}},
        {"disconnected mask", {"--mask", "@/apart.txt"}, {"--mask", "@/apart.txt", "not connected", "row 2"}},
        {"mask without cells", {"--mask", "@/dots.txt"}, {"--mask", "no cell"}},
        {"mask too wide", {"--mask", "@/wide.txt"}, {"--mask", "1025 columns", "1024"}},
        {"rows with a text mask", {"--mask", "@/blob.txt", "--rows", "4"}, {"--rows", "text mask", "@/blob.txt"}},
        {"picture mask without columns", {"--mask", "@/blob.png", "--rows", "4"}, {"--mask", "--rows and --cols"}},
        {"broken picture", {"--mask", "@/broken.png", "--rows", "4", "--cols", "4"}, {"--mask", "PNG"}},
        {"disconnected picture mask",
         {"--mask", "@/apart.png", "--rows", "3", "--cols", "9"},
         {"--mask", "not connected"}},
        {"mix without growing-tree", with({"--algorithm", "prim", "--mix", "30"}), {"--mix", "growing-tree"}},
        {"mix above 100", with({"--algorithm", "growing-tree", "--mix", "101"}), {"--mix", "'101'", "0..100"}},
        {"braid above 100", with({"--braid", "101"}), {"--braid", "'101'", "0..100"}},
        {"unknown shape",
         with({"--shape", "circle"}),
         {"--shape", "'circle'", "square, hex, triangle, polar or upsilon"}},
        {"unknown algorithm", with({"--algorithm", "dfs"}), {"--algorithm", "'dfs'", "classic", "growing-tree"}},
        {"unknown level", with({"--difficulty", "extreme"}), {"--difficulty", "'extreme'", "easy, medium or hard"}},
        {"no route of no cells", with({"--min-route", "0"}), {"--min-route", "'0'", "1.."}},
        {"route longer than the maze",
         {"--rows", "3", "--cols", "3", "--min-route", "10"},
         {"--min-route", "10", "9 cells"}},
        {"start beyond a ring",
         {"--shape", "polar", "--rows", "3", "--start", "1,6"},
         {"--start", "'1,6'", "ring 1 has sectors 0..5"}},
        {"goal beyond the rings", {"--shape", "polar", "--rows", "3", "--goal", "3,0"}, {"--goal", "rings 0..2"}},
        {"goal outside the mask", {"--mask", "@/blob.txt", "--goal", "0,0"}, {"--goal", "'0,0'", "mask"}},
        {"text of hexagons", with({"--shape", "hex", "--format", "text"}), {"--format text", "square", "graph"}},
        {"json of rings", {"--shape", "polar", "--rows", "3", "--format", "json"}, {"--format json", "square"}},
        {"triangles in one column",
         {"--shape", "triangle", "--rows", "3", "--cols", "1"},
         {"--shape triangle", "one column"}},
        {"too large a picture of rings",
         {"--shape", "polar", "--rows", "1024", "--format", "png", "-o", "@/m.png"},
         {"--tile", "32769 x 32769", "too large for png"}},
        {"a larger picture of rings",
         {"--shape", "polar", "--rows", "600", "--format", "png", "-o", "@/m.png"},
         {"--tile", "19201 x 19201", "6..9"}},
        {"stretching without a mask", with({"--mask-stretch"}), {"--mask-stretch", "only with --mask"}},
        {"stretching a text mask", {"--mask", "@/blob.txt", "--mask-stretch"}, {"--mask-stretch", "PNG", "@/blob.txt"}},
        // Guards a mask and a book that would both read standard input.
        {"mask and book both from standard input",
         {"--mask", "-", "--seeds", "-", "--format", "pdf", "-o", "@/book.pdf"},
         {"--mask", "standard input", "--seeds -"}},
        // Guards the value's message, which once offered standard output.
        {"mask without its file",
         {"--format", "graph", "-o", "@/maze.out", "--mask"},
         {"--mask", "missing", "- for standard input"}},
        {"disconnected mask on standard input",
         {"--mask", "-", "--stdin", "@/apart.txt"},
         {"--mask -", "not connected"}},
        // Guards a book that printed its one qualifying maze ten times.
        {"a book that would repeat its one maze",
         {"--seed", "0", "--rows", "6", "--cols", "6", "--algorithm", "backtracker", "--min-route", "36", "--count",
          "2", "--format", "pdf", "-o", "@/book.pdf"},
         {"--count", "2 mazes asked, 1 found", "repeats none"}},
        // Guards searches that could not succeed and ran for hours.
        {"a level no binary tree of a million cells reaches",
         {"--rows", "1024", "--cols", "1024", "--algorithm", "binary-tree", "--difficulty", "hard"},
         {"--difficulty", "binary-tree", "hard", "4093 cells"}},
        {"an easy strip",
         {"--rows", "2", "--cols", "128", "--difficulty", "easy"},
         {"--difficulty", "easy", "at least 128 cells"}},
        {"no hard maze of one cell",
         {"--shape", "hex", "--rows", "1", "--cols", "1", "--difficulty", "hard", "--format", "graph"},
         {"--difficulty", "no seed", "hard"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new folder for each case, so that nothing one case leaves behind can show in the
        // listing of the next.
        const TTempDir dir;
        // A folder given where a mask file is expected: the path exists, so the fault is not a
        // missing file.
        std::filesystem::create_directory(dir / "sub");
        // Six cells, with none at 0,0, which the case of a goal outside the mask relies on. The
        // stream is a temporary, so the file is closed and complete at the end of the statement,
        // before labyrinth-cli opens it.
        std::ofstream(dir / "blob.txt") << ".##\n###\n.#.\n";
        // Two cells at the top left and two at the bottom right with an empty row between them: no
        // step joins the pieces, and the second one begins in row 2, the row the message names.
        std::ofstream(dir / "apart.txt") << "##.\n...\n.##\n";
        // Has a size, 2 x 3, but no '#', so the fault is the lack of cells and not an empty file;
        // the 'o' does not count as a cell either.
        std::ofstream(dir / "dots.txt") << "...\n.o.\n";
        std::ofstream(dir / "wide.txt") << wide << "\n";
        // Begins with the eight bytes of the PNG signature and then breaks off into plain text, so
        // it passes for a picture by its start and fails in its contents.
        std::ofstream(dir / "broken.png") << "\x89PNG\r\n\x1a\nnot really";
        ASSERT_TRUE(WriteMaskPicture(
            dir / "blob.png", 4, 4, [](std::int32_t, std::int32_t) { return true; },
            [](std::int32_t, std::int32_t) { return false; }));
        // Columns 0..2 and 6..8 are dark. The case asks for 3 rows and 9 columns, one cell to a
        // pixel, so the light columns 3..5 part the maze in two.
        ASSERT_TRUE(WriteMaskPicture(
            dir / "apart.png", 9, 3, [](std::int32_t x, std::int32_t) { return x < 3 || x > 5; },
            [](std::int32_t, std::int32_t) { return false; }));
        // Listed after the fixtures are written and before the run, so any difference at the end
        // is something labyrinth-cli wrote or removed.
        const std::vector<std::string> before = dir.Entries();

        std::vector<std::string> args = WithFolder(k.args, dir.Path());
        // "--stdin FILE" is no option: standard input reads FILE.
        TProcessSetup setup;
        if (const auto in = std::find(args.begin(), args.end(), "--stdin"); in != args.end()) {
            // The file name is read before the erase below, which makes the iterator invalid. A
            // case that uses --stdin must put a file name after it.
            setup.InPath = in[1];
            args.erase(in, in + 2);
        }
        // Without -o a maze made by mistake would go to standard output; with it, the mistake
        // shows as a new file in the folder. Cases that name their own output keep it.
        if (std::find(args.begin(), args.end(), "-o") == args.end())
            args.insert(args.end(), {"-o", dir / "maze.out"});
        // Graph is a format that the shapes other than the square have too, so the default does
        // not bring in a second fault. Cases about formats set their own.
        if (std::find(args.begin(), args.end(), "--format") == args.end())
            args.insert(args.end(), {"--format", "graph"});
        const TProcessResult result = RunCli(args, setup);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Out, "");
        // Asserted and not just expected: the next check subtracts the length of TryHelp from that
        // of the error text, which would wrap round if the text were shorter.
        ASSERT_TRUE(result.Err.ends_with("\n" + TryHelp)) << result.Err;
        // The first line end must be the one right before TryHelp. With "bad\n" in front of its 28
        // characters the text has 32, and 32 - 28 - 1 = 3 is where that line end stands; an
        // earlier one would mean a second line.
        EXPECT_EQ(result.Err.find('\n'), result.Err.size() - TryHelp.size() - 1) << "one line: " << result.Err;
        // The mentions go through the same replacement as the arguments, so a path must appear in
        // the message just as it was given.
        for (const std::string& word : WithFolder(k.mentions, dir.Path()))
            EXPECT_NE(result.Err.find(word), std::string::npos) << "missing '" << word << "' in " << result.Err;
        EXPECT_EQ(dir.Entries(), before);
    }
}

// Through the seed search, the classic square maze is the window's own:
// every format gives today's bytes, the JSON's random source included. (A
// solved one differs only in its JSON: the window's search draws from the
// random source and marks the cells it entered, the styles' does neither.)
TEST(StyleOptions, TheWindowsMazeThroughTheStylesIsByteForByteTheSame)
{
    const TTempDir dir;
    const std::vector<std::string> maze = {"--seed", "812", "--rows", "11", "--cols", "14", "--goal", "3,13"};
    // Only the first pair is spelled out: it gives the list its element type, and the braces after
    // it are converted to that.
    for (const auto& [format, solve] :
         {std::pair{"text", true}, {"json", false}, {"png", true}, {"svg", true}, {"graph", true}}) {
        SCOPED_TRACE(format);
        std::vector<std::string> today = maze;
        if (solve)
            today.push_back("--solve");
        today.insert(today.end(), {"--format", format, "-o", dir / "today"});
        std::vector<std::string> styled = today;
        // The path of -o was added last, so back() is that path. It has to be replaced before more
        // options are appended.
        styled.back() = dir / "styled";
        // Any route has at least one cell, so the given seed qualifies at once. The condition
        // sends the run through the seed search without changing which maze comes out.
        styled.insert(styled.end(), {"--min-route", "1", "--algorithm", "classic"});
        ASSERT_EQ(RunCli(today).ExitCode, 0);
        const TProcessResult run = RunCli(styled);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        // The seed told must be the one given: a higher one would mean that the search had passed
        // over a maze that qualifies.
        EXPECT_EQ(run.Err, "seed 812\n");
        // Compared inside EXPECT_TRUE so that a difference in a PNG does not print both files into
        // the log.
        EXPECT_TRUE(ReadFile(dir / "today") == ReadFile(dir / "styled"));
    }
}

// --difficulty and --min-route take the first seed from the given one that
// qualifies, tell it, and make exactly the maze that seed makes.
TEST(StyleOptions, TheSeedSearchTakesTheFirstSeedThatQualifies)
{
    // Qualifies states the condition a second time, on the statistics of the written graph, so the
    // search is judged by its output. The lambdas capture nothing, which lets them convert to a
    // plain function pointer.
    struct Case {
        const char* name;
        std::vector<std::string> maze;
        std::vector<std::string> condition;
        bool (*Qualifies)(const TGraphDump&);
    };
    const Case cases[] = {
        {"hard hexagons",
         {"--shape", "hex", "--rows", "8", "--cols", "8", "--algorithm", "kruskal"},
         {"--difficulty", "hard"},
         [](const TGraphDump& G) { return G.StatText("difficulty") == "hard"; }},
        {"long routes round a centre",
         {"--shape", "polar", "--rows", "5", "--braid", "20"},
         {"--min-route", "14"},
         [](const TGraphDump& G) { return G.Stat("route_length") >= 14; }},
        {"easy squares with a long route",
         {"--rows", "9", "--cols", "9", "--algorithm", "binary-tree"},
         {"--difficulty", "easy", "--min-route", "20"},
         [](const TGraphDump& G) { return G.StatText("difficulty") == "easy" && G.Stat("route_length") >= 20; }},
    };
    constexpr std::int32_t From = 65530; // near the last seed, after which the search goes on from 0
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        std::vector<std::string> args = k.maze;
        args.insert(args.end(), k.condition.begin(), k.condition.end());
        args.insert(args.end(), {"--seed", std::to_string(From), "--format", "graph", "-o", dir / "found.json"});
        const TProcessResult run = RunCli(args);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        // Checked before the number is read: the text must be long enough for substr(5), the
        // length of "seed ". stoi then stops at the line end.
        ASSERT_TRUE(run.Err.starts_with("seed ") && run.Err.ends_with("\n")) << run.Err;
        const std::int32_t found = std::stoi(run.Err.substr(5));

        // Every seed before it, and it, built alone.
        std::vector<std::string> paths;
        // Walks the seeds in the order the search must take, 65530 to 65535 and then 0, since
        // (65535 + 1) % 65536 = 0. It ends at the seed told or at the limit below.
        for (std::int32_t seed = From;; seed = (seed + 1) % 65536) {
            std::vector<std::string> alone = k.maze;
            paths.push_back(dir / ("seed" + std::to_string(seed) + ".json"));
            // These runs leave out the condition, so each makes the maze of exactly the seed it is
            // given, whether that maze qualifies or not.
            alone.insert(alone.end(), {"--seed", std::to_string(seed), "--format", "graph", "-o", paths.back()});
            ASSERT_EQ(RunCli(alone).ExitCode, 0);
            if (seed == found)
                break;
            // Comes after the break, so a seed that is found does not trip it. Without the limit a
            // told seed outside 0..65535 would never be met and the loop would run for ever.
            ASSERT_LT(paths.size(), 200u) << "the search went past seed " << seed;
        }
        // The graphs have to come back in the order of the paths: the last one is the maze found
        // and those before it are the ones the search passed over.
        const std::vector<TGraphDump> mazes = DumpGraphs(paths);
        // Written as i + 1 < size() to leave out the last maze, which is the one that has to
        // qualify. When the first seed already qualifies there is nothing to go through here.
        for (std::size_t i = 0; i + 1 < mazes.size(); ++i)
            EXPECT_FALSE(k.Qualifies(mazes[i])) << "seed " << mazes[i].Number("seed") << " qualifies already";
        EXPECT_TRUE(k.Qualifies(mazes.back()));
        // Qualifying is not enough: the file of the search must equal, byte for byte, the one its
        // seed gives without a condition.
        EXPECT_TRUE(ReadFile(dir / "found.json") == ReadFile(paths.back())) << "not the maze of seed " << found;
    }
}

// A search that finds nothing ends within seconds up to 128 x 128, saying
// how many seeds it tried; a longer one shows its tries on a terminal, and
// only there. Guards searches of all 65536 seeds (223 s at 128 x 128)
// without a sign of life.
TEST(StyleOptions, ALongSeedSearchEndsSoonAndShowsItsProgressOnATerminal)
{
    struct Case {
        const char* name;
        std::vector<std::string> maze;
        bool terminal;
        const char* tried;
    };
    // The routes asked for have as many cells as the maze, 128 * 128 = 16384 and 400 * 400 =
    // 160000. That needs a maze that is one single path with start and goal at its ends, so the
    // search uses up its tries.
    const Case cases[] = {
        {"every cell of 128 x 128 on the route",
         {"--rows", "128", "--cols", "128", "--min-route", "16384"},
         false,
         "none of the 256 seeds"},
        {"hexagons by Prim",
         {"--shape", "hex", "--rows", "128", "--cols", "128", "--algorithm", "prim", "--min-route", "16384"},
         false,
         "none of the 256 seeds"},
        {"a large maze on a terminal",
         {"--rows", "400", "--cols", "400", "--algorithm", "kruskal", "--min-route", "160000"},
         true,
         "none of the 64 seeds"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        TProcessSetup setup;
        // A guard against a search of every seed, which took minutes; how
        // soon the bounded search ends is for the benchmarks to say, not a
        // test under the sanitizers on a busy machine.
        setup.TimeoutMs = 120000;
        setup.TerminalErr = k.terminal;
        std::vector<std::string> args = k.maze;
        args.insert(args.end(), {"--seed", "7", "--format", "graph", "-o", dir / "maze.json"});
        const TProcessResult run = RunCli(args, setup);
        // Asserted first, as the exit code and the error text of a run that was cut short would
        // say nothing about how the search ends.
        ASSERT_FALSE(run.TimedOut);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_NE(run.Err.find(std::string("--min-route: ") + k.tried), std::string::npos) << run.Err;
        // Compares two truths, so it fails both when a terminal gets no progress and when a plain
        // stream does.
        EXPECT_EQ(run.Err.find("seeds tried") != std::string::npos, k.terminal) << run.Err;
        if (k.terminal) {
            // The carriage return takes the cursor back to the start of the line, so each report
            // of progress overwrites the one before.
            EXPECT_NE(run.Err.find("\rseed search: "), std::string::npos) << run.Err;
        }
        // The folder began empty, so the search that found nothing must not have left an output
        // file, not even an empty one.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
    }
}

// Without --seed a maze of the styles tells its seed, and that seed makes it.
TEST(StyleOptions, AClockSeedIsToldAndRebuildsTheMaze)
{
    const TTempDir dir;
    // No --seed here: the shape alone makes it a maze of the styles, and the seed has to come from
    // the program.
    const std::vector<std::string> maze = {"--shape", "triangle", "--rows", "6", "--cols", "9", "--format", "svg"};
    std::vector<std::string> args = maze;
    args.insert(args.end(), {"-o", dir / "clock.svg"});
    const TProcessResult run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_TRUE(run.Err.starts_with("seed ")) << run.Err;
    args = maze;
    // Cuts off the 5 characters of "seed " and the line end, 6 in all: of the 9 characters in
    // "seed 812\n" the 3 from position 5 are left, "812".
    args.insert(args.end(), {"--seed", run.Err.substr(5, run.Err.size() - 6), "-o", dir / "again.svg"});
    ASSERT_EQ(RunCli(args).ExitCode, 0);
    EXPECT_TRUE(ReadFile(dir / "clock.svg") == ReadFile(dir / "again.svg"));
}

// Start and goal move to any cell: row and column, or ring and sector.
TEST(StyleOptions, StartAndGoalMoveOnEveryShape)
{
    struct Case {
        const char* name;
        std::vector<std::string> maze;
        TCell start, goal;
    };
    // The places lie mostly at edges and corners, where a wrong bound would show. Ring 2 has 6 *
    // round(4 pi / 6) = 12 sectors, so 2,7 exists, and 0,0 is the centre. In the mask 2,1 is the
    // one cell of the bottom row.
    const Case cases[] = {
        {"rings", {"--shape", "polar", "--rows", "4"}, {2, 7}, {0, 0}},
        {"hexagons", {"--shape", "hex", "--rows", "5", "--cols", "6"}, {4, 5}, {1, 2}},
        {"triangles", {"--shape", "triangle", "--rows", "4", "--cols", "7"}, {3, 0}, {0, 6}},
        {"octagons and squares", {"--shape", "upsilon", "--rows", "4", "--cols", "5"}, {3, 0}, {1, 4}},
        {"mask", {"--mask", "@/blob.txt", "--braid", "50"}, {2, 1}, {0, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        std::ofstream(dir / "blob.txt") << ".##\n###\n.#.\n";
        std::vector<std::string> args = WithFolder(k.maze, dir.Path());
        // Writes a place as the options take it, {2, 7} as "2,7"; for rings the row is the ring
        // and the column the sector.
        auto cell = [](TCell Place) { return std::to_string(Place.Row) + "," + std::to_string(Place.Col); };
        // --solve is needed for the checks of the route below.
        args.insert(args.end(), {"--seed", "5", "--start", cell(k.start), "--goal", cell(k.goal), "--solve", "--format",
                                 "graph", "-o", dir / "maze.json"});
        const TProcessResult run = RunCli(args);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const TGraphDump g = DumpGraphs({dir / "maze.json"}).front();
        // The graph gives start and goal as indices into its list of cells, not as places, so they
        // are looked up there; at() throws if an index is out of range.
        auto place = [&g](std::int32_t Cell) { return g.Cells.at(static_cast<std::size_t>(Cell)).Place; };
        EXPECT_EQ(place(g.Number("start")), k.start);
        EXPECT_EQ(place(g.Number("goal")), k.goal);
        // Asserted because the two checks after it look into the route.
        ASSERT_TRUE(g.Route);
        EXPECT_EQ(g.Route->front(), g.Number("start"));
        EXPECT_EQ(g.Route->back(), g.Number("goal"));
    }
}

// A masked square's JSON is today's grid with the cells outside the mask 0,
// and its passages are the graph's.
TEST(StyleOptions, JsonOfAMaskedSquareIsTheGridWithNothingOutsideTheMask)
{
    const TTempDir dir;
    // 20 cells in a 5 x 5 grid, with gaps at two corners and in the middle. Each row takes 6
    // characters with its line end, so the place (r, c) is at r * 6 + c in this string.
    const std::string mask = "..###\n#####\n##.##\n#####\n###..\n";
    std::ofstream(dir / "mask.txt") << mask;
    const std::vector<std::string> maze = {"--seed", "61", "--mask", dir / "mask.txt", "--algorithm", "prim"};
    std::vector<std::string> args = maze;
    // Without -o the JSON goes to standard output; the second run writes the graph of the same
    // seed and mask to a file, so the two describe one maze.
    args.insert(args.end(), {"--format", "json"});
    const TProcessResult json = RunCli(args);
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    args = maze;
    args.insert(args.end(), {"--format", "graph", "-o", dir / "maze.json"});
    ASSERT_EQ(RunCli(args).ExitCode, 0);
    const TGraphDump g = DumpGraphs({dir / "maze.json"}).front();

    EXPECT_NE(json.Out.find("\"rows\": 5, \"cols\": 5"), std::string::npos) << json.Out;
    std::vector<std::int32_t> bytes;
    // Skips the 10 characters of the key with its opening bracket, so the numbers of the fields
    // before it are not taken for cells.
    const std::string cells = json.Out.substr(json.Out.find("\"cells\": [") + 10);
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t used = 0;
        if (std::isdigit(static_cast<unsigned char>(cells[i]))) {
            // stoi reads a whole number and reports its length in used: "12, 4" gives 12 and moves
            // on by 2, so the digits are not taken one by one.
            bytes.push_back(std::stoi(cells.substr(i), &used));
            i += used;
        } else {
            ++i;
        }
    }
    // Every number after the bracket was gathered, so this also fails if another number follows
    // the cells. The lookups below need all 25.
    ASSERT_EQ(bytes.size(), 25u);
    // Passages as pairs of grid indices, row * 5 + column. The graph's own indices do not do, as
    // its list holds no cells outside the mask: the place (0, 2) comes first in it but has grid
    // index 2.
    std::set<std::pair<std::int32_t, std::int32_t>> passages;
    for (const auto& [a, b] : g.Passages)
        passages.insert(
            {g.Cells[static_cast<std::size_t>(a)].Place.Row * 5 + g.Cells[static_cast<std::size_t>(a)].Place.Col,
             g.Cells[static_cast<std::size_t>(b)].Place.Row * 5 + g.Cells[static_cast<std::size_t>(b)].Place.Col});
    for (std::int32_t r = 0; r < 5; ++r)
        for (std::int32_t c = 0; c < 5; ++c) {
            const std::int32_t at = r * 5 + c, flags = bytes[static_cast<std::size_t>(at)];
            if (mask[static_cast<std::size_t>(r * 6 + c)] != '#') {
                EXPECT_EQ(flags, 0) << r << ", " << c;
                continue;
            }
            // Looks for the pair from the western cell to the eastern, so the graph must list the
            // lower cell first. In the last column at + 1 is the start of the next row, 4 and 5
            // for instance, which are no neighbours, so the flag must be off there.
            EXPECT_EQ((flags & cfEast) != 0, passages.contains({at, at + 1})) << r << ", " << c;
            // In the last row at + 5 is 25 or more, beyond the grid, so no pair matches and a
            // passage out of the bottom would fail.
            EXPECT_EQ((flags & cfSouth) != 0, passages.contains({at, at + 5})) << r << ", " << c;
        }
}

// A PNG mask marks the cells whose centres fall on dark pixels of the
// picture, laid over the maze with its proportions and in its middle, or with
// --mask-stretch stretched over it; clear pixels count as light.
TEST(StyleOptions, APictureMaskMarksTheCellsOnItsDarkPixels)
{
    struct Case {
        const char* name;
        TShape shape;
        std::int32_t rows, cols;
        bool stretch;
    };
    // The picture is 90 x 70. The grids include one of the same proportions, 9 x 7, and one much
    // taller, 5 x 12, so that the margins are tested as well as the scale.
    const Case cases[] = {
        {"squares", TShape::Square, 7, 9, false},          {"hexagons", TShape::Hex, 6, 8, false},
        {"squares stretched", TShape::Square, 9, 7, true}, {"hexagons stretched", TShape::Hex, 6, 8, true},
        {"tall squares", TShape::Square, 12, 5, false},    {"octagons and squares", TShape::Upsilon, 7, 8, false},
    };
    constexpr std::int32_t Width = 90, Height = 70;
    // A dark disc, its right half see-through.
    auto dark = [](std::int32_t x, std::int32_t y) { return std::hypot(x - 45.0, y - 35.0) < 30; };
    // The disc covers columns 16..74 at its widest, so 60..74 hold pixels that are dark and yet
    // clear. Cells there must stay unmarked.
    auto clear = [](std::int32_t x, std::int32_t) { return x >= 60; };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        ASSERT_TRUE(WriteMaskPicture(dir / "disc.png", Width, Height, dark, clear));
        std::vector<std::string> args = {"--seed",   "3",
                                         "--shape",  std::string(ShapeName(k.shape)),
                                         "--rows",   std::to_string(k.rows),
                                         "--cols",   std::to_string(k.cols),
                                         "--mask",   dir / "disc.png",
                                         "--format", "graph",
                                         "-o",       dir / "maze.json"};
        if (k.stretch)
            args.emplace_back("--mask-stretch");
        const TProcessResult run = RunCli(args);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const TGraphDump g = DumpGraphs({dir / "maze.json"}).front();

        // The box of the cells as the shapes' geometry has it, and the
        // picture's pixel size in it along each axis.
        // Upsilon: centres 1 apart, the first and last rows and columns
        // holding octagons sqrt(2) wide.
        const double width = k.shape == TShape::Hex       ? (1.5 * k.cols + 0.5) / std::numbers::sqrt3
                             : k.shape == TShape::Upsilon ? k.cols - 1 + std::numbers::sqrt2
                                                          : k.cols;
        // A hexagon is 1 high, and the odd columns hang half a row lower, which adds 0.5: 6 rows
        // are 6.5 high.
        const double height = k.shape == TShape::Hex       ? k.rows + 0.5
                              : k.shape == TShape::Upsilon ? k.rows - 1 + std::numbers::sqrt2
                                                           : k.rows;
        // The smaller scale keeps the whole picture inside the box. For 12 rows and 5 columns it
        // is min(5 / 90, 12 / 70) = 0.056, so the width decides.
        const double fit = std::min(width / Width, height / Height);
        const double pixelX = k.stretch ? width / Width : fit, pixelY = k.stretch ? height / Height : fit;
        // The room left over is halved to put the picture in the middle. In the 12 x 5 grid the
        // picture is 70 * 0.056 = 3.9 high, which leaves about 4.1 above and below; when stretched
        // both margins are 0.
        const double left = (width - pixelX * Width) / 2, top = (height - pixelY * Height) / 2;
        // Filled row by row, the order in which the graph has to list its cells, since the two
        // lists are compared element by element.
        std::vector<TCell> expected;
        for (std::int32_t r = 0; r < k.rows; ++r)
            for (std::int32_t c = 0; c < k.cols; ++c) {
                const TPoint centre = ExpectedCentre(k.shape, {r, c});
                // floor and not the bare cast, which cuts towards zero: a centre just left of the
                // picture, at -0.3, would land in pixel 0 instead of -1.
                const auto x = static_cast<std::int32_t>(std::floor((centre.X - left) / pixelX));
                const auto y = static_cast<std::int32_t>(std::floor((centre.Y - top) / pixelY));
                // Centres in the margins fall outside the picture and mark nothing, so the bounds
                // are tested before the pixel's colour.
                if (x >= 0 && x < Width && y >= 0 && y < Height && dark(x, y) && !clear(x, y))
                    expected.push_back({r, c});
            }
        std::vector<TCell> marked;
        for (const auto& cell : g.Cells)
            marked.push_back(cell.Place);
        EXPECT_EQ(marked, expected);
        // Keeps the comparison from passing on two lists that are empty or nearly so.
        EXPECT_GT(expected.size(), 5u);
    }
}

// A round picture makes a round maze on every shape, as wide as it is tall
// in the cells' geometry, unless stretched: guards the picture stretched to
// the grid's box, which made an ellipse on hexagons.
TEST(StyleOptions, ARoundPictureMakesARoundMaze)
{
    struct Case {
        const char* name;
        std::vector<std::string> maze;
        bool round;
    };
    // The hexagons' box is (1.5 * 24 + 0.5) / sqrt(3) = 21.1 wide and 24.5 high, so a stretched
    // disc comes out about 3 higher than wide. In the grid of 10 x 30 squares the 10 rows limit
    // the disc and many columns stay empty.
    const Case cases[] = {
        {"hexagons", {"--shape", "hex", "--rows", "24", "--cols", "24"}, true},
        {"triangles", {"--shape", "triangle", "--rows", "16", "--cols", "30"}, true},
        {"wide squares", {"--rows", "10", "--cols", "30"}, true},
        {"hexagons stretched", {"--shape", "hex", "--rows", "24", "--cols", "24", "--mask-stretch"}, false},
    };
    // Odd, so that pixel 50 is the exact middle; the disc covers 2..98 along both axes and leaves
    // the same light edge on every side.
    constexpr std::int32_t Side = 101;
    auto disc = [](std::int32_t x, std::int32_t y) { return std::hypot(x - 50.0, y - 50.0) < 49; };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        ASSERT_TRUE(
            WriteMaskPicture(dir / "disc.png", Side, Side, disc, [](std::int32_t, std::int32_t) { return false; }));
        std::vector<std::string> args = k.maze;
        args.insert(args.end(), {"--seed", "4", "--mask", dir / "disc.png", "--format", "graph", "-o", dir / "m.json"});
        const TProcessResult run = RunCli(args);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const TGraphDump g = DumpGraphs({dir / "m.json"}).front();
        // The limits start far beyond any cell and the wrong way round, so the first cell sets all
        // four.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        // Uses the centres the graph itself gives, not ExpectedCentre, so the roundness is that of
        // the geometry a reader of the file gets.
        for (const auto& cell : g.Cells) {
            minX = std::min(minX, cell.Centre.X), maxX = std::max(maxX, cell.Centre.X);
            minY = std::min(minY, cell.Centre.Y), maxY = std::max(maxY, cell.Centre.Y);
        }
        // The centres' spread is the disc's, less up to a cell on each side.
        const double wide = maxX - minX, tall = maxY - minY;
        // A round maze may still differ by 1.5, as the edge cells fall differently along each
        // axis; a stretched one must differ by more than 2.5. The gap between the limits keeps a
        // result from meeting both.
        if (k.round)
            EXPECT_NEAR(wide, tall, 1.5) << wide << " x " << tall;
        else
            EXPECT_GT(std::abs(wide - tall), 2.5) << wide << " x " << tall;
    }
}

// --mask - reads the mask from standard input, and a text mask counts
// characters and takes every line end: each variant makes the plain file's
// maze. Guards masks read byte by byte (a two-byte dot made two columns, a
// byte-order mark shifted a row, CR ends made one row).
TEST(StyleOptions, EveryWayOfWritingAMaskMakesTheSameMaze)
{
    struct Case {
        const char* name;
        std::string text;
        bool fromInput;
    };
    const std::string plain = "#.#\n###\n.##\n";
    // The middle dot is two bytes in UTF-8, so the first row of that case has 4 bytes but 3
    // characters. The '#' after it is no hex digit and so ends the escape.
    const Case cases[] = {
        {"the plain file on standard input", plain, true},
        {"a middle dot for no cell", "#\xC2\xB7#\n###\n\xC2\xB7##\n", false},
        {"a byte-order mark", "\xEF\xBB\xBF" + plain, false},
        {"CR line ends", "#.#\r###\r.##\r", false},
        {"CR LF line ends on standard input", "#.#\r\n###\r\n.##\r\n", true},
    };
    const TTempDir dir;
    // The reference the variants are measured against: 7 cells in a 3 x 3 grid, read from a file.
    std::ofstream(dir / "plain.txt") << plain;
    const std::vector<std::string> maze = {"--seed", "17", "--algorithm", "wilson", "--format", "graph"};
    std::vector<std::string> args = maze;
    args.insert(args.end(), {"--mask", dir / "plain.txt", "-o", dir / "plain.json"});
    ASSERT_EQ(RunCli(args).ExitCode, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Binary, so that no platform changes the line ends under test, and truncated, as every
        // case writes to the same file and must not keep the end of a longer one.
        std::ofstream(dir / "variant.txt", std::ios::binary | std::ios::trunc) << k.text;
        // New for each case, so that a file set as standard input does not stay for a case that
        // reads its mask by path.
        TProcessSetup setup;
        args = maze;
        if (k.fromInput)
            setup.InPath = dir / "variant.txt";
        args.insert(args.end(), {"--mask", k.fromInput ? "-" : dir / "variant.txt", "-o", dir / "variant.json"});
        const TProcessResult run = RunCli(args, setup);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        // The whole graph is compared, so a mask read with an extra column, a shifted row or a
        // lost line end shows even where the number of cells happens to agree.
        EXPECT_TRUE(ReadFile(dir / "variant.json") == ReadFile(dir / "plain.json"));
    }
}

} // namespace
