// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageLayout.h"
#include "PaperName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <iterator>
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

TPageLayout Layout(TPaper Paper, std::int32_t PerPage, std::int32_t Rows, std::int32_t Cols, bool Titled = false)
{
    return LayoutPage(PaperSheet(Paper).Size, {PerPage, GridExtent(Rows, Cols), CaptionLines, Titled});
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
    const TPageLayout page = Layout(paper, perPage, shape.Rows, shape.Cols);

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
    const TPageContent content{perPage, GridExtent(shape.Rows, shape.Cols)};
    const TPageLayout other = LayoutPageAs(PaperSheet(paper).Size, Other(page.Orientation), content);
    EXPECT_LE(other.CellSize, page.CellSize);
    const TPageLayout same = LayoutPageAs(PaperSheet(paper).Size, page.Orientation, content);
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

// Pages worked out by hand (usable area: the sheet less 36 pt all round and
// 18 pt for the page number at the foot; 18 pt between slots; captions 9 pt,
// or slot width / 32 when smaller, in a band of 2 x 1.4 x size; 3 pt kept
// for wall ends).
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
    // stacked in portrait (342 - 25.2 - 3) / 15 = 20.9 pt.
    {"TwoSquaresSideBySide", TPaper::Letter, 2, 15, 15, TOrientation::Landscape, 1, 2},
    // Two tall mazes side by side upright: (751.89 - 22.1 - 3) / 64 = 11.4 pt,
    // against 7.5 pt side by side in landscape and 5.3 pt stacked.
    {"TwoTallMazesUpright", TPaper::A4, 2, 64, 16, TOrientation::Portrait, 1, 2},
    // Twelve 30 x 40: landscape 3 x 4 gives 175.97 / 40 = 4.40 pt; portrait
    // 4 x 3 gives 159.43 / 40 = 3.99 pt.
    {"TwelveWideMazesInLandscapeThreeByFour", TPaper::A4, 12, 30, 40, TOrientation::Landscape, 3, 4},
    // Four strips stacked on a landscape sheet: 717 / 128 = 5.6 pt cells.
    {"FourStripsStacked", TPaper::Letter, 4, 2, 128, TOrientation::Landscape, 4, 1},
    // Regression: nine columns side by side left 42 pt slots and 1.3 pt captions.
    // Upright 3 x 3 instead: (238.63 - 14.21 - 3) / 128 = 1.73 pt cells,
    // against 1.03 pt in landscape.
    {"NineColumnsKeepReadableCaptions", TPaper::A4, 9, 128, 2, TOrientation::Portrait, 3, 3},
};

class PageChoice : public testing::TestWithParam<TChoiceCase> {};

TEST_P(PageChoice, TakesTheOrientationAndSlotGridWithTheLargestCells)
{
    const TChoiceCase& c = GetParam();
    const TPageLayout page = Layout(c.Paper, c.PerPage, c.Rows, c.Cols);
    EXPECT_EQ(page.Orientation, c.Orientation);
    EXPECT_EQ(page.SlotRows, c.SlotRows);
    EXPECT_EQ(page.SlotCols, c.SlotCols);
}

INSTANTIATE_TEST_SUITE_P(Hand, PageChoice, testing::ValuesIn(ChoiceCases),
                         [](const testing::TestParamInfo<TChoiceCase>& Info) { return std::string(Info.param.Name); });

// ------------------------------------------------------------ named papers

constexpr double PointsPerInch = 72;
constexpr double PointsPerMm = 72 / 25.4;

TEST(Papers, AreTheStandardSizesInPointsByTheirNamesInAnyCase)
{
    struct Case {
        const char* name;
        TPaper paper;
        double width, height; // points, portrait
    };
    const Case cases[] = {
        {"a3", TPaper::A3, 297 * PointsPerMm, 420 * PointsPerMm},
        {"a4", TPaper::A4, 210 * PointsPerMm, 297 * PointsPerMm},
        {"a5", TPaper::A5, 148 * PointsPerMm, 210 * PointsPerMm},
        {"letter", TPaper::Letter, 8.5 * PointsPerInch, 11 * PointsPerInch},
        {"legal", TPaper::Legal, 8.5 * PointsPerInch, 14 * PointsPerInch},
    };
    ASSERT_EQ(PaperSheets().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TPaperSheet& sheet = PaperSheet(c.paper);
        EXPECT_EQ(sheet.Name, c.name);
        EXPECT_NEAR(sheet.Size.Width, c.width, 0.01);
        EXPECT_NEAR(sheet.Size.Height, c.height, 0.01);
        std::string upper = c.name;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (const std::string& name : {std::string(c.name), upper, upper.substr(0, 1) + (c.name + 1)}) {
            EXPECT_EQ(FindPaper(name), &sheet) << name;
        }
        // Either way up, and as a printer rounds it.
        EXPECT_EQ(PaperOfSize({c.height, c.width}), &sheet);
        EXPECT_EQ(PaperOfSize({c.width + 0.3, c.height - 0.3}), &sheet);
    }
    for (const char* other : {"b5", "a", "", "a44", "letters", " a4", "a6"}) {
        EXPECT_EQ(FindPaper(other), nullptr) << "[" << other << "]";
    }
    EXPECT_EQ(PaperOfSize({105 * PointsPerMm, 148 * PointsPerMm}), nullptr) << "A6";
}

TEST(Papers, TurnedMakesPortraitTheTallerWayUp)
{
    for (const TPageSize sheet : {TPageSize{100, 300}, TPageSize{300, 100}}) {
        const TPageSize portrait = Turned(sheet, TOrientation::Portrait);
        const TPageSize landscape = Turned(sheet, TOrientation::Landscape);
        EXPECT_DOUBLE_EQ(portrait.Width, 100);
        EXPECT_DOUBLE_EQ(portrait.Height, 300);
        EXPECT_DOUBLE_EQ(landscape.Width, 300);
        EXPECT_DOUBLE_EQ(landscape.Height, 100);
    }
}

// ------------------------------------------------------ head, foot, captions

using TBandCase = std::tuple<TPaper, std::int32_t, bool>;

class PageBands : public testing::TestWithParam<TBandCase> {};

// The title's line at the top and the page number's at the foot stay inside
// the margins, and no slot reaches into their bands.
TEST_P(PageBands, SlotsKeepClearOfTheTitleAndThePageNumber)
{
    const auto [paper, perPage, titled] = GetParam();
    const TPageLayout page = Layout(paper, perPage, 30, 40, titled);
    EXPECT_EQ(page.Titled, titled);
    const TBox head = HeadBox(page), foot = FootBox(page);
    for (const TBox& band : {head, foot}) {
        EXPECT_GE(band.Left, TenMillimetres);
        EXPECT_GE(band.Top, TenMillimetres);
        EXPECT_LE(band.Left + band.Width, page.Size.Width - TenMillimetres);
        EXPECT_LE(band.Top + band.Height, page.Size.Height - TenMillimetres);
        EXPECT_GE(band.Height, CaptionLeading * FolioSize);
    }
    EXPECT_NEAR(foot.Top + foot.Height, page.Size.Height - PageMargin, Tolerance);
    for (std::int32_t slot = 0; slot < perPage; ++slot) {
        const TBox box = SlotBox(page, slot);
        if (titled) {
            EXPECT_GE(box.Top, head.Top + head.Height + SlotGap / 2 - Tolerance) << slot;
        } else {
            EXPECT_NEAR(SlotBox(page, 0).Top, PageMargin, Tolerance);
        }
        EXPECT_LE(box.Top + box.Height, foot.Top - SlotGap / 4) << slot;
    }
    // The title's band costs room: cells no larger than without it.
    EXPECT_LE(page.CellSize, Layout(paper, perPage, 30, 40, false).CellSize);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageBands,
                         testing::Combine(testing::Values(TPaper::A5, TPaper::A4, TPaper::Legal),
                                          testing::Values(1, 4, 12), testing::Bool()),
                         [](const testing::TestParamInfo<TBandCase>& Info) {
                             return std::string(PaperSheet(std::get<0>(Info.param)).Name) + "_" +
                                    std::to_string(std::get<1>(Info.param)) + "PerPage_" +
                                    (std::get<2>(Info.param) ? "Titled" : "Untitled");
                         });

TEST(CaptionBand, AMovedStartOrGoalGetsALineOfItsOwn)
{
    const TBox slot{50, 60, 400, 150};
    const TMazePlacement two = PlaceMaze(slot, 20, 20, CaptionLines);
    const TMazePlacement three = PlaceMaze(slot, 20, 20, MovedCaptionLines);
    EXPECT_DOUBLE_EQ(two.CaptionSize, three.CaptionSize);
    EXPECT_NEAR(two.Caption.Height, 2 * CaptionLeading * two.CaptionSize, Tolerance);
    EXPECT_NEAR(three.Caption.Height, 3 * CaptionLeading * three.CaptionSize, Tolerance);
    // The slot is wide and low, so the third line costs cell size.
    EXPECT_LT(three.CellSize, two.CellSize);
    EXPECT_LE(three.Caption.Top + three.Caption.Height, slot.Top + slot.Height + Tolerance);
}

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

namespace {

// Guards against a refusal that names the minimum as the width it refuses:
// "1.20 mm wide ... (1.2 mm at least)".
TEST(MillimetreDecimals, ShowANarrowCorridorBelowTheMinimum)
{
    const struct {
        double Millimetres;
        const char* Shown; // printed with the decimals chosen
    } cases[] = {
        {0.51, "0.51"},       {1.19, "1.19"}, {1.1949, "1.19"}, {1.1951, "1.195"},
        {1.19999, "1.19999"}, {1.2, "1.20"},  {1.2049, "1.20"}, {0, "0.00"},
    };
    for (const auto& c : cases) {
        const double points = c.Millimetres * PointsPerMillimetre;
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", MillimetreDecimals(points), c.Millimetres);
        EXPECT_STREQ(text, c.Shown) << c.Millimetres;
    }
}

} // namespace
