// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "RandomDraws.h"
#include "TTempDir.h"
#include "URandom.h"
#include "WindowMaze.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

std::vector<std::int64_t> NumbersIn(const std::string& Text)
{
    std::vector<std::int64_t> numbers;
    for (std::size_t i = 0; i < Text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(Text[i]))) {
            ++i;
            continue;
        }
        std::int64_t value = 0;
        for (; i < Text.size() && std::isdigit(static_cast<unsigned char>(Text[i])); ++i)
            value = value * 10 + (Text[i] - '0');
        numbers.push_back(value);
    }
    return numbers;
}

TEST(TextOutput, KnownSeedGivesTheCommittedJson)
{
    const TProcessResult result = RunCli({"--seed", "9", "--rows", "2", "--cols", "3", "--format", "json"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out, ReadFile(CLI_FIXTURES "/seed9-2x3.json"));
    // The worked generation: these bytes, and two draws (start, goal rows) after
    // the seed MakeMaze leaves.
    EXPECT_NE(result.Out.find("\"cells\": [[9, 12, 8], [2, 3, 6]]"), std::string::npos);
    EXPECT_NE(result.Out.find("\"random_seed\": " + std::to_string(SeedAfterDraws(2650206588u, 2))), std::string::npos);
}

TEST(TextOutput, KnownSeedGivesTheCommittedPicture)
{
    const TProcessResult result = RunCli({"--seed", "9", "--rows", "2", "--cols", "3", "--solve"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out, ReadFile(CLI_FIXTURES "/seed9-2x3-solved.txt"));
}

TEST(TextOutput, JsonFollowsTheWindowsOrderOfDraws)
{
    struct Case {
        const char* name;
        std::int32_t seed, rows, cols;
        std::optional<TCell> start, goal;
        bool solve;
    };
    const Case cases[] = {
        {"fresh maze", 9, 2, 3, {}, {}, false},
        {"solved", 4711, 12, 16, {}, {}, true},
        {"start and goal moved, then solved", 1234, 7, 9, TCell{3, 4}, TCell{6, 0}, true},
        {"only the goal moved", 65535, 5, 5, {}, TCell{0, 0}, true},
        {"one cell", 0, 1, 1, {}, {}, true},
        {"one row", 77, 1, 6, {}, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> args = MazeArgs(k.seed, k.rows, k.cols, k.start, k.goal, k.solve);
        args.insert(args.end(), {"--format", "json"});
        const TProcessResult result = RunCli(args);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;

        const TWindowMaze m = MakeWindowMaze(k.seed, k.rows, k.cols, k.start, k.goal, k.solve);
        std::vector<std::int64_t> expected = {k.seed,         k.rows,        k.cols,        m->Start().Row,
                                              m->Start().Col, m->Goal().Row, m->Goal().Col, m.FinalRandomSeed};
        for (std::int32_t r = 0; r < k.rows; ++r)
            for (std::int32_t c = 0; c < k.cols; ++c)
                expected.push_back(m->Grid()[CellIndex(r, c)]);
        EXPECT_EQ(NumbersIn(result.Out), expected);
    }
}

// The seed line goes to standard error, so standard output holds the maze alone.
TEST(TextOutput, ClockSeedIsToldAndRebuildsTheSameMaze)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool toFile;
    };
    const Case cases[] = {
        {"text", {"--rows", "6", "--cols", "7", "--solve"}, false},
        {"json", {"--rows", "6", "--cols", "7", "--format", "json"}, false},
        {"png", {"--rows", "6", "--cols", "7", "--format", "png"}, false},
        {"text to a file", {"--rows", "6", "--cols", "7", "-o", "maze.txt"}, true},
        {"svg to a file", {"--rows", "6", "--cols", "7", "--format", "svg", "-o", "maze.txt"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        const TProcessResult clock = RunCli(k.args, dir.Path());
        ASSERT_EQ(clock.ExitCode, 0) << clock.Err;
        const std::vector<std::int64_t> told = NumbersIn(clock.Err);
        ASSERT_EQ(told.size(), 1u) << clock.Err;
        const std::int64_t seed = told.front();
        ASSERT_GE(seed, 0);
        ASSERT_LE(seed, 65535);
        EXPECT_EQ(clock.Err, "seed " + std::to_string(seed) + "\n");
        const std::string clockFile = k.toFile ? ReadFile(dir / "maze.txt") : "";

        std::vector<std::string> again = k.args;
        again.insert(again.end(), {"--seed", std::to_string(seed)});
        const TProcessResult seeded = RunCli(again, dir.Path());
        ASSERT_EQ(seeded.ExitCode, 0) << seeded.Err;
        EXPECT_EQ(seeded.Err, "");
        EXPECT_TRUE(clock.Out == seeded.Out) << "standard output differs";
        if (k.toFile) {
            EXPECT_EQ(clock.Out, "");
            EXPECT_EQ(clockFile, ReadFile(dir / "maze.txt"));
            EXPECT_EQ(dir.Entries(), std::vector<std::string>{"maze.txt"});
        } else {
            EXPECT_FALSE(clock.Out.empty());
        }
    }
}

TEST(TextOutput, FileGetsExactlyWhatStandardOutputGets)
{
    for (const char* format : {"text", "json"}) {
        SCOPED_TRACE(format);
        const TTempDir dir;
        const std::vector<std::string> args = {"--seed", "321",     "--rows",   "9",   "--cols",
                                               "4",      "--solve", "--format", format};
        const TProcessResult toStdout = RunCli(args);
        std::vector<std::string> toFileArgs = args;
        toFileArgs.insert(toFileArgs.end(), {"-o", "out"});
        const TProcessResult toFile = RunCli(toFileArgs, dir.Path());
        EXPECT_EQ(toFile.ExitCode, 0);
        EXPECT_EQ(toFile.Out, "");
        EXPECT_EQ(ReadFile(dir / "out"), toStdout.Out);
    }
}

} // namespace
