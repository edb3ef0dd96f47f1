// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line, run as the real program.
#include "DesktopSupport.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

namespace {

// No display of any kind: --help and the like must not need one.
TEnvChanges NoDisplay()
{
    // An empty optional removes the variable. QT_QPA_PLATFORM goes too, or a platform chosen for
    // the test run itself would reach the program and hide the lack of a display.
    return {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}};
}

// Ends every refusal of an argument, so the expected texts below append it and compare to the last
// newline.
const std::string TryHelp = "Try 'labyrinth --help'.\n";

// The GNU layout, as labyrinth-cli has it.
const std::string Version = std::string("labyrinth (Labyrinth) ") + WINDOW_VERSION +
                            "\nCopyright (C) 2026 Labyrinth developers\n"
                            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                            "This is free software: you are free to change and redistribute it.\n"
                            "There is NO WARRANTY, to the extent permitted by law.\n";

// Answers go to standard output with exit status 0, refusals to standard error with 2, and the
// other stream must stay empty in both cases.
TEST(WindowCommandLine, AnswersWithoutADisplay)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit;
        std::string out; // "Usage:" stands for the whole help text
        std::string err;
    };
    const Case cases[] = {
        {"help", {"--help"}, 0, "Usage:", ""},
        {"short help", {"-h"}, 0, "Usage:", ""},
        {"short help after a Qt option", {"-style", "Fusion", "-h"}, 0, "Usage:", ""},
        {"version", {"--version"}, 0, Version, ""},
        {"short version", {"-V"}, 0, Version, ""},
        {"help wins over Qt's options before it", {"-style", "Fusion", "--help"}, 0, "Usage:", ""},
        {"unknown long option", {"--bogus"}, 2, "", "labyrinth: unknown argument '--bogus'\n" + TryHelp},
        {"a plain word", {"maze"}, 2, "", "labyrinth: unknown argument 'maze'\n" + TryHelp},
        {"a second word after a Qt option's value",
         {"-style", "Fusion", "extra"},
         2,
         "",
         "labyrinth: unknown argument 'extra'\n" + TryHelp},
        {"control characters",
         {"a\x1b[2J\nb\tc\x7f"},
         2,
         "",
         "labyrinth: unknown argument 'a\\x1b[2J\\nb\\tc\\x7f'\n" + TryHelp},
        {"bytes that are not UTF-8",
         {"--\xff\xfe\xc3("},
         2,
         "",
         "labyrinth: unknown argument '--\\xff\\xfe\\xc3('\n" + TryHelp},
        {"a C1 control in UTF-8",
         {"x\xc2\x9b"
          "31m"},
         2,
         "",
         "labyrinth: unknown argument 'x\\u009b31m'\n" + TryHelp},
        {"UTF-8 text and a backslash",
         {"Gr\xc3\xb6\xc3\x9f"
          "e\\"},
         2,
         "",
         "labyrinth: unknown argument 'Gr\xc3\xb6\xc3\x9f"
         "e\\\\'\n" +
             TryHelp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> argv{LABYRINTH_WINDOW};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // The limit turns a program that opens a window or hangs into a failed case: Wait ends it
        // and leaves ExitCode at -1, which matches no expected status.
        const TProcessResult run = RunProcess(argv, WithEnvironment(NoDisplay(), 10000));
        EXPECT_EQ(run.ExitCode, c.exit);
        // A search from the end limited to position 0 matches only at the very start, so this
        // tests the prefix without fixing the whole help text here.
        if (c.out == "Usage:")
            EXPECT_EQ(run.Out.rfind("Usage: labyrinth ", 0), 0u) << run.Out;
        else
            EXPECT_EQ(run.Out, c.out);
        EXPECT_EQ(run.Err, c.err);
    }
}

// Regression: with no display the program aborted (exit 134) after Qt's
// several lines.
TEST(WindowCommandLine, NoDisplayIsOneLineAndExitOne)
{
    struct Case {
        const char* name;
        TEnvChanges env;
        std::string err;
    };
    // The message tells an unset DISPLAY from one that does not answer, and quotes the value with
    // control characters escaped as for arguments. The second and third case rely on no X server
    // running as display 4711.
    const Case cases[] = {
        {"nothing set", NoDisplay(),
         "labyrinth: cannot open the window: no display could be reached (DISPLAY is not set)\n"},
        {"a display nobody serves",
         {{"DISPLAY", ":4711"}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}},
         "labyrinth: cannot open the window: no display could be reached (DISPLAY=:4711)\n"},
        {"a display name with a control character",
         {{"DISPLAY", ":4711\x1b"}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}},
         "labyrinth: cannot open the window: no display could be reached (DISPLAY=:4711\\x1b)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TProcessResult run = RunProcess({LABYRINTH_WINDOW}, WithEnvironment(c.env, 10000));
        EXPECT_EQ(run.ExitCode, 1);
        // Compared whole, so any extra line from Qt on standard error fails the case too.
        EXPECT_EQ(run.Err, c.err);
        EXPECT_EQ(run.Out, "");
    }
}

// Regression: "-platform bogus" was reported as "no display could be reached".
TEST(WindowCommandLine, AnUnknownPlatformIsNamed)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        TEnvChanges env;
        std::string named;
    };
    // The name reported is the platform asked for without its options, so "bogus:fontengine=x" is
    // named 'bogus'. Of two -platform options the last one counts, though the first would have
    // worked. A list in QT_QPA_PLATFORM is quoted whole when none of its entries exists.
    const Case cases[] = {
        {"-platform", {"-platform", "bogus"}, NoDisplay(), "'bogus'"},
        {"-platform with its options", {"-platform", "bogus:fontengine=x"}, NoDisplay(), "'bogus'"},
        {"the last -platform counts", {"-platform", "offscreen", "-platform", "bogus"}, NoDisplay(), "'bogus'"},
        {"QT_QPA_PLATFORM",
         {},
         {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", "bogus"}},
         "'bogus'"},
        {"a list of none that is here",
         {},
         {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", "bogus;nothing"}},
         "'bogus;nothing'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty home for each case keeps the user's own settings out of the run, and what the
        // program writes there goes away at the end of the loop body.
        const TTempDir home;
        TEnvChanges env = c.env;
        env["HOME"] = home.Path();
        std::vector<std::string> argv{LABYRINTH_WINDOW};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const TProcessResult run = RunProcess(argv, WithEnvironment(env, 10000));
        // A wrong platform name counts as a usage error, status 2, unlike a display that cannot be
        // reached, which gives 1.
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Out, "");
        // Qt's own notes may come first; then one line and where to look.
        const std::string line = "labyrinth: unknown platform " + c.named + " (platforms here: ";
        // Searched for anywhere in the text, because the position depends on how much Qt printed
        // before it.
        const std::size_t at = run.Err.find(line);
        ASSERT_NE(at, std::string::npos) << run.Err;
        const std::string tail = run.Err.substr(at);
        // Cuts out what stands between the opening words and the first closing parenthesis. Only
        // two platforms are looked for, since the full list depends on the Qt installation.
        const std::string platforms = tail.substr(line.size(), tail.find(')') - line.size());
        EXPECT_NE(platforms.find("offscreen"), std::string::npos) << platforms;
        EXPECT_NE(platforms.find("xcb"), std::string::npos) << platforms;
        // From the parenthesis on the text must match to its end, so nothing may follow the hint
        // about --help.
        EXPECT_EQ(tail.substr(tail.find(')')), ")\n" + TryHelp);
        EXPECT_EQ(run.Err.find("no display"), std::string::npos) << run.Err;
    }
}

TEST(WindowCommandLine, QtTakesItsOwnOptions)
{
    // Only the -display case connects to this server. It is declared outside the loop so that it
    // outlives every run, and checked before its display name goes into the table.
    const TXServer server(1280, 1024, false);
    ASSERT_TRUE(server.Ready());
    struct Case {
        const char* name;
        std::vector<std::string> args;
        TEnvChanges env;
        bool runs; // still running when ended, so it opened its window
        std::string err;
    };
    // The -display case runs with DISPLAY removed, so the window can open only if the option
    // itself reaches Qt. In the last case the offscreen platform works, which leaves the unknown
    // option as the one reason to stop.
    const Case cases[] = {
        {"-platform and -style", {"-platform", "offscreen", "-style", "Fusion"}, NoDisplay(), true, ""},
        {"-display", {"-display", server.Display()}, NoDisplay(), true, ""},
        {"a one-dash option Qt does not know",
         {"-platform", "offscreen", "-bogus"},
         NoDisplay(),
         false,
         "labyrinth: unknown argument '-bogus'\n" + TryHelp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEnvChanges env = c.env;
        const TTempDir home;
        env["HOME"] = home.Path();
        std::vector<std::string> argv{LABYRINTH_WINDOW};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // A window does not close by itself, so being ended after 1.5 seconds is the sign that it
        // was running; a refused argument must end the program before that.
        const TProcessResult run = RunProcess(argv, WithEnvironment(env, 1500));
        EXPECT_EQ(run.TimedOut, c.runs) << run.Err;
        if (!c.runs) {
            EXPECT_EQ(run.ExitCode, 2);
            // Qt's own start-up notes may come first; the refusal ends it.
            ASSERT_GE(run.Err.size(), c.err.size());
            // Compares only the end of the text. The size check before it keeps the unsigned
            // subtraction from wrapping round when the output is too short.
            EXPECT_EQ(run.Err.substr(run.Err.size() - c.err.size()), c.err);
        } else {
            EXPECT_EQ(run.Err.find("unknown argument"), std::string::npos) << run.Err;
        }
    }
}

// Regression: a Ctrl+S into a pipe whose reader goes away ended the window by
// SIGPIPE; the running program ignores it, so the write fails and is reported.
TEST(WindowCommandLine, RunningWindowIgnoresABrokenPipe)
{
    // Started with SIGPIPE at its default action, as TRunningProcess resets it in the child, so an
    // ignored signal can only be the program's own doing. The destructor ends the window.
    const TRunningProcess window({LABYRINTH_WINDOW}, QuietWithEnvironment({{"QT_QPA_PLATFORM", "offscreen"}}));
    // The mask in /proc has signal n at bit n - 1: SIGPIPE, 13 on Linux, is bit 12, hexadecimal
    // 1000.
    const unsigned long long pipeBit = 1ull << (SIGPIPE - 1);
    bool ignored = false;
    // The program needs some time to reach the point where it ignores the signal, so this looks up
    // to 100 times, 50 ms apart, about five seconds in all, and stops at the first success.
    for (int i = 0; i < 100 && !ignored; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Opened anew each round to get the current state. The label "SigIgn:" has seven
        // characters; stoull skips the blank after it and reads the rest as hexadecimal.
        std::ifstream status("/proc/" + std::to_string(window.Pid()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("SigIgn:"))
                ignored = (std::stoull(line.substr(7), nullptr, 16) & pipeBit) != 0;
    }
    EXPECT_TRUE(ignored) << "SIGPIPE is not ignored by the running window";
}

} // namespace
