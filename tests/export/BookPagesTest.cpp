// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookPages.h"
#include "PaperName.h"

#include "PdfTools.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Keeps everything drawn, page by page. Text is measured as EmPerChar em
// per character: 0.6 is about DejaVu Sans's average.
class TRecordingCanvas : public TPageCanvas {
public:
    explicit TRecordingCanvas(double EmPerChar = 0.6)
        : FEmPerChar(EmPerChar)
    {
    }

    struct TStroke {
        TPageLine Line;
        double Width;
        TLineCap Cap;
    };
    struct TCircle {
        TPagePoint Centre;
        double Radius;
    };
    struct TText {
        TPagePoint Origin;
        std::string Text;
        double Size;
        double Width;
    };
    struct TPage {
        TPageSize Size;
        std::vector<TStroke> Strokes;
        std::vector<TBox> Rects;
        std::vector<TCircle> Circles;
        std::vector<TText> Texts;
    };
    std::vector<TPage> Pages;

    void NewPage(const TPageSize& Size) override { Pages.push_back({Size, {}, {}, {}, {}}); }
    void StrokeLines(std::span<const TPageLine> Lines, double Width, TLineCap Cap) override
    {
        for (const TPageLine& line : Lines)
            Current().Strokes.push_back({line, Width, Cap});
    }
    void FillRect(const TBox& Box) override { Current().Rects.push_back(Box); }
    void FillCircle(TPagePoint Centre, double Radius) override { Current().Circles.push_back({Centre, Radius}); }
    double TextWidth(std::string_view Text, double Size) const override
    {
        // Characters, not bytes: UTF-8 continuation bytes do not count.
        const auto chars = std::count_if(Text.begin(), Text.end(), [](char c) { return (c & 0xC0) != 0x80; });
        return FEmPerChar * Size * static_cast<double>(chars);
    }
    void DrawText(TPagePoint Origin, std::string_view Text, double Size) override
    {
        Current().Texts.push_back({Origin, std::string(Text), Size, TextWidth(Text, Size)});
    }

private:
    double FEmPerChar;

    TPage& Current()
    {
        if (Pages.empty())
            ADD_FAILURE() << "drawn before the first page";
        if (Pages.empty())
            Pages.emplace_back();
        return Pages.back();
    }
};

// A source over one session, logging what it is asked for.
struct TLoggingSource {
    explicit TLoggingSource(TBookMazes Mazes_)
        : Mazes(std::move(Mazes_))
    {
    }

    TBookMazes Mazes;
    std::unique_ptr<TMazeSession> Session = std::make_unique<TMazeSession>();
    std::vector<std::pair<std::int32_t, bool>> Asked;

    TBookSource Source()
    {
        return [this](std::int32_t Index, bool Solved) {
            Asked.emplace_back(Index, Solved);
            Session->NewMazeFromSeed(Mazes.Seeds.at(static_cast<std::size_t>(Index)), Mazes.Rows, Mazes.Cols);
            if (Solved)
                Session->FindPath();
            return MakeScene(*Session, {});
        };
    }
};

std::vector<std::int32_t> Seeds(std::int32_t Count)
{
    std::vector<std::int32_t> seeds;
    for (std::int32_t i = 0; i < Count; ++i)
        seeds.push_back(1000 + 37 * i);
    return seeds;
}

// ---------------------------------------------------------------- the book

struct TBookCase {
    const char* Name;
    std::int32_t Count;
    TBookLayout Layout;
    std::int32_t Pages; // ceil(Count / PerPage), twice with solutions
};

// Test names in CTest show the case, not its bytes.
void PrintTo(const TBookCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const TBookCase BookCases[] = {
    {"OneMaze", 1, {TPaper::A4, 1, false}, 1},
    {"OneMazeSolved", 1, {TPaper::A4, 1, true}, 2},
    {"FiveByTwoSolved", 5, {TPaper::Letter, 2, true}, 6},
    {"ThirteenByTwelveSolved", 13, {TPaper::A4, 12, true}, 4},
    {"NineByNine", 9, {TPaper::Letter, 9, false}, 1},
    {"SevenBySix", 7, {TPaper::A4, 6, false}, 2},
    {"FourByFourSolved", 4, {TPaper::Letter, 4, true}, 2},
};

class BookOrder : public testing::TestWithParam<TBookCase> {};

TEST_P(BookOrder, AsksEachMazeOncePerPartInOrderAndReportsEveryPage)
{
    const TBookCase& c = GetParam();
    TLoggingSource source({Seeds(c.Count), 6, 8});
    TRecordingCanvas canvas;
    std::vector<std::tuple<std::int32_t, std::int32_t, std::size_t, std::size_t>> reports;
    DrawBook(canvas, c.Count, c.Layout, source.Source(), [&](std::int32_t Done, std::int32_t Total) {
        reports.emplace_back(Done, Total, canvas.Pages.size(), source.Asked.size());
    });

    std::vector<std::pair<std::int32_t, bool>> expected;
    for (bool solved : {false, true})
        for (std::int32_t i = 0; i < c.Count && (!solved || c.Layout.Solutions); ++i)
            expected.emplace_back(i, solved);
    EXPECT_EQ(source.Asked, expected);
    ASSERT_EQ(canvas.Pages.size(), static_cast<std::size_t>(c.Pages));

    // One report after each page, once all of its mazes are drawn.
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(c.Pages));
    const std::int32_t partPages = c.Layout.Solutions ? c.Pages / 2 : c.Pages;
    for (std::int32_t page = 1; page <= c.Pages; ++page) {
        const auto [done, total, pagesBegun, asked] = reports[static_cast<std::size_t>(page - 1)];
        EXPECT_EQ(done, page);
        EXPECT_EQ(total, c.Pages);
        EXPECT_EQ(pagesBegun, static_cast<std::size_t>(page));
        const std::int32_t inPart = page > partPages ? page - partPages : page;
        const std::int32_t before = page > partPages ? c.Count : 0;
        EXPECT_EQ(asked, static_cast<std::size_t>(before + std::min(c.Count, inPart * c.Layout.PerPage)));
    }
}

INSTANTIATE_TEST_SUITE_P(Books, BookOrder, testing::ValuesIn(BookCases),
                         [](const testing::TestParamInfo<TBookCase>& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------- inside margins

using TMarginCase = std::tuple<TPaper, std::int32_t, std::pair<std::int32_t, std::int32_t>>;

class BookMargins : public testing::TestWithParam<TMarginCase> {};

TEST_P(BookMargins, EveryMarkStaysTenMillimetresInsideTheSheetAndEveryCaptionInsideItsSlotColumn)
{
    const auto [paper, perPage, size] = GetParam();
    const double margin = 10 / 25.4 * 72;
    TLoggingSource source({Seeds(perPage + 1), size.first, size.second});
    TRecordingCanvas canvas;
    DrawBook(canvas, perPage + 1, {paper, perPage, true}, source.Source(), {});
    ASSERT_FALSE(canvas.Pages.empty());

    for (const TRecordingCanvas::TPage& page : canvas.Pages) {
        const double right = page.Size.Width - margin, bottom = page.Size.Height - margin;
        auto inside = [&](double Left, double Top, double Right, double Bottom) {
            return Left >= margin && Top >= margin && Right <= right && Bottom <= bottom;
        };
        for (const auto& s : page.Strokes) {
            // Square caps reach half the width past the ends; round ones less.
            const double h = s.Width / 2;
            EXPECT_TRUE(inside(std::min(s.Line.From.X, s.Line.To.X) - h, std::min(s.Line.From.Y, s.Line.To.Y) - h,
                               std::max(s.Line.From.X, s.Line.To.X) + h, std::max(s.Line.From.Y, s.Line.To.Y) + h));
        }
        for (const TBox& r : page.Rects)
            EXPECT_TRUE(inside(r.Left, r.Top, r.Left + r.Width, r.Top + r.Height));
        for (const auto& c : page.Circles)
            EXPECT_TRUE(
                inside(c.Centre.X - c.Radius, c.Centre.Y - c.Radius, c.Centre.X + c.Radius, c.Centre.Y + c.Radius));

        const TPageLayout layout = LayoutPage(paper, perPage, size.first, size.second);
        for (const auto& t : page.Texts) {
            EXPECT_TRUE(inside(t.Origin.X, t.Origin.Y - t.Size, t.Origin.X + t.Width, t.Origin.Y + 0.3 * t.Size))
                << t.Text;
            bool inColumn = false;
            for (std::int32_t col = 0; col < layout.SlotCols; ++col) {
                const TBox slot = SlotBox(layout, col);
                inColumn |= t.Origin.X >= slot.Left && t.Origin.X + t.Width <= slot.Left + slot.Width + 1e-9;
            }
            EXPECT_TRUE(inColumn) << t.Text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, BookMargins,
                         testing::Combine(testing::Values(TPaper::A4, TPaper::Letter),
                                          testing::Values(1, 2, 4, 6, 9, 12),
                                          testing::Values(std::pair{30, 40}, std::pair{2, 128}, std::pair{128, 128})),
                         [](const testing::TestParamInfo<TMarginCase>& Info) {
                             const auto& size = std::get<2>(Info.param);
                             return std::string(std::get<0>(Info.param) == TPaper::A4 ? "A4" : "Letter") + "_" +
                                    std::to_string(std::get<1>(Info.param)) + "PerPage_" + std::to_string(size.first) +
                                    "x" + std::to_string(size.second);
                         });

// ----------------------------------------------------------------- captions

TEST(CaptionFit, AWiderFontShrinksTheCaptionIntoItsSlot)
{
    // 1.2 em a character: wider than any text face, so the two lines at
    // their size would overrun the slots of twelve to a page.
    TLoggingSource source({{65535}, 1024, 1024});
    TRecordingCanvas canvas(1.2);
    DrawBook(canvas, 1, {TPaper::Letter, 12, false}, source.Source(), {});
    ASSERT_EQ(canvas.Pages.size(), 1u);
    const TPageLayout layout = LayoutPage(TPaper::Letter, 12, 1024, 1024);
    const TBox slot = SlotBox(layout, 0);
    const TMazePlacement place = PlaceMaze(slot, 1024, 1024);
    const auto& texts = canvas.Pages[0].Texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_LT(texts[1].Size, place.CaptionSize);
    for (const auto& t : texts) {
        EXPECT_GE(t.Origin.X, slot.Left - 1e-9) << t.Text;
        EXPECT_LE(t.Origin.X + t.Width, slot.Left + slot.Width + 1e-9) << t.Text;
        // Both lines inside the band under the maze.
        EXPECT_GE(t.Origin.Y - t.Size, place.Caption.Top) << t.Text;
        EXPECT_LE(t.Origin.Y, place.Caption.Top + place.Caption.Height) << t.Text;
    }
}

struct TCaptionCase {
    const char* Name;
    std::int32_t Seed;
    std::int32_t Rows;
    std::int32_t Cols;
    std::int32_t Number;
    bool Solved;
    const char* Title;
    const char* Command;
};

// Test names in CTest show the case, not its bytes.
void PrintTo(const TCaptionCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const TCaptionCase CaptionCases[] = {
    {"Puzzle", 12345, 30, 40, 0, false, "Labyrinth 30 × 40 · seed 12345",
     "labyrinth-cli --seed 12345 --rows 30 --cols 40"},
    {"NumberedPuzzle", 7, 2, 128, 3, false, "3. Labyrinth 2 × 128 · seed 7",
     "labyrinth-cli --seed 7 --rows 2 --cols 128"},
    {"NumberedSolution", 65535, 128, 2, 12, true, "12. Solution · Labyrinth 128 × 2 · seed 65535",
     "labyrinth-cli --seed 65535 --rows 128 --cols 2"},
    {"SeedZero", 0, 5, 9, 0, true, "Solution · Labyrinth 5 × 9 · seed 0", "labyrinth-cli --seed 0 --rows 5 --cols 9"},
};

class Caption : public testing::TestWithParam<TCaptionCase> {};

TEST_P(Caption, NamesSeedAndSizeAndTheCommandThatRebuildsTheMaze)
{
    const TCaptionCase& c = GetParam();
    const auto session = EngineMaze(c.Seed, c.Rows, c.Cols, c.Solved);
    const TCaption caption = MazeCaption(MakeScene(*session, {}), c.Number, c.Solved);
    EXPECT_EQ(caption.Title, c.Title);
    EXPECT_EQ(caption.Command, c.Command);
}

INSTANTIATE_TEST_SUITE_P(Captions, Caption, testing::ValuesIn(CaptionCases),
                         [](const testing::TestParamInfo<TCaptionCase>& Info) { return std::string(Info.param.Name); });

TEST(CaptionLines, OneLineWhenItFitsTwoWhenTheSlotIsNarrow)
{
    for (const auto& [perPage, lines] : {std::pair{1, 1u}, std::pair{12, 2u}}) {
        SCOPED_TRACE(std::to_string(perPage) + " per page");
        TLoggingSource source({{4242}, 30, 40});
        TRecordingCanvas canvas;
        DrawBook(canvas, 1, {TPaper::A4, perPage, false}, source.Source(), {});
        ASSERT_EQ(canvas.Pages.size(), 1u);
        const auto& texts = canvas.Pages[0].Texts;
        ASSERT_EQ(texts.size(), lines);
        std::string joined;
        for (const auto& t : texts)
            joined += (joined.empty() ? "" : " · ") + t.Text;
        EXPECT_EQ(joined, "Labyrinth 30 × 40 · seed 4242 · labyrinth-cli --seed 4242 --rows 30 --cols 40");
    }
}

// ------------------------------------------------- walls, route and markers

// A unit step between neighbouring cells or a unit wall on a grid line, in
// half-cell coordinates: (2 * row + 1, 2 * col + 1) is a cell's centre.
using THalfPoint = std::pair<std::int32_t, std::int32_t>;
using TUnit = std::pair<THalfPoint, THalfPoint>;

TUnit Unit(THalfPoint A, THalfPoint B)
{
    return A < B ? TUnit{A, B} : TUnit{B, A};
}

// The recorded lines of one cap, cut into unit pieces of half-cell coordinates.
std::set<TUnit> Units(const std::vector<TRecordingCanvas::TStroke>& Strokes, TLineCap Cap, const TMazePlacement& Place)
{
    auto half = [&](TPagePoint P) {
        return THalfPoint{static_cast<std::int32_t>(std::lround(2 * (P.Y - Place.Grid.Top) / Place.CellSize)),
                          static_cast<std::int32_t>(std::lround(2 * (P.X - Place.Grid.Left) / Place.CellSize))};
    };
    std::set<TUnit> units;
    for (const auto& s : Strokes) {
        if (s.Cap != Cap)
            continue;
        const THalfPoint a = half(s.Line.From), b = half(s.Line.To);
        EXPECT_TRUE(a.first == b.first || a.second == b.second) << "a slanted line";
        const std::int32_t dr = (b.first > a.first) - (b.first < a.first),
                           dc = (b.second > a.second) - (b.second < a.second);
        for (THalfPoint p = a; p != b;) {
            const THalfPoint q{p.first + 2 * dr, p.second + 2 * dc};
            EXPECT_TRUE(units.insert(Unit(p, q)).second) << "drawn twice";
            p = q;
        }
    }
    return units;
}

// Every wall of the maze from the engine's passage flags: the north and west
// side of each cell, the south side of the last row, the east of the last column.
std::set<TUnit> EngineWalls(const TMazeSession& Maze)
{
    const TMazeGrid& g = Maze.Grid();
    std::set<TUnit> walls;
    for (std::int32_t r = 0; r < Maze.Rows(); ++r) {
        for (std::int32_t c = 0; c < Maze.Cols(); ++c) {
            const std::uint8_t cell = g[CellIndex(r, c)];
            if (!(cell & cfNorth))
                walls.insert(Unit({2 * r, 2 * c}, {2 * r, 2 * c + 2}));
            if (!(cell & cfWest))
                walls.insert(Unit({2 * r, 2 * c}, {2 * r + 2, 2 * c}));
            if (r == Maze.Rows() - 1 && !(cell & cfSouth))
                walls.insert(Unit({2 * r + 2, 2 * c}, {2 * r + 2, 2 * c + 2}));
            if (c == Maze.Cols() - 1 && !(cell & cfEast))
                walls.insert(Unit({2 * r, 2 * c + 2}, {2 * r + 2, 2 * c + 2}));
        }
    }
    return walls;
}

// The route walked from start to goal over the engine's marked cells: each
// step goes through a passage to a marked cell not yet walked.
std::set<TUnit> WalkedRoute(const TMazeSession& Maze)
{
    const TMazeGrid& g = Maze.Grid();
    std::set<TUnit> steps;
    std::set<std::pair<std::int32_t, std::int32_t>> walked;
    TCell at = Maze.Start();
    while (!(at == Maze.Goal())) {
        walked.insert({at.Row, at.Col});
        bool moved = false;
        for (TDirection d = drEast; d <= drSouth && !moved; ++d) {
            const TCell next{at.Row + DirRow[static_cast<std::size_t>(d)],
                             at.Col + DirCol[static_cast<std::size_t>(d)]};
            if ((g[CellIndex(at.Row, at.Col)] & PassageFlag(d)) && (g[CellIndex(next.Row, next.Col)] & cfPath) &&
                !walked.count({next.Row, next.Col})) {
                steps.insert(Unit({2 * at.Row + 1, 2 * at.Col + 1}, {2 * next.Row + 1, 2 * next.Col + 1}));
                at = next;
                moved = true;
            }
        }
        if (!moved) {
            ADD_FAILURE() << "the marked cells break off at (" << at.Row << ", " << at.Col << ")";
            break;
        }
    }
    return steps;
}

struct TMazeCase {
    const char* Name;
    std::int32_t Seed;
    std::int32_t Rows;
    std::int32_t Cols;
};

// Test names in CTest show the case, not its bytes.
void PrintTo(const TMazeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const TMazeCase MazeCases[] = {
    {"Small", 9, 2, 3},      {"Wide", 12345, 30, 40},   {"OneRow", 77, 1, 12},
    {"OneColumn", 5, 12, 1}, {"Square", 31337, 16, 16},
};

class MazeDrawing : public testing::TestWithParam<TMazeCase> {};

TEST_P(MazeDrawing, WallsAreTheEngineWallsTheRouteIsTheWalkedRouteStartIsADiscGoalASquare)
{
    const TMazeCase& c = GetParam();
    TLoggingSource source({{c.Seed}, c.Rows, c.Cols});
    TRecordingCanvas canvas;
    DrawBook(canvas, 1, {TPaper::A4, 1, true}, source.Source(), {});
    ASSERT_EQ(canvas.Pages.size(), 2u);
    const TPageLayout layout = LayoutPage(TPaper::A4, 1, c.Rows, c.Cols);
    const TMazePlacement place = PlaceMaze(SlotBox(layout, 0), c.Rows, c.Cols);

    for (bool solved : {false, true}) {
        SCOPED_TRACE(solved ? "solution" : "puzzle");
        const auto maze = EngineMaze(c.Seed, c.Rows, c.Cols, solved);
        const TRecordingCanvas::TPage& page = canvas.Pages[solved ? 1 : 0];

        EXPECT_EQ(Units(page.Strokes, TLineCap::Square, place), EngineWalls(*maze));
        EXPECT_EQ(Units(page.Strokes, TLineCap::Round, place), solved ? WalkedRoute(*maze) : std::set<TUnit>{});
        // Walls at the placement's width; the route bolder, yet clear of them.
        for (const auto& s : page.Strokes) {
            if (s.Cap == TLineCap::Square) {
                EXPECT_DOUBLE_EQ(s.Width, place.WallWidth);
            } else {
                EXPECT_GE(s.Width, 1.5 * place.WallWidth);
                EXPECT_LT(s.Width + place.WallWidth, place.CellSize);
            }
        }

        auto centre = [&](TCell Cell) {
            return TPagePoint{place.Grid.Left + (Cell.Col + 0.5) * place.CellSize,
                              place.Grid.Top + (Cell.Row + 0.5) * place.CellSize};
        };
        ASSERT_EQ(page.Circles.size(), 1u);
        EXPECT_NEAR(page.Circles[0].Centre.X, centre(maze->Start()).X, 1e-9);
        EXPECT_NEAR(page.Circles[0].Centre.Y, centre(maze->Start()).Y, 1e-9);
        ASSERT_EQ(page.Rects.size(), 1u);
        const TBox& goal = page.Rects[0];
        EXPECT_NEAR(goal.Width, goal.Height, 1e-9);
        EXPECT_NEAR(goal.Left + goal.Width / 2, centre(maze->Goal()).X, 1e-9);
        EXPECT_NEAR(goal.Top + goal.Height / 2, centre(maze->Goal()).Y, 1e-9);
        // Both markers inside their cell, clear of its walls.
        EXPECT_LT(goal.Width + place.WallWidth, place.CellSize);
        EXPECT_LT(2 * page.Circles[0].Radius + place.WallWidth, place.CellSize);
    }
}

INSTANTIATE_TEST_SUITE_P(Mazes, MazeDrawing, testing::ValuesIn(MazeCases),
                         [](const testing::TestParamInfo<TMazeCase>& Info) { return std::string(Info.param.Name); });

} // namespace
