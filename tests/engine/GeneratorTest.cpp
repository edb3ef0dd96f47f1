// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeAscii.h"
#include "MazeChecks.h"
#include "MazeFrontier.h"
#include "MazeGenerator.h"
#include "OrderedListFrontier.h"
#include "RandomDraws.h"
#include "UMakeMaze.h"
#include "URandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The plain list, counting the passes of the frontier loop (one At per pass).
class TCountingFrontier : public TOrderedListFrontier {
public:
    // The generator takes the frontier's type as a template parameter, so its calls reach this At,
    // which counts and then hands on to the list.
    TCell At(std::int32_t Index) const
    {
        ++Passes;
        return TOrderedListFrontier::At(Index);
    }
    // Mutable because At is const. It is never set back, so each counted run needs a new frontier.
    mutable std::int64_t Passes = 0;
};

struct TSize {
    std::int32_t Rows, Cols;
};

std::string Name(TSize s, std::uint32_t seed)
{
    return std::to_string(s.Rows) + "x" + std::to_string(s.Cols) + " seed " + std::to_string(seed);
}

TEST(Generator, WorkedTwoByThreeMaze)
{
    auto grid = NewZeroGrid();
    RandomSeed = 9;
    MakeMaze(*grid, 2, 3);
    EXPECT_EQ(RandomSeed, 2650206588u);
    // The 11 draws are 2 x 3 + 1 for the cells and 2 for each of two frontier passes.
    EXPECT_EQ(DrawsBetween(9, RandomSeed), 11);
    // Each number is a sum of passage flags: 1 east, 2 north, 4 west, 8 south. The 9 at (0, 0)
    // opens east and south, answered by the 4 in the 12 beside it and the 2 below. That makes five
    // passages for six cells, as a tree needs.
    const std::uint8_t expected[2][3] = {{9, 12, 8}, {2, 3, 6}};
    // Goes over the whole store, so bytes outside the maze must be 0; InGrid also keeps expected
    // from being read past its 2 x 3 entries.
    for (std::int32_t r = 0; r < MaxGridSide; ++r)
        for (std::int32_t c = 0; c < MaxGridSide; ++c)
            ASSERT_EQ((*grid)[CellIndex(r, c)], InGrid(r, c, 2, 3) ? expected[r][c] : 0)
                << "(" << r << ", " << c << ")";
}

TEST(Generator, SingleCellDrawsTwiceAndStaysClosed)
{
    auto grid = NewZeroGrid();
    RandomSeed = 77;
    MakeMaze(*grid, 1, 1);
    // One cell gives 1 x 1 + 1 = 2 draws, with no frontier pass.
    EXPECT_EQ(DrawsBetween(77, RandomSeed), 2);
    EXPECT_TRUE(IsPerfectMaze(*grid, 1, 1));
    EXPECT_EQ((*grid)[0], 0);
}

TEST(Generator, OneRowOrColumnIsAStraightCorridor)
{
    // A corridor is the only tree on a single row or column, so the result does not depend on the
    // seed. For a row only the east loop does any work, for a column only the south loop.
    for (TSize s : {TSize{1, 2}, TSize{1, 17}, TSize{23, 1}, TSize{1, 1024}, TSize{1024, 1}}) {
        auto grid = NewZeroGrid();
        RandomSeed = 5;
        MakeMaze(*grid, s.Rows, s.Cols);
        ASSERT_TRUE(IsPerfectMaze(*grid, s.Rows, s.Cols)) << Name(s, 5);
        for (std::int32_t r = 0; r < s.Rows; ++r)
            for (std::int32_t c = 0; c + 1 < s.Cols; ++c)
                ASSERT_TRUE((*grid)[CellIndex(r, c)] & cfEast) << Name(s, 5);
        for (std::int32_t r = 0; r + 1 < s.Rows; ++r)
            ASSERT_TRUE((*grid)[CellIndex(r, 0)] & cfSouth) << Name(s, 5);
    }
}

// Every maze: a perfect maze, R*C + 1 + 2G draws, the same bytes and seed from
// the same seed, whatever the store held before.
TEST(Generator, PropertiesOverSeedsAndSizes)
{
    const TSize sizes[] = {{2, 2}, {2, 3}, {3, 2}, {5, 7}, {36, 36}, {38, 47}, {17, 128}, {128, 128}};
    const std::uint32_t seeds[] = {0, 1, 9, 4711, 65535, 0xDEADBEEF};
    auto grid = NewZeroGrid();
    auto again = NewZeroGrid();
    for (TSize s : sizes) {
        for (std::uint32_t seed : seeds) {
            RandomSeed = seed;
            TCountingFrontier counter;
            TMazeGenerator<TCountingFrontier>(*grid, s.Rows, s.Cols, counter).Run();
            // Saved now, because the second run sets RandomSeed back to the start.
            const std::uint32_t after = RandomSeed;
            ASSERT_TRUE(IsPerfectMaze(*grid, s.Rows, s.Cols)) << Name(s, seed);
            EXPECT_EQ(DrawsBetween(seed, after), std::int64_t{s.Rows} * s.Cols + 1 + 2 * counter.Passes)
                << Name(s, seed);

            // Filled with set bits so that anything MakeMaze fails to overwrite shows up, also
            // outside the maze, as the whole store is compared.
            std::fill(again->begin(), again->end(), std::uint8_t{0xFF});
            RandomSeed = seed;
            MakeMaze(*again, s.Rows, s.Cols);
            EXPECT_EQ(RandomSeed, after) << Name(s, seed);
            ASSERT_TRUE(*again == *grid) << Name(s, seed);
        }
    }
}

TEST(Generator, FullStoreMazeIsPerfect)
{
    auto grid = NewZeroGrid();
    std::fill(grid->begin(), grid->end(), std::uint8_t{0xFF});
    RandomSeed = 2026;
    // At full size no unused row or column is left around the maze.
    MakeMaze(*grid, MaxGridSide, MaxGridSide);
    EXPECT_TRUE(IsPerfectMaze(*grid, MaxGridSide, MaxGridSide));
}

// The fast frontier must keep the plain list's order exactly: same bytes and
// the same seed afterwards, up to the whole store.
TEST(Generator, IndexedFrontierMatchesOrderedList)
{
    const TSize sizes[] = {{1, 1}, {2, 2}, {3, 64}, {64, 3}, {65, 65}, {128, 128}, {300, 517}, {1024, 1024}};
    auto fast = NewZeroGrid();
    auto plain = NewZeroGrid();
    for (TSize s : sizes) {
        // 128 x 128 is 16384 cells and gets five seeds; 300 x 517 is 155100 and gets one.
        const int seedsPerSize = s.Rows * s.Cols > 100000 ? 1 : 5;
        for (int k = 0; k < seedsPerSize; ++k) {
            const std::uint32_t seed = 1000u * static_cast<std::uint32_t>(k) + 17u;
            RandomSeed = seed;
            MakeMaze(*fast, s.Rows, s.Cols);
            const std::uint32_t fastSeed = RandomSeed;
            // The seed must be restored before the second run, or the two frontiers would be given
            // different draws.
            RandomSeed = seed;
            TOrderedListFrontier list;
            TMazeGenerator<TOrderedListFrontier>(*plain, s.Rows, s.Cols, list).Run();
            EXPECT_EQ(fastSeed, RandomSeed) << Name(s, seed);
            ASSERT_TRUE(*fast == *plain) << Name(s, seed);
        }
    }
}

TEST(Frontier, IndexedFrontierKeepsListOrderUnderMixedOperations)
{
    // Append and remove in a pattern with holes across word boundaries.
    TIndexedFrontier fast;
    TOrderedListFrontier plain;
    fast.Reset(20, 20);
    plain.Reset(20, 20);
    RandomSeed = 3;
    std::int32_t next = 0;
    for (int step = 0; step < 2000; ++step) {
        // Appends about two times in three, so the list grows with gaps until all 400 cells have
        // been used once. After that it only shrinks, and once it is empty neither branch runs.
        if (next < 400 && (plain.Count() == 0 || RandomBelow(3) != 0)) {
            const TCell cell{next / 20, next % 20};
            ++next;
            fast.Append(cell);
            plain.Append(cell);
        } else if (plain.Count() > 0) {
            // The victim comes from the plain list, so it is present in both as long as they
            // agree.
            const TCell victim = plain.At(RandomBelow(plain.Count()));
            fast.Remove(victim);
            plain.Remove(victim);
        }
        ASSERT_EQ(fast.Count(), plain.Count());
        // Compares every position after every step, so a wrong order is caught at the operation
        // that caused it.
        for (std::int32_t i = 0; i < plain.Count(); ++i)
            ASSERT_EQ(fast.At(i), plain.At(i)) << "step " << step << " index " << i;
    }
}

} // namespace
