// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "GraphDump.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the graph JSON of a weave maze says, read with the cells' places
// alone: which sides of each cell its passages and under-passages take.
class TWovenGraph {
public:
    // Keeps a reference to Dump, not a copy, so the dump must outlive this object. The counts in
    // FTaken start at zero, and the link lists stay empty until TakeSides fills them.
    explicit TWovenGraph(const TGraphDump& Dump)
        : FDump(Dump)
        , FTaken(Dump.Cells.size())
        , FNeighbours(Dump.Cells.size())
    {
        // Maps each place back to its cell number, so that a step to a place outside the maze or
        // in a mask's hole shows up as a failed lookup.
        for (std::size_t i = 0; i < Dump.Cells.size(); ++i)
            FIndex[{Dump.Cells[i].Place.Row, Dump.Cells[i].Place.Col}] = static_cast<std::int32_t>(i);
    }

    // Each side of a cell by its step: east, north, west, south.
    static constexpr std::array<std::pair<std::int32_t, std::int32_t>, 4> Steps = {{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};

    // Marks the sides every passage takes; empty, or what is wrong first.
    std::string TakeSides()
    {
        // Fills FTaken, FNeighbours and FCrossings, which the other checks read, so it has to run
        // before them, and once only: a second run would count every side twice.
        for (const auto& [a, b] : FDump.Passages) {
            const auto step = Step(a, b, 1);
            if (!step)
                return "passage " + Pair(a, b) + " joins no neighbours";
            // A passage uses one side at either end: if b lies east of a, a takes side 0 and b
            // takes side 2.
            Take(a, *step);
            Take(b, Opposite(*step));
            Join(a, b);
        }
        for (const auto& [a, b] : FDump.UnderPassages) {
            // Two steps in one direction, so exactly one cell lies between the ends. For a at 3,2
            // and b at 3,4 the step is 0 (east) and the middle is 3,3.
            const auto step = Step(a, b, 2);
            if (!step)
                return "under-passage " + Pair(a, b) + " does not join cells two steps apart in a line";
            const TCell from = Place(a);
            const auto middle = FIndex.find({from.Row + Steps[*step].first, from.Col + Steps[*step].second});
            if (middle == FIndex.end())
                return "under-passage " + Pair(a, b) + " passes beneath no cell";
            Take(a, *step);
            // The cell passed beneath gives up both sides in line with the under-passage. Were it
            // also joined by a passage to a or b, that side would count 2 and fail the check
            // below.
            Take(middle->second, Opposite(*step));
            Take(middle->second, *step);
            Take(b, Opposite(*step));
            FCrossings.emplace_back(middle->second, *step);
            // Only the two ends become neighbours. The middle cell is not linked to them, as the
            // way beneath it does not open into it.
            Join(a, b);
        }
        // Checked after both loops, since a clash may be between a passage and an under-passage. A
        // count of 0 is a wall and 1 a single way.
        for (std::size_t cell = 0; cell < FTaken.size(); ++cell)
            for (std::size_t side = 0; side < 4; ++side)
                if (FTaken[cell][side] > 1)
                    return "side " + std::to_string(side) + " of cell " + std::to_string(cell) + " is taken " +
                           std::to_string(FTaken[cell][side]) + " times";
        return {};
    }

    // Each crossing's cell is open exactly to its two neighbours across the
    // under-passage: the straight corridor over it. Empty, or the first fault.
    std::string CheckCrossings() const
    {
        // Relies on the crossings TakeSides recorded; before that call the list is empty and the
        // check passes without looking at anything.
        for (const auto& [cell, underStep] : FCrossings) {
            const TCell at = Place(cell);
            std::set<std::int32_t> expected;
            // The two sides at right angles to the under-passage: for step 0 (east) these are 1
            // and 3, north and south; for step 3 (south) they are 0 and 2.
            for (const std::size_t side : {(underStep + 1) % 4, (underStep + 3) % 4}) {
                const auto over = FIndex.find({at.Row + Steps[side].first, at.Col + Steps[side].second});
                if (over == FIndex.end())
                    return "crossing " + std::to_string(cell) + " has no cell on its side " + std::to_string(side);
                expected.insert(over->second);
            }
            const std::vector<std::int32_t> bySide = FNeighboursBySide(cell);
            // Compared as sets, so the order of the passages in the dump does not matter. A
            // passage listed twice would vanish here, but TakeSides reports it as a side taken
            // twice.
            const std::set<std::int32_t> open(bySide.begin(), bySide.end());
            if (open != expected)
                return "crossing " + std::to_string(cell) + " is not open exactly to its over-corridor";
        }
        return {};
    }

    // The cells reached from the first one through passages and under-passages.
    std::size_t Reached() const
    {
        // A depth-first walk over the links TakeSides stored. It needs at least one cell, because
        // cell 0 is marked without a check.
        std::vector<bool> seen(FNeighbours.size(), false);
        std::vector<std::int32_t> todo{0};
        seen[0] = true;
        std::size_t count = 1;
        while (!todo.empty()) {
            const std::int32_t cell = todo.back();
            todo.pop_back();
            for (const std::int32_t next : FNeighbours[static_cast<std::size_t>(cell)])
                if (!seen[static_cast<std::size_t>(next)]) {
                    // Marked when pushed, not when popped, so a cell reachable by several ways in
                    // a braided maze is still counted once.
                    seen[static_cast<std::size_t>(next)] = true;
                    ++count;
                    todo.push_back(next);
                }
        }
        return count;
    }

    // Whether one link, passage or under-passage, leads from A to B. Looking in A's list is
    // enough, as Join enters each link at both ends.
    bool Joined(std::int32_t A, std::int32_t B) const
    {
        const auto& next = FNeighbours[static_cast<std::size_t>(A)];
        return std::find(next.begin(), next.end(), B) != next.end();
    }

    std::size_t Crossings() const { return FCrossings.size(); }

private:
    TCell Place(std::int32_t Cell) const { return FDump.Cells[static_cast<std::size_t>(Cell)].Place; }
    static std::size_t Opposite(std::size_t Side) { return (Side + 2) % 4; }
    static std::string Pair(std::int32_t A, std::int32_t B) { return std::to_string(A) + "-" + std::to_string(B); }

    // The side of A whose step, Times over, reaches B.
    std::optional<std::size_t> Step(std::int32_t A, std::int32_t B, std::int32_t Times) const
    {
        // Compares places only. From 2,5 to 2,3 with Times 2 the answer is side 2 (west), since 5
        // + 2 * -1 = 3; a diagonal or a wrong distance matches no side and gives nullopt.
        const TCell from = Place(A), to = Place(B);
        for (std::size_t side = 0; side < 4; ++side)
            if (from.Row + Times * Steps[side].first == to.Row && from.Col + Times * Steps[side].second == to.Col)
                return side;
        return std::nullopt;
    }
    void Take(std::int32_t Cell, std::size_t Side) { ++FTaken[static_cast<std::size_t>(Cell)][Side]; }
    void Join(std::int32_t A, std::int32_t B)
    {
        FNeighbours[static_cast<std::size_t>(A)].push_back(B);
        FNeighbours[static_cast<std::size_t>(B)].push_back(A);
    }
    // The cells the passages through a cell's sides join it to.
    std::vector<std::int32_t> FNeighboursBySide(std::int32_t Cell) const
    {
        // Read from the dump's passages rather than FNeighbours, which also holds under-passages
        // and would mix them into the corridor over a crossing.
        std::vector<std::int32_t> found;
        for (const auto& [a, b] : FDump.Passages)
            if (a == Cell || b == Cell)
                found.push_back(a == Cell ? b : a);
        return found;
    }

    const TGraphDump& FDump;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> FIndex;
    // Per cell, how often each side is used, indexed as in Steps; above 1 is a fault.
    std::vector<std::array<std::int32_t, 4>> FTaken;
    std::vector<std::vector<std::int32_t>> FNeighbours;           // passages and under-passages
    std::vector<std::pair<std::int32_t, std::size_t>> FCrossings; // cell, the under-passage's step
};

// One set of command-line arguments and what its maze must show: Braided asks for more links than
// a tree has, ExpectCrossings for at least one crossing or for none at all.
struct TWeaveCase {
    const char* Name;
    std::vector<std::string> Args; // "@" the case's folder, where mask.txt lies
    bool Braided;
    bool ExpectCrossings;
};

// Lets GoogleTest print a case by its name when a test fails.
std::ostream& operator<<(std::ostream& Out, const TWeaveCase& Case)
{
    return Out << Case.Name;
}

// A ring of cells round a hole, for a weave round a mask's hole.
constexpr const char* RingMask = "##########\n##########\n###....###\n###....###\n##########\n##########\n";

// one_row expects no crossing even at weave 100: a crossing needs a cell on all four sides, and a
// single row has none above or below.
const TWeaveCase WeaveCases[] = {
    {"dense", {"--seed", "1", "--rows", "8", "--cols", "8", "--weave", "100"}, false, true},
    {"half", {"--seed", "7", "--rows", "12", "--cols", "30", "--weave", "50"}, false, true},
    {"sparse_tall", {"--seed", "100", "--rows", "40", "--cols", "9", "--weave", "10"}, false, true},
    {"one_row", {"--seed", "5", "--rows", "1", "--cols", "12", "--weave", "100"}, false, false},
    {"moved_ends",
     {"--seed", "11", "--rows", "10", "--cols", "10", "--weave", "70", "--start", "4,4", "--goal", "0,9"},
     false,
     true},
    {"masked", {"--seed", "3", "--mask", "@/mask.txt", "--weave", "90"}, false, true},
    {"braided_all", {"--seed", "3", "--rows", "16", "--cols", "16", "--weave", "60", "--braid", "100"}, true, true},
    {"braided_half", {"--seed", "9", "--rows", "20", "--cols", "20", "--weave", "40", "--braid", "50"}, true, true},
};

class Weave : public testing::TestWithParam<TWeaveCase> {};

// The graph JSON of a weave maze, solved: a maze where every under-passage
// crosses a straight corridor at right angles, no side serves twice, every
// cell is reached, a perfect maze is a tree over passages and
// under-passages, and the route steps only through them.
TEST_P(Weave, TheGraphIsAWeaveOfStraightCrossings)
{
    const TWeaveCase& c = GetParam();
    const TTempDir dir;
    // The temporary stream closes at the end of this statement, so the mask is complete on disk
    // before the program starts. It is written for every case, though only masked names it.
    std::ofstream(dir / "mask.txt") << RingMask;
    std::vector<std::string> args = WithFolder(c.Args, dir.Path());
    args.insert(args.end(), {"--algorithm", "kruskal", "--solve", "--format", "graph", "-o", dir / "maze.json"});
    const TProcessResult run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const TGraphDump dump = DumpGraphs({dir / "maze.json"}).front();
    // Stops here on an empty dump: Reached would index cell 0, and Cells.size() - 1 would wrap
    // round to a huge unsigned number.
    ASSERT_FALSE(dump.Cells.empty());

    TWovenGraph graph(dump);
    // Must come first, since the checks after it read what it collects.
    EXPECT_EQ(graph.TakeSides(), "");
    EXPECT_EQ(graph.CheckCrossings(), "");
    EXPECT_EQ(graph.Crossings() > 0, c.ExpectCrossings) << graph.Crossings() << " crossings";
    EXPECT_EQ(graph.Reached(), dump.Cells.size());
    // For the 8 by 8 case there are 64 cells, so a perfect maze has 63 links. Together with
    // Reached covering every cell, one link more means a loop, which braiding must produce.
    const std::size_t links = dump.Passages.size() + dump.UnderPassages.size();
    if (c.Braided)
        EXPECT_GT(links, dump.Cells.size() - 1);
    else
        EXPECT_EQ(links, dump.Cells.size() - 1) << "a connected graph with one link fewer than cells is a tree";

    ASSERT_TRUE(dump.Route.has_value());
    const std::vector<std::int32_t>& route = *dump.Route;
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.front(), dump.Number("start"));
    EXPECT_EQ(route.back(), dump.Number("goal"));
    // Starts at 1 because each step looks back at the cell before; a route of one cell has no
    // steps to check.
    for (std::size_t i = 1; i < route.size(); ++i)
        EXPECT_TRUE(graph.Joined(route[i - 1], route[i])) << "step " << i;
    // The statistic counts the cells on the route, both ends included, not the steps between them.
    EXPECT_EQ(dump.Stat("route_length"), static_cast<std::int32_t>(route.size()));
}

// The case names become part of the test names, so they must be unique and free of spaces and
// dashes.
INSTANTIATE_TEST_SUITE_P(Cases, Weave, testing::ValuesIn(WeaveCases),
                         [](const testing::TestParamInfo<TWeaveCase>& Info) { return std::string(Info.param.Name); });

// --weave 0 asks for nothing: every format writes the bytes it writes
// without the option, no draw and no key added.
TEST(WeaveZero, WritesWhatNoWeaveWrites)
{
    const TTempDir dir;
    const struct {
        const char* Name;
        std::vector<std::string> Args;
    } cases[] = {
        {"window_text", {"--seed", "9", "--rows", "6", "--cols", "9"}},
        {"window_json", {"--seed", "9", "--rows", "6", "--cols", "9", "--format", "json", "--solve"}},
        {"window_graph", {"--seed", "9", "--rows", "6", "--cols", "9", "--format", "graph"}},
        {"kruskal_graph",
         {"--seed", "4", "--rows", "12", "--cols", "12", "--algorithm", "kruskal", "--format", "graph"}},
        {"kruskal_braided_svg",
         {"--seed", "4", "--rows", "12", "--cols", "12", "--algorithm", "kruskal", "--braid", "50", "--format", "svg"}},
        {"kruskal_png", {"--seed", "2", "--rows", "9", "--cols", "7", "--algorithm", "kruskal", "--format", "png"}},
        {"hex_graph", {"--seed", "2", "--rows", "9", "--cols", "7", "--shape", "hex", "--format", "graph"}},
        {"kruskal_pdf",
         {"--seed", "2", "--rows", "9", "--cols", "7", "--algorithm", "kruskal", "--format", "pdf", "--solutions"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> woven = c.Args;
        woven.insert(woven.end(), {"--weave", "0"});
        // Both runs get the same fixed time, so an output that carries a creation date cannot
        // differ merely because the runs happened at different moments.
        const TProcessSetup setup = WithEnvironment({{"SOURCE_DATE_EPOCH", "1700000000"}});
        const TProcessResult plain = RunCli(c.Args, setup), zero = RunCli(woven, setup);
        ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
        ASSERT_EQ(zero.ExitCode, 0) << zero.Err;
        // Without this, two empty outputs would pass as equal.
        EXPECT_FALSE(plain.Out.empty());
        // Compared inside EXPECT_TRUE, so a mismatch does not print both outputs, which are binary
        // for png and pdf.
        EXPECT_TRUE(plain.Out == zero.Out);
        EXPECT_EQ(plain.Out.find("under_passages"), std::string::npos);
    }
}

// What cannot weave is refused with one line naming what can, nothing written.
TEST(WeaveRefusals, NameWhatWeaves)
{
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {"classic", {"--weave", "30"}, "labyrinth-cli: --weave: only kruskal grows weave mazes, not classic\n"},
        {"hex",
         {"--weave", "30", "--shape", "hex", "--algorithm", "kruskal"},
         "labyrinth-cli: --weave: only square mazes weave, not hex\n"},
        {"too_much",
         {"--weave", "101", "--algorithm", "kruskal"},
         "labyrinth-cli: --weave: '101' is not a whole number in 0..100"},
        {"floors",
         {"--weave", "30", "--algorithm", "kruskal", "--levels", "2"},
         "labyrinth-cli: --weave: weaving does not combine with floors (--levels)\n"},
        {"grid_format",
         {"--weave", "30", "--algorithm", "kruskal", "--format", "json"},
         "labyrinth-cli: --format json: not for a weave maze"},
    };
    // A message ending in a newline pins the whole line; one without it pins only the beginning,
    // as more text may follow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args = {"--seed", "1", "--rows", "8", "--cols", "8"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TProcessResult run = RunCli(args);
        EXPECT_EQ(run.ExitCode, 2);
        // No case gives -o, so a maze written in spite of the refusal would appear on standard
        // output.
        EXPECT_EQ(run.Out, "");
        EXPECT_TRUE(run.Err.starts_with(c.Message)) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 2) << "one line and the hint";
    }
}

} // namespace
