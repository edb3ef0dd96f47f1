// SPDX-License-Identifier: GPL-3.0-or-later
#include "SvgWriter.h"
#include "GridSvg.h"
#include "TMazeSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The page's classic module writes the window's maze's SVG from the grid
// alone; every other writer draws it from the cells' geometry. The two must
// be the same bytes, whatever the maze shows.
TEST(GridSvg, IsTheSvgOfTheCellsGeometryByteForByte)
{
    struct Case {
        const char* name;
        std::int32_t seed, rows, cols, tile;
        bool solve;
        TCell start, goal; // {-1, -1}: where the seed put it
        TMazeColors colors;
        std::int32_t walks; // walker steps tried, ways in turn: a trail
    };
    const TMazeColors custom{RgbColor(0x10, 0x20, 0x30), RgbColor(0xf0, 0xe0, 0xd0), RgbColor(0xff, 0xff, 0x00),
                             RgbColor(0x00, 0x80, 0x00), RgbColor(0x80, 0x00, 0x80)};
    const TCell seeded{-1, -1};
    const Case cases[] = {
        {"unsolved, default look", 1, 8, 11, 16, false, seeded, seeded, {}, 0},
        {"solved, smallest tile", 77, 13, 9, 6, true, seeded, seeded, {}, 0},
        {"solved, odd tile, own colours", 4242, 5, 7, 17, true, seeded, seeded, custom, 0},
        {"moved start and goal", 9, 6, 6, 20, true, {0, 3}, {5, 0}, {}, 0},
        {"start and goal on one cell", 9, 4, 4, 36, false, {2, 2}, {2, 2}, {}, 0},
        {"one row", 3, 1, 12, 10, true, seeded, seeded, {}, 0},
        {"a walked trail", 12, 7, 7, 16, false, seeded, seeded, {}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMazeSession session;
        session.NewMazeFromSeed(c.seed, c.rows, c.cols);
        if (c.start.Row >= 0) {
            session.PlaceStart(c.start);
            session.PlaceGoal(c.goal);
        }
        for (std::int32_t i = 0; i < c.walks; ++i)
            session.StepWalker(static_cast<TDirection>(i % 4));
        if (c.solve)
            session.FindPath();
        const TBoardScene scene = MakeScene(session, {c.tile, c.colors, false});
        EXPECT_EQ(FormatGridSvg(scene), FormatSvg(scene));
    }
}

} // namespace
