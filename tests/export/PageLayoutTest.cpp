// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageLayout.h"
#include "PaperName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace {

constexpr double Tolerance = 1e-9;
constexpr double TenMillimetres = 10 / 25.4 * 72;

// ISO 216 A4 (210 x 297 mm) and US Letter (8.5 x 11 in) in points, portrait.
TPageSize Portrait(TPaper Paper)
{
    return Paper == TPaper::A4 ? TPageSize{595.28, 841.89} : TPageSize{612, 792};
}

TOrientation Other(TOrientation Orientation)
{
    return Orientation == TOrientation::Portrait ? TOrientation::Landscape : TOrientation::Portrait;
}

struct TMazeShape {
    const char* Name;
    std::int32_t Rows;
    std::int32_t Cols;
};

constexpr TMazeShape Shapes[] = {
    {"Wide30x40", 30, 40}, {"Tall40x30", 40, 30}, {"Square8", 8, 8}, {"Strip2x128", 2, 128}, {"Column128x2", 128, 2},
};

void PrintTo(const TMazeShape& Shape, std::ostream* Out)
{
    *Out << Shape.Name;
}

using TLayoutCase = std::tuple<TPaper, std::int32_t, TMazeShape>;

class PageLayoutTable : public testing::TestWithParam<TLayoutCase> {};

TEST_P(PageLayoutTable, SlotsInsideMarginsHoldSquareCentredMazesAsLargeAsTheyFit)
{
    const auto [paper, perPage, shape] = GetParam();
    const TPageLayout page = LayoutPage(paper, perPage, shape.Rows, shape.Cols);

    const TPageSize sheet = Portrait(paper);
    if (page.Orientation == TOrientation::Portrait) {
        EXPECT_DOUBLE_EQ(page.Size.Width, sheet.Width);
        EXPECT_DOUBLE_EQ(page.Size.Height, sheet.Height);
    } else {
        EXPECT_DOUBLE_EQ(page.Size.Width, sheet.Height);
        EXPECT_DOUBLE_EQ(page.Size.Height, sheet.Width);
    }
    ASSERT_EQ(page.SlotRows * page.SlotCols, perPage);

    for (std::int32_t slot = 0; slot < perPage; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const TBox box = SlotBox(page, slot);
        EXPECT_GE(box.Left, TenMillimetres);
        EXPECT_GE(box.Top, TenMillimetres);
        EXPECT_LE(box.Left + box.Width, page.Size.Width - TenMillimetres);
        EXPECT_LE(box.Top + box.Height, page.Size.Height - TenMillimetres);
        // Slots fill rows left to right, rows top to bottom, without overlap.
        if (slot % page.SlotCols != 0) {
            const TBox before = SlotBox(page, slot - 1);
            EXPECT_DOUBLE_EQ(box.Top, before.Top);
            EXPECT_GT(box.Left, before.Left + before.Width);
        } else if (slot > 0) {
            const TBox above = SlotBox(page, slot - page.SlotCols);
            EXPECT_DOUBLE_EQ(box.Left, above.Left);
            EXPECT_GT(box.Top, above.Top + above.Height);
        }

        const TMazePlacement place = PlaceMaze(box, shape.Rows, shape.Cols);
        EXPECT_DOUBLE_EQ(place.CellSize, page.CellSize);
        // Square cells.
        EXPECT_NEAR(place.Grid.Width / shape.Cols, place.CellSize, Tolerance);
        EXPECT_NEAR(place.Grid.Height / shape.Rows, place.CellSize, Tolerance);
        // The walls, their ends and the caption inside the slot, caption below.
        const double wallEnd = MaxWallWidth / 2;
        EXPECT_GE(place.Grid.Left - wallEnd, box.Left - Tolerance);
        EXPECT_LE(place.Grid.Left + place.Grid.Width + wallEnd, box.Left + box.Width + Tolerance);
        EXPECT_GE(place.Grid.Top - wallEnd, box.Top - Tolerance);
        EXPECT_GE(place.Caption.Top, place.Grid.Top + place.Grid.Height + wallEnd - Tolerance);
        EXPECT_LE(place.Caption.Top + place.Caption.Height, box.Top + box.Height + Tolerance);
        EXPECT_DOUBLE_EQ(place.Caption.Left, box.Left);
        EXPECT_DOUBLE_EQ(place.Caption.Width, box.Width);
        EXPECT_GE(place.CaptionSize, MinCaptionSize);
        EXPECT_LE(place.CaptionSize, MaxCaptionSize);
        EXPECT_GE(place.Caption.Height, CaptionLines * place.CaptionSize);
        // Centred: the grid across the slot, grid and caption together down it.
        EXPECT_NEAR(place.Grid.Left - box.Left, box.Left + box.Width - (place.Grid.Left + place.Grid.Width), Tolerance);
        EXPECT_NEAR(place.Grid.Top - wallEnd - box.Top,
                    box.Top + box.Height - (place.Caption.Top + place.Caption.Height), Tolerance);
        // As large as the slot allows: no room left across or down.
        const double spareAcross = box.Width - place.Grid.Width - MaxWallWidth;
        const double spareDown = box.Height - place.Grid.Height - MaxWallWidth - place.Caption.Height;
        EXPECT_GE(spareAcross, -Tolerance);
        EXPECT_GE(spareDown, -Tolerance);
        EXPECT_NEAR(std::min(spareAcross, spareDown), 0, Tolerance);
        EXPECT_GE(place.WallWidth, MinWallWidth);
    }

    // The orientation not taken gives cells no larger; the one taken is that
    // orientation's own best page.
    const TPageLayout other = LayoutPageAs(paper, Other(page.Orientation), perPage, shape.Rows, shape.Cols);
    EXPECT_LE(other.CellSize, page.CellSize);
    const TPageLayout same = LayoutPageAs(paper, page.Orientation, perPage, shape.Rows, shape.Cols);
    EXPECT_EQ(same.SlotRows, page.SlotRows);
    EXPECT_EQ(same.SlotCols, page.SlotCols);
    EXPECT_DOUBLE_EQ(same.CellSize, page.CellSize);
}

INSTANTIATE_TEST_SUITE_P(Layout, PageLayoutTable,
                         testing::Combine(testing::Values(TPaper::A4, TPaper::Letter),
                                          testing::Values(1, 2, 4, 6, 9, 12), testing::ValuesIn(Shapes)),
                         [](const testing::TestParamInfo<TLayoutCase>& Info) {
                             return std::string(std::get<0>(Info.param) == TPaper::A4 ? "A4" : "Letter") + "_" +
                                    std::to_string(std::get<1>(Info.param)) + "PerPage_" + std::get<2>(Info.param).Name;
                         });

// Pages worked out by hand (usable area: the sheet less 36 pt all round;
// 18 pt between slots; captions 9 pt, or slot width / 32 when smaller, in a
// band of 2 x 1.4 x size; 3 pt kept for wall ends).
struct TChoiceCase {
    const char* Name;
    TPaper Paper;
    std::int32_t PerPage;
    std::int32_t Rows;
    std::int32_t Cols;
    TOrientation Orientation;
    std::int32_t SlotRows;
    std::int32_t SlotCols;
};

// Test names in CTest show the case, not its bytes.
void PrintTo(const TChoiceCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const TChoiceCase ChoiceCases[] = {
    // One wide maze: 766.89 / 100 across in landscape beats 520.28 / 100.
    {"WideMazeTurnsTheSheet", TPaper::A4, 1, 10, 100, TOrientation::Landscape, 1, 1},
    {"TallMazeKeepsItUpright", TPaper::A4, 1, 100, 10, TOrientation::Portrait, 1, 1},
    // Two squares: side by side in landscape, (351 - 3) / 15 = 23.2 pt cells;
    // stacked in portrait (351 - 25.2 - 3) / 15 = 21.5 pt.
    {"TwoSquaresSideBySide", TPaper::Letter, 2, 15, 15, TOrientation::Landscape, 1, 2},
    // Two tall mazes side by side upright: (769.89 - 22.1 - 3) / 64 = 11.6 pt,
    // against 7.7 pt side by side in landscape and 5.4 pt stacked.
    {"TwoTallMazesUpright", TPaper::A4, 2, 64, 16, TOrientation::Portrait, 1, 2},
    // Twelve 30 x 40: landscape 3 x 4 gives 175.97 / 40 = 4.40 pt; portrait
    // 4 x 3 gives 159.43 / 40 = 3.99 pt.
    {"TwelveWideMazesInLandscapeThreeByFour", TPaper::A4, 12, 30, 40, TOrientation::Landscape, 3, 4},
    // Four strips stacked on a landscape sheet: 717 / 128 = 5.6 pt cells.
    {"FourStripsStacked", TPaper::Letter, 4, 2, 128, TOrientation::Landscape, 4, 1},
    // Regression: nine columns side by side left 42 pt slots and 1.3 pt captions.
    // Upright 3 x 3 instead: (244.63 - 14.21 - 3) / 128 = 1.78 pt cells,
    // against 1.08 pt in landscape.
    {"NineColumnsKeepReadableCaptions", TPaper::A4, 9, 128, 2, TOrientation::Portrait, 3, 3},
};

class PageChoice : public testing::TestWithParam<TChoiceCase> {};

TEST_P(PageChoice, TakesTheOrientationAndSlotGridWithTheLargestCells)
{
    const TChoiceCase& c = GetParam();
    const TPageLayout page = LayoutPage(c.Paper, c.PerPage, c.Rows, c.Cols);
    EXPECT_EQ(page.Orientation, c.Orientation);
    EXPECT_EQ(page.SlotRows, c.SlotRows);
    EXPECT_EQ(page.SlotCols, c.SlotCols);
}

INSTANTIATE_TEST_SUITE_P(Hand, PageChoice, testing::ValuesIn(ChoiceCases),
                         [](const testing::TestParamInfo<TChoiceCase>& Info) { return std::string(Info.param.Name); });

TEST(WallWidth, GrowsWithTheCellFromHalfAPointAndLeavesTheCorridorsOpen)
{
    double previous = 0;
    for (double cell = 0.25; cell <= 400; cell *= 1.25) {
        const double wall = WallWidthFor(cell);
        EXPECT_GE(wall, MinWallWidth) << cell;
        EXPECT_LE(wall, MaxWallWidth) << cell;
        EXPECT_GE(wall, previous) << cell;
        if (cell >= 4 * MinWallWidth) {
            EXPECT_LE(wall, cell / 4) << cell;
        }
        previous = wall;
    }
    EXPECT_GT(WallWidthFor(24), WallWidthFor(8));
}

} // namespace
