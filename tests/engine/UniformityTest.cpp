// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphChecks.h"
#include "MazeStyle.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Wilson's and Aldous-Broder's mazes are uniform over all spanning trees:
// over many seeds of a small board every tree turns up about equally often.
// A chi-square test against the number of trees (Kirchhoff's theorem,
// checked against a count known by hand) says so, and says otherwise for
// generators known to be biased.

namespace {

struct TBoard {
    const char* Name;
    TShape Shape;
    std::int32_t Rows, Cols;
    std::int64_t Trees; // known by hand
    std::int32_t Levels = 1;
};

// A 3 x 3 grid has 192 spanning trees; two polar rings are the wheel of six
// spokes, which has L(12) - 2 = 320 (L the Lucas numbers).
const TBoard Grid3x3{"3 x 3 square", TShape::Square, 3, 3, 192};
const TBoard Wheel{"two polar rings", TShape::Polar, 2, 0, 320};
// Two floors of a row of three squares, joined by three stairs, are the
// 2 x 3 grid's graph, which has 15.
const TBoard Ladder{"two floors of 1 x 3", TShape::Square, 1, 3, 15, 2};

TTopology Topology(const TBoard& Board)
{
    return *MakeTopology(Board.Shape, Board.Rows, Board.Cols, nullptr, Board.Levels).Value;
}

// Kirchhoff: the number of spanning trees is any cofactor of the Laplacian.
std::int64_t CountSpanningTrees(const TTopology& Topology)
{
    const auto n = static_cast<std::size_t>(Topology.CellCount());
    std::vector<std::vector<double>> m(n - 1, std::vector<double>(n - 1, 0));
    for (TCellId cell = 1; cell < Topology.CellCount(); ++cell) {
        for (std::int32_t slot = 0; slot < Topology.SlotCount(cell); ++slot) {
            const TCellId next = Topology.Neighbour(cell, slot);
            if (next == NoCell)
                continue;
            m[static_cast<std::size_t>(cell) - 1][static_cast<std::size_t>(cell) - 1] += 1;
            if (next != 0)
                m[static_cast<std::size_t>(cell) - 1][static_cast<std::size_t>(next) - 1] -= 1;
        }
    }
    double determinant = 1;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t row = i + 1; row + 1 < n; ++row) {
            const double factor = m[row][i] / m[i][i];
            for (std::size_t col = i; col + 1 < n; ++col)
                m[row][col] -= factor * m[i][col];
        }
        determinant *= m[i][i];
    }
    return std::llround(determinant);
}

struct TTally {
    std::map<std::set<std::pair<TCellId, TCellId>>, std::int64_t> Counts;
    std::int64_t Samples = 0;
};

TTally Tally(const TBoard& Board, TAlgorithm Algorithm, std::int64_t Samples)
{
    TTally tally;
    for (std::int32_t seed = 0; seed < Samples; ++seed) {
        TMazeRequest request;
        request.Shape = Board.Shape;
        request.Algorithm = Algorithm;
        request.Seed = seed;
        request.Rows = Board.Rows;
        request.Cols = Board.Cols;
        request.Levels = Board.Levels;
        const TMazeGraph maze = *BuildStyledMaze(request).Value;
        EXPECT_TRUE(IsSpanningTree(maze));
        ++tally.Counts[PassageSet(maze)];
        ++tally.Samples;
    }
    return tally;
}

// Pearson's statistic over all Trees trees, the ones never seen included.
double ChiSquare(const TTally& Tally, std::int64_t Trees)
{
    const double expected = static_cast<double>(Tally.Samples) / static_cast<double>(Trees);
    double sum = 0;
    for (const auto& [tree, count] : Tally.Counts)
        sum += (static_cast<double>(count) - expected) * (static_cast<double>(count) - expected) / expected;
    return sum + expected * static_cast<double>(Trees - static_cast<std::int64_t>(Tally.Counts.size()));
}

// The statistic a uniform generator stays below 999 times in 1000 (the
// Wilson-Hilferty approximation of the chi-square quantile).
double Critical(std::int64_t Trees)
{
    const auto k = static_cast<double>(Trees - 1);
    const double z = 3.09, a = 2 / (9 * k);
    return k * std::pow(1 - a + z * std::sqrt(a), 3);
}

// Sixty mazes per tree on average.
std::int64_t SamplesFor(const TBoard& Board)
{
    return 60 * Board.Trees;
}

TEST(Uniformity, TreeCountsAgreeWithKirchhoff)
{
    EXPECT_EQ(CountSpanningTrees(Topology(Grid3x3)), Grid3x3.Trees);
    EXPECT_EQ(CountSpanningTrees(Topology(Wheel)), Wheel.Trees);
    EXPECT_EQ(CountSpanningTrees(Topology(Ladder)), Ladder.Trees);
}

TEST(Uniformity, WilsonAndAldousBroderGiveEveryTreeEquallyOften)
{
    for (const TBoard& board : {Grid3x3, Wheel, Ladder}) {
        for (TAlgorithm algorithm : {TAlgorithm::Wilson, TAlgorithm::AldousBroder}) {
            SCOPED_TRACE(std::string(AlgorithmName(algorithm)) + " on " + board.Name);
            const TTally tally = Tally(board, algorithm, SamplesFor(board));
            EXPECT_EQ(static_cast<std::int64_t>(tally.Counts.size()), board.Trees);
            EXPECT_LT(ChiSquare(tally, board.Trees), Critical(board.Trees));
        }
    }
}

// The same test fails generators that are not uniform, so a passing
// uniform one means something.
TEST(Uniformity, TheTestCatchesBiasedGenerators)
{
    struct Case {
        const TBoard& board;
        TAlgorithm algorithm;
    };
    const Case cases[] = {
        {Grid3x3, TAlgorithm::BinaryTree}, {Grid3x3, TAlgorithm::Backtracker}, {Grid3x3, TAlgorithm::Kruskal},
        {Wheel, TAlgorithm::Backtracker},  {Wheel, TAlgorithm::Prim},          {Ladder, TAlgorithm::Backtracker},
        {Ladder, TAlgorithm::Classic},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(AlgorithmName(k.algorithm)) + " on " + k.board.Name);
        const TTally tally = Tally(k.board, k.algorithm, SamplesFor(k.board));
        EXPECT_GT(ChiSquare(tally, k.board.Trees), Critical(k.board.Trees));
    }
}

// The ladder's trees listed from the cells' places alone (cell = floor *
// Rows * Cols + row * Cols + column; a passage joins two places one step
// apart in one coordinate, the floor included), every set of N - 1 passages
// that joins all N cells: Wilson's mazes of two floors are exactly these
// trees, each as often.
TEST(Uniformity, WilsonOnTwoFloorsDrawsEachTreeListedFromThePlacesAlike)
{
    const TBoard& board = Ladder;
    const std::int32_t cells = board.Rows * board.Cols * board.Levels;
    auto id = [&](std::int32_t Level, std::int32_t Row, std::int32_t Col) {
        return Level * board.Rows * board.Cols + Row * board.Cols + Col;
    };
    std::vector<std::pair<TCellId, TCellId>> edges;
    for (std::int32_t l = 0; l < board.Levels; ++l)
        for (std::int32_t r = 0; r < board.Rows; ++r)
            for (std::int32_t c = 0; c < board.Cols; ++c) {
                if (c + 1 < board.Cols)
                    edges.emplace_back(id(l, r, c), id(l, r, c + 1));
                if (r + 1 < board.Rows)
                    edges.emplace_back(id(l, r, c), id(l, r + 1, c));
                if (l + 1 < board.Levels)
                    edges.emplace_back(id(l, r, c), id(l + 1, r, c));
            }
    std::set<std::set<std::pair<TCellId, TCellId>>> trees;
    for (unsigned pick = 0; pick < 1u << edges.size(); ++pick) {
        if (std::popcount(pick) != cells - 1)
            continue;
        std::vector<TCellId> root(static_cast<std::size_t>(cells));
        std::iota(root.begin(), root.end(), 0);
        auto find = [&root](TCellId Cell) {
            while (root[static_cast<std::size_t>(Cell)] != Cell)
                Cell = root[static_cast<std::size_t>(Cell)];
            return Cell;
        };
        std::set<std::pair<TCellId, TCellId>> tree;
        bool loop = false;
        for (std::size_t e = 0; e < edges.size(); ++e) {
            if ((pick >> e & 1u) == 0)
                continue;
            const TCellId a = find(edges[e].first), b = find(edges[e].second);
            loop = loop || a == b;
            root[static_cast<std::size_t>(a)] = b;
            tree.insert(edges[e]);
        }
        if (!loop)
            trees.insert(tree);
    }
    ASSERT_EQ(static_cast<std::int64_t>(trees.size()), board.Trees);

    const TTally tally = Tally(board, TAlgorithm::Wilson, SamplesFor(board));
    for (const auto& [tree, count] : tally.Counts)
        EXPECT_TRUE(trees.contains(tree)) << "a maze that is none of the trees";
    EXPECT_EQ(tally.Counts.size(), trees.size());
    EXPECT_LT(ChiSquare(tally, board.Trees), Critical(board.Trees));
}

} // namespace
