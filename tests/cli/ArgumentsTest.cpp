#include "CliOptions.h"
#include "ProcessRun.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// "@" in an argument stands for the case's temporary folder.
std::vector<std::string> WithFolder(const std::vector<std::string>& Args, const std::string& Folder)
{
    std::vector<std::string> out;
    for (std::string arg : Args) {
        if (const auto at = arg.find('@'); at != std::string::npos)
            arg.replace(at, 1, Folder);
        out.push_back(arg);
    }
    return out;
}

TEST(Arguments, EveryBadArgumentGetsOneLineAndExitTwoAndWritesNothing)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> mentions; // the argument and what it allows
    };
    const std::vector<std::string> size = {"--rows", "4", "--cols", "5"};
    auto with = [&size](std::vector<std::string> more) {
        more.insert(more.begin(), size.begin(), size.end());
        return more;
    };
    const std::string fiveColours = "#ffffff,#ffff80,#0000ff,#ff0000,#000000";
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
        {"seed overflow", with({"--seed", "4294967305"}), {"--seed", "0..65535"}},
        {"hex seed", with({"--seed", "0x10"}), {"--seed", "0..65535"}},
        {"start row outside", with({"--start", "4,0"}), {"--start", "rows 0..3", "columns 0..4"}},
        {"goal column outside", with({"--goal", "0,5"}), {"--goal", "rows 0..3", "columns 0..4"}},
        {"start negative", with({"--start", "-1,0"}), {"--start", "rows 0..3"}},
        {"start without comma", with({"--start", "3"}), {"--start", "ROW,COLUMN"}},
        {"goal overflow", with({"--goal", "1,99999999999"}), {"--goal", "ROW,COLUMN"}},
        {"rows twice", {"--rows", "4", "--cols", "5", "--rows", "6"}, {"--rows", "more than once", "1..1024"}},
        {"solve twice", with({"--solve", "--solve"}), {"--solve", "more than once"}},
        {"unknown format", with({"--format", "bmp"}), {"--format", "'bmp'", "text, json, png, svg"}},
        {"output folder missing", with({"-o", "@/none/maze.txt"}), {"-o", "@/none/maze.txt", "No such file"}},
        {"output under a file", with({"-o", "@/file.txt/maze.txt"}), {"-o", "@/file.txt/maze.txt"}},
        {"output in proc", with({"--format", "png", "-o", "/proc/maze.png"}), {"-o", "/proc/maze.png"}},
        {"output is a folder", with({"--format", "svg", "-o", "@/sub"}), {"-o", "@/sub", "folder"}},
        {"answer key lands on a folder", with({"--format", "png", "--pages", "2", "-o", "@/keep.png"}),
         {"-o", "@/keep-solution.png", "folder"}},
        {"colour name", with({"--format", "png", "-o", "@/m.png", "--colors", "red" + fiveColours.substr(7)}),
         {"--colors", "'red'", "#rrggbb"}},
        {"short colour", with({"--format", "png", "-o", "@/m.png", "--colors", "#fff" + fiveColours.substr(7)}),
         {"--colors", "'#fff'", "#rrggbb"}},
        {"colour not hex", with({"--format", "svg", "-o", "@/m.svg", "--colors", "#gg0000" + fiveColours.substr(7)}),
         {"--colors", "'#gg0000'", "#rrggbb"}},
        {"four colours", with({"--format", "png", "-o", "@/m.png", "--colors", fiveColours.substr(0, 31)}),
         {"--colors", "five colours", "#rrggbb"}},
        {"six colours", with({"--format", "png", "-o", "@/m.png", "--colors", fiveColours + ",#000000"}),
         {"--colors", "five colours"}},
        {"tile too small", with({"--format", "png", "-o", "@/m.png", "--tile", "5"}), {"--tile", "6..36"}},
        {"tile too large", with({"--format", "png", "-o", "@/m.png", "--tile", "37"}), {"--tile", "6..36"}},
        {"picture too large", {"--rows", "1024", "--cols", "1024", "--format", "png", "-o", "@/m.png"},
         {"--tile", "16385 x 16385", "6..11"}},
        {"png without a file", with({"--format", "png"}), {"-o", "FILE"}},
        {"tile for text", with({"--tile", "8"}), {"--tile", "png or svg"}},
        {"walker for svg", with({"--format", "svg", "-o", "@/m.svg", "--walker"}), {"--walker", "png"}},
        {"three pages", with({"--format", "svg", "-o", "@/m.svg", "--pages", "3"}), {"--pages", "1 or 2"}},
        {"pages for json", with({"--format", "json", "--pages", "2"}), {"--pages", "png or svg"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        std::filesystem::create_directory(dir / "sub");
        std::filesystem::create_directory(dir / "keep-solution.png");
        std::ofstream(dir / "file.txt") << "a file";
        std::ofstream(dir / "keep.png") << "old";
        const std::vector<std::string> before = dir.Entries();

        const TProcessResult result = RunCli(WithFolder(k.args, dir.Path()));
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Out, "");
        ASSERT_FALSE(result.Err.empty());
        EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << result.Err;
        EXPECT_EQ(result.Err.rfind("labyrinth-cli: ", 0), 0u) << result.Err;
        for (const std::string& word : WithFolder(k.mentions, dir.Path()))
            EXPECT_NE(result.Err.find(word), std::string::npos) << "missing '" << word << "' in " << result.Err;
        EXPECT_EQ(dir.Entries(), before);
        EXPECT_TRUE(std::filesystem::is_empty(dir / "sub"));
        EXPECT_EQ(ReadFile(dir / "keep.png"), "old");
    }
}

TEST(Arguments, HelpListsEveryOptionOnStdoutAndExitsZero)
{
    const TProcessResult result = RunCli({"--rows", "4", "--help", "--bogus"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out, UsageText);
    for (const char* flag : {"--seed", "--rows", "--cols", "--start", "--goal", "--solve", "--format", "-o FILE",
                             "--tile", "--colors", "--walker", "--pages"})
        EXPECT_NE(result.Out.find(flag), std::string::npos) << flag;
}

TEST(Arguments, ValuesAreParsedIntoOptions)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        TCliOptions expected;
    };
    auto options = [](auto change) {
        TCliOptions o;
        o.Rows = 4;
        o.Cols = 5;
        change(o);
        return o;
    };
    const Case cases[] = {
        {"defaults", {"--rows", "4", "--cols", "5"}, options([](TCliOptions&) {})},
        {"seed bounds and text", {"--cols", "5", "--seed", "65535", "--rows", "4", "--format", "text"},
         options([](TCliOptions& o) { o.Seed = 65535; })},
        {"seed zero json solved", {"--rows", "4", "--cols", "5", "--seed", "0", "--solve", "--format", "json"},
         options([](TCliOptions& o) {
             o.Seed = 0;
             o.Solve = true;
             o.Format = TOutputFormat::Json;
         })},
        {"moves on the last cells", {"--rows", "4", "--cols", "5", "--start", "3,4", "--goal", "0,0"},
         options([](TCliOptions& o) {
             o.Start = TCell{3, 4};
             o.Goal = TCell{0, 0};
         })},
        {"picture options",
         {"--rows", "4", "--cols", "5", "--format", "png", "-o", "m.png", "--tile", "6", "--walker", "--colors",
          "#000000,#123456,#ABCDEF,#abcdef,#FFFFFF", "--pages", "2"},
         options([](TCliOptions& o) {
             o.Format = TOutputFormat::Png;
             o.OutputPath = "m.png";
             o.Style.Tile = 6;
             o.Style.ShowWalker = true;
             o.Style.Colors = {RgbColor(0, 0, 0), RgbColor(0x12, 0x34, 0x56), RgbColor(0xAB, 0xCD, 0xEF),
                         RgbColor(0xAB, 0xCD, 0xEF), RgbColor(255, 255, 255)};
             o.Pages = 2;
         })},
        {"largest svg", {"--rows", "1024", "--cols", "1024", "--format", "svg", "-o", "m.svg", "--tile", "36"},
         [] {
             TCliOptions o;
             o.Rows = o.Cols = 1024;
             o.Format = TOutputFormat::Svg;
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
        EXPECT_FALSE(o.Help);
    }
}

// Guards against a colour list parsed out of order: the swatches each have a role.
TEST(Arguments, DefaultColoursAreTheWindowSwatches)
{
    const TParseResult parsed = ParseArguments({"--rows", "2", "--cols", "2"});
    ASSERT_TRUE(parsed.Ok());
    const TMazeColors& c = parsed.Options.Style.Colors;
    EXPECT_EQ(c.Background, RgbColor(255, 255, 255));
    EXPECT_EQ(c.Path, RgbColor(255, 255, 128));
    EXPECT_EQ(c.Goal, RgbColor(0, 0, 255));
    EXPECT_EQ(c.Start, RgbColor(255, 0, 0));
    EXPECT_EQ(c.Walls, RgbColor(0, 0, 0));
}

} // namespace
