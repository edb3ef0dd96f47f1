// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionFont.h"
#include "CliBook.h"
#include "CliMaze.h"
#include "CliOptions.h"
#include "CliRun.h"
#include "CliStyle.h"
#include "GraphDump.h"
#include "PdfTools.h"
#include "TTempDir.h"
#include "TextWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Books of the styles, written by labyrinth-cli and read back with poppler:
// every wall where the maze has no passage and none where it has one, the
// route and the markers, the captions that name the style and rebuild it.

namespace {

// Makes PDF books with the command line program and checks them against mazes built in the test
// process. For the page tests, one argument list is both parsed into entries and run, the page
// layout is worked out again from those entries, and the rendered page is sampled at wall middles
// and cell centres. The caption tests read the page text, take the seeds from it and rebuild those
// mazes one at a time. The last test feeds in combinations that must be refused and checks that no
// book is left behind.
struct TStyleBookCase {
    const char* Name;
    std::vector<std::string> Style; // "@" stands for the case's folder
    std::int32_t Seed;
    std::int32_t Count;
    std::int32_t PerPage;
};

// GoogleTest finds this through the argument's type and prints the name in its messages in place
// of the raw bytes.
void PrintTo(const TStyleBookCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The cases vary the shape, the mask and the number of mazes on a page. HardRings puts 2 mazes on
// 1 page each, so its solutions start on page 3, while MaskedHexagonsFourAPage fills four slots of
// a single page.
const TStyleBookCase BookCases[] = {
    {"HexagonsTwoAPage",
     {"--shape", "hex", "--rows", "9", "--cols", "12", "--algorithm", "kruskal", "--braid", "30"},
     31,
     2,
     2},
    {"Triangles", {"--shape", "triangle", "--rows", "8", "--cols", "15", "--algorithm", "backtracker"}, 7, 1, 1},
    {"HardRings", {"--shape", "polar", "--rows", "9", "--difficulty", "hard"}, 100, 2, 1},
    {"SquaresOfAStyle", {"--rows", "10", "--cols", "13", "--algorithm", "wilson", "--goal", "0,0"}, 5, 1, 1},
    {"MaskedSquares", {"--mask", "@/frame.txt", "--algorithm", "prim"}, 9, 1, 1},
    {"MaskedHexagonsFourAPage", {"--shape", "hex", "--mask", "@/heart.txt", "--braid", "100"}, 12, 4, 4},
};

// Grey levels read as ink or paper; anti-aliasing only touches the pixels at
// a mark's border, and the samples keep off those.
constexpr std::int32_t Ink = 96;
// A grey from 96 to 160 passes neither check, so a sample that lands on a blurred border fails
// instead of being taken for either.
constexpr std::int32_t Paper = 160;

// The list ends without -o, so the caller can parse it first and add the output file for the run.
// Both masks are written for each case, whether its style uses one or not.
std::vector<std::string> CaseArgs(const TStyleBookCase& Case, const TTempDir& Dir)
{
    std::ofstream(Dir / "frame.txt") << "XXXXXXXX\nX......X\nX.XXXX.X\nXXX..XXX\nX......X\nXXXXXXXX\n";
    std::ofstream(Dir / "heart.txt") << ".##...##.\n####.####\n#########\n.#######.\n..#####..\n...###...\n";
    std::vector<std::string> args = WithFolder(Case.Style, Dir.Path());
    args.insert(args.end(), {"--seed", std::to_string(Case.Seed), "--count", std::to_string(Case.Count), "--per-page",
                             std::to_string(Case.PerPage), "--paper", "a4", "--solutions", "--format", "pdf"});
    return args;
}

// The book's entries as the command line makes them from the same options.
std::vector<TBookEntry> BookEntriesOf(const std::vector<std::string>& Args, TCliOptions& Options)
{
    const TParseResult parsed = ParseArguments(Args);
    // ASSERT_ macros can't be used in a function that returns a value. Failures are recorded here,
    // and an empty list goes back for the caller's size check to stop on.
    EXPECT_TRUE(parsed.Ok()) << parsed.Error;
    Options = parsed.Options;
    // The layout is computed from this size, so it has to agree with the "--paper a4" that
    // CaseArgs passes to the program.
    Options.Book.Sheet = PaperSheet(TPaper::A4).Size;
    // With --difficulty the first maze that qualifies may have a later seed than the one asked
    // for, so the entries start from the seed the built maze reports.
    const TOutcome<std::unique_ptr<TCliMaze>> first = BuildMaze(Options, Options.Seed);
    EXPECT_TRUE(first.Ok()) << first.Error;
    TOutcome<std::vector<TBookEntry>> entries = BookEntries(Options, first.Ok() ? (*first.Value)->Seed() : 0);
    EXPECT_TRUE(entries.Ok()) << entries.Error;
    return entries.Value.value_or(std::vector<TBookEntry>{});
}

class StyleBook : public testing::TestWithParam<TStyleBookCase> {};

// Each page is checked slot by slot: the maze is built again, its own coordinates are mapped to
// the page, and the grey there must agree with its walls, passages and markers.
TEST_P(StyleBook, EveryWallWhereTheMazeHasNoPassageTheRouteAndTheMarkersOnEachPage)
{
    const TStyleBookCase& c = GetParam();
    const TTempDir dir;
    std::vector<std::string> args = CaseArgs(c, dir);
    TCliOptions options;
    const std::vector<TBookEntry> entries = BookEntriesOf(args, options);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(c.Count));
    args.insert(args.end(), {"-o", dir / "book.pdf"});
    const TProcessResult run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;

    // Rounds up, so a last page that is only partly filled still counts: 4 mazes at 4 a page give
    // (4 + 3) / 4 = 1, and 2 mazes at 1 a page give 2.
    const std::int32_t pagesPerPart = (c.Count + c.PerPage - 1) / c.PerPage;
    // The --solutions option repeats the mazes with their routes, which doubles the pages.
    ASSERT_EQ(PdfPages(dir / "book.pdf").size(), static_cast<std::size_t>(2 * pagesPerPart));
    for (const bool solved : {false, true}) {
        for (std::int32_t part = 0; part < pagesPerPart; ++part) {
            const std::int32_t first = part * c.PerPage;
            // The samples are only right if this layout is the one the book used, so it takes the
            // same entries, options and first index as the page.
            const TPageLayout layout = BookPageLayout(entries, options.Book, solved, first, TCaptionFont());
            // The width is in points, 72 to the inch. A wall of 1.5 points gives 3 * 72 / 1.5 =
            // 144 dots per inch, at which it is 3 pixels wide.
            const double width = PlaceMaze(SlotBox(layout, 0), EntryExtent(entries[0]), layout.Lines).WallWidth;
            // Walls at least three pixels wide, so the pixel holding a wall's centre is solid ink.
            const auto dpi = static_cast<std::int32_t>(std::ceil(3 * 72 / width));
            // Pages count from 1 and the solved ones follow all the plain ones: with 2 pages a
            // part, the second solved page is 2 + 1 + 1 = 4.
            const std::int32_t number = (solved ? pagesPerPart : 0) + part + 1;
            SCOPED_TRACE("page " + std::to_string(number));
            const TPageImage page = RenderPage(dir / "book.pdf", number, dpi, dir.Path());
            ASSERT_TRUE(page.Png.Ok);

            // The second condition ends the loop early on a last page with fewer mazes than slots.
            for (std::int32_t slot = 0; slot < c.PerPage && first + slot < c.Count; ++slot) {
                const TBookEntry& entry = entries[static_cast<std::size_t>(first + slot)];
                SCOPED_TRACE("seed " + std::to_string(entry.Seed));
                const TMazePlacement place = PlaceMaze(SlotBox(layout, slot), EntryExtent(entry), layout.Lines);
                // The maze the book drew: its walls, route and markers are the test.
                const TMazeGraph maze = std::move(BuildStyledEntry(entry).Graph);
                const TTopology& topology = maze.Topology();
                const TBounds box = topology.Bounds();
                // Maps a point of the maze to the page: the box's corner goes to the grid's corner
                // and one unit becomes CellSize. With a CellSize of 10, a point 2 units right of
                // MinX lies 20 right of Grid.Left.
                auto grey = [&](TPoint At) {
                    return page.GreyAt({place.Grid.Left + (At.X - box.MinX) * place.CellSize,
                                        place.Grid.Top + (At.Y - box.MinY) * place.CellSize});
                };
                // On unsolved pages the route stays empty, so onRoute is false for each pair and
                // only the start and the goal count as marked.
                const std::vector<TCellId> route = solved ? FindRoute(maze) : std::vector<TCellId>{};
                // Tells whether the route steps straight between two cells, in either direction.
                // For a route 4, 7, 9 the pair 7, 4 is on it, but 4, 9 is not.
                auto onRoute = [&](TCellId A, TCellId B) {
                    for (std::size_t i = 1; i < route.size(); ++i)
                        if (std::minmax(route[i - 1], route[i]) == std::minmax(A, B))
                            return true;
                    return false;
                };
                for (TCellId cell = 0; cell < maze.CellCount(); ++cell) {
                    for (const TCellEdge& edge : topology.Edges(cell)) {
                        // Two neighbours both list the side they share, so it is checked once,
                        // from the cell with the lower number. The outer sides have no second cell
                        // and must not be skipped.
                        if (edge.Neighbour != NoCell && edge.Neighbour < cell)
                            continue;
                        // The middle of an arc has to be found by angle: for a quarter circle of
                        // radius 2 it is near (1.41, 1.41), while halfway between the ends is (1,
                        // 1), off the wall.
                        const double angle = (edge.FromAngle + edge.ToAngle) / 2;
                        const TPoint middle =
                            edge.IsArc ? TPoint{edge.Radius * std::cos(angle), edge.Radius * std::sin(angle)}
                                       : TPoint{(edge.From.X + edge.To.X) / 2, (edge.From.Y + edge.To.Y) / 2};
                        const bool wall = edge.Neighbour == NoCell || !maze.HasPassageBetween(cell, edge.Neighbour);
                        const std::string where = "side of cell " + std::to_string(cell) + " at (" +
                                                  std::to_string(middle.X) + ", " + std::to_string(middle.Y) + ")";
                        // An open side that the route crosses is left unchecked, as the route's
                        // own ink may cover its middle.
                        if (wall) {
                            EXPECT_LT(grey(middle), Ink) << "no wall on the " << where;
                        } else if (!onRoute(cell, edge.Neighbour)) {
                            EXPECT_GT(grey(middle), Paper) << "a wall across the passage on the " << where;
                        }
                    }
                    // The route goes through the centres; other centres are blank.
                    const bool marked = cell == maze.Start() || cell == maze.Goal() ||
                                        std::find(route.begin(), route.end(), cell) != route.end();
                    if (marked) {
                        EXPECT_LT(grey(topology.Centre(cell)), Ink) << "centre of cell " << cell;
                    } else {
                        EXPECT_GT(grey(topology.Centre(cell)), Paper) << "centre of cell " << cell;
                    }
                }
            }
        }
    }
}

// The last argument names each test after its case. GoogleTest wants these names unique and
// without spaces, so new cases must keep to that.
INSTANTIATE_TEST_SUITE_P(Styles, StyleBook, testing::ValuesIn(BookCases),
                         [](const testing::TestParamInfo<TStyleBookCase>& Info) {
                             return std::string(Info.param.Name);
                         });

// Each caption names the maze's style, seed and asked difficulty, and its
// command makes that very maze again; with --count and --difficulty the
// mazes are the successive seeds that qualify.
TEST(StyleBookCaptions, NameTheStyleAndRebuildEachMazeOfTheNextQualifyingSeeds)
{
    const TTempDir dir;
    // The mask has 3 rows of 6 characters, which is the "3 × 6" the titles below look for.
    std::ofstream(dir / "ring.txt") << "######\n##..##\n######\n";
    const std::vector<std::string> style = {"--shape",     "triangle",     "--mask",       dir / "ring.txt",
                                            "--algorithm", "growing-tree", "--mix",        "80",
                                            "--braid",     "20",           "--difficulty", "medium"};
    std::vector<std::string> args = style;
    // Starting at 65534 makes the search run past 65535 and go on from 0.
    args.insert(args.end(),
                {"--seed", "65534", "--count", "3", "--per-page", "4", "--format", "pdf", "-o", dir / "book.pdf"});
    const TProcessResult run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;

    // A command's lines end in a backslash that joins them, as a shell would.
    std::string text = Squeezed(PdfPageText(dir / "book.pdf", 1));
    for (std::size_t at = text.find(" \\ "); at != std::string::npos; at = text.find(" \\ ", at))
        text.erase(at, 2);
    // The captions in the book's order, whatever order the page is read in.
    std::vector<std::int32_t> seeds;
    // The title is searched for up to the seed, which isn't known yet. std::stoi then reads the
    // digits and stops at the first other character.
    for (std::int32_t number = 1; number <= 3; ++number) {
        const std::string title = std::to_string(number) + ". Labyrinth triangle 3 × 6 · seed ";
        const std::size_t at = text.find(title);
        ASSERT_NE(at, std::string::npos) << title << " in " << text;
        seeds.push_back(std::stoi(text.substr(at + title.size())));
    }
    // Only the first seed taken is told on standard error, though the book holds three mazes.
    EXPECT_EQ(run.Err, "seed " + std::to_string(seeds[0]) + "\n");

    // Every seed from 65534 on, wrapping, up to the last one taken.
    std::vector<std::string> paths;
    // This list and paths grow together, so one index finds a seed and its file in both.
    std::vector<std::int32_t> tried;
    for (std::int32_t seed = 65534;; seed = (seed + 1) % 65536) {
        // Without --difficulty each seed gives its own maze with no search, and how hard that maze
        // is gets read from its dump later.
        std::vector<std::string> alone = {"--shape",      "triangle", "--mask", dir / "ring.txt", "--algorithm",
                                          "growing-tree", "--mix",    "80",     "--braid",        "20"};
        paths.push_back(dir / ("seed" + std::to_string(seed) + ".json"));
        tried.push_back(seed);
        alone.insert(alone.end(), {"--seed", std::to_string(seed), "--format", "graph", "-o", paths.back()});
        ASSERT_EQ(RunCli(alone).ExitCode, 0);
        if (seed == seeds.back())
            break;
        // A wrongly read last seed might not turn up for thousands of runs, so the test gives up
        // once 300 have been tried.
        ASSERT_LT(tried.size(), 300u);
    }
    const std::vector<TGraphDump> mazes = DumpGraphs(paths);
    std::vector<std::int32_t> medium;
    for (std::size_t i = 0; i < mazes.size(); ++i)
        if (mazes[i].StatText("difficulty") == "medium")
            medium.push_back(tried[i]);
    // Equal lists show both that no qualifying seed was passed over and that no other was taken,
    // in the right order.
    EXPECT_EQ(medium, seeds) << "not the successive medium mazes";

    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const std::string seed = std::to_string(seeds[i]);
        const std::string title = std::to_string(i + 1) + ". Labyrinth triangle 3 × 6 · seed " + seed + " · medium";
        // The caption's command leaves out --difficulty: the seed printed is already the one
        // found, so no search is needed to get the maze back.
        const std::string command = "labyrinth-cli --seed " + seed +
                                    " --shape triangle --algorithm growing-tree --mix 80 --braid 20 --mask " +
                                    dir / "ring.txt";
        EXPECT_NE(text.find(title), std::string::npos) << title << " in " << text;
        EXPECT_NE(text.find(command), std::string::npos) << command << " in " << text;
        // The command, as typed, makes the maze of its seed.
        std::istringstream words(command);
        std::vector<std::string> again;
        for (std::string word; words >> word;)
            again.push_back(word);
        // RunCli takes only the arguments, so the program's name is dropped.
        again.erase(again.begin());
        again.insert(again.end(), {"--format", "graph", "-o", dir / "again.json"});
        ASSERT_EQ(RunCli(again).ExitCode, 0);
        const auto at = std::find(tried.begin(), tried.end(), seeds[i]) - tried.begin();
        // The dumps are compared whole, so the retyped command must give the same graph as the run
        // with its seed spelled out above.
        EXPECT_EQ(ReadFile(dir / "again.json"), ReadFile(paths[static_cast<std::size_t>(at)])) << command;
    }
}

// The combinations a book of the styles refuses: one line, exit 2, nothing written.
TEST(StyleBookCaptions, ListsOfSeedsAreNotSearchedAndPolarLinesTakeNoSize)
{
    // The input is what the program reads on standard input when --seeds is "-", and mentions
    // lists the words the error text must contain.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"a searched list",
         {"--rows", "5", "--cols", "5", "--seeds", "1,2", "--difficulty", "hard"},
         "",
         {"--difficulty", "--seeds"}},
        {"a sized line of rings",
         {"--shape", "polar", "--rows", "5", "--seeds", "-"},
         "3\n4 6 6\n",
         {"--seeds", "line 2", "polar"}},
        {"a line of triangles in one column",
         {"--shape", "triangle", "--rows", "2", "--cols", "4", "--seeds", "-"},
         "3 5 1\n",
         {"--seeds", "line 1", "one column"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        std::ofstream(dir / "input.txt") << k.input;
        std::vector<std::string> args = k.args;
        args.insert(args.end(), {"--format", "pdf", "-o", dir / "book.pdf"});
        TProcessSetup setup;
        setup.InPath = dir / "input.txt";
        const TProcessResult run = RunCli(args, setup);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n') <= 2, true) << run.Err;
        for (const std::string& word : k.mentions)
            EXPECT_NE(run.Err.find(word), std::string::npos) << word << " in " << run.Err;
        // Only the input may be left in the folder, so even an empty book.pdf would fail the test.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"input.txt"});
    }
}

} // namespace
