// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeAscii.h"
#include "SerpentineMaze.h"
#include "UMakeMaze.h"
#include "URandom.h"
#include "UTCell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Solves mazes of one fixed size and drives the walker along the whole solution and back,
// comparing the grid with a separately kept expectation after each step. MarkedRoute turns the
// solver's marks into a list of cells, DirectionBetween turns two neighbours of that list into a
// move, and SameMaze makes the comparison. The route has to be read before the first step, because
// walking forward clears the marks it is read from.
constexpr std::int32_t Side = 128; // the largest maze the window makes

// The marked route from Start, followed cell by cell through open passages.
std::vector<TCell> MarkedRoute(const TMazeGrid& grid, TCell start)
{
    // The start goes in first, so the route is never empty, even when no neighbour is marked.
    std::vector<TCell> route{start};
    for (TDirection came = drNone;;) {
        const TCell at = route.back();
        TDirection next = drNone;
        // The neighbour's mark is read only when a passage leads there, and came keeps the walk
        // from turning straight back. The walk ends only if the marks form no loop.
        for (TDirection d = drEast; d <= drSouth; ++d) {
            const TCell n{at.Row + DirRow[d], at.Col + DirCol[d]};
            if (d != came && (grid[CellIndex(at.Row, at.Col)] & PassageFlag(d)) &&
                (grid[CellIndex(n.Row, n.Col)] & cfPath))
                next = d;
        }
        if (next == drNone)
            return route;
        route.push_back(TCell{at.Row + DirRow[next], at.Col + DirCol[next]});
        came = Opposite(next);
    }
}

TDirection DirectionBetween(TCell from, TCell to)
{
    for (TDirection d = drEast; d <= drSouth; ++d)
        if (from.Row + DirRow[d] == to.Row && from.Col + DirCol[d] == to.Col)
            return d;
    // Cells that are equal or not side by side match no direction.
    return drNone;
}

testing::AssertionResult SameMaze(const TMazeGrid& got, const TMazeGrid& want)
{
    for (std::int32_t r = 0; r < Side; ++r) {
        // Comparing Side bytes at once relies on a row's cells lying next to each other, one byte
        // each. The cell loop runs only for a row that differs, to name its first wrong cell.
        if (std::memcmp(&got[CellIndex(r, 0)], &want[CellIndex(r, 0)], Side) == 0)
            continue;
        for (std::int32_t c = 0; c < Side; ++c)
            if (got[CellIndex(r, c)] != want[CellIndex(r, c)])
                return testing::AssertionFailure() << "cell (" << r << ", " << c << ") is " << int(got[CellIndex(r, c)])
                                                   << ", expected " << int(want[CellIndex(r, c)]);
    }
    return testing::AssertionSuccess();
}

struct TDeepCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* Name;
    bool Serpentine; // otherwise a maze generated from Seed
    std::uint32_t Seed;
    TCell Start;
    TCell Goal;
    std::size_t RouteCells; // 0: whatever the generated maze gives
};

// Test listings show the case's name, not its bytes.
void PrintTo(const TDeepCase& routeCase, std::ostream* out)
{
    *out << routeCase.Name;
}

class DeepWide : public testing::TestWithParam<TDeepCase> {};

// Solve, walk the route from start to goal (each step takes the mark off the
// cell left behind) and back (each step marks the cell entered and keeps the
// one left), checking every mark of the maze after every step.
TEST_P(DeepWide, WalkerTakesTheSolvedRouteAndBringsItBack)
{
    const TDeepCase& param = GetParam();
    auto grid = NewZeroGrid();
    if (param.Serpentine) {
        MakeSerpentine(*grid, Side, Side);
    } else {
        RandomSeed = param.Seed;
        MakeMaze(*grid, Side, Side);
    }
    // Seeded again so that the search starts from the case's seed, however many numbers making the
    // maze has drawn.
    RandomSeed = param.Seed;
    ASSERT_TRUE(SolveMaze(*grid, param.Start.Row, param.Start.Col, param.Goal.Row, param.Goal.Col));
    const auto solved = std::make_unique<TMazeGrid>(*grid);

    const std::vector<TCell> route = MarkedRoute(*grid, param.Start);
    ASSERT_EQ(route.back(), param.Goal);
    if (param.RouteCells != 0) {
        ASSERT_EQ(route.size(), param.RouteCells);
    }

    auto expected = std::make_unique<TMazeGrid>(*solved);
    std::int32_t row = param.Start.Row, col = param.Start.Col;
    // A failed ASSERT inside the lambda returns from the lambda only, so both loops check
    // HasFatalFailure after each call. StepWalker moves row and col itself, which is why they are
    // compared with the target afterwards.
    auto step = [&](TCell from, TCell to) {
        ASSERT_TRUE(StepWalker(*grid, row, col, DirectionBetween(from, to)))
            << "from (" << from.Row << ", " << from.Col << ")";
        const TCell at{row, col};
        ASSERT_EQ(at, to);
        ASSERT_TRUE(SameMaze(*grid, *expected)) << "after the step onto (" << to.Row << ", " << to.Col << ")";
    };
    for (std::size_t i = 1; i < route.size(); ++i) {
        // The expectation changes before the step, since step compares against it at once. The
        // last cell left is route[size - 2], so the goal keeps its mark throughout.
        const TCell left = route[i - 1];
        (*expected)[CellIndex(left.Row, left.Col)] &= static_cast<std::uint8_t>(~cfPath);
        step(left, route[i]);
        if (HasFatalFailure())
            return;
    }
    // Counts down to 1, not 0, because route[i - 1] is read and the index is unsigned.
    for (std::size_t i = route.size() - 1; i > 0; --i) {
        const TCell entered = route[i - 1];
        (*expected)[CellIndex(entered.Row, entered.Col)] |= cfPath;
        step(route[i], entered);
        if (HasFatalFailure())
            return;
    }
    // SameMaze looks at Side x Side cells only; this comparison also covers the rest of the store.
    EXPECT_TRUE(*grid == *solved) << "the round trip must leave the store exactly as the search did";
}

INSTANTIATE_TEST_SUITE_P(
    Routes, DeepWide,
    testing::Values(TDeepCase{"SerpentineThroughEveryCell", true, 77, {0, 0}, {Side - 1, 0}, Side* Side},
                    TDeepCase{"GeneratedLeftEdgeToRightEdge", false, 20240, {64, 0}, {10, Side - 1}, 0},
                    TDeepCase{"GeneratedCornerToCorner", false, 7, {0, 0}, {Side - 1, Side - 1}, 0}),
    [](const testing::TestParamInfo<TDeepCase>& routeCase) { return std::string(routeCase.param.Name); });

} // namespace
