// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliStyle.h"

#include "CliMask.h"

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

// The mask of the options' file; a text mask sets the size.
std::string ReadMask(TCliOptions& o, const std::function<bool(std::string_view)>& Given)
{
    const std::string& path = o.Styles.MaskPath;
    if (!TakesMask(o.Styles.Shape))
        return "--mask: only for the shapes " + ListWithOr(MaskedShapes()) + ", not " +
               std::string(ShapeName(o.Styles.Shape));
    TOutcome<std::string> bytes = ReadMaskFile(path);
    if (!bytes.Ok())
        return "--mask: " + bytes.Error;
    TOutcome<TCellMask> mask;
    if (IsPngFile(*bytes.Value)) {
        if (!Given("--rows") || !Given("--cols"))
            return "--mask: " + path + " is a picture, sampled over the cells of --rows and --cols: give both";
        mask = MaskFromPng(*bytes.Value, o.Styles.Shape, o.Rows, o.Cols);
    } else {
        for (const char* size : {"--rows", "--cols"})
            if (Given(size))
                return std::string(size) + ": not with the text mask " + path + ", whose lines give the size";
        mask = MaskFromText(*bytes.Value);
    }
    if (!mask.Ok())
        return "--mask: " + path + ": " + mask.Error;
    o.Rows = mask.Value->Rows();
    o.Cols = mask.Value->Cols();
    o.Styles.Mask = std::move(mask.Value);
    return {};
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
    if (!styles.MaskPath.empty())
        return ReadMask(Options, Given);
    return {};
}

TMazeRequest StyleRequest(const TCliOptions& Options, std::int32_t Seed)
{
    const TStyleOptions& styles = Options.Styles;
    TMazeRequest request;
    request.Shape = styles.Shape;
    request.Algorithm = styles.Algorithm;
    request.Mix = styles.Mix;
    request.Braid = styles.Braid;
    request.Mask = styles.Mask;
    request.Seed = Seed;
    request.Rows = Options.Rows;
    request.Cols = styles.Shape == TShape::Polar ? 0 : Options.Cols;
    return request;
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
