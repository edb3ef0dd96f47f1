// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {

// Runs the command line program and checks its exit code, error text and output bytes while
// standard output is a pipe, a terminal, a size-limited file, a full device or closed. Each test
// walks a table of cases: the arguments are joined from a shared base and the case's own, RunCli
// starts the program under a TProcessSetup, and the TProcessResult is compared with a reference.
// That reference is another run of the same arguments, to a file or to a pipe, or else a literal
// message. Runs whose bytes are compared fix the seed, since they could not match otherwise.
std::vector<std::string> With(std::vector<std::string> Args, const std::vector<std::string>& More)
{
    // Args is the function's own copy, so constants such as Maze stay as they are and calls can be
    // nested.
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
        // The file is the reference for both runs below, so the case stops here if it can't be
        // written.
        ASSERT_EQ(RunCli(With(args, {"-o", dir / "file"})).ExitCode, 0);
        const std::string file = ReadFile(dir / "file");
        // Two empty outputs would be equal too, and the comparison below would then prove nothing.
        ASSERT_FALSE(file.empty());
        // Leaving out -o and giving "-o -" must mean the same thing.
        for (const std::vector<std::string>& stdoutArgs : {args, With(args, {"-o", "-"})}) {
            // The run is given the case's folder, so that a file literally named "-" would show up
            // in the listing below.
            const TProcessResult result = RunCli(stdoutArgs, dir.Path());
            EXPECT_EQ(result.ExitCode, 0) << result.Err;
            EXPECT_EQ(result.Err, "");
            // EXPECT_EQ would print both strings on failure, and for PNG that is a screenful of
            // binary bytes.
            EXPECT_TRUE(result.Out == file) << "standard output differs from the file";
        }
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"file"}) << "-o - names no file";
    }
}

// Binary formats must exit with 2 and leave the terminal empty, while text formats must show on it
// just what a pipe receives.
TEST(StandardOutput, TerminalGetsTextButNoBinary)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit;
        std::string err;
        bool shown; // the terminal shows what a pipe gets
    };
    // This tail fits only cases where standard output is meant by default or by "-". A path given
    // to -o is quoted in the message instead, so those cases spell theirs out.
    const std::string refusal = ": standard output is a terminal; use -o FILE or a pipe\n";
    const Case cases[] = {
        {"png", {"--format", "png"}, 2, "labyrinth-cli: --format png" + refusal, false},
        {"png with -o -", {"--format", "png", "-o", "-"}, 2, "labyrinth-cli: --format png" + refusal, false},
        {"pdf", {"--format", "pdf"}, 2, "labyrinth-cli: --format pdf" + refusal, false},
        // Guards the names of standard output writing binary bytes to the
        // terminal that standard output itself is refused for.
        {"png to /dev/stdout",
         {"--format", "png", "-o", "/dev/stdout"},
         2,
         "labyrinth-cli: --format png: '/dev/stdout' is a terminal; use -o FILE or a pipe\n",
         false},
        {"pdf to /dev/fd/1",
         {"--format", "pdf", "--paper", "a4", "-o", "/dev/fd/1"},
         2,
         "labyrinth-cli: --format pdf: '/dev/fd/1' is a terminal; use -o FILE or a pipe\n",
         false},
        {"png to /proc/self/fd/1",
         {"--format", "png", "-o", "/proc/self/fd/1"},
         2,
         "labyrinth-cli: --format png: '/proc/self/fd/1' is a terminal; use -o FILE or a pipe\n",
         false},
        {"svg to /dev/stdout", {"--format", "svg", "-o", "/dev/stdout"}, 0, "", true},
        {"svg", {"--format", "svg"}, 0, "", true},
        {"json", {"--format", "json", "-o", "-"}, 0, "", true},
        {"text", {"--solve"}, 0, "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TProcessSetup terminal;
        terminal.Terminal = true;
        // The base has no --solve, so the text case can ask for it itself.
        const std::vector<std::string> args = With({"--seed", "9", "--rows", "12", "--cols", "16"}, k.args);
        const TProcessResult result = RunCli(args, terminal);
        EXPECT_EQ(result.ExitCode, k.exit);
        EXPECT_EQ(result.Err, k.err);
        // A shown case runs a second time without the terminal to get its reference. A refused
        // case must not have written a single byte.
        EXPECT_EQ(result.Out, k.shown ? RunCli(args).Out : "");
    }
}

// Guards a terminal named by its device writing binary bytes to the screen:
// the program's own standard output is not the only terminal -o can name.
TEST(StandardOutput, TerminalDeviceNamedByOIsRefusedForBinary)
{
    // The test keeps both ends of the pseudo-terminal: the program opens the terminal by name, and
    // what it writes there can be read from master.
    int master = -1, terminal = -1;
    ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    // ttyname returns a pointer to storage that a later call may overwrite, so the name is copied
    // into a string at once.
    const std::string device = ::ttyname(terminal);
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"png", {"--format", "png"}},
        {"pdf", {"--format", "pdf", "--paper", "a4"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // No --seed is given, so a seed notice on standard error would break the exact match
        // below. That is how the test sees that the refusal comes first.
        const TProcessResult result =
            RunCli(With(With({"--rows", "12", "--cols", "16"}, k.args), {"-o", device}), TProcessSetup{});
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Err, "labyrinth-cli: --format " + std::string(k.name) + ": '" + device +
                                  "' is a terminal; use -o FILE or a pipe\n")
            << "refused before the clock's seed is told";
        // With a timeout of 0, poll answers at once: 0 if master has nothing to read, 1 if bytes
        // arrived. The terminal end has to stay open until after the loop, because closing its
        // last descriptor makes master report a hang-up, which poll counts as well.
        pollfd shown{master, POLLIN, 0};
        EXPECT_EQ(::poll(&shown, 1, 0), 0) << "nothing reached the terminal";
    }
    ::close(terminal);
    ::close(master);
}

// Guards SIGXFSZ ending the program (exit 153, no message) when standard
// output, not a file, passes the file size limit.
TEST(StandardOutput, FileSizeLimitIsAWriteErrorAsForFiles)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool append; // the shell's >>, onto what the file holds
    };
    // The maze is big enough for each format listed to pass the limit, which the size check in the
    // loop confirms.
    const std::vector<std::string> large = {"--seed", "1", "--rows", "120", "--cols", "120"};
    const Case cases[] = {
        {"text", With(large, {}), false},
        {"json", With(large, {"--format", "json"}), false},
        {"graph", With(large, {"--format", "graph"}), false},
        {"png", With(large, {"--format", "png"}), false},
        {"svg", With(large, {"--format", "svg"}), false},
        {"svg with -o -", With(large, {"--format", "svg", "-o", "-"}), false},
        {"pdf", With(large, {"--format", "pdf", "--paper", "a4"}), false},
        {"json appended", With(large, {"--format", "json"}), true},
        {"png appended with -o -", With(large, {"--format", "png", "-o", "-"}), true},
    };
    constexpr long long Limit = 20000;
    // These 1000 bytes stand for what the file already holds when the output is appended.
    const std::string before(1000, '#');
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        ASSERT_EQ(RunCli(With(k.args, {"-o", dir / "whole"})).ExitCode, 0);
        ASSERT_GT(std::filesystem::file_size(dir / "whole"), static_cast<std::uintmax_t>(Limit))
            << "the output must pass the limit";
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the program starts.
        std::ofstream(dir / "out") << (k.append ? before : "");
        TProcessSetup limited;
        limited.OutPath = dir / "out";
        limited.AppendOut = k.append;
        limited.FileSizeLimit = Limit;
        const TProcessResult result = RunCli(k.args, limited);
        // A signal of 0 means the program ended by itself. If SIGXFSZ had killed it, there would
        // be no message to check.
        EXPECT_EQ(result.Signal, 0) << strsignal(result.Signal);
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, "labyrinth-cli: could not write to standard output\n");
        const std::string out = ReadFile(dir / "out");
        // The limit is on the size of the file, not on the bytes of one run: an appended run adds
        // 19000 bytes to the 1000 already there, a plain one writes all 20000.
        EXPECT_EQ(out.size(), static_cast<std::size_t>(Limit)) << "written up to the limit";
        // The first 1000 bytes tell whether appending kept the old content, or whether a plain run
        // wrote the true start of the output.
        EXPECT_EQ(out.substr(0, before.size()), k.append ? before : ReadFile(dir / "whole").substr(0, before.size()));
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
    // On Linux, writes to /dev/full fail as on a disk with no space left.
    full.OutPath = "/dev/full";
    closed.CloseOut = true;
    // Short outputs such as --help usually sit in a buffer until the last flush, so they test that
    // its failure is noticed too. The larger mazes can fail while still writing.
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
        // A failed write exits with 1, unlike the 2 of a refused combination of options.
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, "labyrinth-cli: could not write to standard output\n");
    }
}

} // namespace
