// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliApp.h"
#include "CliOptions.h"
#include "CliRun.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Feeds argument lists to the command line tool and checks what comes back, in two ways. Whole
// runs go through RunCli and are judged by exit code, standard output, standard error and the
// files left in a temporary folder; value tests call ParseArguments directly and compare the
// options it fills in. The exit codes met here are 0 for success, 1 for output that could not be
// written and 2 for bad usage, and only the last is followed by the hint line held in this
// constant. Larger tests are tables of named cases walked by a single loop, so a new rule is
// usually covered by adding a row.
const std::string TryHelp = "Try 'labyrinth-cli --help'.\n";

// A usage error: its one line, then where to look.
TEST(Arguments, EveryBadArgumentGetsOneLineAndExitTwoAndWritesNothing)
{
    // One refused command line. An "@" in args or mentions is replaced by the temporary folder's
    // path just before use, because that path is not known when the table is built.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> mentions; // the argument and what it allows
    };
    const std::vector<std::string> size = {"--rows", "4", "--cols", "5"};
    // Puts a valid 4 by 5 size in front of the given arguments, so that the argument under test is
    // the only thing wrong. The list is taken by value and can be changed freely. Cases about
    // --rows or --cols themselves mostly spell out their full list instead.
    auto with = [&size](std::vector<std::string> more) {
        more.insert(more.begin(), size.begin(), size.end());
        return more;
    };
    // Each colour takes 7 characters, with a comma between neighbours. The table relies on these
    // widths: substr(7) drops the first colour but keeps the comma after it, so "red" can be put
    // in its place, and substr(0, 31) keeps exactly four colours, 4 * 7 characters and 3 commas.
    const std::string fiveColours = "#ffffff,#ffff80,#0000ff,#ff0000,#000000";
    // Several rows sit right at a limit. 4294967305 is 2^32 + 9 and would pass as seed 9 if it
    // wrapped at 32 bits. The seeds "5,0-999" count as 1 + 1000 = 1001 although 5 occurs twice, so
    // duplicates count towards the 1000. A picture of 1024 cells at the default tile of 16 is 1024
    // * 16 + 1 = 16385 pixels wide. A bad value is refused even when a good one follows, whereas
    // rules between options, such as --tile with a format, look at the last format given.
    const Case cases[] = {
        {"unknown flag", with({"--size", "5"}), {"--size", "--rows", "--colors"}},
        {"stray word", with({"maze"}), {"maze", "--seed"}},
        {"single dash flag", with({"-rows", "4"}), {"-rows", "--rows"}},
        {"missing value at the end", {"--rows", "4", "--cols"}, {"--cols", "1..1024"}},
        {"empty value", {"--rows", "", "--cols", "4"}, {"--rows", "1..1024"}},
        {"missing rows", {"--cols", "4"}, {"--rows", "1..1024"}},
        {"missing cols", {"--rows", "4"}, {"--cols", "1..1024"}},
        {"rows not a number", {"--rows", "four", "--cols", "4"}, {"--rows", "'four'", "1..1024"}},
        {"rows with a unit", {"--rows", "12x", "--cols", "4"}, {"--rows", "1..1024"}},
        {"rows with a plus", {"--rows", "+4", "--cols", "4"}, {"--rows", "1..1024"}},
        {"rows overflow", {"--rows", "99999999999", "--cols", "4"}, {"--rows", "1..1024"}},
        {"negative rows", {"--rows", "-3", "--cols", "4"}, {"--rows", "1..1024"}},
        {"zero cols", {"--rows", "4", "--cols", "0"}, {"--cols", "'0'", "1..1024"}},
        {"1025 rows", {"--rows", "1025", "--cols", "4"}, {"--rows", "1..1024"}},
        {"seed too large", with({"--seed", "65536"}), {"--seed", "0..65535"}},
        {"negative seed", with({"--seed", "-1"}), {"--seed", "0..65535"}},
        // Guards "-0" read as 0: no value takes a sign.
        {"seed minus zero", with({"--seed", "-0"}), {"--seed", "'-0'", "0..65535"}},
        {"rows minus zero", {"--rows", "-0", "--cols", "4"}, {"--rows", "'-0'", "1..1024"}},
        {"count minus zero", with({"--format", "pdf", "--count", "-0"}), {"--count", "'-0'", "1..1000"}},
        {"seeds minus zero", with({"--format", "pdf", "--seeds", "-0"}), {"--seeds", "'-0'"}},
        {"start row minus zero", with({"--start", "-0,0"}), {"--start", "'-0,0'", "ROW,COLUMN"}},
        {"seed overflow", with({"--seed", "4294967305"}), {"--seed", "0..65535"}},
        {"hex seed", with({"--seed", "0x10"}), {"--seed", "0..65535"}},
        {"start row outside", with({"--start", "4,0"}), {"--start", "rows 0..3", "columns 0..4"}},
        {"goal column outside", with({"--goal", "0,5"}), {"--goal", "rows 0..3", "columns 0..4"}},
        {"start negative", with({"--start", "-1,0"}), {"--start", "rows 0..3"}},
        {"start without comma", with({"--start", "3"}), {"--start", "ROW,COLUMN"}},
        {"goal overflow", with({"--goal", "1,99999999999"}), {"--goal", "ROW,COLUMN"}},
        {"unknown format", with({"--format", "bmp"}), {"--format", "'bmp'", "text, json, png, svg"}},
        {"colour name",
         with({"--format", "png", "-o", "@/m.png", "--colors", "red" + fiveColours.substr(7)}),
         {"--colors", "'red'", "#rrggbb"}},
        {"short colour",
         with({"--format", "png", "-o", "@/m.png", "--colors", "#fff" + fiveColours.substr(7)}),
         {"--colors", "'#fff'", "#rrggbb"}},
        {"colour not hex",
         with({"--format", "svg", "-o", "@/m.svg", "--colors", "#gg0000" + fiveColours.substr(7)}),
         {"--colors", "'#gg0000'", "#rrggbb"}},
        {"four colours",
         with({"--format", "png", "-o", "@/m.png", "--colors", fiveColours.substr(0, 31)}),
         {"--colors", "five colours", "#rrggbb"}},
        {"six colours",
         with({"--format", "png", "-o", "@/m.png", "--colors", fiveColours + ",#000000"}),
         {"--colors", "five colours"}},
        {"tile too small", with({"--format", "png", "-o", "@/m.png", "--tile", "5"}), {"--tile", "6..36"}},
        {"tile too large", with({"--format", "png", "-o", "@/m.png", "--tile", "37"}), {"--tile", "6..36"}},
        {"picture too large",
         {"--rows", "1024", "--cols", "1024", "--format", "png", "-o", "@/m.png"},
         {"--tile", "16385 x 16385", "6..11"}},
        {"tile for text", with({"--tile", "8"}), {"--tile", "png or svg"}},
        {"walker for svg", with({"--format", "svg", "-o", "@/m.svg", "--walker"}), {"--walker", "png"}},
        {"three pages", with({"--format", "svg", "-o", "@/m.svg", "--pages", "3"}), {"--pages", "1 or 2"}},
        {"pages for json", with({"--format", "json", "--pages", "2"}), {"--pages", "png or svg"}},
        {"answer key to standard output", with({"--format", "svg", "--pages", "2"}), {"--pages", "-o FILE"}},
        {"answer key to -o -", with({"--format", "svg", "--pages", "2", "-o", "-"}), {"--pages", "-o FILE"}},
        // Guards an answer key beside a device: /dev/null-solution made as root.
        {"answer key to a device",
         with({"--format", "svg", "--pages", "2", "-o", "/dev/null"}),
         {"--pages", "-o FILE, a regular file or a new name"}},
        {"answer key to /dev/stdout",
         with({"--format", "png", "--pages", "2", "-o", "/dev/stdout"}),
         {"--pages", "-o FILE, a regular file or a new name"}},
        {"no mazes", with({"--format", "pdf", "--count", "0"}), {"--count", "'0'", "1..1000"}},
        {"too many mazes", with({"--format", "pdf", "--count", "1001"}), {"--count", "1..1000"}},
        {"five a page", with({"--format", "pdf", "--per-page", "5"}), {"--per-page", "'5'", "1, 2, 4, 6, 9 or 12"}},
        {"b5", with({"--format", "pdf", "--paper", "b5"}), {"--paper", "'b5'", "a3, a4, a5, letter or legal"}},
        {"seeds with a gap", with({"--format", "pdf", "--seeds", "5,,9"}), {"--seeds", "'5,,9'", "5,9,100-120"}},
        {"seeds range downwards", with({"--format", "pdf", "--seeds", "100-90"}), {"--seeds", "'100-90'", "A-B"}},
        {"seed past the last", with({"--format", "pdf", "--seeds", "1,65536"}), {"--seeds", "0..65535"}},
        {"seeds ending in a comma", with({"--format", "pdf", "--seeds", "1,"}), {"--seeds", "'1,'"}},
        {"1001 seeds", with({"--format", "pdf", "--seeds", "5,0-999"}), {"--seeds", "at most 1000 mazes"}},
        {"seeds and seed", with({"--format", "pdf", "--seeds", "5", "--seed", "5"}), {"--seeds", "--seed"}},
        {"seeds and count", with({"--format", "pdf", "--seeds", "5", "--count", "2"}), {"--seeds", "--count"}},
        {"seeds for svg", with({"--format", "svg", "-o", "@/m.svg", "--seeds", "5"}), {"--seeds", "only for"}},
        {"answer keys five a page",
         with({"--format", "pdf", "--solutions", "--solutions-per-page", "5"}),
         {"--solutions-per-page", "'5'", "1, 2, 4, 6, 9 or 12"}},
        {"answer keys a page without answer keys",
         with({"--format", "pdf", "--solutions-per-page", "4"}),
         {"--solutions-per-page", "only with --solutions"}},
        {"title with a newline",
         with({"--format", "pdf", "--title", "Week\n12"}),
         {"--title", "no control characters"}},
        {"title with a line separator",
         with({"--format", "pdf", "--title", "Week\u202812"}),
         {"--title", "'Week\\u202812'", "no control characters"}},
        {"title of 65 characters",
         with({"--format", "pdf", "--title", std::string(65, 'x')}),
         {"--title", "1 to 64 characters"}},
        {"title not UTF-8",
         with({"--format", "pdf", "--title",
               "Gr\xf6\xdf"
               "e"}),
         {"--title", "'Gr\\xf6\\xdfe'"}},
        {"title for png", with({"--format", "png", "-o", "@/m.png", "--title", "Maze"}), {"--title", "only for"}},
        {"count for png", with({"--format", "png", "--count", "2"}), {"--count", "only for --format pdf"}},
        {"per-page for svg", with({"--format", "svg", "--per-page", "2"}), {"--per-page", "only for --format pdf"}},
        {"paper for text", with({"--paper", "letter"}), {"--paper", "only for --format pdf"}},
        {"solutions for json", with({"--format", "json", "--solutions"}), {"--solutions", "only for --format pdf"}},
        {"tile on paper", with({"--format", "pdf", "--tile", "8"}), {"--tile", "only for --format png or svg"}},
        {"colours on paper", with({"--format", "pdf", "--colors", fiveColours}), {"--colors", "png or svg"}},
        {"walker on paper", with({"--format", "pdf", "--walker"}), {"--walker", "only for --format png"}},
        {"solve on paper", with({"--format", "pdf", "--solve"}), {"--solve", "not for --format pdf"}},
        {"pages on paper", with({"--format", "pdf", "--pages", "2", "-o", "@/m.pdf"}), {"--pages", "png or svg"}},
        {"switch with a value", with({"--solve=yes"}), {"--solve", "takes no value"}},
        {"help with a value", with({"--help=all"}), {"--help", "takes no value"}},
        {"empty value after equals", {"--rows=", "--cols", "4"}, {"--rows", "missing value", "1..1024"}},
        {"bad value after equals", {"--rows=4x", "--cols", "4"}, {"--rows", "'4x'", "1..1024"}},
        {"equals for a short option", with({"-o=m.txt"}), {"-o=m.txt", "unknown"}},
        {"a bad value given before a good one", {"--rows", "x", "--rows", "4", "--cols", "5"}, {"--rows", "'x'"}},
        {"the last format is the one checked against",
         with({"--format", "png", "-o", "@/m.png", "--format", "text", "--tile", "8"}),
         {"--tile", "png or svg"}},
        {"a word after --", with({"--", "maze"}), {"maze", "after --", "no operands"}},
        {"an option after --", {"--rows", "4", "--", "--cols", "5"}, {"--cols", "after --"}},
        {"-- twice", with({"--", "--"}), {"--: unexpected argument after --"}},
        {"short help with a value", with({"-h=all"}), {"-h=all", "unknown"}},
        {"short options do not bundle", with({"-hV"}), {"-hV", "unknown"}},
    };
    for (const Case& k : cases) {
        // Adds the case's name to each failure reported in this pass of the loop; without it a
        // failed check would not tell which row it came from.
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        std::filesystem::create_directory(dir / "sub");
        std::filesystem::create_directory(dir / "keep-solution.png");
        // The stream is a temporary, destroyed at the end of the statement, so the text is flushed
        // and the file closed before the tool runs.
        std::ofstream(dir / "file.txt") << "a file";
        std::ofstream(dir / "keep.png") << "old";
        // Taken after the folder has been filled and before the run. A refused command line must
        // leave this listing as it is, so a file created before the arguments were fully checked
        // would show up as a difference.
        const std::vector<std::string> before = dir.Entries();

        const TProcessResult result = RunCli(WithFolder(k.args, dir.Path()));
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Out, "");
        // An assertion rather than an expectation, because the next check subtracts the hint's
        // length from the size of the text, which would wrap around for a shorter one. A failed
        // assertion leaves the whole test function, so the cases after it do not run.
        ASSERT_TRUE(result.Err.ends_with("\n" + TryHelp)) << result.Err;
        // The first newline has to be the one directly before the hint, which proves that the
        // message is a single line. With a message of 30 characters the text is 30 + 1 +
        // TryHelp.size() long, and the expected position comes out as 30.
        EXPECT_EQ(result.Err.find('\n'), result.Err.size() - TryHelp.size() - 1) << "one line: " << result.Err;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test that does not scan the rest of the text.
        EXPECT_EQ(result.Err.rfind("labyrinth-cli: ", 0), 0u) << result.Err;
        // Looks for fragments and not for the full message, so the wording can change as long as
        // the argument and its allowed values are still named. Messages are compared in full in
        // the test of escaped characters.
        for (const std::string& word : WithFolder(k.mentions, dir.Path()))
            EXPECT_NE(result.Err.find(word), std::string::npos) << "missing '" << word << "' in " << result.Err;
        EXPECT_EQ(dir.Entries(), before);
        EXPECT_TRUE(std::filesystem::is_empty(dir / "sub"));
        EXPECT_EQ(ReadFile(dir / "keep.png"), "old");
    }
}

// Help wins over other mistakes: the command line lacks --cols and ends in an unknown option, yet
// the run must succeed and print nothing on standard error.
TEST(Arguments, HelpListsEveryOptionOnStdoutAndExitsZero)
{
    const TProcessResult result = RunCli({"--rows", "4", "--help", "--bogus"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
    // Equality with UsageText shows only that the text is printed whole. What it says is pinned by
    // the searches below, so a new option needs an entry there as well as in the text.
    EXPECT_EQ(result.Out, UsageText);
    for (const char* flag : {"--seed N",     "--rows R",    "--cols C",     "--start R,C", "--goal R,C",
                             "--solve",      "--format F",  "-o FILE",      "--tile T",    "--colors LIST",
                             "--walker",     "--distances", "--pages N",    "--count N",   "--seeds LIST",
                             "--per-page K", "--paper P",   "--title TEXT", "--solutions", "--solutions-per-page K",
                             "--help",       "--version"})
        EXPECT_NE(result.Out.find(flag), std::string::npos) << flag;
    // The limits, as the engine and the window have them.
    for (const char* range : {"0..65535", "1..1024", "6..36 (default 16)", "1..1000", "1, 2, 4, 6, 9 or 12",
                              "text, json, png, svg, pdf or graph (default text)", "a3, a4, a5, letter or legal",
                              "PAPERSIZE or /etc/papersize,", "#ffffff,#ffff80,#0000ff,#ff0000,#000000"})
        EXPECT_NE(result.Out.find(range), std::string::npos) << range;
    // The exit status line is looked for in two pieces, which leaves the words between them free
    // to change or to wrap.
    EXPECT_NE(result.Out.find("Exit status: 0 done; 1 the output could not be written"), std::string::npos);
    EXPECT_NE(result.Out.find("; 2 bad usage"), std::string::npos);
    // Walks the text line by line and allows at most 79 bytes before each newline, so that it fits
    // a terminal of 80 columns. Length is counted in bytes, so a character beyond ASCII counts
    // more than once. Text after the last newline would not be measured.
    for (std::size_t start = 0, end; (end = result.Out.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << result.Out.substr(start, end - start);
}

// Compares with the same constant as the long form, then checks that both short spellings are
// listed beside their long ones.
TEST(Arguments, ShortHelpIsTheLongOne)
{
    const TProcessResult result = RunCli({"-h"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out, UsageText);
    EXPECT_NE(result.Out.find("  -h, --help "), std::string::npos);
    EXPECT_NE(result.Out.find("  -V, --version "), std::string::npos);
}

// The GNU layout: program (project) version, copyright, licence, warranty.
TEST(Arguments, VersionIsTheProjectsOnStandardOutput)
{
    // The holder as the package's copyright file names it: "Copyright: 2026 ...".
    const std::string copyright = ReadFile(LABYRINTH_SOURCE "/data/copyright");
    // The leading newline makes the label match only at the start of a line, and also means that
    // it is not found on the file's very first line.
    const std::size_t at = copyright.find("\nCopyright: ");
    ASSERT_NE(at, std::string::npos);
    // The label with its newline is 12 characters long, so the holder starts at at + 12. The
    // search for the line's end starts at at + 1 to step over the newline already matched. With at
    // = 100 and the next newline at 140, characters 112 to 139 are taken, 140 - 100 - 12 = 28 of
    // them.
    const std::string holder = copyright.substr(at + 12, copyright.find('\n', at + 1) - at - 12);
    const std::string expected = "labyrinth-cli (Labyrinth) " LABYRINTH_VERSION
                                 "\n"
                                 "Copyright (C) " +
                                 holder +
                                 "\n"
                                 "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                                 "This is free software: you are free to change and redistribute it.\n"
                                 "There is NO WARRANTY, to the extent permitted by law.\n";
    // The first list names its type because the element type of the braced range is deduced from
    // it; the bare lists after it could not supply one. The last two rows show that --version,
    // like --help, is answered although --cols is missing, and that an unknown option after it
    // does no harm.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"},
                                                 {"-V"},
                                                 {"--rows", "4", "--version", "--bogus"},
                                                 {"--rows", "4", "-V", "--"}}) {
        const TProcessResult result = RunCli(args);
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Err, "");
        EXPECT_EQ(result.Out, expected);
    }
}

// A trailing "--" must change nothing. The seed is fixed because it is unset by default, and only
// runs with the same seed can be expected to print the same maze. The second list has no "--" and
// is identical to the reference, so it checks that the output is repeatable.
TEST(Arguments, DoubleDashEndsTheOptions)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--seed", "9", "--rows", "2", "--cols", "3", "--"},
          {"--seed", "9", "--rows", "2", "--cols", "3"}}) {
        const TProcessResult result = RunCli(args);
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Err, "");
        EXPECT_EQ(result.Out, RunCli({"--seed", "9", "--rows", "2", "--cols", "3"}).Out);
    }
    // -o takes the next word as its value, even "--".
    const TParseResult named = ParseArguments({"--rows", "2", "--cols", "3", "-o", "--"});
    // Stops here on a parse error, with its message, since the options are worth reading only
    // after a successful parse.
    ASSERT_TRUE(named.Ok()) << named.Error;
    EXPECT_EQ(named.Options.OutputPath, "--");
}

// As most tools do: an option given again overrides its earlier value, and
// every value given is still checked.
TEST(Arguments, AnOptionGivenAgainCountsWithItsLastValue)
{
    // Holds the values that must win. An empty seed means that none was given, which is different
    // from seed 0.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::int32_t rows;
        std::optional<std::int32_t> seed;
        const char* format;
        bool solve;
    };
    // The two spellings override each other: "--rows=6" followed by "--rows 4" gives 4, and of the
    // seeds 1, 2 and "=3" the last one stays. A switch given twice is still on, so it sets its
    // option and does not toggle it.
    const Case cases[] = {
        {"rows twice", {"--rows", "4", "--cols", "5", "--rows", "6"}, 6, std::nullopt, "text", false},
        {"once with equals", {"--rows=6", "--cols", "5", "--rows", "4"}, 4, std::nullopt, "text", false},
        {"seed three times",
         {"--seed", "1", "--rows", "4", "--cols", "5", "--seed", "2", "--seed=3"},
         4,
         3,
         "text",
         false},
        {"format back to text",
         {"--format", "png", "--rows", "4", "--cols", "5", "--format", "json"},
         4,
         std::nullopt,
         "json",
         false},
        {"a switch twice", {"--solve", "--rows", "4", "--cols", "5", "--solve"}, 4, std::nullopt, "text", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TParseResult parsed = ParseArguments(c.args);
        ASSERT_TRUE(parsed.Ok()) << parsed.Error;
        EXPECT_EQ(parsed.Options.Rows, c.rows);
        EXPECT_EQ(parsed.Options.Seed, c.seed);
        EXPECT_EQ(parsed.Options.Format->Name, c.format);
        EXPECT_EQ(parsed.Options.Solve, c.solve);
    }
}

// Guards a message split over lines, or an escape sequence reaching the terminal.
TEST(Arguments, MessagesShowControlCharactersAndBrokenUtf8Escaped)
{
    // Here the complete message is compared, without the program's name in front and the newline
    // behind, which the loop adds. The exit code is part of the case because it also decides
    // whether the hint line follows.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit;
        std::string line; // the message, "@" for the folder
    };
    const std::vector<std::string> size = {"--rows", "4", "--cols", "5"};
    auto with = [&size](std::vector<std::string> more) {
        more.insert(more.begin(), size.begin(), size.end());
        return more;
    };
    const Case cases[] = {
        {"newline", {"--rows", "5\n", "--cols", "4"}, 2, "--rows: '5\\n' is not a whole number in 1..1024"},
        {"escape sequence", with({"--format", "\x1b[31mred"}), 2,
         "--format: '\\x1b[31mred' is not text, json, png, svg, pdf or graph"},
        {"tab, carriage return, delete", with({"--paper", "a\t4\r\x7f", "--format", "pdf"}), 2,
         "--paper: 'a\\t4\\x0d\\x7f' is not a3, a4, a5, letter or legal"},
        {"backslash", with({"--format", "p\\ng"}), 2, "--format: 'p\\\\ng' is not text, json, png, svg, pdf or graph"},
        {"bytes that are not UTF-8",
         with({"--seed",
               "\xff\xfe"
               "1"}),
         2, "--seed: '\\xff\\xfe1' is not a whole number in 0..65535"},
        {"overlong and cut sequences", with({"--seed", "\xc0\xaf\xe2\x82"}), 2,
         "--seed: '\\xc0\\xaf\\xe2\\x82' is not a whole number in 0..65535"},
        {"encoded surrogate", with({"--seed", "\xed\xa0\x80"}), 2,
         "--seed: '\\xed\\xa0\\x80' is not a whole number in 0..65535"},
        {"C1 control",
         with({"--seed",
               "\xc2\x9b"
               "2J"}),
         2, "--seed: '\\u009b2J' is not a whole number in 0..65535"},
        {"UTF-8 stays", with({"--paper", "Größe 📄", "--format", "pdf"}), 2,
         "--paper: 'Größe 📄' is not a3, a4, a5, letter or legal"},
        // Guards the characters that reorder or split a line on a terminal
        // passing as they are.
        {"right-to-left override", with({"--format", "png\u202egpj.svg"}), 2,
         "--format: 'png\\u202egpj.svg' is not text, json, png, svg, pdf or graph"},
        {"line and paragraph separators", with({"--format", "a\u2028b\u2029c"}), 2,
         "--format: 'a\\u2028b\\u2029c' is not text, json, png, svg, pdf or graph"},
        {"direction marks", with({"--format", "\u200ea\u200fb\u061c"}), 2,
         "--format: '\\u200ea\\u200fb\\u061c' is not text, json, png, svg, pdf or graph"},
        {"embeddings and isolates", with({"--format", "\u202aa\u202cb\u2066c\u2069"}), 2,
         "--format: '\\u202aa\\u202cb\\u2066c\\u2069' is not text, json, png, svg, pdf or graph"},
        {"other format characters stay", with({"--format", "a\u200db\u2060"}), 2,
         "--format: 'a\u200db\u2060' is not text, json, png, svg, pdf or graph"},
        {"unknown option", with({"--so\nlve"}), 2,
         "--so\\nlve: unknown argument (options: --seed --rows --cols "
         "--start --goal --solve --shape --algorithm --mix --braid --levels --weave --mask --mask-name --mask-stretch "
         "--min-route "
         "--difficulty "
         "--format -o --tile --colors --walker --distances "
         "--pages --count --seeds --per-page --paper --title --solutions --solutions-per-page --help --version)"},
        {"file name", with({"-o", "@/no\ndir/m.txt"}), 1, "cannot write '@/no\\ndir/m.txt': No such file or directory"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        const TProcessResult result = RunCli(WithFolder(k.args, dir.Path()));
        EXPECT_EQ(result.ExitCode, k.exit);
        EXPECT_EQ(result.Out, "");
        // WithFolder works on a list, so the single line is wrapped in one and taken out again.
        // Comparing for equality also rules out extra output, such as a hint after a failed write,
        // where the command line itself was correct.
        EXPECT_EQ(result.Err,
                  "labyrinth-cli: " + WithFolder({k.line}, dir.Path()).front() + "\n" + (k.exit == 2 ? TryHelp : ""));
        // Holds for the write failure too: the missing folder in the output path must not be
        // created on the way.
        EXPECT_TRUE(dir.Entries().empty());
    }
}

TEST(Arguments, ValuesAreParsedIntoOptions)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        TCliOptions expected;
    };
    // Starts from the defaults with a size of 4 by 5 and applies the change, so each row states
    // only what its arguments alter. All other fields are thereby expected to keep their defaults.
    auto options = [](auto change) {
        TCliOptions o;
        o.Rows = 4;
        o.Cols = 5;
        change(o);
        return o;
    };
    const Case cases[] = {
        {"defaults", {"--rows", "4", "--cols", "5"}, options([](TCliOptions&) {})},
        {"seed bounds and text",
         {"--cols", "5", "--seed", "65535", "--rows", "4", "--format", "text"},
         options([](TCliOptions& o) { o.Seed = 65535; })},
        {"seed zero json solved",
         {"--rows", "4", "--cols", "5", "--seed", "0", "--solve", "--format", "json"},
         options([](TCliOptions& o) {
             // Zero is a valid seed and must arrive as a set value, not be taken for an absent
             // one.
             o.Seed = 0;
             o.Solve = true;
             o.Format = FindFormat("json");
         })},
        {"moves on the last cells",
         {"--rows", "4", "--cols", "5", "--start", "3,4", "--goal", "0,0"},
         options([](TCliOptions& o) {
             // Cells are counted from zero, row first, so 3,4 is the last cell of a maze of 4 rows
             // and 5 columns. The refused cases 4,0 and 0,5 lie one step beyond it.
             o.Start = TCell{3, 4};
             o.Goal = TCell{0, 0};
         })},
        {"picture options",
         {"--rows", "4", "--cols", "5", "--format", "png", "-o", "m.png", "--tile", "6", "--walker", "--colors",
          "#000000,#123456,#ABCDEF,#abcdef,#FFFFFF", "--pages", "2"},
         options([](TCliOptions& o) {
             o.Format = FindFormat("png");
             o.OutputPath = "m.png";
             o.Style.Tile = 6;
             o.Style.ShowWalker = true;
             // The order is that of the list on the command line. #ABCDEF and #abcdef must give
             // the same colour, so hex digits are accepted in either case.
             o.Style.Colors = {RgbColor(0, 0, 0), RgbColor(0x12, 0x34, 0x56), RgbColor(0xAB, 0xCD, 0xEF),
                               RgbColor(0xAB, 0xCD, 0xEF), RgbColor(255, 255, 255)};
             o.Pages = 2;
         })},
        {"values after equals signs",
         {"--rows=4", "--cols=5", "--seed=0", "--start=3,4", "--format=svg", "-o", "a=b.svg", "--tile=36",
          "--colors=#000000,#123456,#ABCDEF,#abcdef,#FFFFFF"},
         options([](TCliOptions& o) {
             o.Seed = 0;
             o.Start = TCell{3, 4};
             o.Format = FindFormat("svg");
             // The word after -o is taken whole, so an equals sign inside a file name does not
             // split it.
             o.OutputPath = "a=b.svg";
             o.Style.Tile = 36;
             o.Style.Colors = {RgbColor(0, 0, 0), RgbColor(0x12, 0x34, 0x56), RgbColor(0xAB, 0xCD, 0xEF),
                               RgbColor(0xAB, 0xCD, 0xEF), RgbColor(255, 255, 255)};
         })},
        {"a book",
         {"--rows", "4", "--cols", "5", "--format", "pdf", "--count", "1000", "--per-page", "12", "--paper", "letter",
          "--solutions", "--goal", "0,0", "-o", "-"},
         options([](TCliOptions& o) {
             o.Format = FindFormat("pdf");
             o.Count = 1000;
             o.Paper = TPaper::Letter;
             o.Book.PerPage = 12;
             o.Book.Solutions = true;
             o.Goal = TCell{0, 0};
             o.OutputPath = "-";
         })},
        {"a book by equals signs, to standard output",
         {"--rows=4", "--cols=5", "--format=pdf", "--count=1", "--per-page=1", "--paper=a4"},
         options([](TCliOptions& o) {
             // The count and the mazes per page given here equal the defaults and so are not set
             // again. The paper has to be set, because without --paper it stays empty.
             o.Format = FindFormat("pdf");
             o.Paper = TPaper::A4;
         })},
        {"a book of listed seeds, papers in any case",
         {"--rows", "4", "--cols", "5", "--format", "pdf", "--seeds", "7,65535,3-5,9-9", "--paper", "LeGaL", "--title",
          "Labyrinthe für Klasse 3b \\o/", "--solutions", "--per-page", "2", "--solutions-per-page", "12"},
         options([](TCliOptions& o) {
             o.Format = FindFormat("pdf");
             // The list keeps the order in which it was written and is not sorted: 3-5 expands in
             // place to 3, 4, 5, and 9-9 is a valid range of one seed.
             o.SeedList = {7, 65535, 3, 4, 5, 9};
             o.Paper = TPaper::Legal;
             // The backslash is stored as typed. Escaping belongs to the error messages and must
             // not alter the value itself.
             o.Book.Title = "Labyrinthe für Klasse 3b \\o/";
             o.Book.Solutions = true;
             o.Book.PerPage = 2;
             o.Book.SolutionsPerPage = 12;
         })},
        {"a book from standard input, 64 characters of title",
         {"--rows", "4", "--cols", "5", "--format", "pdf", "--seeds", "-", "--paper", "A5", "--title",
          std::string(63, 'x') + "ä"},
         options([](TCliOptions& o) {
             o.Format = FindFormat("pdf");
             // A "-" for --seeds only sets this flag. The seed list is expected to stay empty
             // after parsing, as nothing has been read from the input yet.
             o.SeedsFromInput = true;
             o.Paper = TPaper::A5;
             // 63 letters and one "ä" are 64 characters but 65 bytes in UTF-8, so this row fails
             // if the limit of 64 is counted in bytes.
             o.Book.Title = std::string(63, 'x') + "ä";
         })},
        {"largest svg",
         {"--rows", "1024", "--cols", "1024", "--format", "svg", "-o", "m.svg", "--tile", "36"},
         [] {
             // Both ends of the range at once, 1024 cells each way with the largest tile. As a PNG
             // this size is refused even at tile 16, so the picture limit must not be applied to
             // SVG.
             TCliOptions o;
             o.Rows = o.Cols = 1024;
             o.Format = FindFormat("svg");
             o.OutputPath = "m.svg";
             o.Style.Tile = 36;
             return o;
         }()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TParseResult parsed = ParseArguments(k.args);
        ASSERT_TRUE(parsed.Ok()) << parsed.Error;
        const TCliOptions& o = parsed.Options;
        const TCliOptions& e = k.expected;
        // Fields are compared one at a time, so that a failure names the option that differs. A
        // field added to TCliOptions is not covered until it gets a line here.
        EXPECT_EQ(o.Seed, e.Seed);
        EXPECT_EQ(o.Rows, e.Rows);
        EXPECT_EQ(o.Cols, e.Cols);
        EXPECT_EQ(o.Start, e.Start);
        EXPECT_EQ(o.Goal, e.Goal);
        EXPECT_EQ(o.Solve, e.Solve);
        EXPECT_EQ(o.Format, e.Format);
        EXPECT_EQ(o.OutputPath, e.OutputPath);
        EXPECT_EQ(o.Style.Tile, e.Style.Tile);
        EXPECT_EQ(o.Style.Colors, e.Style.Colors);
        EXPECT_EQ(o.Style.ShowWalker, e.Style.ShowWalker);
        EXPECT_EQ(o.Pages, e.Pages);
        EXPECT_EQ(o.Count, e.Count);
        EXPECT_EQ(o.SeedList, e.SeedList);
        EXPECT_EQ(o.SeedsFromInput, e.SeedsFromInput);
        EXPECT_EQ(o.Paper, e.Paper);
        EXPECT_EQ(o.Book.PerPage, e.Book.PerPage);
        EXPECT_EQ(o.Book.Solutions, e.Book.Solutions);
        EXPECT_EQ(o.Book.SolutionsPerPage, e.Book.SolutionsPerPage);
        EXPECT_EQ(o.Book.Title, e.Book.Title);
        // Compared with a constant and not with the expected options: none of these command lines
        // asks for help or the version, so each must lead to a normal run.
        EXPECT_EQ(o.Action, TCliAction::Run);
    }
}

// Spells out the default values as numbers. The "defaults" case of the table above compares with a
// freshly made TCliOptions and would still pass if a default were changed there.
TEST(Arguments, DefaultsAreTheDocumentedOnes)
{
    const TParseResult parsed = ParseArguments({"--rows", "2", "--cols", "2"});
    ASSERT_TRUE(parsed.Ok());
    const TCliOptions& o = parsed.Options;
    EXPECT_FALSE(o.Seed);
    EXPECT_EQ(o.Format->Name, "text");
    EXPECT_TRUE(o.ToStandardOutput());
    EXPECT_EQ(o.Style.Tile, 16);
    EXPECT_FALSE(o.Style.ShowWalker);
    EXPECT_EQ(o.Pages, 1);
    EXPECT_EQ(o.Count, 1);
    EXPECT_EQ(o.Book.PerPage, 1);
    EXPECT_FALSE(o.Paper) << "the user's paper setting";
    EXPECT_FALSE(o.Book.Solutions);
    EXPECT_FALSE(o.Book.SolutionsPerPage) << "as many as --per-page";
    EXPECT_EQ(o.Book.Title, "");
    EXPECT_TRUE(o.SeedList.empty());
    EXPECT_FALSE(o.SeedsFromInput);
}

// Guards against a colour list parsed out of order: the swatches each have a role.
TEST(Arguments, DefaultColoursAreTheWindowSwatches)
{
    const TParseResult parsed = ParseArguments({"--rows", "2", "--cols", "2"});
    ASSERT_TRUE(parsed.Ok());
    // The members are checked in the order of the colour list in the help text,
    // #ffffff,#ffff80,#0000ff,#ff0000,#000000. The second entry, for example, is 0xff, 0xff, 0x80,
    // which is 255, 255, 128 for the path.
    const TMazeColors& c = parsed.Options.Style.Colors;
    EXPECT_EQ(c.Background, RgbColor(255, 255, 255));
    EXPECT_EQ(c.Path, RgbColor(255, 255, 128));
    EXPECT_EQ(c.Goal, RgbColor(0, 0, 255));
    EXPECT_EQ(c.Start, RgbColor(255, 0, 0));
    EXPECT_EQ(c.Walls, RgbColor(0, 0, 0));
}

} // namespace
