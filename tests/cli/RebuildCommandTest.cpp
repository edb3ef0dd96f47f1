// SPDX-License-Identifier: GPL-3.0-or-later
#include "RebuildCommand.h"
#include "BuiltInMasks.h"
#include "CliMask.h"
#include "CliRun.h"
#include "GraphJson.h"
#include "PngRead.h"
#include "TTempDir.h"
#include "UStyledMaze.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Which mask OriginalGraphJson loads for a case. A built-in mask counts as None here, since it is
// found through the request's MaskName.
enum class TMaskKind { None, Text, Picture };

// One request with the words it must turn into. Arguments is compared word by word and in order,
// so an option in another place fails the test too.
struct Case {
    const char* Name;
    TRebuildRequest Request; // a mask's path relative to the case's folder
    TMaskKind Mask;
    std::vector<std::string> Arguments; // as worked out by hand, "@" the folder
};

// Sets the three numbers and leaves every other field at its default; With changes the rest.
TRebuildRequest Request(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols)
{
    TRebuildRequest request;
    request.Seed = Seed;
    request.Rows = Rows;
    request.Cols = Cols;
    return request;
}

// Request is taken by value, so the change is made to a copy and the result can stand inside an
// initializer list.
template <class TChange>
TRebuildRequest With(TRebuildRequest Request, TChange Change)
{
    Change(Request);
    return Request;
}

// A text mask of four rows and five columns, and a picture of a disc.
constexpr const char* MaskText = "##.##\n#####\n#####\n.###.\n";
// The apostrophe, the spaces and the letter beyond ASCII make the path depend on correct shell
// quoting and percent-encoding.
const char* const TextMaskName = "the maze's mask ü.txt";
const char* const PictureMaskName = "disc.png";

// Writes both masks whatever the case needs. A failed assertion here leaves this function but not
// the test that called it.
void WriteMasks(const TTempDir& Dir)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(Dir / TextMaskName) << MaskText;
    std::vector<std::uint8_t> pixels;
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 10; ++x) {
            // A disc of radius 4 round (4.5, 3.5). In the top row x = 3 gives 2.25 + 12.25 = 14.5,
            // dark, and x = 2 gives 6.25 + 12.25 = 18.5, light, so columns 3 to 6 are dark there.
            const bool dark = (x - 4.5) * (x - 4.5) + (y - 3.5) * (y - 3.5) < 16;
            // Two bytes a pixel: the grey value, then full opacity.
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(dark ? 10 : 240), 255});
        }
    ASSERT_TRUE(WriteGreyAlphaPng(Dir / PictureMaskName, 10, 8, pixels));
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"the window's maze", Request(9, 12, 16), TMaskKind::None, {"--seed", "9", "--rows", "12", "--cols", "16"}},
        {"start and goal moved, solved",
         With(Request(321, 20, 30),
              [](TRebuildRequest& r) {
                  r.Start = TCell{7, 12};
                  r.Goal = TCell{19, 0};
                  r.Solve = true;
              }),
         TMaskKind::None,
         {"--seed", "321", "--rows", "20", "--cols", "30", "--start", "7,12", "--goal", "19,0", "--solve"}},
        {"hexagons braided",
         With(Request(7, 5, 6),
              [](TRebuildRequest& r) {
                  r.Shape = TShape::Hex;
                  r.Braid = 30;
              }),
         TMaskKind::None,
         {"--seed", "7", "--rows", "5", "--cols", "6", "--shape", "hex", "--braid", "30"}},
        {"hexagons on floors, braided, the goal moved to the last floor",
         With(Request(70, 4, 6),
              [](TRebuildRequest& r) {
                  r.Shape = TShape::Hex;
                  r.Braid = 20;
                  r.Levels = 3;
                  // The goal names a row and a column but no floor; with three floors it lies on
                  // the last.
                  r.Goal = TCell{2, 5};
              }),
         TMaskKind::None,
         {"--seed", "70", "--rows", "4", "--cols", "6", "--shape", "hex", "--braid", "20", "--levels", "3", "--goal",
          "2,5"}},
        {"triangles by Kruskal",
         With(Request(65535, 6, 9),
              [](TRebuildRequest& r) {
                  r.Shape = TShape::Triangle;
                  r.Algorithm = TAlgorithm::Kruskal;
              }),
         TMaskKind::None,
         {"--seed", "65535", "--rows", "6", "--cols", "9", "--shape", "triangle", "--algorithm", "kruskal"}},
        {"rings by Wilson, the goal moved, solved: no columns",
         With(Request(0, 5, 0),
              [](TRebuildRequest& r) {
                  // Rings have no column count, so Cols is 0 and the words hold no --cols.
                  r.Shape = TShape::Polar;
                  r.Algorithm = TAlgorithm::Wilson;
                  r.Goal = TCell{4, 3};
                  r.Solve = true;
              }),
         TMaskKind::None,
         {"--seed", "0", "--rows", "5", "--shape", "polar", "--algorithm", "wilson", "--goal", "4,3", "--solve"}},
        {"a growing tree's own mix",
         With(Request(12, 8, 8),
              [](TRebuildRequest& r) {
                  r.Algorithm = TAlgorithm::GrowingTree;
                  r.Mix = 30;
              }),
         TMaskKind::None,
         {"--seed", "12", "--rows", "8", "--cols", "8", "--algorithm", "growing-tree", "--mix", "30"}},
        {"a growing tree at the default mix names none",
         With(Request(12, 8, 8), [](TRebuildRequest& r) { r.Algorithm = TAlgorithm::GrowingTree; }),
         TMaskKind::None,
         {"--seed", "12", "--rows", "8", "--cols", "8", "--algorithm", "growing-tree"}},
        {"a text mask gives the size, its path quoted",
         With(Request(44, 4, 5),
              [](TRebuildRequest& r) {
                  r.Shape = TShape::Triangle;
                  r.MaskPath = TextMaskName;
                  // The words leave out --rows and --cols, yet the request still carries 4 and 5,
                  // the size of MaskText, because the maze built in the process takes them from
                  // there.
                  r.SizeFromMask = true;
                  r.Start = TCell{1, 0};
              }),
         TMaskKind::Text,
         {"--seed", "44", "--shape", "triangle", "--mask", "@/the maze's mask ü.txt", "--start", "1,0"}},
        {"a picture mask stretched over hexagons",
         With(Request(5, 8, 10),
              [](TRebuildRequest& r) {
                  r.Shape = TShape::Hex;
                  r.Algorithm = TAlgorithm::Backtracker;
                  r.MaskPath = PictureMaskName;
                  // With --mask-stretch the size is still named: 8 rows and 10 columns stand in
                  // the words beside the mask.
                  r.MaskStretch = true;
                  r.Solve = true;
              }),
         TMaskKind::Picture,
         {"--seed", "5", "--rows", "8", "--cols", "10", "--shape", "hex", "--algorithm", "backtracker", "--mask",
          "@/disc.png", "--mask-stretch", "--solve"}},
        {"a built-in mask gives the size, its name quoted",
         With(Request(6, 16, 58),
              [](TRebuildRequest& r) {
                  r.Shape = TShape::Hex;
                  r.MaskName = "letters:HI 42";
                  r.SizeFromMask = true;
              }),
         TMaskKind::None,
         {"--seed", "6", "--shape", "hex", "--mask-name", "letters:HI 42"}},
    };
    return cases;
}

// The case's request with its mask in Dir.
TRebuildRequest InFolder(const Case& Case, const TTempDir& Dir)
{
    TRebuildRequest request = Case.Request;
    // An empty path means no mask file and must stay empty; joined to the folder it would name a
    // mask in cases that have none.
    if (!request.MaskPath.empty())
        request.MaskPath = Dir / request.MaskPath;
    return request;
}

// The maze built in the process from the case's fields, as graph JSON.
std::string OriginalGraphJson(const Case& Case, const TTempDir& Dir)
{
    // The fields are copied straight into a TMazeRequest, past RebuildArguments, so a mistake in
    // the made words cannot appear on both sides of the comparison.
    const TRebuildRequest& wanted = Case.Request;
    TMazeRequest request;
    request.Shape = wanted.Shape;
    request.Algorithm = wanted.Algorithm;
    request.Mix = wanted.Mix;
    request.Braid = wanted.Braid;
    request.Levels = wanted.Levels;
    request.Seed = wanted.Seed;
    request.Rows = wanted.Rows;
    request.Cols = wanted.Cols;
    request.Start = wanted.Start;
    request.Goal = wanted.Goal;
    // The text mask is parsed from the constant itself; its file serves the program run from the
    // command.
    if (Case.Mask == TMaskKind::Text)
        request.Mask = *MaskFromText(MaskText).Value;
    if (!wanted.MaskName.empty())
        request.Mask = *MaskFromText(*BuiltInMask(wanted.MaskName).Value).Value;
    if (Case.Mask == TMaskKind::Picture)
        request.Mask =
            *MaskFromPng(ReadFile(Dir / PictureMaskName), wanted.Shape, wanted.Rows, wanted.Cols, wanted.MaskStretch)
                 .Value;
    TOutcome<TMazeGraph> built = BuildStyledMaze(request);
    EXPECT_TRUE(built.Ok()) << built.Error;
    TStyledMaze maze = MakeStyledMaze(request, std::move(*built.Value));
    if (wanted.Solve)
        ShowRoute(maze);
    const std::string path = Dir / "original.json";
    std::FILE* file = std::fopen(path.c_str(), "w");
    EXPECT_TRUE(file != nullptr && WriteGraphJson(file, MakeScene(maze, {})));
    // Closing comes before reading, since buffered output may not have reached the file until
    // then.
    if (file != nullptr)
        std::fclose(file);
    // If the file could not be opened this gives an empty string, which the test rejects before
    // comparing.
    return ReadFile(path);
}

// The parameters of an address, decoded: name and value in their order.
std::vector<std::pair<std::string, std::string>> AddressParameters(const std::string& Address)
{
    std::vector<std::pair<std::string, std::string>> parameters;
    std::size_t from = 0;
    // The bound includes the size itself, so a trailing "&" or an empty address yields an empty
    // pair and a stray separator shows up in the comparison. For "seed=9&rows=12", 14 characters
    // long, from goes 0, 7, 15 and the loop ends.
    while (from <= Address.size()) {
        const std::size_t end = std::min(Address.find('&', from), Address.size());
        // Splitting comes before decoding, so an encoded "%26" stays part of its value instead of
        // starting a new parameter.
        const std::string pair = Address.substr(from, end - from);
        const std::size_t equals = pair.find('=');
        std::string value;
        for (std::size_t i = equals + 1; i < pair.size(); ++i) {
            if (pair[i] == '%' && i + 2 < pair.size()) {
                // Each escape gives one byte: "%C3%BC" becomes the two bytes of "ü", as in the
                // original path.
                value += static_cast<char>(std::stoi(pair.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else
                value += pair[i];
        }
        parameters.emplace_back(pair.substr(0, equals), value);
        from = end + 1;
    }
    return parameters;
}

// The options of a program's words: each --name with the word after it, or
// "1" for a switch.
std::vector<std::pair<std::string, std::string>> OptionPairs(const std::vector<std::string>& Words)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i < Words.size(); ++i) {
        // A following word that starts with "--" is the next option, not a value. "--seed 9
        // --solve" gives (seed, 9) and (solve, 1), the form the address uses for switches.
        const bool valued = i + 1 < Words.size() && !Words[i + 1].starts_with("--");
        pairs.emplace_back(Words[i].substr(2), valued ? Words[i + 1] : "1");
        i += valued ? 1 : 0;
    }
    return pairs;
}

// The words bash reads from a script's arguments.
std::vector<std::string> BashWords(const std::string& Arguments)
{
    // printf repeats its format for each argument, ending every word with a zero byte. No shell
    // argument can contain that byte, so words with spaces or line breaks are still told apart.
    const TProcessResult run = RunProcess({"bash", "-c", "printf '%s\\0' " + Arguments});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    std::vector<std::string> words;
    for (std::size_t from = 0; from < run.Out.size();) {
        const std::size_t end = run.Out.find('\0', from);
        words.push_back(run.Out.substr(from, end - from));
        from = end + 1;
    }
    return words;
}

// The made words are the ones worked out by hand; the command's text reads
// back as them in a shell; the address holds the same options; and the words
// rebuild the very maze the request asks for, as the command's text does.
TEST(RebuildCommand, RebuildsTheMazeAndAgreesWithTheAddress)
{
    const std::string program = "labyrinth-cli ";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        // A new folder for each case, removed at the end of the round; the words hold paths into
        // it, so every run of the program must happen before that.
        const TTempDir dir;
        WriteMasks(dir);
        const TRebuildRequest request = InFolder(c, dir);
        const std::vector<std::string> words = RebuildArguments(request);
        // Both sides hold full paths: InFolder put the folder into the request, and WithFolder
        // puts it in place of "@".
        EXPECT_EQ(words, WithFolder(c.Arguments, dir.Path()));

        const std::string command = RebuildCommand(request);
        ASSERT_TRUE(command.starts_with(program)) << command;
        EXPECT_EQ(BashWords(command.substr(program.size())), words) << command;

        EXPECT_EQ(AddressParameters(RebuildAddress(request)), OptionPairs(words)) << RebuildAddress(request);

        const std::string original = OriginalGraphJson(c, dir);
        // Without this, two empty results could pass as equal mazes.
        ASSERT_NE(original, "");
        std::vector<std::string> rebuild = words;
        // Added after the comparisons above, because the format is no part of the made words; it
        // makes the program print the JSON that OriginalGraphJson also produces.
        rebuild.insert(rebuild.end(), {"--format", "graph"});
        const TProcessResult rebuilt = RunCli(rebuild);
        ASSERT_EQ(rebuilt.ExitCode, 0) << rebuilt.Err;
        EXPECT_EQ(rebuilt.Out, original);

        // The first argument after bash's command text becomes $0, so the tested program's path
        // takes the place of the name cut from the command. The quotes keep that path one word,
        // while the rest is parsed by the shell just as pasted text would be.
        const TProcessResult pasted =
            RunProcess({"bash", "-c", "\"$0\" " + command.substr(program.size()) + " --format graph", LABYRINTH_CLI});
        ASSERT_EQ(pasted.ExitCode, 0) << pasted.Err;
        EXPECT_EQ(pasted.Out, original);
    }
}

// Named addresses, worked out by hand: the order of the command, a switch as
// =1, bytes beyond the plain ones percent-encoded.
TEST(RebuildCommand, AddressesAsTheyRead)
{
    // Holds the address as literal text, so unlike the test above it also fixes the exact
    // encoding, not just what the parameters decode to.
    struct Named {
        const char* name;
        TRebuildRequest request;
        const char* address;
    };
    const Named cases[] = {
        {"the window's maze at a cell size", With(Request(9, 12, 16), [](TRebuildRequest& r) { r.Tile = 16; }),
         "seed=9&rows=12&cols=16&tile=16"},
        {"moved, solved",
         With(Request(77, 10, 10),
              [](TRebuildRequest& r) {
                  r.Start = TCell{4, 4};
                  r.Goal = TCell{0, 8};
                  // A cell size is named between the goal and the solve switch, whatever order the
                  // fields are set in.
                  r.Tile = 20;
                  r.Solve = true;
              }),
         "seed=77&rows=10&cols=10&start=4,4&goal=0,8&tile=20&solve=1"},
        {"a mask's path",
         With(Request(3, 4, 4),
              [](TRebuildRequest& r) {
                  // The space, "&", "=" and "%" would be lost or misread in an address and are
                  // encoded, "ü" as its two UTF-8 bytes; the slashes and the dot stay plain.
                  r.MaskPath = "/tmp/a b&c=d%ü.png";
                  r.MaskStretch = true;
              }),
         "seed=3&rows=4&cols=4&mask=/tmp/a%20b%26c%3Dd%25%C3%BC.png&mask-stretch=1"},
        {"a built-in mask's name",
         With(Request(2, 23, 25),
              [](TRebuildRequest& r) {
                  r.MaskName = "letters:A B";
                  // The size 23 by 25 is left out of the address, as it is from the command's
                  // words; the colon in the name stays plain.
                  r.SizeFromMask = true;
              }),
         "seed=2&mask-name=letters:A%20B"},
        {"rings name no columns", With(Request(8, 6, 0), [](TRebuildRequest& r) { r.Shape = TShape::Polar; }),
         "seed=8&rows=6&shape=polar"},
    };
    // A mismatch does not end the loop, so one run reports every wrong address by its case name.
    for (const Named& c : cases)
        EXPECT_EQ(RebuildAddress(c.request), c.address) << c.name;
}

} // namespace
