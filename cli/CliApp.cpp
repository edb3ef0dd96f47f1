#include "CliApp.h"

#include "CliMaze.h"
#include "CliOptions.h"
#include "CliText.h"
#include "ExportPicture.h"
#include "PngWriter.h"
#include "SvgExport.h"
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

std::string PageText(const TMazeRun& Run, const TCliOptions& Options)
{
    switch (Options.Format) {
    case TOutputFormat::Json:
        return FormatJson(Run);
    case TOutputFormat::Svg:
        return FormatSvg(Run, Options);
    default:
        return FormatText(Run);
    }
}

bool WritePage(const TMazeRun& Run, const TCliOptions& Options, std::FILE* File)
{
    if (Options.Format == TOutputFormat::Png) {
        TBitmapCanvas canvas;
        PaintExport(canvas, ExportScene(Run, Options));
        return WritePng(File, canvas);
    }
    const std::string text = PageText(Run, Options);
    return std::fwrite(text.data(), 1, text.size(), File) == text.size();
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
    TMazeRun run = BuildMaze(options);

    if (files.empty()) {
        if (!options.Seed && options.Format == TOutputFormat::Text)
            std::fprintf(Out, "seed %d\n", run.Seed);
        return Finish(Out, Err, WritePage(run, options, Out));
    }
    for (std::size_t page = 0; page < files.size(); ++page) {
        if (page == 1)
            SolveRun(run);
        const bool written = WritePage(run, options, files[page]->Stream());
        if (const std::string error = files[page]->Close(); !written || !error.empty())
            return Fail(Err, error.empty() ? "-o: could not write '" + files[page]->Path() + "'" : error);
    }
    for (const auto& file : files)
        if (const std::string error = file->Publish(); !error.empty())
            return Fail(Err, error);
    return Finish(Out, Err, options.Seed || std::fprintf(Out, "seed %d\n", run.Seed) > 0);
}
