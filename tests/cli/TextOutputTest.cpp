// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "GraphDump.h"
#include "RandomDraws.h"
#include "TTempDir.h"
#include "URandom.h"
#include "WindowMaze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Collects the runs of digits in Text from left to right and ignores what stands between them. A
// minus sign is dropped and digits inside a word count as a number, so it suits output without
// either. Values must fit 64 bits, as nothing checks for overflow.
std::vector<std::int64_t> NumbersIn(const std::string& Text)
{
    std::vector<std::int64_t> numbers;
    for (std::size_t i = 0; i < Text.size();) {
        // The cast matters for bytes above 127: where char is signed they are negative, and
        // std::isdigit is undefined for those.
        if (!std::isdigit(static_cast<unsigned char>(Text[i]))) {
            ++i;
            continue;
        }
        std::int64_t value = 0;
        // Builds the value digit by digit, "42" going 0, 4, 42. It leaves i on the first character
        // after the number, so the outer loop has no step of its own.
        for (; i < Text.size() && std::isdigit(static_cast<unsigned char>(Text[i])); ++i)
            value = value * 10 + (Text[i] - '0');
        numbers.push_back(value);
    }
    return numbers;
}

TEST(TextOutput, KnownSeedGivesTheCommittedJson)
{
    const TProcessResult result = RunCli({"--seed", "9", "--rows", "2", "--cols", "3", "--format", "json"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
    // Compares every byte, spacing and line ends included, so a change of layout needs a new
    // fixture.
    EXPECT_EQ(result.Out, ReadFile(CLI_FIXTURES "/seed9-2x3.json"));
    // The worked generation: these bytes, and two draws (start, goal rows) after
    // the seed MakeMaze leaves.
    EXPECT_NE(result.Out.find("\"cells\": [[9, 12, 8], [2, 3, 6]]"), std::string::npos);
    EXPECT_NE(result.Out.find("\"random_seed\": " + std::to_string(SeedAfterDraws(2650206588u, 2))), std::string::npos);
}

TEST(TextOutput, KnownSeedGivesTheCommittedPicture)
{
    // No --format is given, which selects the text picture.
    const TProcessResult result = RunCli({"--seed", "9", "--rows", "2", "--cols", "3", "--solve"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out, ReadFile(CLI_FIXTURES "/seed9-2x3-solved.txt"));
}

// Compares the numbers of the JSON with those of a maze built by MakeWindowMaze from the same
// seed, size and moved ends. The random seed left at the end is among them, so one draw too many
// or too few shows even if the grid agrees.
TEST(TextOutput, JsonFollowsTheWindowsOrderOfDraws)
{
    struct Case {
        const char* name;
        std::int32_t seed, rows, cols;
        // Left empty, the maze keeps the start or goal it drew itself.
        std::optional<TCell> start, goal;
        bool solve;
    };
    // Seeds 0 and 65535 are the two ends of the range that the clock test below accepts. The small
    // sizes leave little or no choice for the start and goal.
    const Case cases[] = {
        {"fresh maze", 9, 2, 3, {}, {}, false},
        {"solved", 4711, 12, 16, {}, {}, true},
        {"start and goal moved, then solved", 1234, 7, 9, TCell{3, 4}, TCell{6, 0}, true},
        {"only the goal moved", 65535, 5, 5, {}, TCell{0, 0}, true},
        {"one cell", 0, 1, 1, {}, {}, true},
        {"one row", 77, 1, 6, {}, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> args = MazeArgs(k.seed, k.rows, k.cols, k.start, k.goal, k.solve);
        args.insert(args.end(), {"--format", "json"});
        const TProcessResult result = RunCli(args);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;

        const TWindowMaze m = MakeWindowMaze(k.seed, k.rows, k.cols, k.start, k.goal, k.solve);
        // NumbersIn discards the names, so this order has to be the order of the fields in the
        // output. A maze of 2 x 3 gives 8 numbers and then 6 cells, row by row.
        std::vector<std::int64_t> expected = {k.seed,         k.rows,        k.cols,        m->Start().Row,
                                              m->Start().Col, m->Goal().Row, m->Goal().Col, m.FinalRandomSeed};
        for (std::int32_t r = 0; r < k.rows; ++r)
            for (std::int32_t c = 0; c < k.cols; ++c)
                expected.push_back(m->Grid()[CellIndex(r, c)]);
        EXPECT_EQ(NumbersIn(result.Out), expected);
    }
}

// The JSON section of labyrinth-cli(6): the fields its layout block names,
// and each cell bit (".TP", ".B 4", then what the bit means).
struct TJsonDoc {
    std::set<std::string> Fields;
    // The bit's value and the text that explains it, joined from the lines of the page.
    std::map<int, std::string> Bits;
};

// The quoted names in Text ("seed", "random_seed"); with Keys only those a
// colon follows, the keys of a JSON object.
std::set<std::string> QuotedNames(const std::string& Text, bool Keys)
{
    std::set<std::string> names;
    for (std::size_t open = Text.find('"'); open != std::string::npos; open = Text.find('"', open + 1)) {
        const std::size_t close = Text.find('"', open + 1);
        // A quote without a partner ends the search, and the names found so far are kept.
        if (close == std::string::npos)
            break;
        const std::string name = Text.substr(open + 1, close - open - 1);
        // Accepts just lower-case letters and underscores, so quoted values with digits, blanks or
        // capitals are not taken for names.
        const bool word = !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string::npos;
        // The colon must follow the closing quote directly. At the end of the text the comparison
        // sees an empty piece and is simply unequal, without throwing.
        if (word && (!Keys || Text.compare(close + 1, 1, ":") == 0))
            names.insert(name);
        // Makes the loop's step search beyond the closing quote, which would otherwise be taken as
        // the opening of the next name.
        open = close;
    }
    return names;
}

// Walks through the page line by line with three pieces of state: whether it is in the JSON
// section, whether it is in the layout block, and which bit is being explained. Fields come from
// the layout block and meanings from the lines after a numeric .B.
TJsonDoc JsonSectionOfTheManPage()
{
    std::istringstream page(ReadFile(LABYRINTH_SOURCE "/data/labyrinth-cli.6"));
    TJsonDoc doc;
    bool inSection = false, inLayout = false;
    int bit = 0; // the bit whose meaning follows, 0 for none
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH ")) {
            // Any other section heading switches the section off again, so later parts of the page
            // add nothing.
            inSection = line == ".SH JSON";
            continue;
        }
        if (!inSection)
            continue;
        // .nf opens the layout block and .fi closes it.
        if (line == ".nf" || line == ".fi") {
            inLayout = line == ".nf";
        } else if (inLayout) {
            doc.Fields.merge(QuotedNames(line, false));
        } else if (line.starts_with(".B ") && line.find_first_not_of("0123456789", 3) == std::string::npos) {
            // The line ".B 4" makes 4 the current bit; lines that follow belong to it until the
            // next .TP or .PP.
            bit = std::stoi(line.substr(3));
        } else if (line.starts_with(".TP") || line.starts_with(".PP")) {
            bit = 0;
        } else if (bit != 0) {
            // Lines are joined with nothing between them, so a phrase the test searches for must
            // stand on one line of the page: "open to" and "the east" on two lines would become
            // "open tothe east".
            doc.Bits[bit] += line;
        }
    }
    return doc;
}

// Guards the documentation of the JSON grid against its writer: every field
// written is documented and every bit means what the page says, checked
// against the graph format's passages and route of the same maze.
TEST(TextOutput, ManPageDescribesTheJsonThatIsWritten)
{
    const TJsonDoc doc = JsonSectionOfTheManPage();
    ASSERT_FALSE(doc.Fields.empty()) << "no JSON section with a layout";
    // The change of row and column for a move to each side.
    const std::map<std::string, std::pair<int, int>> steps = {
        {"east", {0, 1}}, {"north", {-1, 0}}, {"west", {0, -1}}, {"south", {1, 0}}};
    std::map<int, std::pair<int, int>> passageBits;
    // 0 stands for a bit the page did not describe; the assertions below stop the test in that
    // case, since masking with 0 would prove nothing.
    int routeBit = 0, searchBit = 0, frontierBit = 0;
    for (const auto& [bit, meaning] : doc.Bits) {
        for (const auto& [way, step] : steps)
            if (meaning.find("open to the " + way) != std::string::npos)
                passageBits[bit] = step;
        if (meaning.find("on the route") != std::string::npos)
            routeBit = bit;
        if (meaning.find("entered by the search") != std::string::npos)
            searchBit = bit;
        if (meaning.find("never in the output") != std::string::npos)
            frontierBit = bit;
    }
    // The map is keyed by bit, so this asks for four different ones.
    ASSERT_EQ(passageBits.size(), 4u) << "a bit for each side";
    ASSERT_NE(routeBit, 0);
    ASSERT_NE(searchBit, 0);
    ASSERT_NE(frontierBit, 0);

    const TTempDir dir;
    // Unequal on purpose of the check: with rows and columns mixed up, the cell numbers would no
    // longer agree.
    const std::int32_t rows = 6, cols = 7;
    for (const bool solve : {false, true}) {
        SCOPED_TRACE(solve ? "solved" : "unsolved");
        std::vector<std::string> args = {
            "--seed", "4242", "--rows", std::to_string(rows), "--cols", std::to_string(cols)};
        if (solve)
            args.push_back("--solve");
        // Both runs share the seed, size and solving, so the two formats describe the same maze.
        std::vector<std::string> jsonArgs = args, graphArgs = args;
        jsonArgs.insert(jsonArgs.end(), {"--format", "json"});
        graphArgs.insert(graphArgs.end(), {"--format", "graph", "-o", dir / "maze.graph"});
        const TProcessResult json = RunCli(jsonArgs), graph = RunCli(graphArgs);
        ASSERT_EQ(json.ExitCode, 0) << json.Err;
        ASSERT_EQ(graph.ExitCode, 0) << graph.Err;

        // Equality works both ways: an undocumented key fails, and so does a documented one that
        // is not written.
        EXPECT_EQ(QuotedNames(json.Out, true), doc.Fields);

        const TGraphDump maze = DumpGraphs({dir / "maze.graph"}).front();
        // Each passage is entered in both directions, so it can be looked up from either of its
        // cells.
        std::set<std::pair<std::int32_t, std::int32_t>> passages;
        for (const auto& [a, b] : maze.Passages) {
            passages.insert({a, b});
            passages.insert({b, a});
        }
        // Without a route the list is empty, and the loop below then expects the route bit to be
        // clear in every cell.
        const std::vector<std::int32_t> route = maze.Route.value_or(std::vector<std::int32_t>{});
        // Starts at the cells, leaving out the seed, size and positions that come before them.
        const std::vector<std::int64_t> numbers = NumbersIn(json.Out.substr(json.Out.find("\"cells\"")));
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(rows * cols));
        for (std::int32_t r = 0; r < rows; ++r)
            for (std::int32_t c = 0; c < cols; ++c) {
                const std::int64_t cell = numbers[static_cast<std::size_t>(r * cols + c)];
                // Cells are numbered row by row, as in the graph: row 2, column 3 is 2 * 7 + 3 =
                // 17.
                const std::int32_t index = r * cols + c;
                for (const auto& [bit, step] : passageBits) {
                    const std::int32_t row = r + step.first, col = c + step.second;
                    // The bounds have to be tested before the number is formed. East of row 0,
                    // column 6 would give 7, which is the number of row 1, column 0.
                    const bool open = row >= 0 && row < rows && col >= 0 && col < cols &&
                                      passages.contains({index, row * cols + col});
                    EXPECT_EQ((cell & bit) != 0, open) << "bit " << bit << " of " << r << "," << c;
                }
                const bool onRoute = std::find(route.begin(), route.end(), index) != route.end();
                EXPECT_EQ((cell & routeBit) != 0, onRoute) << r << "," << c;
                if (onRoute) {
                    EXPECT_NE(cell & searchBit, 0) << "a route cell the search never entered";
                }
                // The reverse is asked of unsolved mazes alone, since a search may also enter
                // cells that end up off the route.
                if (!solve) {
                    EXPECT_EQ(cell & searchBit, 0);
                }
                EXPECT_EQ(cell & frontierBit, 0);
            }
    }
}

// The seed line goes to standard error, so standard output holds the maze alone.
TEST(TextOutput, ClockSeedIsToldAndRebuildsTheSameMaze)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool toFile;
    };
    // The SVG case writes to maze.txt as well, so one file name serves both file cases and the
    // format comes from the option, not the extension.
    const Case cases[] = {
        {"text", {"--rows", "6", "--cols", "7", "--solve"}, false},
        {"json", {"--rows", "6", "--cols", "7", "--format", "json"}, false},
        {"png", {"--rows", "6", "--cols", "7", "--format", "png"}, false},
        {"text to a file", {"--rows", "6", "--cols", "7", "-o", "maze.txt"}, true},
        {"svg to a file", {"--rows", "6", "--cols", "7", "--format", "svg", "-o", "maze.txt"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        const TProcessResult clock = RunCli(k.args, dir.Path());
        ASSERT_EQ(clock.ExitCode, 0) << clock.Err;
        const std::vector<std::int64_t> told = NumbersIn(clock.Err);
        // There must be exactly one number, because its value is passed back as the seed.
        ASSERT_EQ(told.size(), 1u) << clock.Err;
        const std::int64_t seed = told.front();
        ASSERT_GE(seed, 0);
        ASSERT_LE(seed, 65535);
        // Compares the whole stream, so any further message beside the seed line fails.
        EXPECT_EQ(clock.Err, "seed " + std::to_string(seed) + "\n");
        // Has to be read now: the second run writes to the same name and would replace the first
        // result.
        const std::string clockFile = k.toFile ? ReadFile(dir / "maze.txt") : "";

        std::vector<std::string> again = k.args;
        again.insert(again.end(), {"--seed", std::to_string(seed)});
        const TProcessResult seeded = RunCli(again, dir.Path());
        ASSERT_EQ(seeded.ExitCode, 0) << seeded.Err;
        EXPECT_EQ(seeded.Err, "");
        // Compared inside EXPECT_TRUE, so a difference in the PNG case does not print binary data.
        EXPECT_TRUE(clock.Out == seeded.Out) << "standard output differs";
        if (k.toFile) {
            EXPECT_EQ(clock.Out, "");
            EXPECT_EQ(clockFile, ReadFile(dir / "maze.txt"));
            // Nothing but the picture may be left in the directory after two runs.
            EXPECT_EQ(dir.Entries(), std::vector<std::string>{"maze.txt"});
        } else {
            EXPECT_FALSE(clock.Out.empty());
        }
    }
}

// Runs the same arguments with and without -o and compares the bytes, for both text formats.
TEST(TextOutput, FileGetsExactlyWhatStandardOutputGets)
{
    for (const char* format : {"text", "json"}) {
        SCOPED_TRACE(format);
        const TTempDir dir;
        const std::vector<std::string> args = {"--seed", "321",     "--rows",   "9",   "--cols",
                                               "4",      "--solve", "--format", format};
        const TProcessResult toStdout = RunCli(args);
        std::vector<std::string> toFileArgs = args;
        toFileArgs.insert(toFileArgs.end(), {"-o", "out"});
        // The name "out" is relative, so the run is given the temporary directory to write in.
        const TProcessResult toFile = RunCli(toFileArgs, dir.Path());
        EXPECT_EQ(toFile.ExitCode, 0);
        EXPECT_EQ(toFile.Out, "");
        EXPECT_EQ(ReadFile(dir / "out"), toStdout.Out);
    }
}

} // namespace
