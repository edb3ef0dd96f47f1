// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphChecks.h"
#include "MazeStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Mazes of several floors: the stairs of the topology, every algorithm that
// takes floors growing one tree through all of them, the start and goal on
// the first and last floor, and the refusals.

namespace {

// Checks mazes of several floors at two levels: the topology's numbering and drawing positions
// against plain arithmetic, then whole mazes built by BuildStyledMaze. Floors makes the basic
// request, leaving its other fields at their defaults for a test to change. The table FloorsCases
// drives the tests that hold for any accepted shape and size, while the last two tests use
// requests of their own with results worked out by hand. The tests share no changing state, so
// their order does not matter.
TMazeRequest Floors(TShape Shape, std::int32_t Rows, std::int32_t Cols, std::int32_t Levels)
{
    TMazeRequest request;
    request.Shape = Shape;
    request.Rows = Rows;
    request.Cols = Cols;
    request.Levels = Levels;
    return request;
}

struct TFloorsCase {
    const char* Name;
    TShape Shape;
    std::int32_t Rows, Cols, Levels;
};
// The 1 x 1 case has no neighbours on a floor, so its 16 cells can be joined by stairs alone; 16
// is also the largest number of floors accepted.
const TFloorsCase FloorsCases[] = {
    {"square 2 floors", TShape::Square, 3, 4, 2},
    {"square 5 floors", TShape::Square, 4, 2, 5},
    {"hex 3 floors", TShape::Hex, 3, 5, 3},
    {"hex 1 x 1, 16 floors", TShape::Hex, 1, 1, 16},
};

// Cells counted floor after floor, each floor its Rows x Cols places; every
// slot past the sides is a stair to the same place a floor up or down, the
// sides stay on the floor, and each slot's back slot leads home.
TEST(Floors, StairsJoinTheSamePlaceOnNeighbouringFloors)
{
    for (const TFloorsCase& k : FloorsCases) {
        SCOPED_TRACE(k.Name);
        // With no mask (nullptr) each floor has exactly Rows x Cols cells, so division recovers a
        // cell's position. In the 3 x 4 case with 2 floors, cell 17 is on floor 17 / 12 = 1 at
        // place 5, which is row 1, column 1.
        const TTopology t = *MakeTopology(k.Shape, k.Rows, k.Cols, nullptr, k.Levels).Value;
        const std::int32_t perFloor = k.Rows * k.Cols;
        ASSERT_EQ(t.CellCount(), perFloor * k.Levels);
        ASSERT_EQ(t.Levels(), k.Levels);
        for (TCellId cell = 0; cell < t.CellCount(); ++cell) {
            const std::int32_t level = cell / perFloor;
            EXPECT_EQ(t.Level(cell), level);
            EXPECT_EQ(t.Place(cell), (TCell{(cell % perFloor) / k.Cols, (cell % perFloor) % k.Cols}));
            EXPECT_EQ(t.CellAt(t.Place(cell), level), cell);
            // The two stair slots exist on every floor, the first and last included; where there
            // is no floor to go to, the slot holds NoCell.
            ASSERT_EQ(t.SlotCount(cell), t.SideCount(cell) + 2);
            std::set<TCellId> stairs;
            for (std::int32_t slot = 0; slot < t.SlotCount(cell); ++slot) {
                const TCellId next = t.Neighbour(cell, slot);
                if (next == NoCell)
                    continue;
                // BackSlot is a slot number of the neighbour, not of this cell, so it is looked up
                // from next.
                EXPECT_EQ(t.Neighbour(next, t.BackSlot(cell, slot)), cell) << "slot " << slot;
                if (slot < t.SideCount(cell)) {
                    EXPECT_EQ(t.Level(next), level) << "a side leaves the floor, slot " << slot;
                } else {
                    EXPECT_EQ(t.Place(next), t.Place(cell));
                    stairs.insert(next);
                }
            }
            // Sets leave open which of the two slots leads up. In the 3 x 4 case cell 5 expects
            // {17} and cell 17 expects {5}; a cell on a middle floor expects two.
            std::set<TCellId> expected;
            if (level + 1 < k.Levels)
                expected.insert(cell + perFloor);
            if (level > 0)
                expected.insert(cell - perFloor);
            EXPECT_EQ(stairs, expected);
            EXPECT_EQ(t.Edges(cell).size(), static_cast<std::size_t>(t.SideCount(cell))) << "a stair has no edge";
        }
    }
}

// The pictures' places of the floors: each floor's cells a copy of the
// first's moved by one shift, no two floors' cells overlapping, every title
// band above its floor's cells and clear of every floor, all inside Bounds().
TEST(Floors, FloorsLieApartUnderTheirTitlesInsideTheBounds)
{
    // Starts inside out, so the first point taken in sets all four limits.
    struct TBox {
        double MinX = 1e300, MinY = 1e300, MaxX = -1e300, MaxY = -1e300;
    };
    // The tolerance lets boxes share a border: if one ends at 3 and the next starts at 3, then 3 <
    // 3 - 1e-9 is false and they do not overlap.
    auto overlap = [](const TBox& A, const TBox& B) {
        return A.MinX < B.MaxX - 1e-9 && B.MinX < A.MaxX - 1e-9 && A.MinY < B.MaxY - 1e-9 && B.MinY < A.MaxY - 1e-9;
    };
    for (const TFloorsCase& k : FloorsCases) {
        SCOPED_TRACE(k.Name);
        const TTopology t = *MakeTopology(k.Shape, k.Rows, k.Cols, nullptr, k.Levels).Value;
        // The same maze without a floor count serves as the reference for the first floor's
        // drawing.
        const TTopology flat = *MakeTopology(k.Shape, k.Rows, k.Cols).Value;
        const TBounds bounds = t.Bounds();
        std::vector<TBox> floors(static_cast<std::size_t>(k.Levels));
        for (TCellId cell = 0; cell < t.CellCount(); ++cell) {
            const TCellId first = cell % flat.CellCount();
            // The shift is taken from the centres, and the edges are then held against it, so a
            // cell drawn in another size or form than its first-floor counterpart fails.
            const TPoint shift{t.Centre(cell).X - flat.Centre(first).X, t.Centre(cell).Y - flat.Centre(first).Y};
            const TCellEdges edges = t.Edges(cell), flatEdges = flat.Edges(first);
            ASSERT_EQ(edges.size(), flatEdges.size());
            TBox& box = floors[static_cast<std::size_t>(t.Level(cell))];
            for (std::size_t e = 0; e < edges.size(); ++e) {
                EXPECT_NEAR(edges[e].From.X, flatEdges[e].From.X + shift.X, 1e-9);
                EXPECT_NEAR(edges[e].From.Y, flatEdges[e].From.Y + shift.Y, 1e-9);
                for (const TPoint p : {edges[e].From, edges[e].To}) {
                    // The right-hand side is worked out in full from the old box before it is
                    // assigned, so no limit is computed from a half-updated one.
                    box = {std::min(box.MinX, p.X), std::min(box.MinY, p.Y), std::max(box.MaxX, p.X),
                           std::max(box.MaxY, p.Y)};
                    EXPECT_TRUE(p.X >= bounds.MinX && p.X <= bounds.MaxX && p.Y >= bounds.MinY && p.Y <= bounds.MaxY);
                }
            }
            // The first floor must not move at all: it lies where a maze of a single floor would.
            if (t.Level(cell) == 0) {
                EXPECT_NEAR(shift.X, 0, 1e-12);
                EXPECT_NEAR(shift.Y, 0, 1e-12);
            }
        }
        // Needs the loop above to have finished, because a floor's box is complete only after all
        // its cells have been taken in.
        for (std::int32_t level = 0; level < k.Levels; ++level) {
            const TBounds band = t.Floors().TitleBand(level);
            const TBox title{band.MinX, band.MinY, band.MaxX, band.MaxY};
            const TBox& floor = floors[static_cast<std::size_t>(level)];
            // Y grows downwards, so a band above its floor ends at or before the floor's smallest
            // Y.
            EXPECT_LE(band.MaxY, floor.MinY + 1e-9) << "floor " << level;
            EXPECT_GE(band.MinY, bounds.MinY - 1e-9) << "floor " << level;
            for (std::int32_t other = 0; other < k.Levels; ++other) {
                // Its own floor is included here, unlike in the check below, where a floor would
                // overlap itself.
                EXPECT_FALSE(overlap(title, floors[static_cast<std::size_t>(other)])) << level << " over " << other;
                if (other != level) {
                    EXPECT_FALSE(overlap(floor, floors[static_cast<std::size_t>(other)])) << level << " and " << other;
                }
            }
        }
    }
}

TEST(Floors, EveryAlgorithmThatTakesFloorsGrowsOneTreeThroughThemAll)
{
    for (const TFloorsCase& k : FloorsCases) {
        for (const TAlgorithmName& algorithm : AlgorithmNames) {
            // Algorithms with this flag are left out; each of the others must accept every case in
            // the table.
            if (algorithm.WindowGridOnly)
                continue;
            for (std::int32_t seed : {0, 1, 777}) {
                SCOPED_TRACE(std::string(k.Name) + ", " + std::string(algorithm.Name) + ", seed " +
                             std::to_string(seed));
                TMazeRequest request = Floors(k.Shape, k.Rows, k.Cols, k.Levels);
                request.Algorithm = algorithm.Algorithm;
                request.Seed = seed;
                const TOutcome<TMazeGraph> maze = BuildStyledMaze(request);
                ASSERT_TRUE(maze.Ok()) << maze.Error;
                EXPECT_TRUE(IsSpanningTree(*maze.Value));
                const TTopology& t = maze.Value->Topology();
                // The start in the first floor's left column, the goal in the last floor's right one.
                EXPECT_EQ(t.Level(maze.Value->Start()), 0);
                EXPECT_EQ(t.Place(maze.Value->Start()).Col, 0);
                EXPECT_EQ(t.Level(maze.Value->Goal()), k.Levels - 1);
                EXPECT_EQ(t.Place(maze.Value->Goal()).Col, k.Cols - 1);
                // A route from the first floor to the last climbs at least
                // every floor between, and every extra climb comes back down.
                const TMazeStats stats = MeasureMaze(*maze.Value, FindRoute(*maze.Value));
                // Stairs is optional, so it must be known to hold a value before it is
                // dereferenced below.
                ASSERT_TRUE(stats.Stairs.has_value());
                EXPECT_GE(*stats.Stairs, k.Levels - 1);
                // With 3 floors a route takes 2 stairs, or 4 with one detour up and back down, but
                // never 3.
                EXPECT_EQ((*stats.Stairs - (k.Levels - 1)) % 2, 0);
            }
        }
    }
}

// Stairs that braiding opened would join floors the seed's tree did not:
// braiding opens sides only.
TEST(Floors, BraidingOpensNoStairs)
{
    // Keeps just the passages whose ends lie on different floors, as pairs of cells, so two mazes
    // can be compared by their stairs alone.
    auto stairPassages = [](const TMazeGraph& Maze) {
        std::set<std::pair<TCellId, TCellId>> stairs;
        for (const auto& [a, b] : PassageSet(Maze))
            if (Maze.Topology().Level(a) != Maze.Topology().Level(b))
                stairs.insert({a, b});
        return stairs;
    };
    for (const TFloorsCase& k : FloorsCases) {
        SCOPED_TRACE(k.Name);
        TMazeRequest request = Floors(k.Shape, k.Rows, k.Cols, k.Levels);
        request.Algorithm = TAlgorithm::Kruskal;
        const TMazeGraph perfect = *BuildStyledMaze(request).Value;
        // Only Braid changes between the two builds; shape, size, algorithm and seed stay the
        // same, so a difference in the stairs can come only from braiding.
        request.Braid = 100;
        const TMazeGraph braided = *BuildStyledMaze(request).Value;
        // Connected is the most that can be asked here, since braiding adds loops and the result
        // need not be a tree.
        EXPECT_TRUE(IsConnected(braided));
        EXPECT_EQ(stairPassages(braided), stairPassages(perfect));
    }
}

TEST(Floors, MovedStartAndGoalStayOnTheFirstAndLastFloor)
{
    TMazeRequest request = Floors(TShape::Square, 3, 3, 4);
    // A place names no floor: the start is put on the first and the goal on the last. With 9 cells
    // to a floor, (1, 1) becomes cell 4, and (2, 0) on floor 3 becomes 27 + 6 = 33.
    request.Start = TCell{1, 1};
    request.Goal = TCell{2, 0};
    const TMazeGraph maze = *BuildStyledMaze(request).Value;
    EXPECT_EQ(maze.Start(), 1 * 3 + 1);
    EXPECT_EQ(maze.Goal(), 3 * 9 + 2 * 3 + 0);
}

TEST(Floors, BadFloorsGetOneLineEach)
{
    struct Case {
        const char* name;
        TMazeRequest request;
        const char* error;
    };
    // Takes the request by value, so each case starts from an untouched square and differs only by
    // its own change.
    auto with = [](TMazeRequest Request, auto Change) {
        Change(Request);
        return Request;
    };
    const TMazeRequest square = Floors(TShape::Square, 4, 4, 2);
    const Case cases[] = {
        {"no floor", with(square, [](TMazeRequest& r) { r.Levels = 0; }), "levels 0 is out of 1..16"},
        {"too many floors", with(square, [](TMazeRequest& r) { r.Levels = 17; }), "levels 17 is out of 1..16"},
        {"triangles", with(square, [](TMazeRequest& r) { r.Shape = TShape::Triangle; }),
         "floors work only with the shapes square and hex"},
        {"polar",
         with(square,
              [](TMazeRequest& r) {
                  r.Shape = TShape::Polar;
                  // Polar mazes are asked for by rings alone, with 0 columns, so the floors are
                  // what remains to refuse.
                  r.Cols = 0;
              }),
         "floors work only with the shapes square and hex"},
        {"row by row", with(square, [](TMazeRequest& r) { r.Algorithm = TAlgorithm::Sidewinder; }),
         "sidewinder grows mazes of one floor only"},
        {"more cells than the largest floor",
         with(square,
              [](TMazeRequest& r) {
                  // One floor has 1024 x 513 = 525312 cells and would fit; two have 1050624, over
                  // the limit. With 512 columns the two floors would come to exactly 1048576.
                  r.Rows = 1024;
                  r.Cols = 513;
              }),
         "2 floors of 525312 cells are more than the 1048576 cells a maze may have"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TOutcome<TMazeGraph> maze = BuildStyledMaze(k.request);
        EXPECT_FALSE(maze.Ok());
        EXPECT_EQ(maze.Error, k.error);
    }
}

} // namespace
