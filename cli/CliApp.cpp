#include "CliApp.h"

#include "CliMaze.h"
#include "CliOptions.h"
#include "MazeText.h"
#include "PngWriter.h"
#include "SvgWriter.h"
#include "TOutputFile.h"

#include <filesystem>
#include <memory>

namespace {

constexpr int ExitBadInput = 2;
constexpr int ExitOutputFailed = 1;

// key.svg -> key-solution.svg, beside it.
std::string SolutionPath(const std::string& Path)
{
    const std::filesystem::path p(Path);
    return (p.parent_path() / (p.stem().string() + "-solution" + p.extension().string())).string();
}

bool WriteText(const std::string& Text, std::FILE* File)
{
    return std::fwrite(Text.data(), 1, Text.size(), File) == Text.size();
}

bool WritePage(const TCliMaze& Maze, const TCliOptions& Options, std::FILE* File)
{
    const TBoardScene scene = MakeScene(*Maze.Session, Options.Style);
    switch (Options.Format) {
    case TOutputFormat::Text:
        return WriteText(FormatText(scene), File);
    case TOutputFormat::Json:
        return WriteText(FormatJson(scene, Maze.RandomSeedAfter), File);
    case TOutputFormat::Png:
        return WritePng(File, scene);
    case TOutputFormat::Svg:
        return WriteText(FormatSvg(scene), File);
    }
    return false;
}

int Fail(std::FILE* Err, const std::string& Line)
{
    std::fprintf(Err, "labyrinth-cli: %s\n", Line.c_str());
    return ExitBadInput;
}

int Finish(std::FILE* Out, std::FILE* Err, bool Written)
{
    if (Written && std::fflush(Out) == 0)
        return 0;
    std::fprintf(Err, "labyrinth-cli: could not write to standard output\n");
    return ExitOutputFailed;
}

} // namespace

int RunCli(const std::vector<std::string>& Args, std::FILE* Out, std::FILE* Err)
{
    const TParseResult parsed = ParseArguments(Args);
    if (!parsed.Ok())
        return Fail(Err, parsed.Error);
    TCliOptions options = parsed.Options;
    if (options.Help)
        return Finish(Out, Err, std::fputs(UsageText, Out) >= 0);

    // Claim the output files before any work, so a bad path costs nothing.
    std::vector<std::unique_ptr<TOutputFile>> files;
    if (!options.OutputPath.empty()) {
        files.push_back(std::make_unique<TOutputFile>(options.OutputPath));
        if (options.Pages == 2)
            files.push_back(std::make_unique<TOutputFile>(SolutionPath(options.OutputPath)));
    }
    for (const auto& file : files)
        if (const std::string error = file->Open(); !error.empty())
            return Fail(Err, error);

    // The answer key draws the puzzle first, then solves the same maze.
    if (options.Pages == 2)
        options.Solve = false;
    TCliMaze maze = BuildMaze(options, options.Seed);
    const std::int32_t seed = maze.Session->Seed();

    if (files.empty()) {
        if (!options.Seed && options.Format == TOutputFormat::Text)
            std::fprintf(Out, "seed %d\n", seed);
        return Finish(Out, Err, WritePage(maze, options, Out));
    }
    for (std::size_t page = 0; page < files.size(); ++page) {
        if (page == 1)
            FindPath(maze);
        const bool written = WritePage(maze, options, files[page]->Stream());
        if (const std::string error = files[page]->Close(); !written || !error.empty())
            return Fail(Err, error.empty() ? "-o: could not write '" + files[page]->Path() + "'" : error);
    }
    for (const auto& file : files)
        if (const std::string error = file->Publish(); !error.empty())
            return Fail(Err, error);
    return Finish(Out, Err, options.Seed || std::fprintf(Out, "seed %d\n", seed) > 0);
}
