// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfBook.h"

#include "PdfTools.h"
#include "ProcessRun.h"
#include "TTempDir.h"
#include "TextWords.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks maze books from the outside: a book is written to a PDF in a temporary directory, then
// read back through pdfinfo, pdftotext, pdffonts, pdfimages and pdftoppm. The seeds run 500, 601,
// 702 and so on, all different, so a caption or picture found on a page belongs to exactly one
// maze. The pixel test builds the same mazes again with the engine and compares them with the
// rendered pages. The failure tests call WritePdfBook directly, because they need control of the
// open file and of the callback that supplies the scenes.
std::vector<std::int32_t> Seeds(std::int32_t Count)
{
    std::vector<std::int32_t> seeds;
    for (std::int32_t i = 0; i < Count; ++i)
        seeds.push_back(500 + 101 * i);
    return seeds;
}

// ------------------------------------------------------------ pages, sizes

struct TPagesCase {
    const char* Name;
    TPaper Paper;
    std::int32_t PerPage;
    std::int32_t Count;
    bool Solutions;
    std::int32_t Rows;
    std::int32_t Cols;
    // Ten mazes at nine to a page need two pages, so four with solutions; six at six fill one page
    // exactly, so two.
    std::int32_t Pages; // ceil(Count / PerPage), twice with solutions
};

// Test names in CTest show the case, not its bytes.
void PrintTo(const TPagesCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The counts cover a page filled exactly, one maze left over for a last page, and grids of extreme
// shape such as 2 by 128, which must not change the number of pages.
const TPagesCase PagesCases[] = {
    {"A4OneMaze", TPaper::A4, 1, 1, false, 30, 40, 1},
    {"A4ThreeSolved", TPaper::A4, 1, 3, true, 40, 30, 6},
    {"LetterFiveByFour", TPaper::Letter, 4, 5, false, 12, 12, 2},
    {"LetterSixBySixSolved", TPaper::Letter, 6, 6, true, 20, 30, 2},
    {"A4TenByNineSolved", TPaper::A4, 9, 10, true, 2, 128, 4},
    {"A4ThirteenByTwelveSolved", TPaper::A4, 12, 13, true, 30, 40, 4},
    {"LetterThreeByTwoSolved", TPaper::Letter, 2, 3, true, 128, 2, 4},
    {"A3FiveByFourSolved", TPaper::A3, 4, 5, true, 30, 40, 4},
    {"A5TwoByOne", TPaper::A5, 1, 2, false, 20, 20, 2},
    {"LegalSevenBySixSolved", TPaper::Legal, 6, 7, true, 9, 9, 4},
};

// A sheet's sides in points, the shorter first, and pdfinfo's name for it
// (it names no A5 or Legal).
struct TSheetInfo {
    double Short;
    double Long;
    // Empty where pdfinfo prints no name, which matches the empty Paper that PdfPages leaves in
    // that case.
    const char* Name;
};
TSheetInfo SheetInfo(TPaper Paper)
{
    // Points per millimetre: 72 points to the inch, 25.4 mm to the inch. A4's 210 mm come to about
    // 595.28 points.
    constexpr double mm = 72 / 25.4;
    switch (Paper) {
    case TPaper::A3:
        return {297 * mm, 420 * mm, "A3"};
    case TPaper::A4:
        return {210 * mm, 297 * mm, "A4"};
    case TPaper::A5:
        return {148 * mm, 210 * mm, ""};
    case TPaper::Letter:
        return {612, 792, "letter"};
    case TPaper::Legal:
        return {612, 1008, ""};
    }
    // Reached only for a value outside the enumerators; the switch has no default.
    return {};
}

class PdfPagesTable : public testing::TestWithParam<TPagesCase> {};

TEST_P(PdfPagesTable, PageCountAndPaperAsPdfinfoReadsThem)
{
    const TPagesCase& c = GetParam();
    const TTempDir dir;
    const std::string pdf = dir / "book.pdf";
    // Collects the calls in the order they arrive, so a skipped, repeated or swapped page shows up
    // below.
    std::vector<std::pair<std::int32_t, std::int32_t>> progress;
    ASSERT_TRUE(WriteBook(pdf, {Seeds(c.Count), c.Rows, c.Cols}, BookLayout(c.Paper, c.PerPage, c.Solutions),
                          [&](std::int32_t Done, std::int32_t Total) { progress.emplace_back(Done, Total); }));

    const std::vector<TPdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.Pages));
    // Either way up.
    const TSheetInfo sheet = SheetInfo(c.Paper);
    // Comparing the shorter and the longer side lets the layout turn the sheet to suit the grid.
    // The tolerance of 0.01 points absorbs the rounding in pdfinfo's printed sizes.
    for (const TPdfPage& page : pages) {
        EXPECT_NEAR(std::min(page.Width, page.Height), sheet.Short, 0.01);
        EXPECT_NEAR(std::max(page.Width, page.Height), sheet.Long, 0.01);
        EXPECT_EQ(page.Paper, sheet.Name);
    }

    // One call per page is expected, made with the number of pages done so far: a book of four
    // pages reports (1, 4), (2, 4), (3, 4), (4, 4). The size is asserted first because the loop
    // indexes the vector.
    ASSERT_EQ(progress.size(), static_cast<std::size_t>(c.Pages));
    for (std::int32_t i = 0; i < c.Pages; ++i)
        EXPECT_EQ(progress[static_cast<std::size_t>(i)], std::pair(i + 1, c.Pages));
}

// The case's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Books, PdfPagesTable, testing::ValuesIn(PagesCases),
                         [](const testing::TestParamInfo<TPagesCase>& Info) { return std::string(Info.param.Name); });

// ------------------------------------------------------------------ captions

TEST(PdfCaptions, EachPageOfOneMazeReadsItsCaptionAsText)
{
    const TTempDir dir;
    const std::string pdf = dir / "book.pdf";
    ASSERT_TRUE(WriteBook(pdf, {{12345, 7, 65535}, 30, 40}, BookLayout(TPaper::A4, 1, true)));
    // The puzzles come first and the solutions follow in the same order, with the maze numbers
    // starting again at 1 while the page numbers run on. Seeds 7 and 65535 vary the caption's
    // length.
    const char* expected[] = {
        "1. Labyrinth 30 × 40 · seed 12345 · labyrinth-cli --seed 12345 --rows 30 --cols 40",
        "2. Labyrinth 30 × 40 · seed 7 · labyrinth-cli --seed 7 --rows 30 --cols 40",
        "3. Labyrinth 30 × 40 · seed 65535 · labyrinth-cli --seed 65535 --rows 30 --cols 40",
        "1. Solution · Labyrinth 30 × 40 · seed 12345 · labyrinth-cli --seed 12345 --rows 30 --cols 40",
        "2. Solution · Labyrinth 30 × 40 · seed 7 · labyrinth-cli --seed 7 --rows 30 --cols 40",
        "3. Solution · Labyrinth 30 × 40 · seed 65535 · labyrinth-cli --seed 65535 --rows 30 --cols 40",
    };
    // pdftotext reads the page number "1 / 6" without its spaces.
    for (std::int32_t page = 1; page <= 6; ++page)
        EXPECT_EQ(Squeezed(PdfPageText(pdf, page)), std::string(expected[page - 1]) + " " + std::to_string(page) + "/6")
            << "page " << page;
}

TEST(PdfCaptions, TwelveToAPageCarryBothLinesOfEveryCaptionOnTheirOwnPage)
{
    const TTempDir dir;
    const std::string pdf = dir / "book.pdf";
    // Thirteen mazes at twelve to a page leave one for the second page, so pages 1 and 2 hold
    // puzzles and pages 3 and 4 their solutions.
    const std::vector<std::int32_t> seeds = Seeds(13);
    ASSERT_TRUE(WriteBook(pdf, {seeds, 9, 11}, BookLayout(TPaper::Letter, 12, true)));
    for (std::int32_t page = 1; page <= 4; ++page) {
        const std::string text = PdfPageText(pdf, page);
        const bool solutions = page > 2;
        for (std::int32_t i = 0; i < 13; ++i) {
            const std::string seed = std::to_string(seeds[static_cast<std::size_t>(i)]);
            // The seed and the closing line break keep similar captions apart: "3. Labyrinth" also
            // occurs inside "13. Labyrinth", but maze 3 has seed 702 and maze 13 has seed 1712.
            const std::string title = std::to_string(i + 1) + ". " + (solutions ? "Solution · " : "") +
                                      "Labyrinth 9 × 11 · seed " + seed + "\n";
            const std::string command = "labyrinth-cli --seed " + seed + " --rows 9 --cols 11\n";
            // Both sides are a zero-based page within its half of the book. Maze 13 has i = 12, so
            // 12 / 12 = 1 puts it on pages 2 and 4; the first twelve give 0, pages 1 and 3. Each
            // caption is also checked to be absent from the other pages.
            const bool here = (page - 1) % 2 == i / 12;
            EXPECT_EQ(text.find(title) != std::string::npos, here) << "page " << page << ": " << title;
            EXPECT_EQ(text.find(command) != std::string::npos, here) << "page " << page << ": " << command;
        }
    }
}

// --------------------------------------------------- fonts, vectors only

TEST(PdfContents, FontsAreEmbeddedAndThereAreNoImages)
{
    const TTempDir dir;
    const std::string pdf = dir / "book.pdf";
    ASSERT_TRUE(WriteBook(pdf, {Seeds(5), 30, 40}, BookLayout(TPaper::A4, 4, true)));

    // pdffonts: two header lines, then name, type (may hold spaces),
    // encoding, emb, sub, uni, object number and generation.
    std::istringstream lines(RunTool({PDFFONTS, pdf}));
    std::string line;
    // Drops the two header lines, which would otherwise be parsed as fonts.
    std::getline(lines, line);
    std::getline(lines, line);
    std::int32_t fonts = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        // Keeps the index from the end, used below, inside the vector; without it a short line
        // would wrap the unsigned subtraction.
        ASSERT_GE(fields.size(), 7u) << line;
        // A search rather than a comparison, since an embedded subset's name carries a tag and a
        // plus sign before the font's own name.
        EXPECT_NE(fields.front().find("DejaVuSans"), std::string::npos) << line;
        // Counted from the end because a type with spaces shifts the columns from the front:
        // generation, object number, uni and sub come after emb, which makes it the fifth from
        // last.
        EXPECT_EQ(fields[fields.size() - 5], "yes") << "not embedded: " << line;
        ++fonts;
    }
    // With no fonts listed the loop body never runs, and the checks in it would pass unnoticed.
    EXPECT_GE(fonts, 1);

    // pdfimages -list: its two header lines and no image.
    const std::string images = RunTool({PDFIMAGES, "-list", pdf});
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
}

// ------------------------------------------- the pictures, pixel by pixel

struct TPixelCase {
    const char* Name;
    TPaper Paper;
    std::int32_t PerPage;
    std::int32_t Count;
    std::int32_t Rows;
    std::int32_t Cols;
};

// Test names in CTest show the case, not its bytes.
void PrintTo(const TPixelCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The grids are small because every cell is sampled on every page. Wide and tall shapes and a last
// page with a single maze exercise the placement in both directions.
const TPixelCase PixelCases[] = {
    {"A4OnePerPage", TPaper::A4, 1, 2, 7, 9},
    {"LetterFourPerPageWide", TPaper::Letter, 4, 5, 5, 12},
    {"A4TwelvePerPage", TPaper::A4, 12, 13, 6, 8},
    {"LetterTwoPerPageTall", TPaper::Letter, 2, 2, 14, 4},
};

// Grey levels read as ink or paper; anti-aliasing only touches the pixels at
// a mark's border, and the samples keep off those.
constexpr std::int32_t Ink = 96;
// Levels from 96 to 160 satisfy neither check, so a sample that strays onto a blended border fails
// whichever way it was expected.
constexpr std::int32_t Paper = 160;

class PdfPixels : public testing::TestWithParam<TPixelCase> {};

TEST_P(PdfPixels, WallsRouteAndMarkersAtEveryCellAsTheEngineHasThem)
{
    const TPixelCase& c = GetParam();
    const TTempDir dir;
    const std::string pdf = dir / "book.pdf";
    const std::vector<std::int32_t> seeds = Seeds(c.Count);
    ASSERT_TRUE(WriteBook(pdf, {seeds, c.Rows, c.Cols}, BookLayout(c.Paper, c.PerPage, true)));

    // Works out where the mazes should lie from the same sheet, mazes per page and grid extent
    // that the book was given; the samples below rest on this placement.
    const TPageLayout layout = LayoutPage(PaperSheet(c.Paper).Size, {c.PerPage, GridExtent(c.Rows, c.Cols)});
    const TMazePlacement first = PlaceMaze(SlotBox(layout, 0), c.Rows, c.Cols);
    // Walls at least three pixels wide, so the pixel holding a wall's centre is solid ink.
    const auto dpi = static_cast<std::int32_t>(std::ceil(3 * 72 / first.WallWidth));
    // Division rounded up: 5 mazes at 4 to a page give (5 + 3) / 4 = 2.
    const std::int32_t partPages = (c.Count + c.PerPage - 1) / c.PerPage;

    for (bool solved : {false, true}) {
        for (std::int32_t part = 0; part < partPages; ++part) {
            // Solutions start after all puzzle pages: with two pages in each half, part 0 is page
            // 1 as a puzzle and page 3 solved.
            const std::int32_t pageNumber = (solved ? partPages : 0) + part + 1;
            SCOPED_TRACE("page " + std::to_string(pageNumber));
            const TPageImage page = RenderPage(pdf, pageNumber, dpi, dir.Path());
            ASSERT_TRUE(page.Png.Ok);
            // pdftoppm rounds the page's size in pixels up.
            EXPECT_NEAR(page.Png.Width, layout.Size.Width * dpi / 72, 1);
            EXPECT_NEAR(page.Png.Height, layout.Size.Height * dpi / 72, 1);

            // The second condition ends a last page that is only partly filled: with 13 mazes at
            // 12 to a page, part 1 stops after slot 0.
            for (std::int32_t slot = 0; slot < c.PerPage && part * c.PerPage + slot < c.Count; ++slot) {
                const std::int32_t index = part * c.PerPage + slot;
                SCOPED_TRACE("maze " + std::to_string(index + 1));
                // The same seed and size must give the same maze as in the book, so this one
                // serves as the reference. Only a solved one has had FindPath run.
                const auto maze = EngineMaze(seeds[static_cast<std::size_t>(index)], c.Rows, c.Cols, solved);
                const TMazeGrid& g = maze->Grid();
                const TMazePlacement place = PlaceMaze(SlotBox(layout, slot), c.Rows, c.Cols);
                const double cell = place.CellSize;
                // Takes a position in cells from the grid's top left corner and turns it into
                // points on the page. Whole numbers lie on walls and halves in the middle: (r, col
                // + 0.5) is the middle of a cell's top side, (r + 0.5, col + 0.5) its centre.
                auto at = [&](double Row, double Col) {
                    return page.GreyAt({place.Grid.Left + Col * cell, place.Grid.Top + Row * cell});
                };
                auto marked = [&](std::int32_t r, std::int32_t col) { return (g[CellIndex(r, col)] & cfPath) != 0; };
                auto expect = [&](bool Ink_, std::int32_t Grey, const std::string& What) {
                    if (Ink_)
                        EXPECT_LT(Grey, Ink) << What;
                    else
                        EXPECT_GT(Grey, Paper) << What;
                };

                for (std::int32_t r = 0; r < c.Rows; ++r) {
                    for (std::int32_t col = 0; col < c.Cols; ++col) {
                        const std::string where = std::to_string(r) + ", " + std::to_string(col);
                        const std::uint8_t flags = g[CellIndex(r, col)];
                        // An open side is crossed by the route when both cells are on it.
                        const bool north = !(flags & cfNorth), west = !(flags & cfWest);
                        // The test for an open side must come first: in the top row the closed
                        // outer wall stops the evaluation before marked() is asked for row -1. The
                        // same order protects column -1 below.
                        const bool northRoute = !north && solved && marked(r, col) && marked(r - 1, col);
                        const bool westRoute = !west && solved && marked(r, col) && marked(r, col - 1);
                        expect(north || northRoute, at(r, col + 0.5), "top side of cell " + where);
                        expect(west || westRoute, at(r + 0.5, col), "left side of cell " + where);
                        // An inner side is already checked as the top or left side of the
                        // neighbouring cell; only the last row and the last column have sides left
                        // over.
                        if (r == c.Rows - 1)
                            expect(!(flags & cfSouth), at(r + 1, col + 0.5), "bottom side of cell " + where);
                        if (col == c.Cols - 1)
                            expect(!(flags & cfEast), at(r + 0.5, col + 1), "right side of cell " + where);

                        // The start and goal markers are inked on puzzle and solution pages alike,
                        // while the other centres are inked only where the route passes.
                        const bool endpoint = TCell{r, col} == maze->Start() || TCell{r, col} == maze->Goal();
                        expect(endpoint || (solved && marked(r, col)), at(r + 0.5, col + 0.5),
                               "centre of cell " + where);
                    }
                }
                if (!solved) {
                    // Near a corner of the goal's square, outside the start's
                    // disc: told apart without colour.
                    const TCell s = maze->Start(), goal = maze->Goal();
                    expect(false, at(s.Row + 0.8, s.Col + 0.8), "beside the start's disc");
                    expect(true, at(goal.Row + 0.8, goal.Col + 0.8), "corner of the goal's square");
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Books, PdfPixels, testing::ValuesIn(PixelCases),
                         [](const testing::TestParamInfo<TPixelCase>& Info) { return std::string(Info.param.Name); });

// ----------------------------------------- title and page numbers as text

TEST(PdfFrame, PageNumbersOnEveryPageAndTheTitleOnThePuzzlePages)
{
    const TTempDir dir;
    const std::string pdf = dir / "book.pdf";
    TBookLayout layout = BookLayout(TPaper::A5, 2, true);
    // Answer keys get their own number per page: five mazes make three pages at two each and two
    // pages at four each, five in all.
    layout.SolutionsPerPage = 4;
    layout.Title = "Labyrinthe für Klasse 3b";
    ASSERT_TRUE(WriteBook(pdf, {Seeds(5), 8, 8}, layout));
    ASSERT_EQ(PdfPages(pdf).size(), 5u) << "three pages of puzzles, two of answer keys";
    for (std::int32_t page = 1; page <= 5; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string text = PdfPageText(pdf, page);
        // pdftotext reads "2 / 5" without its spaces.
        EXPECT_NE(text.find(std::to_string(page) + "/5"), std::string::npos) << text;
        // Checks both ways: the title must appear on pages 1 to 3 and must be absent from the
        // answer keys on 4 and 5.
        EXPECT_EQ(text.find(layout.Title) != std::string::npos, page <= 3) << text;
    }
}

// ------------------------------------------------- start and goal as one

// Guards a 1 x 1 maze's goal square hiding its start disc: on paper the disc
// shows inside the goal's frame.
TEST(PdfPixelsOneCell, TheStartsDiscShowsInsideTheGoalsFrame)
{
    const TTempDir dir;
    const std::string pdf = dir / "one.pdf";
    ASSERT_TRUE(WriteBook(pdf, {{7}, 1, 1}, BookLayout(TPaper::A4, 1, false)));
    const TPageLayout layout = LayoutPage(PaperSheet(TPaper::A4).Size, {1, GridExtent(1, 1)});
    const TMazePlacement place = PlaceMaze(SlotBox(layout, 0), 1, 1);
    // At 36 dpi a pixel covers two points.
    const TPageImage page = RenderPage(pdf, 1, 36, dir.Path());
    ASSERT_TRUE(page.Png.Ok);
    // Across the cell from its centre to its wall: the disc, the gap round
    // it, the frame, then paper up to the wall.
    const TBox& cell = place.Grid;
    std::string seen;
    // Walks along the middle row in hundredths of the cell's width, from the centre at 50 to the
    // right wall at 100.
    for (std::int32_t step = 50; step <= 100; ++step) {
        const double x = cell.Left + step * cell.Width / 100;
        const bool ink = page.GreyAt({x, cell.Top + cell.Height / 2}) < Ink;
        // Adds a character only when the shade changes, so the string lists the bands whatever
        // their width: ink, ink, paper, ink gives "#.#".
        if (seen.empty() || (seen.back() == '#') != ink)
            seen += ink ? '#' : '.';
    }
    EXPECT_EQ(seen, "#.#.#") << "disc, gap, frame, paper, wall";
}

// ---------------------------------------------------------------- failures

TEST(PdfFailures, AFullDiskIsReported)
{
    // This Linux device opens normally but fails writes with "no space left". Buffered output may
    // hide that until a flush, and the test ignores what fclose returns, so WritePdfBook itself
    // has to report the error.
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    const auto session = std::make_unique<TMazeSession>();
    const bool written = WritePdfBook(full, EntriesOf({{0, 1, 2}, 30, 40}), BookLayout(TPaper::A4, 1, true),
                                      [&](std::int32_t Index, bool Solved) {
                                          // The seeds 0, 1, 2 equal their own indexes, so the
                                          // index serves as the seed. One session is reused, each
                                          // call starting a new maze in it.
                                          session->NewMazeFromSeed(Index, 30, 40);
                                          if (Solved)
                                              session->FindPath();
                                          return MakeScene(*session, {});
                                      });
    std::fclose(full);
    EXPECT_FALSE(written);
}

struct TRefusedCase {
    const char* Name;
    std::int32_t Count;
    std::int32_t PerPage;
    std::int32_t KeysPerPage;
};

// Test names in CTest show the case, not its bytes.
void PrintTo(const TRefusedCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// Each case breaks a single rule and keeps the other values valid. The slot counts 0 and 13 lie
// just outside the range of 1 to 12.
const TRefusedCase RefusedCases[] = {
    {"NoMazes", 0, 1, 1},
    {"NoSlots", 2, 0, 1},
    {"ThirteenSlots", 2, 13, 1},
    {"NoAnswerKeySlots", 2, 1, 0},
    {"ThirteenAnswerKeySlots", 2, 4, 13},
};

class PdfRefused : public testing::TestWithParam<TRefusedCase> {};

TEST_P(PdfRefused, WritesNothingAndNeverAsksForAMaze)
{
    const TRefusedCase& c = GetParam();
    const TTempDir dir;
    const std::string path = dir / "book.pdf";
    // Opening for writing creates the file empty, so any content found later came from
    // WritePdfBook.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::int32_t asked = 0;
    TBookLayout layout = BookLayout(TPaper::A4, c.PerPage, true);
    layout.SolutionsPerPage = c.KeysPerPage;
    // The callback counts its calls; its empty scene only satisfies the return type, as a refused
    // book must not ask for one.
    const bool written = WritePdfBook(file, EntriesOf({Seeds(c.Count), 5, 5}), layout, [&](std::int32_t, bool) {
        ++asked;
        return TBoardScene{};
    });
    // Closing comes before reading, so that bytes still in the stream's buffer would reach the
    // file and be noticed.
    std::fclose(file);
    EXPECT_FALSE(written);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ReadFile(path), "");
}

INSTANTIATE_TEST_SUITE_P(Arguments, PdfRefused, testing::ValuesIn(RefusedCases),
                         [](const testing::TestParamInfo<TRefusedCase>& Info) { return std::string(Info.param.Name); });

} // namespace
