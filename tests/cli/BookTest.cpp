// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliMaze.h"
#include "CliOptions.h"
#include "CliRun.h"
#include "TTempDir.h"
#include "WindowMaze.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(Book, SeedsFollowEachOtherAndWrapAfterTheLast)
{
    struct Case {
        std::int32_t first, index, seed;
    };
    for (const Case& k : {Case{0, 0, 0}, Case{7, 3, 10}, Case{65535, 0, 65535}, Case{65535, 1, 0}, Case{65530, 7, 1},
                          Case{65000, 999, 463}}) {
        SCOPED_TRACE(std::to_string(k.first) + " + " + std::to_string(k.index));
        EXPECT_EQ(BookSeed(k.first, k.index), k.seed);
    }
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
        TCliMaze held;
        const TBookSource source = BookSource(parsed.Options, 65534, held);
        for (const bool solved : {false, true}) {
            for (std::int32_t index = 0; index < 4; ++index) {
                const std::int32_t seed = (65534 + index) % 65536;
                SCOPED_TRACE("seed " + std::to_string(seed) + (solved ? ", solved" : ""));
                const TBoardScene scene = source(index, solved);
                const TWindowMaze m = MakeWindowMaze(seed, k.rows, k.cols, k.start, k.goal, solved);
                EXPECT_EQ(scene.Seed, seed);
                EXPECT_EQ(scene.Rows, k.rows);
                EXPECT_EQ(scene.Cols, k.cols);
                EXPECT_EQ(scene.Start, m->Start());
                EXPECT_EQ(scene.Goal, m->Goal());
                EXPECT_TRUE(*scene.Grid == m->Grid()) << "the cells, path marks included, differ";
                EXPECT_FALSE(scene.Style.ShowWalker);

                // Guards captions that name a maze without its moved start or goal.
                const std::string command = MazeCaption(scene, index + 1, solved).Command;
                std::istringstream words(command);
                std::vector<std::string> again;
                for (std::string word; words >> word;)
                    again.push_back(word);
                ASSERT_EQ(again.front(), "labyrinth-cli");
                const TParseResult reparsed = ParseArguments({again.begin() + 1, again.end()});
                ASSERT_TRUE(reparsed.Ok()) << command << ": " << reparsed.Error;
                TCliMaze rebuilt = std::move(*BuildMaze(reparsed.Options, reparsed.Options.Seed).Value);
                if (solved)
                    FindPath(rebuilt);
                EXPECT_EQ(rebuilt.Session->Start(), scene.Start) << command;
                EXPECT_EQ(rebuilt.Session->Goal(), scene.Goal) << command;
                EXPECT_TRUE(rebuilt.Session->Grid() == *scene.Grid) << command;
            }
        }
    }
}

struct TPdfInfo {
    int Pages = 0;
    std::string PageSize;
};

TPdfInfo PdfInfo(const std::string& Path)
{
    const TProcessResult run = RunProcess({PDFINFO, Path});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    TPdfInfo info;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Pages:"))
            info.Pages = std::stoi(line.substr(6));
        if (line.starts_with("Page size:"))
            info.PageSize = line.substr(line.find_first_not_of(' ', 10));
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
        const TProcessResult result = RunCli(args);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Out + result.Err, "");
        const TPdfInfo info = PdfInfo(dir / "book.pdf");
        EXPECT_EQ(info.Pages, k.pages);
        EXPECT_TRUE(info.PageSize.ends_with(k.paper)) << info.PageSize;
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"book.pdf"});
    }
}

TEST(Book, PdfGoesToAPipeAsToAFile)
{
    const TTempDir dir;
    const std::vector<std::string> args = {"--seed",   "3",   "--rows",  "6", "--cols",     "6",
                                           "--format", "pdf", "--count", "5", "--per-page", "2"};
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
    terminal.TerminalErr = true;
    const TProcessResult shown = RunCli(args, terminal);
    ASSERT_EQ(shown.ExitCode, 0);
    EXPECT_EQ(shown.Err, "\rpage 1/6\rpage 2/6\rpage 3/6\rpage 4/6\rpage 5/6\rpage 6/6\n");
    const TProcessResult quiet = RunCli(args);
    ASSERT_EQ(quiet.ExitCode, 0);
    EXPECT_EQ(quiet.Err, "");
    EXPECT_EQ(PdfInfo(dir / "book.pdf").Pages, 6);
}

} // namespace
