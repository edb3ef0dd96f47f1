// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliBook.h"
#include "CliMaze.h"
#include "CliOptions.h"
#include "CliRun.h"
#include "PdfTools.h"
#include "TTempDir.h"
#include "TextWords.h"
#include "UMazeLimits.h"
#include "WindowMaze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Tests the printed book of mazes at two levels: the functions that turn options or lines of input
// into entries, scenes and captions, and the whole program, whose PDF is read back with pdfinfo,
// pdftotext and pdffonts. Expected mazes come from MakeWindowMaze and from running a caption's
// command again, so the book is held to what the other ways of making a maze give. Runs that
// depend on a paper size start from NoPaperSetting, or set the paper themselves. Refusals are
// checked for their exit code, their message and an output folder left without a book.
TEST(Book, SeedsFollowEachOtherAndWrapAfterTheLast)
{
    struct Case {
        std::int32_t first, index, seed;
    };
    // Seeds run from 0 to 65535 and index counts from 0. 65530 + 7 is 65537, which wraps to 1, and
    // 65000 + 999 is 65999, which wraps to 463.
    for (const Case& k : {Case{0, 0, 0}, Case{7, 3, 10}, Case{65535, 0, 65535}, Case{65535, 1, 0}, Case{65530, 7, 1},
                          Case{65000, 999, 463}}) {
        SCOPED_TRACE(std::to_string(k.first) + " + " + std::to_string(k.index));
        EXPECT_EQ(BookSeed(k.first, k.index), k.seed);
    }
}

// The command of a maze's caption, run again, makes exactly that maze.
void ExpectCaptionRebuilds(const TBoardScene& Scene, std::int32_t Number, bool Solved)
{
    // The scene is turned back into an entry first, so the caption is made from what was drawn and
    // not from the options the test began with.
    const std::string command = MazeCaption(SceneEntry(Scene), Number, Solved).Command;
    // Splitting at blanks stands in for a shell, which is enough as long as no argument in the
    // command needs quoting.
    std::istringstream words(command);
    std::vector<std::string> again;
    for (std::string word; words >> word;)
        again.push_back(word);
    // The first word is the program's name and is left out of the parse below. A failed ASSERT
    // leaves this helper only; the test that called it goes on.
    ASSERT_EQ(again.front(), "labyrinth-cli");
    const TParseResult reparsed = ParseArguments({again.begin() + 1, again.end()});
    ASSERT_TRUE(reparsed.Ok()) << command << ": " << reparsed.Error;
    // The seed is the one read back from the command, so a caption naming a wrong seed shows up as
    // a different grid. The maze is moved out of the temporary result, which would otherwise take
    // it along.
    const std::unique_ptr<TCliMaze> rebuilt = std::move(*BuildMaze(reparsed.Options, reparsed.Options.Seed).Value);
    // The path marks are part of the grid, so a solved scene can only equal a rebuilt maze that
    // has been solved as well.
    if (Solved)
        rebuilt->FindPath();
    const TBoardScene made = rebuilt->Scene({});
    EXPECT_EQ(made.Start, Scene.Start) << command;
    EXPECT_EQ(made.Goal, Scene.Goal) << command;
    // Compares what the two pointers lead to; the pointers themselves belong to different mazes
    // and would differ.
    EXPECT_TRUE(*made.Grid == *Scene.Grid) << command;
}

// Each maze of the book is exactly what --seed s with the same size, start
// and goal makes, solved for the answer keys.
TEST(Book, SourceBuildsTheMazeOfEachSeed)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::int32_t rows, cols;
        std::optional<TCell> start, goal;
    };
    // The expected start and goal repeat the texts of the arguments as cells. Where they are left
    // empty, MakeWindowMaze picks its own ends, and the book has to pick the same. One cell is the
    // smallest maze, where start and goal can only coincide.
    const Case cases[] = {
        {"plain", {"--rows", "9", "--cols", "13"}, 9, 13, {}, {}},
        {"start and goal moved",
         {"--rows", "7", "--cols", "5", "--start", "3,2", "--goal", "0,0"},
         7,
         5,
         TCell{3, 2},
         TCell{0, 0}},
        {"one cell", {"--rows", "1", "--cols", "1"}, 1, 1, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> args = k.args;
        args.insert(args.end(), {"--format", "pdf", "--count", "4"});
        const TParseResult parsed = ParseArguments(args);
        ASSERT_TRUE(parsed.Ok()) << parsed.Error;
        // Declared before the source that is given it, and so destroyed after it. The same holds
        // for the entries.
        std::unique_ptr<TCliMaze> held;
        // Starting at 65534 with a count of 4 gives the seeds 65534, 65535, 0 and 1, so the wrap
        // falls in the middle of the book.
        const std::vector<TBookEntry> entries = BookEntries(parsed.Options, 65534).Value.value();
        const TBookSource source = BookSource(entries, held);
        // The unsolved round comes first and then the same indexes again solved, as in a book with
        // its answer keys at the end. One source serves both rounds, so marks left over from one
        // maze would show in another.
        for (const bool solved : {false, true}) {
            for (std::int32_t index = 0; index < 4; ++index) {
                const std::int32_t seed = (65534 + index) % 65536;
                SCOPED_TRACE("seed " + std::to_string(seed) + (solved ? ", solved" : ""));
                const TBoardScene scene = source(index, solved);
                // The reference maze, built from the same seed, size and ends but without the
                // book's code for entries and sources.
                const TWindowMaze m = MakeWindowMaze(seed, k.rows, k.cols, k.start, k.goal, solved);
                EXPECT_EQ(scene.Seed, seed);
                EXPECT_EQ(scene.Rows, k.rows);
                EXPECT_EQ(scene.Cols, k.cols);
                EXPECT_EQ(scene.Start, m->Start());
                EXPECT_EQ(scene.Goal, m->Goal());
                EXPECT_TRUE(*scene.Grid == m->Grid()) << "the cells, path marks included, differ";
                EXPECT_FALSE(scene.Style.ShowWalker);

                // Guards captions that name a maze without its moved start or goal.
                ExpectCaptionRebuilds(scene, index + 1, solved);
            }
        }
    }
}

// No paper set anywhere: libpaper would otherwise read /etc/papersize.
const TEnvChanges NoPaperSetting = {{"PAPERSIZE", std::nullopt}, {"PAPERCONF", "/nonexistent/papersize"}};

// What the tests need of pdfinfo's report. A field keeps its zero or empty value when its line is
// missing, which then fails the caller's comparison.
struct TPdfInfo {
    int Pages = 0;
    std::string PageSize;
    double Width = 0; // of the first page, in points
    double Height = 0;
};

// Reads the report line by line and picks out two labels. The exit code is checked with EXPECT
// because ASSERT does not compile in a function that returns a value.
TPdfInfo PdfInfo(const std::string& Path)
{
    const TProcessResult run = RunProcess({PDFINFO, Path});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    TPdfInfo info;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);) {
        // The label is six characters long, and stoi skips the blanks that pad the number after
        // it.
        if (line.starts_with("Pages:"))
            info.Pages = std::stoi(line.substr(6));
        if (line.starts_with("Page size:")) {
            // The label takes the first ten characters, so the search for the value starts there.
            // What is left is a text such as "595.28 x 841.89 pts (A4)".
            info.PageSize = line.substr(line.find_first_not_of(' ', 10));
            std::string by;
            // Reads width, the "x" between, and height: from the text above 595.28 goes to Width,
            // "x" to by and 841.89 to Height.
            std::istringstream(info.PageSize) >> info.Width >> by >> info.Height;
        }
    }
    return info;
}

TEST(Book, PdfHoldsThePagesTheOptionsAskFor)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int pages;
        std::string paper; // as pdfinfo names the page size, either way up
    };
    // Pages are mazes divided by mazes a page, rounded up: 7 at 4 a page need 2, and 25 at 12 need
    // 3. Answer keys follow the same division on pages of their own, so --solutions turns the 2
    // into 4.
    const Case cases[] = {
        {"one maze", {}, 1, "(A4)"},
        {"seven mazes, four a page", {"--count", "7", "--per-page", "4"}, 2, "(A4)"},
        {"with answer keys", {"--count", "7", "--per-page", "4", "--solutions"}, 4, "(A4)"},
        {"twelve a page on letter", {"--count", "25", "--per-page", "12", "--paper", "letter"}, 3, "(letter)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        std::vector<std::string> args = {"--seed", "40",       "--rows", "10", "--cols",
                                         "10",     "--format", "pdf",    "-o", dir / "book.pdf"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        // Without this the paper set on the machine that runs the test would decide the size, and
        // "(A4)" would hold on some machines only.
        const TProcessResult result = RunCli(args, WithEnvironment(NoPaperSetting));
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Out + result.Err, "");
        const TPdfInfo info = PdfInfo(dir / "book.pdf");
        EXPECT_EQ(info.Pages, k.pages);
        EXPECT_TRUE(info.PageSize.ends_with(k.paper)) << info.PageSize;
        // The book is the one entry in the folder, so no temporary file may be left beside it.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"book.pdf"});
    }
}

TEST(Book, PdfGoesToAPipeAsToAFile)
{
    const TTempDir dir;
    const std::vector<std::string> args = {"--seed",   "3",   "--rows",  "6", "--cols",     "6",
                                           "--format", "pdf", "--count", "5", "--per-page", "2"};
    // There is no -o among the arguments; the third argument names the file that receives the
    // program's standard output. Five mazes at two a page make the three pages expected below.
    const TProcessResult result = RunCli(args, dir.Path(), dir / "piped.pdf");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(PdfInfo(dir / "piped.pdf").Pages, 3);
}

// Progress on a terminal only: a log or a pipe gets nothing extra.
TEST(Book, ProgressShowsOnATerminalOnly)
{
    const TTempDir dir;
    const std::vector<std::string> args = {"--seed",     "3",        "--rows",      "6",       "--cols",
                                           "6",          "--format", "pdf",         "--count", "6",
                                           "--per-page", "2",        "--solutions", "-o",      dir / "book.pdf"};
    TProcessSetup terminal;
    // Has the program find a terminal at its standard error, which is the condition for showing
    // progress.
    terminal.TerminalErr = true;
    const TProcessResult shown = RunCli(args, terminal);
    ASSERT_EQ(shown.ExitCode, 0);
    // Six mazes at two a page make three pages of puzzles and three of answers, counted through as
    // one series. The carriage return before each step writes it over the last one, and the single
    // newline at the end frees the line.
    EXPECT_EQ(shown.Err, "\rpage 1/6\rpage 2/6\rpage 3/6\rpage 4/6\rpage 5/6\rpage 6/6\n");
    // The same command without a terminal. It writes the same file, so the page count below is
    // that of this second run.
    const TProcessResult quiet = RunCli(args);
    ASSERT_EQ(quiet.ExitCode, 0);
    EXPECT_EQ(quiet.Err, "");
    EXPECT_EQ(PdfInfo(dir / "book.pdf").Pages, 6);
}

// ------------------------------------------------------------------ paper

TEST(Book, PaperIsTheUsersSettingUnlessGivenAndA4WithoutOne)
{
    const TTempDir dir;
    // The comment line before the name checks that such lines are skipped in a papersize file.
    std::ofstream(dir / "papersize") << "# the system's paper\nlegal\n";
    // Points in a millimetre: 72 points to the inch and 25.4 mm to the inch, so a width of 210 mm
    // comes to 595.28 points.
    constexpr double mm = 72 / 25.4;
    const std::string note =
        "labyrinth-cli: the paper '%' set in PAPERSIZE is not one the book is laid out for (a3, "
        "a4, a5, letter, legal); printing on a4\n";
    // Puts the paper's name where the note has its % sign. The sign is character 26 counted from
    // 0, so the first 26 characters and those from 27 on are kept; a change to the words before it
    // has to change both numbers.
    auto noted = [&](const std::string& Paper) { return note.substr(0, 26) + Paper + note.substr(27); };
    struct Case {
        const char* name;
        TEnvChanges env;
        std::vector<std::string> args;
        double shorter, longer; // points; 0: no book
        std::string err;
    };
    // The order of precedence the cases fix is --paper, then PAPERSIZE, then the file PAPERCONF
    // names, then a4. A setting that cannot be used leads to a4 and a note, but the run still
    // succeeds. The note is absent when the setting is not needed, either because --paper was
    // given or because no pdf is made.
    const Case cases[] = {
        {"no setting: a4", NoPaperSetting, {}, 210 * mm, 297 * mm, ""},
        {"PAPERSIZE letter", {{"PAPERSIZE", "letter"}}, {}, 612, 792, ""},
        {"PAPERSIZE a5", {{"PAPERSIZE", "a5"}}, {}, 148 * mm, 210 * mm, ""},
        {"PAPERSIZE in capitals", {{"PAPERSIZE", "A3"}}, {}, 297 * mm, 420 * mm, ""},
        {"the papersize file", {{"PAPERSIZE", std::nullopt}, {"PAPERCONF", dir / "papersize"}}, {}, 612, 1008, ""},
        {"PAPERSIZE before the file",
         {{"PAPERSIZE", "a5"}, {"PAPERCONF", dir / "papersize"}},
         {},
         148 * mm,
         210 * mm,
         ""},
        {"a paper the book has no layout for", {{"PAPERSIZE", "b5"}}, {}, 210 * mm, 297 * mm, noted("b5")},
        {"a paper nobody knows", {{"PAPERSIZE", "napkin"}}, {}, 210 * mm, 297 * mm, noted("napkin")},
        {"--paper wins", {{"PAPERSIZE", "letter"}}, {"--paper", "A5"}, 148 * mm, 210 * mm, ""},
        {"--paper leaves a bad setting unread", {{"PAPERSIZE", "b5"}}, {"--paper", "a4"}, 210 * mm, 297 * mm, ""},
        {"no book, no note", {{"PAPERSIZE", "b5"}}, {"--format", "text"}, 0, 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> args = {"--seed", "3", "--rows", "10", "--cols", "12", "-o", dir / "book.pdf"};
        // A case that brings a --format of its own must not get a second one. The test for empty
        // comes first, since front() on an empty vector is undefined.
        if (k.args.empty() || k.args.front() != "--format")
            args.insert(args.end(), {"--format", "pdf"});
        args.insert(args.end(), k.args.begin(), k.args.end());
        const TProcessResult result = RunCli(args, WithEnvironment(k.env));
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Err, k.err);
        // The file then holds a maze as text, which pdfinfo could not read.
        if (k.shorter == 0)
            continue;
        const TPdfInfo info = PdfInfo(dir / "book.pdf");
        // A page may be laid out upright or sideways, so the shorter and longer sides are compared
        // instead of width and height. The tolerance allows for rounding in the printed figures.
        EXPECT_NEAR(std::min(info.Width, info.Height), k.shorter, 0.01) << info.PageSize;
        EXPECT_NEAR(std::max(info.Width, info.Height), k.longer, 0.01) << info.PageSize;
    }
}

// ---------------------------------------------------------- listed seeds

// The end of the refusal of a line of --seeds - longer than any maze's.
const std::string LineTooLong = " is longer than 80 characters (a line is SEED or SEED ROWS COLS)";

// --seeds names every maze: a list with ranges, or a line of standard input
// each, with a size of its own or the options'. Every maze is the one its
// caption's command rebuilds, on paper and in the source behind it.
TEST(Book, ListedSeedsAndLinesOfStandardInputEachRebuildTheirMaze)
{
    // The size is given for each maze, because a line of standard input may carry one that differs
    // from the options'.
    struct TExpected {
        std::int32_t seed, rows, cols;
    };
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::optional<TCell> goal;
        std::vector<TExpected> mazes;
    };
    // The second input gathers the forms a line may take: blanks before it, a blank line between,
    // a tab as separator, a carriage return at the end, and a last line without a newline. Its
    // first line has a seed alone and takes 6 x 7 from the options. The goal 0,0 lies inside every
    // one of the sizes, down to 1 x 1.
    const Case cases[] = {
        {"a list with ranges",
         {"--rows", "9", "--cols", "13", "--seeds", "5,9,100-102,65535"},
         "",
         {},
         {{5, 9, 13}, {9, 9, 13}, {100, 9, 13}, {101, 9, 13}, {102, 9, 13}, {65535, 9, 13}}},
        {"standard input, sizes of their own",
         {"--rows", "6", "--cols", "7", "--goal", "0,0", "--seeds", "-"},
         "5\n  9 10 20\n\n65535\t1 1\r\n0 2 3",
         TCell{0, 0},
         {{5, 6, 7}, {9, 10, 20}, {65535, 1, 1}, {0, 2, 3}}},
        // Guards --rows and --cols demanded although every line gives its size.
        {"standard input, every line its size, no --rows or --cols",
         {"--seeds", "-"},
         "7 10 12\n8 20 15\n",
         {},
         {{7, 10, 12}, {8, 20, 15}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> args = k.args;
        args.insert(args.end(), {"--format", "pdf", "--solutions"});
        const TParseResult parsed = ParseArguments(args);
        ASSERT_TRUE(parsed.Ok()) << parsed.Error;
        std::vector<TBookEntry> entries;
        if (parsed.Options.SeedsFromInput) {
            // Presents the string as a stream, so that ReadBookEntries can be called without a
            // process. The stream is opened for reading, so the characters behind the const_cast
            // are not written to.
            std::FILE* in = fmemopen(const_cast<char*>(k.input.data()), k.input.size(), "r");
            ASSERT_NE(in, nullptr);
            const TEntriesRead read = ReadBookEntries(in, parsed.Options);
            std::fclose(in);
            ASSERT_EQ(read.Error, "");
            entries = read.Entries;
        } else {
            entries = BookEntries(parsed.Options, 0).Value.value();
        }
        // Has to stop the test, because the loop below uses one index for both lists.
        ASSERT_EQ(entries.size(), k.mazes.size());

        // In the source: each maze is the window's, and its caption rebuilds it.
        std::unique_ptr<TCliMaze> held;
        const TBookSource source = BookSource(entries, held);
        // Filled in the order of the loops, all puzzles and then all answer keys, which is also
        // the order of the pages checked further down. The list of 6 seeds gives 12 captions.
        std::vector<std::string> captions;
        for (const bool solved : {false, true}) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const TExpected& e = k.mazes[i];
                SCOPED_TRACE("seed " + std::to_string(e.seed) + (solved ? ", solved" : ""));
                const auto index = static_cast<std::int32_t>(i);
                const TBoardScene scene = source(index, solved);
                // The start is left to its default, as no case sets one; a goal given in the
                // options applies to mazes of every size.
                const TWindowMaze m = MakeWindowMaze(e.seed, e.rows, e.cols, {}, k.goal, solved);
                EXPECT_EQ(scene.Seed, e.seed);
                EXPECT_EQ(scene.Rows, e.rows);
                EXPECT_EQ(scene.Cols, e.cols);
                EXPECT_EQ(scene.Goal, m->Goal());
                EXPECT_TRUE(*scene.Grid == m->Grid());
                ExpectCaptionRebuilds(scene, index + 1, solved);
                const TCaption caption = MazeCaption(SceneEntry(scene), index + 1, solved);
                // Joined with the separator that stands between title and command on the page, so
                // the text can be searched for as one piece.
                captions.push_back(caption.Title + " · " + caption.Command);
            }
        }

        // On paper: those captions, one maze a page, in that order.
        const TTempDir dir;
        // Written for the case with a seed list too, where it is an empty file that the program
        // has no reason to read.
        std::ofstream(dir / "mazes.txt") << k.input;
        args.insert(args.end(), {"-o", dir / "book.pdf"});
        TProcessSetup setup = WithEnvironment(NoPaperSetting);
        setup.InPath = dir / "mazes.txt";
        const TProcessResult result = RunCli(args, setup);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Out + result.Err, "") << "no seed from the clock to tell";
        // One maze a page is the layout without --per-page, so pages and captions have to match in
        // number before they are compared one to one.
        ASSERT_EQ(PdfInfo(dir / "book.pdf").Pages, static_cast<int>(captions.size()));
        for (std::size_t page = 0; page < captions.size(); ++page) {
            const std::string number = std::to_string(page + 1);
            // With the same first and last page and "-" as output, pdftotext prints the text of
            // that single page.
            const TProcessResult text = RunProcess({PDFTOTEXT, "-f", number, "-l", number, dir / "book.pdf", "-"});
            EXPECT_NE(Squeezed(text.Out).find(captions[page]), std::string::npos)
                << "page " << number << ": " << text.Out;
        }
    }
}

TEST(Book, ABadLineOfStandardInputIsNamedByItsNumberAndNothingIsWritten)
{
    std::string tooMany;
    for (int i = 0; i <= MaxBookCount; ++i)
        tooMany += std::to_string(i) + "\n";
    // The line field leaves out the program's name and the newline, which the check below adds to
    // each.
    struct Case {
        const char* name;
        std::vector<std::string> size;
        std::string input;
        std::vector<std::string> extra;
        std::string line;
    };
    const std::vector<std::string> eight = {"--rows", "8", "--cols", "8"};
    const std::string form = " is not SEED or SEED ROWS COLS (seed 0..65535, rows and columns 1..1024)";
    // Follows "is" or "are" in the cases, depending on whether one or both of the size options are
    // missing.
    const std::string unsized = " not given: a line is SEED ROWS COLS, or SEED with --rows and --cols";
    const Case cases[] = {
        {"a word", eight, "5\nfive\n", {}, "--seeds: line 2: 'five'" + form},
        {"rows without columns", eight, "5 10\n", {}, "--seeds: line 1: '5 10'" + form},
        {"no columns at all", eight, "1\n\n7 3 0\n", {}, "--seeds: line 3: '7 3 0'" + form},
        {"a seed too large", eight, "70000\n", {}, "--seeds: line 1: '70000'" + form},
        // Guards a sign taken before a seed's digits.
        {"a seed with a sign", eight, "-0\n", {}, "--seeds: line 1: '-0'" + form},
        {"too many numbers", eight, "5 3 3 3\n", {}, "--seeds: line 1: '5 3 3 3'" + form},
        {"a control character shown escaped", eight, "5\x1b\n", {}, "--seeds: line 1: '5\\x1b'" + form},
        {"the start outside a line's maze",
         eight,
         "1\n2 3 3\n",
         {"--start", "5,5"},
         "--seeds: line 2: --start 5,5 is outside its 3 x 3 maze"},
        // Guards the line without a size found only when the maze is drawn.
        {"a line without a size, no --rows or --cols",
         {},
         "5 10 10\n\n7\n",
         {},
         "--seeds: line 3: '7' gives no size, and --rows and --cols are" + unsized},
        {"a line without a size, no --cols",
         {"--rows", "8"},
         "7\n",
         {},
         "--seeds: line 1: '7' gives no size, and --cols is" + unsized},
        {"the start outside a sized line's maze, no --rows or --cols",
         {},
         "1 9 9\n2 3 3\n",
         {"--start", "5,5"},
         "--seeds: line 2: --start 5,5 is outside its 3 x 3 maze"},
        // Guards a line read whole, however long, and echoed whole.
        {"a line longer than any maze's",
         eight,
         "1\n" + std::string(100000, '7') + "\n",
         {},
         "--seeds: line 2: '" + std::string(24, '7') + "...'" + LineTooLong},
        {"a long line cut between whole characters",
         eight,
         "1 " + std::string(21, 'x') + "\u00e9" + std::string(100, 'x') + "\n",
         {},
         "--seeds: line 1: '1 " + std::string(21, 'x') + "...'" + LineTooLong},
        {"nothing", eight, "", {}, "--seeds: standard input names no maze (one a line: SEED or SEED ROWS COLS)"},
        {"blank lines only",
         eight,
         "\n  \n",
         {},
         "--seeds: standard input names no maze (one a line: SEED or SEED ROWS COLS)"},
        {"1001 mazes", eight, tooMany, {}, "--seeds: line 1001: more than 1000 mazes"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        std::ofstream(dir / "mazes.txt") << k.input;
        std::vector<std::string> args = k.size;
        args.insert(args.end(), {"--format", "pdf", "--seeds", "-", "-o", dir / "book.pdf"});
        // Extra options come last and belong to single cases; a --start that only some lines can
        // satisfy is one of them.
        args.insert(args.end(), k.extra.begin(), k.extra.end());
        TProcessSetup setup = WithEnvironment(NoPaperSetting);
        setup.InPath = dir / "mazes.txt";
        const TProcessResult result = RunCli(args, setup);
        // The exit code for input the program could read but not accept. Input it cannot read at
        // all ends with 1 in the next test.
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err, "labyrinth-cli: " + k.line + "\n");
        // The input file was put there by the test. A book, even an unfinished one, would be a
        // second entry.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"mazes.txt"});
    }
}

// Guards a standard input that cannot be read taken for an empty list, and
// one endless line read until memory runs out.
TEST(Book, StandardInputThatIsNoListIsReportedNotTakenAsOne)
{
    struct Case {
        const char* name;
        std::string shell; // runs the program with its standard input so
        int exit;
        std::string line;
    };
    // A refusal shows 24 bytes of a long line, and a zero byte is shown as the four characters
    // \x00, so the quoted part is 96 characters long.
    std::string nulBytes; // what /dev/zero gives, as a message shows it
    for (int i = 0; i < 24; ++i)
        nulBytes += "\\x00";
    // A folder can be opened for reading but not read, which gives EISDIR. The shell's <&- closes
    // descriptor 0 before the program starts, so reading gives EBADF. /dev/zero never sends a
    // newline, so the program has to stop at the length limit and not wait for the line to end.
    // The texts come from strerror, so they match the system's wording.
    const Case cases[] = {
        {"a folder", "exec \"$@\" < /", 1,
         std::string("--seeds: cannot read standard input: ") + std::strerror(EISDIR)},
        {"closed", "exec \"$@\" <&-", 1, std::string("--seeds: cannot read standard input: ") + std::strerror(EBADF)},
        {"a line that never ends", "exec \"$@\" < /dev/zero", 2,
         "--seeds: line 1: '" + nulBytes + "...'" + LineTooLong},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        // The word "sh" after the script becomes $0, so "$@" holds exactly the program and its
        // arguments. The exec puts the program in the shell's place, and the exit code is then the
        // program's own.
        std::vector<std::string> argv = {"/bin/sh", "-c", k.shell, "sh"};
        for (const std::string& arg :
             CliArgv({"--rows", "8", "--cols", "8", "--format", "pdf", "--seeds", "-", "-o", dir / "book.pdf"}))
            argv.push_back(arg);
        // The limit ends a run that would go on reading /dev/zero, which then fails on TimedOut
        // and does not hang the tests.
        const TProcessResult result = RunProcess(argv, WithEnvironment(NoPaperSetting, 20000));
        EXPECT_FALSE(result.TimedOut);
        EXPECT_EQ(result.ExitCode, k.exit);
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err, "labyrinth-cli: " + k.line + "\n");
        EXPECT_TRUE(dir.Entries().empty());
    }
}

// ------------------------------------------------------------ legibility

// The arguments with the advice of a refusal followed: "use --per-page 2"
// sets those options; "holds at most R x C, one a page" that size alone on
// its page.
std::vector<std::string> FollowAdvice(std::vector<std::string> Args, const std::string& Line)
{
    // Gives an option its new value in place, or appends both when the option is absent.
    // Overwriting the next element relies on the options set here being followed by their value.
    auto set = [&Args](const std::string& Option, const std::string& Value) {
        const auto at = std::find(Args.begin(), Args.end(), Option);
        if (at == Args.end())
            Args.insert(Args.end(), {Option, Value});
        else
            *(at + 1) = Value;
    };
    // Both phrases are searched from the end, where a refusal carries its advice. "; use " is
    // tried first and wins if the two should occur together.
    const std::size_t use = Line.rfind("; use ");
    const std::size_t most = Line.rfind("holds at most ");
    int rows = 0, cols = 0;
    if (use != std::string::npos) {
        // The 6 skips "; use " itself. The rest is read in pairs, so "--per-page 2" sets one
        // option, and advice naming two options would set both.
        std::istringstream words(Line.substr(use + 6));
        for (std::string option, value; words >> option >> value;)
            set(option, value);
    } else if (most != std::string::npos &&
               std::sscanf(Line.c_str() + most, "holds at most %d x %d, one a page", &rows, &cols) == 2) {
        set("--rows", std::to_string(rows));
        set("--cols", std::to_string(cols));
        set("--per-page", "1");
        // Changed only if the arguments had it. When it is absent the answer keys follow
        // --per-page, which has just been set to 1.
        if (std::find(Args.begin(), Args.end(), "--solutions-per-page") != Args.end())
            set("--solutions-per-page", "1");
    } else {
        // Fails the test but still returns the arguments unchanged, so the caller's second run
        // shows the same refusal again.
        ADD_FAILURE() << "no advice to follow: " << Line;
    }
    return Args;
}

// Books at the edge of legibility: corridors of at least 1.2 mm are drawn,
// narrower ones refused with one line of advice that works.
TEST(Book, IllegibleBooksAreRefusedWithAdviceThatWorks)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* advice; // null: drawn
    };
    // Builds the arguments of one case, with the size put before the options that matter to it.
    auto sides = [](int Rows, int Cols, std::vector<std::string> More) {
        More.insert(More.begin(), {"--rows", std::to_string(Rows), "--cols", std::to_string(Cols)});
        return More;
    };
    // The advice is a part of the message, cut short where the exact value is not fixed by the
    // case. At the edge on a4, 520.28 points over 134 columns leave 3.883 each; less the 0.5 point
    // wall that is 3.383 points or 1.193 mm, just under the 1.2 required, while 133 columns stay
    // above it.
    const Case cases[] = {
        // 523.28 - 3 pt across a4 upright: 133 columns of 3.91 pt, each 1.2 mm
        // open between 0.5 pt walls; 134 are too many either way up.
        {"133 x 133 on a4", sides(133, 133, {"--paper", "a4"}), nullptr},
        {"134 x 134 on a4", sides(134, 134, {"--paper", "a4"}), "; use --paper a3"},
        {"134 x 134 on letter, 16 pt wider", sides(134, 134, {"--paper", "letter"}), nullptr},
        {"140 x 140 on letter", sides(140, 140, {"--paper", "letter"}), "; use --paper a3"},
        {"128 x 128 on a5", sides(128, 128, {"--paper", "a5"}), "; use --paper a4"},
        {"63 x 63 four a page", sides(63, 63, {"--per-page", "4"}), nullptr},
        {"64 x 64 four a page", sides(64, 64, {"--per-page", "4"}), "; use --per-page 2"},
        {"answer keys follow the puzzles", sides(64, 64, {"--per-page", "4", "--solutions"}), "; use --per-page 2"},
        {"128 x 128 four a page", sides(128, 128, {"--per-page", "4"}), "; use --per-page 1"},
        {"answer keys twelve a page", sides(60, 80, {"--solutions", "--solutions-per-page", "12"}),
         "; use --solutions-per-page "},
        // 185 rows of 3.91 pt fit down a4 upright, less its title's 28.6 pt not.
        {"185 x 100 on a4", sides(185, 100, {"--paper", "a4"}), nullptr},
        {"a title takes room", sides(185, 100, {"--paper", "a4", "--title", "Week 12"}), "; use --paper a3"},
        {"256 x 256", sides(256, 256, {}), "the maze is too large to print legibly on a4, which holds at most "},
        {"1024 x 1024 twelve a page", sides(1024, 1024, {"--per-page", "12", "--solutions"}),
         "the maze is too large to print legibly on a4, which holds at most "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        std::vector<std::string> args = {"--seed", "11", "--format", "pdf", "-o", dir / "book.pdf"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        const TProcessResult result = RunCli(args, WithEnvironment(NoPaperSetting, 60000));
        // A maze that is still legible has to be drawn without a word, so a limit set too strict
        // fails here as surely as one set too loose fails below.
        if (k.advice == nullptr) {
            EXPECT_EQ(result.ExitCode, 0) << result.Err;
            EXPECT_EQ(result.Err, "");
            EXPECT_GT(PdfInfo(dir / "book.pdf").Pages, 0);
            continue;
        }
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(dir.Entries().empty()) << "nothing written";
        // The advice is cut from this text, so it has to be a single line.
        ASSERT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
        EXPECT_TRUE(result.Err.starts_with("labyrinth-cli: the corridors of the ")) << result.Err;
        EXPECT_NE(result.Err.find(" mm wide on "), std::string::npos) << result.Err;
        EXPECT_NE(result.Err.find("too narrow to follow (1.2 mm at least)"), std::string::npos) << result.Err;
        EXPECT_NE(result.Err.find(k.advice), std::string::npos) << result.Err;
        // Guards against "would be 1.20 mm wide ... (1.2 mm at least)": the
        // width shown is below the minimum it is refused by.
        const std::size_t width = result.Err.find(" would be ");
        ASSERT_NE(width, std::string::npos) << result.Err;
        // The searched phrase is ten characters long, and stod reads the number after it and stops
        // at the unit.
        EXPECT_LT(std::stod(result.Err.substr(width + 10)), 1.2) << result.Err;

        // The newline is cut off and the advice applied to the arguments just refused. The second
        // run must then succeed at once: advice that leads to another refusal fails the test.
        const std::vector<std::string> followed = FollowAdvice(args, result.Err.substr(0, result.Err.size() - 1));
        const TProcessResult again = RunCli(followed, WithEnvironment(NoPaperSetting, 60000));
        EXPECT_EQ(again.ExitCode, 0) << "following the advice: " << again.Err;
        EXPECT_EQ(again.Err, "");
        EXPECT_GT(PdfInfo(dir / "book.pdf").Pages, 0);
    }
}

// Guards captions shrunk below 5 pt by a long command (3.08 pt for an
// 80-character mask path nine to an a5 page): the command wraps instead, at
// 5 pt or more, and its lines pasted into a shell make the same maze.
TEST(Book, LongCommandsWrapAtFivePointsAndPasteBackIntoTheMaze)
{
    const TTempDir dir;
    // The long names push the command past the width of a small caption, so it has to wrap. They
    // hold no blank, which would call for quoting.
    const std::string folder = dir / "a-folder-with-a-long-name/and-another-one-below-it";
    std::filesystem::create_directories(folder);
    const std::string mask = folder + "/heart.txt";
    // Three rows of nine # signs, a full rectangle. The ends 1,0 and 1,8 used below are the first
    // and last cells of its middle row.
    std::ofstream(mask) << std::string(9, '#') + "\n" + std::string(9, '#') + "\n" + std::string(9, '#') + "\n";
    // The two sets of options are kept apart because the comparison at the end runs the program
    // with the maze's options alone; paper and mazes a page have no part in the maze.
    struct Case {
        const char* name;
        std::vector<std::string> maze; // the options that make the maze
        std::vector<std::string> book;
    };
    const Case cases[] = {
        {"a long mask path, nine on a5", {"--mask", mask}, {"--per-page", "9", "--paper", "a5"}},
        {"and a style with its ends moved",
         {"--mask", mask, "--algorithm", "growing-tree", "--mix", "37", "--braid", "45", "--start", "1,0", "--goal",
          "1,8"},
         {"--per-page", "9", "--paper", "a5"}},
        {"moved ends twelve on a5",
         {"--rows", "12", "--cols", "16", "--start", "4,0", "--goal", "4,8"},
         {"--per-page", "12", "--paper", "a5", "--solutions"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> args = {"--seed", "5", "--format", "pdf", "-o", dir / "book.pdf"};
        args.insert(args.end(), k.maze.begin(), k.maze.end());
        args.insert(args.end(), k.book.begin(), k.book.end());
        const TProcessResult run = RunCli(args);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;

        // Sizes from the words' heights, against the page number's 9 pt.
        const TProcessResult boxes = RunProcess({"pdftotext", "-bbox", "-f", "1", "-l", "1", dir / "book.pdf", "-"});
        ASSERT_EQ(boxes.ExitCode, 0) << boxes.Err;
        // The text of each word on the first page with the height of its box, in the order
        // pdftotext reports them.
        std::vector<std::pair<std::string, double>> words;
        std::istringstream in(boxes.Out);
        for (std::string line; std::getline(in, line);) {
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // The format below reads at most 255 characters, which leaves room for the closing
            // zero.
            char text[256] = {};
            if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]", &x0,
                            &y0, &x1, &y1, text) == 5)
                words.emplace_back(text, y1 - y0);
        }
        // The last three words are the page number's, "1", "/" and N, and the loop below leaves
        // them out.
        ASSERT_GE(words.size(), 3u);
        // The page number "1 / N" is the page's last text.
        const double folio = words.back().second;
        // Height grows in proportion to font size, so 9 times a word's height over the page
        // number's gives its size: a word five ninths as high measures 5 points. The bound is
        // written as i + 3 because size() is unsigned. The 0.05 allows for rounding in the
        // reported boxes.
        for (std::size_t i = 0; i + 3 < words.size(); ++i)
            EXPECT_GE(9 * words[i].second / folio, MinCaptionSize - 0.05) << words[i].first;

        // The first caption's command, its lines as a reader copies them.
        std::istringstream text(RunProcess({"pdftotext", "-f", "1", "-l", "1", dir / "book.pdf", "-"}).Out);
        std::string pasted;
        for (std::string line; std::getline(text, line);) {
            // Lines before the first command, such as the caption's title, are passed over.
            if (pasted.empty() && !line.starts_with("labyrinth-cli"))
                continue;
            pasted += line + "\n";
            // A backslash at the end of a line continues the command in the shell, so the first
            // line without one is its last.
            if (!line.ends_with("\\"))
                break;
        }
        // A wrapped command has a newline before its last character. The check also fails when no
        // command was found: find then gives npos, and 0 - 1 wraps round to the same value.
        ASSERT_NE(pasted.find('\n'), pasted.size() - 1) << "not wrapped: " << pasted;
        // Defines a shell function with the program's name, so the pasted text runs unchanged and
        // yet reaches the program under test. The function adds --format graph, which puts the
        // maze on standard output as something that can be compared.
        const TProcessResult again =
            RunProcess({"/bin/bash", "-c",
                        "labyrinth-cli() { '" + std::string(LABYRINTH_CLI) + "' \"$@\" --format graph; }\n" + pasted});
        // The same maze asked for directly, with the options as the case lists them, as the
        // measure for the pasted command.
        std::vector<std::string> direct = {"--seed", "5", "--format", "graph"};
        direct.insert(direct.end(), k.maze.begin(), k.maze.end());
        EXPECT_EQ(again.Out, RunCli(direct).Out) << pasted << again.Err;
    }
}

// Guards a PDF whose bytes change with the time it is written: with
// SOURCE_DATE_EPOCH set the same command writes the same bytes, dated then;
// a value that is not a time is refused before anything is written.
TEST(Book, SourceDateEpochMakesTheBytesReproducible)
{
    struct Case {
        const char* name;
        std::optional<std::string> epoch;
        const char* created; // as pdfinfo -isodates prints it; null: refused
    };
    // The last accepted value, 253402300799, is the final second of the year 9999, and the one
    // after it is refused. An empty variable counts as a wrong value, not as one that is unset.
    const Case cases[] = {
        {"a release date", "1700000000", "2023-11-14T22:13:20"},
        {"the epoch itself", "0", "1970-01-01T00:00:00"},
        {"the last second of 9999", "253402300799", "9999-12-31T23:59:59"},
        {"not a number", "soon", nullptr},
        {"negative", "-1", nullptr},
        {"a fraction", "1700000000.5", nullptr},
        {"empty", "", nullptr},
        {"past 9999", "253402300800", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        TEnvChanges env = NoPaperSetting;
        // Changes a copy, so the shared setting stays as it is for the other tests.
        env["SOURCE_DATE_EPOCH"] = k.epoch;
        std::vector<std::string> books;
        // Two files are written by two separate runs, so whatever differs from one process to the
        // next would show in the bytes.
        for (const char* name : {"one.pdf", "two.pdf"}) {
            const TProcessResult run =
                RunCli({"--seed", "3", "--rows", "8", "--cols", "8", "--count", "2", "--solutions", "--title",
                        "Week 12", "--format", "pdf", "-o", dir / name},
                       WithEnvironment(env));
            if (!k.created) {
                EXPECT_EQ(run.ExitCode, 2);
                EXPECT_TRUE(run.Err.starts_with("labyrinth-cli: SOURCE_DATE_EPOCH: '" + *k.epoch + "'")) << run.Err;
                EXPECT_TRUE(dir.Entries().empty());
                // One refusal is enough; there is no book to compare with a second.
                break;
            }
            ASSERT_EQ(run.ExitCode, 0) << run.Err;
            books.push_back(ReadFile(dir / name));
        }
        // The break above leaves only the inner loop, so refused cases have to be left here before
        // books is indexed.
        if (!k.created)
            continue;
        EXPECT_EQ(books[0], books[1]) << "the same bytes twice";
        const std::string info = RunProcess({"pdfinfo", "-isodates", dir / "one.pdf"}).Out;
        // The Z after the time marks it as UTC, so the result does not depend on the time zone of
        // the machine.
        EXPECT_NE(info.find(std::string("CreationDate:    ") + k.created + "Z"), std::string::npos) << info;
    }
}

// The families fontconfig has for a character, one a line; empty: none.
std::string FontsWith(const char* CodePoint)
{
    // The code point goes into the pattern in hexadecimal without a prefix, as in
    // ":charset=1f642". The result is empty if no installed font matches.
    return RunProcess({"fc-list", std::string(":charset=") + CodePoint, "family"}).Out;
}

// Guards titles that print as empty boxes with exit 0: a character the
// caption font lacks comes from an installed font that has it (fontconfig,
// asked here, is the oracle); one that no font has is refused by name.
TEST(Book, TitlesPrintInAnyInstalledFontOrAreRefusedNamingTheCharacter)
{
    struct Case {
        const char* name;
        const char* title;
        const char* codePoint; // the character DejaVu Sans lacks
    };
    // The title holds the character itself and codePoint its hexadecimal number; the two must
    // agree, as one goes to the program and the other to fontconfig.
    const Case cases[] = {
        {"an emoji", "Week 12 🙂", "1f642"},
        {"Chinese", "迷宫", "8ff7"},
        {"a private character", "Week \uE000", "e000"},
        {"a supplementary private character", "\U0010FFFD", "10fffd"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        const TProcessResult run = RunCli({"--seed", "3", "--rows", "8", "--cols", "8", "--title", k.title, "--format",
                                           "pdf", "-o", dir / "book.pdf"},
                                          WithEnvironment(NoPaperSetting));
        const std::string fonts = FontsWith(k.codePoint);
        // Which outcome is right depends on the fonts of the machine, so the test asks fontconfig
        // and takes the branch that applies. A private character will often have no font, an emoji
        // may or may not.
        if (fonts.empty()) {
            EXPECT_EQ(run.ExitCode, 2);
            // The message writes the number in capitals with at least four digits: 1f642 becomes
            // U+1F642 and e000 becomes U+E000. The comparison with 4 keeps the unsigned
            // subtraction from wrapping for longer numbers.
            std::string name = k.codePoint;
            std::transform(name.begin(), name.end(), name.begin(), [](char c) { return std::toupper(c); });
            EXPECT_EQ(run.Err, "labyrinth-cli: --title: no installed font has the character U+" +
                                   std::string(name.size() < 4 ? 4 - name.size() : 0, '0') + name + " of '" + k.title +
                                   "'; install a font that has it, or leave it out\n");
            EXPECT_TRUE(dir.Entries().empty());
            continue;
        }
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_NE(PdfPageText(dir / "book.pdf", 1).find(k.title), std::string::npos);
        // Embedded from a font that has the character.
        const std::string embedded = RunProcess({"pdffonts", dir / "book.pdf"}).Out;
        std::istringstream families(fonts);
        bool found = false;
        for (std::string family; std::getline(families, family, '\n');) {
            // fc-list may give several names for one family with commas between them; the first is
            // used.
            family = family.substr(0, family.find(','));
            // Font names inside a PDF are written without blanks, so they are taken out before the
            // search.
            family.erase(std::remove(family.begin(), family.end(), ' '), family.end());
            // An embedded subset is named by a tag, a plus sign and the font's name, so the plus
            // marks where the name begins. What follows the family, such as a style, does not
            // matter to the search.
            found |= embedded.find("+" + family) != std::string::npos;
        }
        // One match is enough, because the program is free to choose any of the fonts that have
        // the character.
        EXPECT_TRUE(found) << fonts << " in " << embedded;
    }
}

TEST(Book, AnIllegibleMazeOfAListIsNamedBySeed)
{
    const TTempDir dir;
    // Only the middle line has a size of its own; seeds 1 and 3 take 10 x 10 from the options and
    // would print well. The refusal therefore has to pick out seed 2.
    std::ofstream(dir / "mazes.txt") << "1\n2 150 150\n3\n";
    TProcessSetup setup = WithEnvironment(NoPaperSetting);
    setup.InPath = dir / "mazes.txt";
    const TProcessResult result =
        RunCli({"--rows", "10", "--cols", "10", "--format", "pdf", "--seeds", "-", "-o", dir / "book.pdf"}, setup);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Err.starts_with("labyrinth-cli: the corridors of the 150 x 150 maze of seed 2 would be "))
        << result.Err;
    // The newline in the searched text shows that the advice ends the message and names nothing
    // further.
    EXPECT_NE(result.Err.find("; use --paper a3\n"), std::string::npos) << result.Err;
    // One illegible maze stops the whole book, including the legible one listed before it.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"mazes.txt"});
}

} // namespace
