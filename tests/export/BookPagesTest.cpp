// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookPages.h"
#include "CairoPageCanvas.h"
#include "PaperName.h"

#include "PdfTools.h"
#include "ProcessRun.h"
#include "UShapeDrawing.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// How the canvas measures text: the advance of Text at Size points.
using TMeasure = std::function<double(std::string_view Text, double Size)>;

// Text measured as EmPerChar em per character: 0.6 is about DejaVu Sans's
// average. Characters, not bytes: UTF-8 continuation bytes do not count.
TMeasure EmsPerChar(double EmPerChar)
{
    return [EmPerChar](std::string_view Text, double Size) {
        // Each character has exactly one byte that is not of the form 10xxxxxx. "ü" is the bytes
        // C3 BC: C3 & C0 is C0 and counts, BC & C0 is 80 and does not, so it measures as one
        // character.
        const auto chars = std::count_if(Text.begin(), Text.end(), [](char c) { return (c & 0xC0) != 0x80; });
        return EmPerChar * Size * static_cast<double>(chars);
    };
}

// Keeps everything drawn, page by page, with text measured by Measure.
class TRecordingCanvas : public TPageCanvas {
public:
    // The default suits tests that only need plausible text. Tests about wrapping or shrinking
    // pass a wider measure, and one passes the measure of a real canvas.
    explicit TRecordingCanvas(TMeasure Measure = EmsPerChar(0.6))
        : FMeasure(std::move(Measure))
    {
    }

    // Lines that arrive in one batch are kept one by one, each with the width and cap of its
    // batch, since the tests tell walls from routes by cap or width.
    struct TStroke {
        TPageLine Line;
        double Width;
        TLineCap Cap;
    };
    struct TCircle {
        TPagePoint Centre;
        double Radius;
    };
    // Width is stored beside the text, so a test can work out where the text ends without asking
    // the canvas again.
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
        std::vector<std::pair<TColor, std::vector<TPageLoop>>> Fills;
    };
    // In drawing order, so an index here is the page's place in the book. Tests rely on that to
    // tell puzzle pages from the answer keys after them.
    std::vector<TPage> Pages;

    void NewPage(const TPageSize& Size) override { Pages.push_back({Size, {}, {}, {}, {}, {}}); }
    void StrokeLines(std::span<const TPageLine> Lines, double Width, TLineCap Cap) override
    {
        for (const TPageLine& line : Lines)
            Current().Strokes.push_back({line, Width, Cap});
    }
    void FillRect(const TBox& Box) override { Current().Rects.push_back(Box); }
    void FillCircle(TPagePoint Centre, double Radius) override { Current().Circles.push_back({Centre, Radius}); }
    void FillLoops(std::span<const TPageLoop> Loops, TColor Color) override
    {
        // The loops are copied because a span only refers to the caller's storage, which need not
        // outlive the call.
        Current().Fills.push_back({Color, {Loops.begin(), Loops.end()}});
    }
    double TextWidth(std::string_view Text, double Size) const override { return FMeasure(Text, Size); }
    void DrawText(TPagePoint Origin, std::string_view Text, double Size) override
    {
        // Measured with the same function that TextWidth offers to the layout, so the recorded
        // width is the one the drawing code could count on when it placed the text.
        Current().Texts.push_back({Origin, std::string(Text), Size, TextWidth(Text, Size)});
    }

    // "3 / 12"
    static bool IsPageNumber(const std::string& Text)
    {
        // %n stores how many characters were read and does not add to sscanf's result, hence the
        // comparison with 2. For "3 / 12" end is 6, the whole length; "3 / 12 mazes" also yields
        // two numbers but is longer than 6 and is refused.
        int page = 0, pages = 0, end = 0;
        return std::sscanf(Text.c_str(), "%d / %d%n", &page, &pages, &end) == 2 &&
               static_cast<std::size_t>(end) == Text.size();
    }

    // The captions of a page: every text but its page number and Title.
    static std::vector<TText> Captions(const TPage& Page, const std::string& Title = {})
    {
        // Captions are told apart by exclusion, so a caption whose text equals Title would be left
        // out as well.
        std::vector<TText> captions;
        for (const TText& text : Page.Texts)
            if (!IsPageNumber(text.Text) && text.Text != Title)
                captions.push_back(text);
        return captions;
    }

private:
    TMeasure FMeasure;

    TPage& Current()
    {
        // ADD_FAILURE marks the test as failed but does not stop it. The page added below keeps
        // back() valid, since calling it on an empty vector is undefined.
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
    // One session serves all requests: each request replaces its maze, and only the scene made
    // from it is handed on.
    std::unique_ptr<TMazeSession> Session = std::make_unique<TMazeSession>();
    // Each request as index and solved flag, in the order received. Its size also tells how many
    // mazes had been requested at a given moment.
    std::vector<std::pair<std::int32_t, bool>> Asked;

    TBookSource Source()
    {
        // The function holds a pointer to this object, so the object must stay in place and
        // outlive every use of the returned source.
        return [this](std::int32_t Index, bool Solved) {
            Asked.emplace_back(Index, Solved);
            // The maze is built anew from its seed for both parts of the book, so puzzle and
            // answer key show the same maze. An index outside the seeds makes at() throw instead
            // of reading past the end.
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
    // Distinct and repeatable: 1000, 1037, 1074 and so on, so no two mazes of a test book share a
    // seed.
    for (std::int32_t i = 0; i < Count; ++i)
        seeds.push_back(1000 + 37 * i);
    return seeds;
}

// ---------------------------------------------------------------- the book

struct TBookCase {
    // One book with the page counts expected of it. The counts are written out and not computed,
    // so they check the division into pages independently.
    const char* Name;
    std::int32_t Count;
    TPaper Paper;
    std::int32_t PerPage;
    bool Solutions;
    std::int32_t KeysPerPage; // 0: as PerPage
    std::int32_t PuzzlePages; // ceil(Count / PerPage)
    std::int32_t KeyPages;    // ceil(Count / KeysPerPage) with solutions, else 0

    TBookLayout Layout() const
    {
        // SolutionsPerPage is overridden only when a case names its own number. Otherwise the
        // value chosen by BookLayout stands, which the expected counts take to be PerPage.
        TBookLayout layout = BookLayout(Paper, PerPage, Solutions);
        if (KeysPerPage > 0)
            layout.SolutionsPerPage = KeysPerPage;
        return layout;
    }
};

// Test names in CTest show the case, not its bytes.
void PrintTo(const TBookCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The cases cover full pages, a last page with room left and keys packed differently from puzzles.
// Thirteen mazes by four need 4 puzzle pages, and their keys by twelve need 2.
const TBookCase BookCases[] = {
    {"OneMaze", 1, TPaper::A4, 1, false, 0, 1, 0},
    {"OneMazeSolved", 1, TPaper::A4, 1, true, 0, 1, 1},
    {"FiveByTwoSolved", 5, TPaper::Letter, 2, true, 0, 3, 3},
    {"ThirteenByTwelveSolved", 13, TPaper::A4, 12, true, 0, 2, 2},
    {"NineByNine", 9, TPaper::Letter, 9, false, 0, 1, 0},
    {"SevenBySix", 7, TPaper::A4, 6, false, 0, 2, 0},
    {"FourByFourSolved", 4, TPaper::Letter, 4, true, 0, 1, 1},
    {"ThirteenByFourKeysByTwelve", 13, TPaper::A5, 4, true, 12, 4, 2},
    {"FiveOneAPageKeysByTwo", 5, TPaper::Legal, 1, true, 2, 5, 3},
    {"TwelveByTwelveKeysOneAPage", 12, TPaper::A3, 12, true, 1, 1, 12},
};

class BookOrder : public testing::TestWithParam<TBookCase> {};

TEST_P(BookOrder, AsksEachMazeOncePerPartInOrderAndReportsEveryPage)
{
    const TBookCase& c = GetParam();
    TLoggingSource source({Seeds(c.Count), 6, 8});
    TRecordingCanvas canvas;
    std::vector<std::tuple<std::int32_t, std::int32_t, std::size_t, std::size_t>> reports;
    // Each report also notes how many pages were begun and how many mazes requested at that
    // moment. This shows when the report came, which its two numbers alone could not.
    DrawBook(canvas, EntriesOf(source.Mazes), c.Layout(), source.Source(), [&](std::int32_t Done, std::int32_t Total) {
        reports.emplace_back(Done, Total, canvas.Pages.size(), source.Asked.size());
    });

    std::vector<std::pair<std::int32_t, bool>> expected;
    // All puzzles come first, then all answer keys. The condition ends the second round at once
    // when the book has no solutions, which leaves just the puzzles.
    for (bool solved : {false, true})
        for (std::int32_t i = 0; i < c.Count && (!solved || c.Solutions); ++i)
            expected.emplace_back(i, solved);
    EXPECT_EQ(source.Asked, expected);
    const std::int32_t pages = c.PuzzlePages + c.KeyPages;
    ASSERT_EQ(canvas.Pages.size(), static_cast<std::size_t>(pages));

    // One report after each page, once all of its mazes are drawn.
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(pages));
    for (std::int32_t page = 1; page <= pages; ++page) {
        const auto [done, total, pagesBegun, asked] = reports[static_cast<std::size_t>(page - 1)];
        EXPECT_EQ(done, page);
        EXPECT_EQ(total, pages);
        EXPECT_EQ(pagesBegun, static_cast<std::size_t>(page));
        // Works out how many mazes should have been requested by the end of this page. With
        // thirteen mazes, four a page and keys by twelve, page 5 is the first key page: 13 +
        // min(13, 1 * 12) = 25. Page 6 gives 13 + min(13, 24) = 26.
        const bool keys = page > c.PuzzlePages;
        const std::int32_t inPart = keys ? page - c.PuzzlePages : page;
        const std::int32_t perPage = keys && c.KeysPerPage > 0 ? c.KeysPerPage : c.PerPage;
        const std::int32_t before = keys ? c.Count : 0;
        EXPECT_EQ(asked, static_cast<std::size_t>(before + std::min(c.Count, inPart * perPage)));
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the Name of each case must keep to that.
INSTANTIATE_TEST_SUITE_P(Books, BookOrder, testing::ValuesIn(BookCases),
                         [](const testing::TestParamInfo<TBookCase>& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------- inside margins

using TMarginCase = std::tuple<TPaper, std::int32_t, std::pair<std::int32_t, std::int32_t>>;

class BookMargins : public testing::TestWithParam<TMarginCase> {};

TEST_P(BookMargins, EveryMarkStaysTenMillimetresInsideTheSheetAndEveryCaptionInsideItsSlotColumn)
{
    const auto [paper, perPage, size] = GetParam();
    // Ten millimetres in points, at 25.4 mm and 72 points to the inch: about 28.35.
    const double margin = 10 / 25.4 * 72;
    // One maze more than fits on a page, so each part of the book has a full page and a page with
    // a single maze.
    TLoggingSource source({Seeds(perPage + 1), size.first, size.second});
    TRecordingCanvas canvas;
    TBookLayout layout = BookLayout(paper, perPage, true);
    // The title takes room at the head of the page and has a non-ASCII letter, so both the layout
    // and the measuring of UTF-8 text are exercised.
    layout.Title = "Labyrinthe für die Klasse 3b";
    DrawBook(canvas, EntriesOf(source.Mazes), layout, source.Source(), {});
    ASSERT_FALSE(canvas.Pages.empty());

    for (const TRecordingCanvas::TPage& page : canvas.Pages) {
        const double right = page.Size.Width - margin, bottom = page.Size.Height - margin;
        // Takes the edges of a mark, not its position and size, and counts a mark that just
        // touches the margin as inside.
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

        for (const auto& t : page.Texts) {
            // Origin is the left end of the baseline. The text is taken to reach one Size above it
            // and 0.3 of Size below, which leaves room for descenders.
            EXPECT_TRUE(inside(t.Origin.X, t.Origin.Y - t.Size, t.Origin.X + t.Width, t.Origin.Y + 0.3 * t.Size))
                << t.Text;
        }
        // The page's index from its address. This works because the loop variable is a reference
        // into the vector's contiguous storage; a copy of the page would break it.
        const auto number = static_cast<std::int32_t>(&page - canvas.Pages.data());
        // Rounds (perPage + 1) / perPage up. For four a page that is (5 + 3) / 4 = 2, and for one
        // a page (2 + 0) / 1 = 2.
        const std::int32_t puzzlePages = (perPage + 1 + perPage - 1) / perPage;
        const bool solved = number >= puzzlePages;
        // The layout is asked for again with the same canvas, so text measures alike. The fourth
        // argument is the first maze of the page: with four a page, page index 3 is the second key
        // page and starts at maze (3 - 2) * 4 = 4.
        const TPageLayout slots = BookPageLayout(EntriesOf(source.Mazes), layout, solved,
                                                 (solved ? number - puzzlePages : number) * perPage, canvas);
        // The title is left out because it belongs to the page and may cross the borders between
        // slots.
        for (const auto& t : TRecordingCanvas::Captions(page, layout.Title)) {
            bool inColumn = false;
            // The first row of slots is enough, since only left and right edges are compared and
            // slots below one another share them.
            for (std::int32_t col = 0; col < slots.SlotCols; ++col) {
                const TBox slot = SlotBox(slots, col);
                // The small tolerance absorbs rounding when a caption fills its slot exactly.
                inColumn |= t.Origin.X >= slot.Left && t.Origin.X + t.Width <= slot.Left + slot.Width + 1e-9;
            }
            EXPECT_TRUE(inColumn) << t.Text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, BookMargins,
                         testing::Combine(testing::Values(TPaper::A4, TPaper::Letter, TPaper::A5, TPaper::Legal),
                                          testing::Values(1, 2, 4, 6, 9, 12),
                                          testing::Values(std::pair{30, 40}, std::pair{2, 128}, std::pair{128, 128})),
                         [](const testing::TestParamInfo<TMarginCase>& Info) {
                             // Yields names such as 4PerPage_2x128 after the paper's name, which
                             // keeps every combination of the three parameters distinct.
                             const auto& size = std::get<2>(Info.param);
                             return std::string(PaperSheet(std::get<0>(Info.param)).Name) + "_" +
                                    std::to_string(std::get<1>(Info.param)) + "PerPage_" + std::to_string(size.first) +
                                    "x" + std::to_string(size.second);
                         });

// ----------------------------------------------------------------- captions

// What a shell makes of Script: each word "labyrinth-cli" is given, one a line.
std::string ShellWords(const std::string& Script)
{
    // Defines a shell function of the program's name, so the script's command runs it instead of a
    // real program. "$@" keeps quoted words whole, and the name itself is not among them. Bash is
    // called by name because a hyphen in a function name is not portable to every shell.
    const TProcessResult run = RunProcess({"/bin/bash", "-c", "labyrinth-cli() { printf '%s\\n' \"$@\"; }\n" + Script});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    return run.Out;
}

// Guards captions shrunk below the 5 pt promised: a wider font wraps them
// onto more lines, which the layout makes room for.
TEST(CaptionFit, AWiderFontWrapsTheCaptionNeverBelowTheLeastSize)
{
    // 1.2 em a character: wider than any text face, so the two lines at
    // their size would overrun the slots of twelve to a page.
    TLoggingSource source({{65535}, 1024, 1024});
    TRecordingCanvas canvas(EmsPerChar(1.2));
    const std::vector<TBookEntry> entries = EntriesOf(source.Mazes);
    const TBookLayout book = BookLayout(TPaper::Letter, 12, false);
    DrawBook(canvas, entries, book, source.Source(), {});
    ASSERT_EQ(canvas.Pages.size(), 1u);
    // Rebuilt with the arguments of the drawn book and the same wide measure, so the slot and
    // caption band are those the captions were placed in.
    const TPageLayout layout = BookPageLayout(entries, book, false, 0, canvas);
    const TBox slot = SlotBox(layout, 0);
    const TMazePlacement place = PlaceMaze(slot, EntryExtent(entries[0]), layout.Lines);
    const auto texts = TRecordingCanvas::Captions(canvas.Pages[0]);
    // More than the usual two lines proves that wrapping took place; without this the checks below
    // could pass on a caption that simply fitted.
    ASSERT_GT(texts.size(), 2u);
    std::string pasted;
    for (const auto& t : texts) {
        EXPECT_GE(t.Size, MinCaptionSize) << t.Text;
        EXPECT_GE(t.Origin.X, slot.Left - 1e-9) << t.Text;
        EXPECT_LE(t.Origin.X + t.Width, slot.Left + slot.Width + 1e-9) << t.Text;
        // Every line inside the band under the maze.
        EXPECT_GE(t.Origin.Y - t.Size, place.Caption.Top) << t.Text;
        EXPECT_LE(t.Origin.Y, place.Caption.Top + place.Caption.Height) << t.Text;
        // Lines before the command are the caption's title and are skipped. From the first line
        // that starts the command on, each line is kept, since a continuation does not repeat the
        // program's name.
        if (!pasted.empty() || t.Text.starts_with("labyrinth-cli"))
            pasted += t.Text + "\n";
    }
    // The words come back without the program's name. A break in the wrong place would split a
    // word, lose one or run a second command.
    EXPECT_EQ(ShellWords(pasted), "--seed\n65535\n--rows\n1024\n--cols\n1024\n") << pasted;
}

// Guards a wrapped command that no longer rebuilds its maze when its lines
// are pasted into a shell: the lines fit, and the shell reads the words of
// the command on one line.
TEST(CaptionWrap, EveryLineFitsAndTheLinesPastedAreTheCommand)
{
    // Widths are narrow enough to force several lines in each case. At 0.6 em a character a width
    // of 20 ems holds 33 characters, less than the command alone.
    const struct {
        const char* Name;
        double Width; // in ems of 5 pt
        const char* Command;
    } cases[] = {
        {"options apart", 20, "labyrinth-cli --seed 7 --rows 30 --cols 40 --start 4,0 --goal 4,8"},
        {"a long path cut", 20,
         "labyrinth-cli --seed 7 --mask /home/someone/projects/mazes/masks/a-rather-long-folder/heart-shaped.txt"},
        {"a quoted path with spaces cut", 16,
         "labyrinth-cli --seed 7 --mask '/home/some one/my masks/the heart shape of week twelve.txt' --braid 45"},
        {"a quote inside quotes", 12, "labyrinth-cli --seed 7 --mask '/tmp/it'\\''s a mask of many words.txt'"},
        {"non-ASCII characters", 14, "labyrinth-cli --seed 7 --mask /tmp/Übungen/Lösungen/Labyrinthe/Stern.txt"},
        {"growing tree", 25,
         "labyrinth-cli --seed 7 --rows 9 --cols 9 --algorithm growing-tree --mix 37 --braid 45 --start 4,0 --goal "
         "4,8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Serves only to measure text, so it needs no page.
        const TRecordingCanvas measure;
        constexpr double Size = MinCaptionSize;
        const double width = c.Width * Size;
        const TCaption caption{"1. Labyrinth 9 × 9 · seed 7", c.Command};
        const std::vector<std::string> lines = CaptionText(caption, width, Size, measure);
        // Guards the test itself: with one or two lines, the command would not have been broken at
        // all.
        ASSERT_GT(lines.size(), 2u);
        std::string title, pasted;
        for (const std::string& line : lines) {
            EXPECT_LE(measure.TextWidth(line, Size), width + 1e-9) << line;
            // Title lines are joined with a space to undo their wrapping. Once the command has
            // begun, pasted is no longer empty and each further line goes to it.
            if (pasted.empty() && !line.starts_with("labyrinth-cli"))
                title += (title.empty() ? "" : " ") + line;
            else
                pasted += line + "\n";
        }
        EXPECT_EQ(title, caption.Title);
        // Compares what the shell reads, not the text, so the layout is free to choose where it
        // breaks and how it quotes the pieces.
        EXPECT_EQ(ShellWords(pasted), ShellWords(c.Command)) << pasted;
    }
}

struct TCaptionCase {
    const char* Name;
    std::int32_t Seed;
    std::int32_t Rows;
    std::int32_t Cols;
    // The maze's place in a book counted from 1. With 0 the title carries no number, as for a maze
    // on its own.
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

// Solved changes the title but not the command: a solution and its puzzle are rebuilt by the same
// options.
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
    // The caption is made from the entry taken from a scene, so the test also covers the way seed
    // and size travel from the session into that entry.
    const TCaption caption = MazeCaption(SceneEntry(MakeScene(*session, {})), c.Number, c.Solved);
    EXPECT_EQ(caption.Title, c.Title);
    EXPECT_EQ(caption.Command, c.Command);
}

INSTANTIATE_TEST_SUITE_P(Captions, Caption, testing::ValuesIn(CaptionCases),
                         [](const testing::TestParamInfo<TCaptionCase>& Info) { return std::string(Info.param.Name); });

// Guards against "1 rings": one ring is singular wherever a size is named.
TEST(CellsSize, NamesRowsAndColumnsOrTheRingsInTheirNumber)
{
    // For rings the Cols value is 0 and does not appear in the text; the other shapes name both
    // numbers around the given separator.
    const struct {
        TShape Shape;
        std::int32_t Rows;
        std::int32_t Cols;
        const char* Text;
    } cases[] = {
        {TShape::Polar, 1, 0, "1 ring"}, {TShape::Polar, 2, 0, "2 rings"}, {TShape::Polar, 12, 0, "12 rings"},
        {TShape::Square, 1, 1, "1 x 1"}, {TShape::Hex, 30, 40, "30 x 40"}, {TShape::Triangle, 2, 3, "2 x 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellsSize(c.Shape, c.Rows, c.Cols, " x "), c.Text);
}

TEST(CaptionLines, OneLineWhenItFitsTwoWhenTheSlotIsNarrow)
{
    // The same maze is drawn in a wide slot, one to a page, and in a narrow one, twelve to a page.
    for (const auto& [perPage, lines] : {std::pair{1, 1u}, std::pair{12, 2u}}) {
        SCOPED_TRACE(std::to_string(perPage) + " per page");
        TLoggingSource source({{4242}, 30, 40});
        TRecordingCanvas canvas;
        DrawBook(canvas, EntriesOf(source.Mazes), BookLayout(TPaper::A4, perPage, false), source.Source(), {});
        ASSERT_EQ(canvas.Pages.size(), 1u);
        const auto texts = TRecordingCanvas::Captions(canvas.Pages[0]);
        ASSERT_EQ(texts.size(), lines);
        std::string joined;
        // Joining the lines with the separator must give the same text in both cases, so a break
        // between title and command replaces the separator and loses nothing else.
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
    // The smaller point goes first, so a piece drawn from right to left equals the same piece
    // drawn from left to right when sets are compared.
    return A < B ? TUnit{A, B} : TUnit{B, A};
}

// The recorded lines of one cap, cut into unit pieces of half-cell coordinates.
std::set<TUnit> Units(const std::vector<TRecordingCanvas::TStroke>& Strokes, TLineCap Cap, const TMazePlacement& Place)
{
    // Turns page points back into grid coordinates, row first. With cells of 10 pt and the grid's
    // left edge at 50, X = 65 gives 2 * 15 / 10 = 3, the centre of column 1. Rounding takes up
    // small floating-point errors.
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
        // The sign of the difference, -1, 0 or 1, in each coordinate; on a straight line one of
        // them is 0.
        const std::int32_t dr = (b.first > a.first) - (b.first < a.first),
                           dc = (b.second > a.second) - (b.second < a.second);
        // A unit spans two half-cells, so the ends must lie an even number apart for p to meet b.
        // A route line from (1, 1) to (1, 7) is cut into three pieces: 1 to 3, 3 to 5 and 5 to 7.
        for (THalfPoint p = a; p != b;) {
            const THalfPoint q{p.first + 2 * dr, p.second + 2 * dc};
            // insert reports false for a piece already there, which catches overlapping lines that
            // the finished set would hide.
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
            // A set flag means an open passage, so a wall stands where the flag is missing. Cell
            // (r, c) has its corners at 2r and 2r + 2 by 2c and 2c + 2, always even, while cell
            // centres are odd.
            const std::uint8_t cell = g[CellIndex(r, c)];
            if (!(cell & cfNorth))
                walls.insert(Unit({2 * r, 2 * c}, {2 * r, 2 * c + 2}));
            if (!(cell & cfWest))
                walls.insert(Unit({2 * r, 2 * c}, {2 * r + 2, 2 * c}));
            // An inner wall is the north or west side of the cell beyond it. The outer south and
            // east walls have no such cell and are added here, so a 1 x 1 maze gets all four
            // sides.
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
    // When start and goal are the same cell the loop does not run, and the route is empty.
    while (!(at == Maze.Goal())) {
        walked.insert({at.Row, at.Col});
        bool moved = false;
        // Ends at the first step that fits, so at most one cell is entered in each round.
        for (TDirection d = drEast; d <= drSouth && !moved; ++d) {
            const TCell next{at.Row + DirRow[static_cast<std::size_t>(d)],
                             at.Col + DirCol[static_cast<std::size_t>(d)]};
            // The passage is checked before the neighbour's flags are read: a closed side may face
            // the edge of the board, where next is no cell of the maze. The walked set keeps the
            // walk from turning back.
            if ((g[CellIndex(at.Row, at.Col)] & PassageFlag(d)) && (g[CellIndex(next.Row, next.Col)] & cfPath) &&
                !walked.count({next.Row, next.Col})) {
                steps.insert(Unit({2 * at.Row + 1, 2 * at.Col + 1}, {2 * next.Row + 1, 2 * next.Col + 1}));
                at = next;
                moved = true;
            }
        }
        // Without the break a broken trail would repeat this round forever, as at no longer
        // changes.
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

// One row and one column are the extremes in which walls or route run mostly one way; the others
// cover small, oblong and square boards.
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
    // One maze a page with solutions gives exactly two pages, the puzzle first and its answer key
    // second.
    DrawBook(canvas, EntriesOf(source.Mazes), BookLayout(TPaper::A4, 1, true), source.Source(), {});
    ASSERT_EQ(canvas.Pages.size(), 2u);
    // Must agree with the placement DrawBook arrived at. A different cell size or grid corner
    // would turn the recorded lines into other units and fail every comparison below.
    const TPageLayout layout = LayoutPage(PaperSheet(TPaper::A4).Size, {1, GridExtent(c.Rows, c.Cols)});
    const TMazePlacement place = PlaceMaze(SlotBox(layout, 0), c.Rows, c.Cols);

    for (bool solved : {false, true}) {
        SCOPED_TRACE(solved ? "solution" : "puzzle");
        const auto maze = EngineMaze(c.Seed, c.Rows, c.Cols, solved);
        const TRecordingCanvas::TPage& page = canvas.Pages[solved ? 1 : 0];

        // Walls are drawn with square caps and the route with round ones, so the cap alone
        // separates them. The sets must be equal, so an extra line fails as surely as a missing
        // one.
        EXPECT_EQ(Units(page.Strokes, TLineCap::Square, place), EngineWalls(*maze));
        EXPECT_EQ(Units(page.Strokes, TLineCap::Round, place), solved ? WalkedRoute(*maze) : std::set<TUnit>{});
        // Walls at the placement's width; the route bolder, yet clear of them.
        for (const auto& s : page.Strokes) {
            if (s.Cap == TLineCap::Square) {
                EXPECT_DOUBLE_EQ(s.Width, place.WallWidth);
            } else {
                // The passage between two walls is CellSize less one WallWidth wide, since half of
                // each wall lies inside the cell. A route narrower than that leaves a gap on both
                // sides.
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
        // The goal is the only rectangle on the page, just as the start is the only circle.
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

// A shaded page: every cell filled once, under the walls and the route, in
// shades that darken with the cell's steps from the start; the window's
// maze's route still runs along its path (it once joined its marked cells in
// the order of the rows).
TEST(DistanceShadingOnPaper, EachCellOnceDarkerFartherAndTheRouteAlongThePath)
{
    constexpr std::int32_t Rows = 9, Cols = 13;
    const auto maze = EngineMaze(4242, Rows, Cols, true);
    const TBoardScene scene = WithDistances(MakeScene(*maze, {}));
    const TPageLayout layout = LayoutPage(PaperSheet(TPaper::A4).Size, {1, GridExtent(Rows, Cols)});
    const TMazePlacement place = PlaceMaze(SlotBox(layout, 0), Rows, Cols);
    TRecordingCanvas canvas;
    // The maze is drawn directly and not through DrawBook, so the page has to be begun by hand
    // first.
    canvas.NewPage(PaperSheet(TPaper::A4).Size);
    DrawMazeInBox(canvas, scene, place, MazeCaption(scene, 1, true));
    const TRecordingCanvas::TPage& page = canvas.Pages[0];

    // Steps from the start, counted over the grid's passage flags.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> steps{{{maze->Start().Row, maze->Start().Col}, 0}};
    // A breadth-first walk: each round takes the cells of one distance and collects those one step
    // farther. It ends when a round finds no new cell, and the first visit fixes a cell's
    // distance.
    for (std::vector<TCell> frontier{maze->Start()}; !frontier.empty();) {
        std::vector<TCell> next;
        for (const TCell at : frontier)
            for (TDirection d = drEast; d <= drSouth; ++d) {
                const TCell to{at.Row + DirRow[static_cast<std::size_t>(d)],
                               at.Col + DirCol[static_cast<std::size_t>(d)]};
                if ((maze->Grid()[CellIndex(at.Row, at.Col)] & PassageFlag(d)) && !steps.count({to.Row, to.Col})) {
                    steps[{to.Row, to.Col}] = steps[{at.Row, at.Col}] + 1;
                    next.push_back(to);
                }
            }
        frontier = std::move(next);
    }
    // Every cell must be reachable from the start, otherwise the shades of the remaining ones
    // would go unchecked.
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(Rows * Cols));

    // Each loop's cell, by the middle of its corners; the lightness of its shade.
    std::map<std::pair<std::int32_t, std::int32_t>, double> shadeOf;
    for (const auto& [color, loops] : page.Fills)
        for (const TPageLoop& loop : loops) {
            // The average of the corners falls in the middle of the cell, well away from its
            // borders, so rounding down gives the right row and column even with small errors.
            double x = 0, y = 0;
            for (const TPagePoint& p : loop) {
                x += p.X / static_cast<double>(loop.size());
                y += p.Y / static_cast<double>(loop.size());
            }
            const std::pair cell{static_cast<std::int32_t>(std::floor((y - place.Grid.Top) / place.CellSize)),
                                 static_cast<std::int32_t>(std::floor((x - place.Grid.Left) / place.CellSize))};
            // Red, green and blue are taken from the higher to the lower byte and weighted by how
            // bright they look, so larger values mean lighter shades whatever their hue.
            const double grey = (color >> 16 & 0xffu) * 0.3 + (color >> 8 & 0xffu) * 0.59 + (color & 0xffu) * 0.11;
            EXPECT_TRUE(shadeOf.emplace(cell, grey).second) << "cell filled twice";
        }
    ASSERT_EQ(shadeOf.size(), steps.size());
    // Compares every pair of cells and not only neighbours. Equality is allowed, so several
    // distances may share one shade, but a farther cell may not be lighter.
    for (const auto& [a, stepsA] : steps)
        for (const auto& [b, stepsB] : steps)
            if (stepsA < stepsB) {
                EXPECT_GE(shadeOf[a], shadeOf[b]);
            }

    std::vector<TRecordingCanvas::TStroke> route;
    // Only the strokes wider than a wall are kept, which leaves the route. Comparing it with the
    // walked passages catches lines between cells that are merely next to each other in the list.
    std::copy_if(page.Strokes.begin(), page.Strokes.end(), std::back_inserter(route),
                 [&](const TRecordingCanvas::TStroke& Stroke) { return Stroke.Width > place.WallWidth; });
    EXPECT_EQ(Units(route, TLineCap::Round, place), WalkedRoute(*maze));
}

// ---------------------------------------------- titles and page numbers

TEST(BookFrame, EveryPageIsNumberedAtItsFootAndEveryPuzzlePageHeadedByTheTitle)
{
    TLoggingSource source({Seeds(13), 9, 11});
    TBookLayout layout = BookLayout(TPaper::A4, 4, true);
    // The keys are packed more tightly than the puzzles, so the two parts have different page
    // counts: 13 by four is 4 pages, 13 by twelve is 2.
    layout.SolutionsPerPage = 12;
    layout.Title = "Rätsel der Woche";
    TRecordingCanvas canvas;
    DrawBook(canvas, EntriesOf(source.Mazes), layout, source.Source(), {});
    ASSERT_EQ(canvas.Pages.size(), 6u) << "four pages of four puzzles, two of up to twelve answer keys";

    std::vector<std::string> keyTitles;
    for (std::size_t i = 0; i < canvas.Pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const TRecordingCanvas::TPage& page = canvas.Pages[i];
        const bool puzzles = i < 4;
        // Both pointers refer into this page's texts. They stay valid because nothing more is
        // drawn on the canvas after DrawBook returns.
        const TRecordingCanvas::TText* number = nullptr;
        const TRecordingCanvas::TText* title = nullptr;
        for (const auto& t : page.Texts) {
            if (TRecordingCanvas::IsPageNumber(t.Text)) {
                EXPECT_EQ(number, nullptr) << "two page numbers";
                number = &t;
            }
            if (t.Text == layout.Title)
                title = &t;
        }
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->Text, std::to_string(i + 1) + " / 6");
        EXPECT_NEAR(number->Origin.X + number->Width / 2, page.Size.Width / 2, 1e-9) << "centred";
        // Checks both directions at once: the title stands on each puzzle page and on no answer
        // key page.
        EXPECT_EQ(title != nullptr, puzzles);
        if (title != nullptr) {
            EXPECT_NEAR(title->Origin.X + title->Width / 2, page.Size.Width / 2, 1e-9) << "centred";
        }

        // The page number under everything else, the title over it.
        double top = page.Size.Height, bottom = 0;
        // Finds the highest and lowest extent of the drawing. It starts from the reversed page
        // edges, so the first mark replaces both values; half the stroke width counts as part of
        // the line.
        for (const auto& stroke : page.Strokes) {
            top = std::min({top, stroke.Line.From.Y - stroke.Width / 2, stroke.Line.To.Y - stroke.Width / 2});
            bottom = std::max({bottom, stroke.Line.From.Y + stroke.Width / 2, stroke.Line.To.Y + stroke.Width / 2});
        }
        for (const auto& caption : TRecordingCanvas::Captions(page, layout.Title)) {
            top = std::min(top, caption.Origin.Y - caption.Size);
            bottom = std::max(bottom, caption.Origin.Y + 0.3 * caption.Size);
            // A caption may be broken over two lines, of which only the title line contains this
            // word, so each answer key adds one entry.
            if (!puzzles && caption.Text.find("Solution") != std::string::npos)
                keyTitles.push_back(caption.Text);
        }
        // Y grows downwards, so the number's upper edge, its baseline less its size, must lie
        // below the lowest mark.
        EXPECT_LT(bottom, number->Origin.Y - number->Size);
        if (title != nullptr) {
            EXPECT_GT(top, title->Origin.Y + 0.3 * title->Size);
        }
    }
    // The answer keys keep the puzzles' numbers, in order.
    ASSERT_EQ(keyTitles.size(), 13u);
    for (std::size_t i = 0; i < keyTitles.size(); ++i)
        EXPECT_TRUE(keyTitles[i].starts_with(std::to_string(i + 1) + ". Solution · ")) << keyTitles[i];
}

TEST(BookFrame, ALongTitleShrinksToTheWidthOfThePage)
{
    TLoggingSource source({{5}, 9, 9});
    TBookLayout layout = BookLayout(TPaper::A5, 1, false);
    // The longest title allowed, in a measure of a full em per character, on the small A5 sheet,
    // so that it cannot fit at its normal size.
    layout.Title = std::string(MaxTitleLength, 'W');
    TRecordingCanvas canvas(EmsPerChar(1.0));
    DrawBook(canvas, EntriesOf(source.Mazes), layout, source.Source(), {});
    ASSERT_EQ(canvas.Pages.size(), 1u);
    const auto& page = canvas.Pages[0];
    const auto title = std::find_if(page.Texts.begin(), page.Texts.end(),
                                    [&](const TRecordingCanvas::TText& t) { return t.Text == layout.Title; });
    // The title is looked up by its full text, so this also shows that it is shrunk and not cut
    // short.
    ASSERT_NE(title, page.Texts.end());
    EXPECT_LT(title->Size, TitleSize);
    // The width must equal the space between the margins, not merely stay below it: the title is
    // made only as small as needed.
    EXPECT_NEAR(title->Width, page.Size.Width - 2 * PageMargin, 1e-6);
}

// ------------------------------------------------------------ caption size

// Draws nothing but text: the captions of the largest mazes without the
// millions of wall lines.
class TTextCanvas : public TRecordingCanvas {
public:
    using TRecordingCanvas::TRecordingCanvas;
    // Dropping the lines loses nothing here, since the test reads captions only. Text still goes
    // through the recording and measuring of the base class.
    void StrokeLines(std::span<const TPageLine>, double, TLineCap) override {}
};

using TCaptionSizeCase = std::tuple<TPaper, std::int32_t>;

class CaptionSize : public testing::TestWithParam<TCaptionSizeCase> {};

// Guards captions shrunk to 4 pt at twelve a page: with the real font, the
// longest captions keep the layout's smallest size.
TEST_P(CaptionSize, TheRealFontKeepsTheLongestCaptionsAtTheLayoutsSmallestSizeOrMore)
{
    const auto [paper, perPage] = GetParam();
    // The Cairo canvas needs a stream to write to, though it is used only for its font. The
    // temporary file disappears when it is closed.
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    {
        // Lives in its own block so that it is destroyed before the stream is closed below;
        // whatever it still writes on the way out finds the stream open.
        TCairoPageCanvas cairo(sink, {});
        // The lambda refers to the Cairo canvas, which is declared first and therefore outlives
        // this one.
        TTextCanvas canvas([&cairo](std::string_view Text, double Size) { return cairo.TextWidth(Text, Size); });
        // The longest numbers there are: the largest seed and sides, start
        // and goal moved to four-digit cells.
        TMazeSession puzzle;
        puzzle.NewMazeFromSeed(MaxSeed, MaxGridSide, MaxGridSide);
        // Both cells are moved before the session is copied, so puzzle and solution have the same
        // start and goal and the same long command.
        puzzle.PlaceStart({MaxGridSide - 1, MaxGridSide - 2});
        puzzle.PlaceGoal({MaxGridSide - 2, MaxGridSide - 1});
        // Copying the session spares building the largest maze a second time; only the copy gets
        // its path.
        TMazeSession solved = puzzle;
        solved.FindPath();
        const TBookEntry entry = SceneEntry(MakeScene(puzzle, {}));
        // The same entry fills exactly one page, so each part of the book is a single page with
        // its full number of slots.
        const std::vector<TBookEntry> entries(static_cast<std::size_t>(perPage), entry);
        DrawBook(canvas, entries, BookLayout(paper, perPage, true),
                 [&](std::int32_t, bool Solved) { return MakeScene(Solved ? solved : puzzle, {}); }, {});
        ASSERT_EQ(canvas.Pages.size(), 2u);
        for (const auto& page : canvas.Pages) {
            const auto captions = TRecordingCanvas::Captions(page);
            // At least one line for each maze; without this, missing captions would pass the size
            // check unnoticed.
            ASSERT_GE(captions.size(), static_cast<std::size_t>(perPage));
            for (const auto& t : captions)
                EXPECT_GE(t.Size, MinCaptionSize - 1e-9) << t.Text;
        }
    }
    std::fclose(sink);
}

INSTANTIATE_TEST_SUITE_P(Papers, CaptionSize,
                         testing::Combine(testing::Values(TPaper::A4, TPaper::A5, TPaper::Letter),
                                          testing::Values(4, 9, 12)),
                         [](const testing::TestParamInfo<TCaptionSizeCase>& Info) {
                             return std::string(PaperSheet(std::get<0>(Info.param)).Name) + "_" +
                                    std::to_string(std::get<1>(Info.param)) + "PerPage";
                         });

// ------------------------------------------------------- start and goal

// Guards a 1 x 1 maze's goal square hiding its start disc.
TEST(PaperMarksTest, StartAndGoalInOneCellShowTheDiscInsideTheGoalsFrame)
{
    TMazeSession one;
    one.NewMazeFromSeed(7, 1, 1);
    TMazeSession moved;
    moved.NewMazeFromSeed(3, 5, 6);
    // Puts both markers in one cell of a larger maze, so the shared case is not tested only where
    // the board has a single cell.
    moved.PlaceGoal(moved.Start());
    TMazeSession apart;
    apart.NewMazeFromSeed(3, 5, 6);
    for (const TMazeSession* maze : {&one, &moved, &apart}) {
        const TBoardScene scene = WithGridGraph(MakeScene(*maze, {}));
        const bool shared = scene.Start == scene.Goal;
        SCOPED_TRACE(shared ? "one cell" : "apart");
        constexpr double Cell = 40;
        const TPaperMarks marks = PaperMarks(scene, {10, 20}, Cell);
        // The board's corner is at (10, 20), so the goal in cell (0, 0) would be centred on (30,
        // 40). An offset with two different numbers exposes swapped axes.
        const TPagePoint centre{10 + (scene.Goal.Col + 0.5) * Cell, 20 + (scene.Goal.Row + 0.5) * Cell};
        // The goal's marks: their outline is a square centred in the cell, inside it.
        ASSERT_FALSE(marks.Goal.empty());
        // Starts from values beyond any mark, so the loop leaves the bounding box of all the
        // boxes, be it one square or the bars of a frame.
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (const TBox& box : marks.Goal) {
            left = std::min(left, box.Left);
            top = std::min(top, box.Top);
            right = std::max(right, box.Left + box.Width);
            bottom = std::max(bottom, box.Top + box.Height);
        }
        EXPECT_NEAR((left + right) / 2, centre.X, 1e-9);
        EXPECT_NEAR((top + bottom) / 2, centre.Y, 1e-9);
        EXPECT_NEAR(right - left, bottom - top, 1e-9);
        EXPECT_LT(right - left, Cell);
        // With the markers apart, the goal is one solid box and the disc is as wide as it. The
        // checks after this branch apply to a frame only.
        if (!shared) {
            EXPECT_EQ(marks.Goal.size(), 1u) << "a filled square";
            EXPECT_NEAR(2 * marks.StartRadius, right - left, 1e-9) << "markers of one size";
            continue;
        }
        // The disc sits in the frame's hole, clear of every bar.
        EXPECT_NEAR(marks.StartCentre.X, centre.X, 1e-9);
        EXPECT_NEAR(marks.StartCentre.Y, centre.Y, 1e-9);
        // A least size for the disc, since one shrunk to almost nothing would clear the bars too.
        EXPECT_GT(marks.StartRadius, 0.1 * Cell);
        for (const TBox& bar : marks.Goal) {
            // The distance from the disc's centre to the bar along each axis, 0 where the centre
            // lies within the bar's span. A bar whose left edge is 8 pt right of the centre gives
            // dx = 8; hypot joins both for a corner.
            const double dx = std::max({bar.Left - centre.X, 0.0, centre.X - (bar.Left + bar.Width)});
            const double dy = std::max({bar.Top - centre.Y, 0.0, centre.Y - (bar.Top + bar.Height)});
            EXPECT_GT(std::hypot(dx, dy), marks.StartRadius) << "a bar covers part of the disc";
        }
    }
}

// ------------------------------------------------------------ legibility

struct TCorridorCase {
    const char* Name;
    TPaper Paper;
    std::int32_t PerPage;
    std::int32_t KeysPerPage; // 0: no answer keys
    std::int32_t Rows;
    std::int32_t Cols;
    double Millimetres; // the narrowest corridor; in the answer keys, the puzzles'
    bool Solved;        // found in the answer keys
};

// Test names in CTest show the case, not its bytes.
void PrintTo(const TCorridorCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const TCorridorCase CorridorCases[] = {
    // As measured on the printed books.
    {"A4OneOf128", TPaper::A4, 1, 0, 128, 128, 1.26, false},
    {"A4FourOf128", TPaper::A4, 4, 0, 128, 128, 0.51, false},
    {"A4OneOf256", TPaper::A4, 1, 0, 256, 256, 0.54, false},
    // Four a page on A4, 2 x 2 upright: slots (523.28 - 18) / 2 = 252.64 wide,
    // cells (252.64 - 3) / 63 = 3.96 pt less a 0.5 pt wall: 1.22 mm; at 64
    // (252.64 - 3) / 64 - 0.5 = 3.40 pt, a hair under 1.2 mm.
    {"A4FourOf63", TPaper::A4, 4, 0, 63, 63, 1.2215, false},
    {"A4FourOf64", TPaper::A4, 4, 0, 64, 64, 1.1997, false},
    // Twelve answer keys a page are narrower than one puzzle a page, whose
    // cells are (595.28 - 72 - 18 - 25.2 - 3) / 60 = 7.95 pt in landscape,
    // less a 0.66 pt wall: 2.57 mm.
    {"A4KeysTwelveAPage", TPaper::A4, 1, 12, 60, 80, 2.571, true},
};

class Corridor : public testing::TestWithParam<TCorridorCase> {};

TEST_P(Corridor, NarrowestOfTheBookDecidesWhetherItIsLegible)
{
    const TCorridorCase& c = GetParam();
    // Solutions are requested only if the case has answer keys. KeysPerPage then replaces the
    // number BookLayout chose for them.
    TBookLayout layout = BookLayout(c.Paper, c.PerPage, c.KeysPerPage > 0);
    if (c.KeysPerPage > 0)
        layout.SolutionsPerPage = c.KeysPerPage;
    const std::vector<TBookEntry> entries(3, TBookEntry{1, c.Rows, c.Cols, {}, {}});
    // The canvas only measures captions, whose height takes room from the mazes; no page is drawn.
    const TNarrowest narrowest = NarrowestCorridor(entries, layout, TRecordingCanvas());
    const double millimetres = narrowest.Corridor * 25.4 / 72;
    // The same entries without solutions give the puzzles' corridor alone, the value the case
    // lists even when the answer keys are narrower.
    const double puzzles =
        NarrowestCorridor(entries, BookLayout(c.Paper, c.PerPage, false), TRecordingCanvas()).Corridor * 25.4 / 72;
    EXPECT_NEAR(puzzles, c.Millimetres, c.Millimetres < 1.2 || c.Millimetres > 1.21 ? 0.005 : 0.0005);
    // With keys packed more tightly, the book's narrowest corridor must come from them. Otherwise
    // it is the puzzles' own, and Solved says which part it was found in.
    if (c.Solved) {
        EXPECT_LT(millimetres, puzzles);
    } else {
        EXPECT_DOUBLE_EQ(millimetres, puzzles);
    }
    EXPECT_EQ(narrowest.Solved, c.Solved);
    // The limit of 1.2 mm is inclusive. The pair of 63 and 64 cells a side lies closely on either
    // side of it: 1.2215 mm is legible, 1.1997 mm is not.
    EXPECT_EQ(narrowest.Legible(), millimetres >= 1.2);
}

INSTANTIATE_TEST_SUITE_P(Books, Corridor, testing::ValuesIn(CorridorCases),
                         [](const testing::TestParamInfo<TCorridorCase>& Info) {
                             return std::string(Info.param.Name);
                         });

// Guards round mazes laid out two across six down on a5 at twelve a page,
// which kept them to four rings: the grid follows the mazes' aspect, its
// slots narrower than a caption's one line where the captions wrap.
TEST(PageGrid, FollowsTheMazesAspect)
{
    const struct {
        const char* Name;
        TShape Shape;
        std::int32_t Rows, Cols;
        TPaper Paper;
        std::int32_t PerPage;
        std::int32_t SlotCols, SlotRows;
        TOrientation Orientation;
    } cases[] = {
        // Slots of 104 x 113 pt: eight rings have corridors of 1.2 mm.
        {"rings twelve on a5", TShape::Polar, 8, 0, TPaper::A5, 12, 3, 4, TOrientation::Portrait},
        {"rings nine on a5", TShape::Polar, 8, 0, TPaper::A5, 9, 3, 3, TOrientation::Portrait},
        {"rings twelve on a4", TShape::Polar, 12, 0, TPaper::A4, 12, 3, 4, TOrientation::Portrait},
        {"squares twelve on a4", TShape::Square, 30, 30, TPaper::A4, 12, 3, 4, TOrientation::Portrait},
        // 4.16 pt cells two across, 4.1 in landscape, 1.8 in one column.
        {"wide mazes twelve on a4", TShape::Square, 10, 60, TPaper::A4, 12, 2, 6, TOrientation::Portrait},
    };
    const TCaptionFont font;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All entries of a case share one style, which carries the shape. Without it an entry
        // would not tell rings from squares.
        auto style = std::make_shared<TEntryStyle>();
        style->Request.Shape = c.Shape;
        std::vector<TBookEntry> entries;
        // Exactly one full page of mazes, so the chosen grid has no free slots that the case did
        // not ask for.
        for (std::int32_t i = 0; i < c.PerPage; ++i)
            entries.push_back({100 + i, c.Rows, c.Cols, {}, {}, style});
        const TBookLayout book = BookLayout(c.Paper, c.PerPage, false);
        const TPageLayout page = BookPageLayout(entries, book, false, 0, font);
        EXPECT_EQ(page.SlotCols, c.SlotCols);
        EXPECT_EQ(page.SlotRows, c.SlotRows);
        EXPECT_EQ(page.Orientation, c.Orientation);
        // The grid must not only have the expected columns and rows but also leave corridors wide
        // enough to follow.
        EXPECT_TRUE(NarrowestCorridor(entries, book, font).Legible());
    }
}

TEST(CorridorOf, AMixedBookIsAsLegibleAsItsLargestMaze)
{
    const std::vector<TBookEntry> entries = {{1, 10, 10, {}, {}}, {2, 200, 150, {}, {}}, {3, 20, 20, {}, {}}};
    const TNarrowest narrowest = NarrowestCorridor(entries, BookLayout(TPaper::A4, 1, false), TRecordingCanvas());
    // Index counts entries from 0, so 1 is the 200 x 150 maze. It lies in the middle of the list,
    // so taking simply the first or last entry would fail.
    EXPECT_EQ(narrowest.Index, 1);
    EXPECT_FALSE(narrowest.Legible());
}

TEST(CorridorAdvice, FewerMazesAPageOrALargerPaperOfTheSameSeries)
{
    // A book of one maze is enough, since the slots' size depends on the number a page in the
    // layout and not on how many are filled.
    auto square = [](std::int32_t Side) { return std::vector<TBookEntry>{{9, Side, Side, {}, {}}}; };
    // Fewer a page: 64 x 64 is legible two a page, not four.
    EXPECT_EQ(MostLegiblePerPage(square(64), BookLayout(TPaper::A4, 12, false), false, TRecordingCanvas()), 2);
    EXPECT_EQ(MostLegiblePerPage(square(128), BookLayout(TPaper::A4, 4, false), false, TRecordingCanvas()), 1);
    EXPECT_EQ(MostLegiblePerPage(square(8), BookLayout(TPaper::A4, 6, false), false, TRecordingCanvas()), 6)
        << "no more than asked";
    // 0 says that not even one maze a page would be legible on this paper.
    EXPECT_EQ(MostLegiblePerPage(square(300), BookLayout(TPaper::A4, 1, false), false, TRecordingCanvas()), 0);

    // The names of the larger paper are written as the paper table gives them, in lower case. A
    // null name marks a case in which no advice is possible.
    struct Case {
        const char* name;
        TPaper paper;
        std::int32_t perPage, side;
        const char* larger; // null: none
        std::int32_t largerPerPage;
    };
    // The cases start from different sheets, since the advice depends on the paper in use: A5
    // leads to A4, while A4 and Letter lead to A3. The 128 case also shows that the number a page
    // may drop from 4 to 2 along with the change.
    const Case cases[] = {
        {"A5 to A4, not the smaller Letter", TPaper::A5, 1, 128, "a4", 1},
        {"A4 to A3, not the smaller Legal", TPaper::A4, 1, 134, "a3", 1},
        {"Letter to A3 when Legal is too narrow", TPaper::Letter, 1, 140, "a3", 1},
        {"fewer a page on the larger paper", TPaper::A4, 4, 128, "a3", 2},
        {"none holds it", TPaper::A4, 1, 1024, nullptr, 0},
        {"none larger than A3", TPaper::A3, 1, 300, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TPaperAdvice advice =
            LargerPaper(square(c.side), BookLayout(c.paper, c.perPage, false), TRecordingCanvas());
        // The check for no advice ends the round here, because Paper is null and must not be read
        // below.
        if (c.larger == nullptr) {
            EXPECT_EQ(advice.Paper, nullptr);
            continue;
        }
        ASSERT_NE(advice.Paper, nullptr);
        EXPECT_EQ(advice.Paper->Name, c.larger);
        EXPECT_EQ(advice.PerPage, c.largerPerPage);
    }
}

} // namespace
