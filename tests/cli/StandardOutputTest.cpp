// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> With(std::vector<std::string> Args, const std::vector<std::string>& More)
{
    Args.insert(Args.end(), More.begin(), More.end());
    return Args;
}

const std::vector<std::string> Maze = {"--seed", "9", "--rows", "12", "--cols", "16", "--solve"};

// Guards PNG and SVG that could only go to a file: standard output carries
// every format, byte for byte what -o FILE gets.
TEST(StandardOutput, EveryFormatGoesToStandardOutputAsToAFile)
{
    for (const char* format : {"text", "json", "png", "svg"}) {
        SCOPED_TRACE(format);
        const TTempDir dir;
        const std::vector<std::string> args = With(Maze, {"--format", format});
        ASSERT_EQ(RunCli(With(args, {"-o", dir / "file"})).ExitCode, 0);
        const std::string file = ReadFile(dir / "file");
        ASSERT_FALSE(file.empty());
        for (const std::vector<std::string>& stdoutArgs : {args, With(args, {"-o", "-"})}) {
            const TProcessResult result = RunCli(stdoutArgs, dir.Path());
            EXPECT_EQ(result.ExitCode, 0) << result.Err;
            EXPECT_EQ(result.Err, "");
            EXPECT_TRUE(result.Out == file) << "standard output differs from the file";
        }
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"file"}) << "-o - names no file";
    }
}

TEST(StandardOutput, TerminalGetsTextButNoBinary)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit;
        std::string err;
        bool shown; // the terminal shows what a pipe gets
    };
    const std::string refusal = ": standard output is a terminal; use -o FILE or a pipe\n";
    const Case cases[] = {
        {"png", {"--format", "png"}, 2, "labyrinth-cli: --format png" + refusal, false},
        {"png with -o -", {"--format", "png", "-o", "-"}, 2, "labyrinth-cli: --format png" + refusal, false},
        {"pdf", {"--format", "pdf"}, 2, "labyrinth-cli: --format pdf" + refusal, false},
        {"svg", {"--format", "svg"}, 0, "", true},
        {"json", {"--format", "json", "-o", "-"}, 0, "", true},
        {"text", {"--solve"}, 0, "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TProcessSetup terminal;
        terminal.Terminal = true;
        const std::vector<std::string> args = With({"--seed", "9", "--rows", "12", "--cols", "16"}, k.args);
        const TProcessResult result = RunCli(args, terminal);
        EXPECT_EQ(result.ExitCode, k.exit);
        EXPECT_EQ(result.Err, k.err);
        EXPECT_EQ(result.Out, k.shown ? RunCli(args).Out : "");
    }
}

TEST(StandardOutput, FullOrClosedStandardOutputIsReportedNotIgnored)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        TProcessSetup setup;
    };
    TProcessSetup full, closed;
    full.OutPath = "/dev/full";
    closed.CloseOut = true;
    const Case cases[] = {
        {"help, full", {"--help"}, full},
        {"version, closed", {"--version"}, closed},
        {"json, full", {"--seed", "1", "--rows", "64", "--cols", "64", "--format", "json"}, full},
        {"text, closed", {"--seed", "1", "--rows", "4", "--cols", "4"}, closed},
        {"png, full", {"--seed", "1", "--rows", "64", "--cols", "64", "--format", "png"}, full},
        {"svg with -o -, closed", {"--seed", "1", "--rows", "4", "--cols", "4", "--format", "svg", "-o", "-"}, closed},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TProcessResult result = RunCli(k.args, k.setup);
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, "labyrinth-cli: could not write to standard output\n");
    }
}

} // namespace
