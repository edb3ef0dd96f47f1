// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliStyle.h"

#include "CliMask.h"
#include "UMazeLimits.h"

#include <algorithm>
#include <cctype>
#include <utility>

std::vector<std::string> MaskedShapes()
{
    std::vector<std::string> names;
    for (const TShapeName& shape : ShapeNames)
        if (shape.TakesMask)
            names.emplace_back(shape.Name);
    return names;
}

namespace {

bool TakesMask(TShape Shape)
{
    for (const TShapeName& entry : ShapeNames)
        if (entry.Shape == Shape)
            return entry.TakesMask;
    return false;
}

// The mask of the options' file into Mask; a text mask sets the size.
std::string ReadMask(TCliOptions& o, const std::function<bool(std::string_view)>& Given, std::optional<TCellMask>& Mask)
{
    const std::string& path = o.Styles.MaskPath;
    if (!TakesMask(o.Styles.Shape))
        return "--mask: only for the shapes " + ListWithOr(MaskedShapes()) + ", not " +
               std::string(ShapeName(o.Styles.Shape));
    if (path == StandardInputPath && o.SeedsFromInput)
        return "--mask: - reads the mask from standard input, which --seeds - reads the book from: give the mask a "
               "file";
    const std::string source = MaskSource(path);
    TOutcome<std::string> bytes = ReadMaskFile(path);
    if (!bytes.Ok())
        return "--mask: " + bytes.Error;
    TOutcome<TCellMask> mask;
    if (IsPngFile(*bytes.Value)) {
        if (!Given("--rows") || !Given("--cols"))
            return "--mask: " + source + " is a picture, sampled over the cells of --rows and --cols: give both";
        mask = MaskFromPng(*bytes.Value, o.Styles.Shape, o.Rows, o.Cols, o.Styles.MaskStretch);
    } else {
        if (o.Styles.MaskStretch)
            return "--mask-stretch: only for a PNG mask, and " + source + " is a text mask";
        for (const char* size : {"--rows", "--cols"})
            if (Given(size))
                return std::string(size) + ": not with the text mask of " + source + ", whose lines give the size";
        mask = MaskFromText(*bytes.Value);
    }
    if (!mask.Ok())
        return "--mask: " + source + ": " + mask.Error;
    o.Rows = mask.Value->Rows();
    o.Cols = mask.Value->Cols();
    Mask = std::move(mask.Value);
    return {};
}

// A word of a command line as a shell reads it back: quoted when it holds
// anything but letters, digits and . _ / - + , =.
std::string ShellWord(const std::string& Word)
{
    const bool plain = !Word.empty() && std::all_of(Word.begin(), Word.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("._/-+,=").find(static_cast<char>(c)) != std::string_view::npos;
    });
    if (plain)
        return Word;
    std::string quoted = "'";
    for (const char c : Word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The options that ask for the style, as a rebuild command writes them: only
// those that differ from the window's maze.
std::string StyleCommand(const TStyleOptions& Styles)
{
    std::string command;
    auto add = [&command](std::string_view Option, const std::string& Value) {
        if (!command.empty())
            command += ' ';
        command += Option;
        command += ' ';
        command += Value;
    };
    if (Styles.Shape != TShape::Square)
        add("--shape", std::string(ShapeName(Styles.Shape)));
    if (Styles.Algorithm != TAlgorithm::Classic)
        add("--algorithm", std::string(AlgorithmName(Styles.Algorithm)));
    if (Styles.Algorithm == TAlgorithm::GrowingTree && Styles.Mix != DefaultMix)
        add("--mix", std::to_string(Styles.Mix));
    if (Styles.Braid > 0)
        add("--braid", std::to_string(Styles.Braid));
    if (!Styles.MaskPath.empty())
        add("--mask", ShellWord(Styles.MaskPath));
    if (Styles.MaskStretch)
        command += " --mask-stretch";
    return command;
}

// The option that chose the cells a build error is about.
std::string CellsOption(const TCliOptions& o)
{
    if (!o.Styles.MaskPath.empty())
        return "--mask " + o.Styles.MaskPath;
    return "--shape " + std::string(ShapeName(o.Styles.Shape));
}

} // namespace

std::string CheckStyles(TCliOptions& Options, const std::function<bool(std::string_view)>& Given)
{
    const TStyleOptions& styles = Options.Styles;
    if (styles.Shape == TShape::Polar && Given("--cols"))
        return "--cols: not for a polar maze, which --rows gives its rings";
    if (Given("--mix") && styles.Algorithm != TAlgorithm::GrowingTree)
        return "--mix: only for --algorithm " + std::string(AlgorithmName(TAlgorithm::GrowingTree));
    if (const std::string refusal = AlgorithmRefusal(styles.Algorithm, styles.Shape, !styles.MaskPath.empty());
        !refusal.empty())
        return "--algorithm: " + refusal;
    if (styles.Searched() && Given("--seeds"))
        return std::string(styles.Condition.MinRoute > 0 ? "--min-route" : "--difficulty") +
               ": not with --seeds, which names the mazes itself";
    if (styles.MaskStretch && styles.MaskPath.empty())
        return "--mask-stretch: only with --mask";
    std::optional<TCellMask> mask;
    if (!styles.MaskPath.empty())
        if (std::string error = ReadMask(Options, Given, mask); !error.empty())
            return error;
    if (!styles.Styled())
        return {};
    auto entry = std::make_shared<TEntryStyle>();
    entry->Request.Shape = styles.Shape;
    entry->Request.Algorithm = styles.Algorithm;
    entry->Request.Mix = styles.Mix;
    entry->Request.Braid = styles.Braid;
    entry->Request.Mask = std::move(mask);
    entry->Options = StyleCommand(styles);
    entry->SizeFromMask = entry->Request.Mask && !Given("--rows");
    entry->Level = styles.Condition.Level;
    Options.Styles.Entry = std::move(entry);
    return {};
}

TMazeRequest StyleRequest(const TCliOptions& Options, std::int32_t Seed)
{
    TMazeRequest request = Options.Styles.Entry->Request;
    request.Seed = Seed;
    request.Rows = Options.Rows;
    request.Cols = request.Shape == TShape::Polar ? 0 : Options.Cols;
    return request;
}

TStyledMaze BuildStyledEntry(const TBookEntry& Entry)
{
    TMazeRequest request = Entry.Style->Request;
    request.Seed = Entry.Seed;
    request.Rows = Entry.Rows;
    request.Cols = Entry.Cols;
    request.Start = Entry.Start;
    request.Goal = Entry.Goal;
    return MakeStyledMaze(request, std::move(*BuildStyledMaze(request).Value));
}

std::int32_t NextQualifyingSeed(const TCliOptions& Options, std::int32_t Seed)
{
    TMazeRequest request = StyleRequest(Options, (Seed + 1) % SeedCount);
    request.Start = Options.Start;
    request.Goal = Options.Goal;
    return FindSeed(request, Options.Styles.Condition).Value->Seed;
}

TOutcome<TStyledMaze> BuildStyles(const TCliOptions& Options, std::int32_t Seed)
{
    auto refused = [](std::string Line) { return TOutcome<TStyledMaze>{std::nullopt, std::move(Line)}; };
    TMazeRequest request = StyleRequest(Options, Seed);
    TOutcome<TMazeGraph> built = BuildStyledMaze(request);
    if (!built.Ok())
        return refused(CellsOption(Options) + ": " + built.Error);
    // Start and goal are moved last, drawing nothing: moved here, each error
    // names its option.
    TMazeGraph* maze = &*built.Value;
    if (std::string error = Options.Start ? maze->PlaceStart(*Options.Start) : ""; !error.empty())
        return refused("--start: " + error);
    if (std::string error = Options.Goal ? maze->PlaceGoal(*Options.Goal) : ""; !error.empty())
        return refused("--goal: " + error);
    request.Start = Options.Start;
    request.Goal = Options.Goal;

    const TStyleOptions& styles = Options.Styles;
    TOutcome<TSeedFound> found;
    if (styles.Searched()) {
        const bool byRoute = styles.Condition.MinRoute > 0;
        if (byRoute && styles.Condition.MinRoute > maze->CellCount())
            return refused("--min-route: " + std::to_string(styles.Condition.MinRoute) + " is more than the " +
                           std::to_string(maze->CellCount()) + " cells of this maze");
        found = FindSeed(request, styles.Condition);
        if (!found.Ok())
            return refused((byRoute ? "--min-route: " : "--difficulty: ") + found.Error);
        request.Seed = found.Value->Seed;
        maze = &found.Value->Maze;
    }
    return {MakeStyledMaze(request, std::move(*maze)), {}};
}
