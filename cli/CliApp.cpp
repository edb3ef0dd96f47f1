// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliApp.h"

#include "CliMaze.h"
#include "CliOptions.h"
#include "OutputFormats.h"
#include "Printable.h"
#include "ProgramVersion.h"
#include "TOutputSet.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include <unistd.h>

namespace {

// key.svg -> key-solution.svg, beside it.
std::string SolutionPath(const std::string& Path)
{
    const std::filesystem::path p(Path);
    return (p.parent_path() / (p.stem().string() + "-solution" + p.extension().string())).string();
}

bool WriteText(std::string_view Text, std::FILE* File)
{
    return std::fwrite(Text.data(), 1, Text.size(), File) == Text.size();
}

// The maze, or the book of Options.Count mazes from its seed on. On a
// terminal, stderr shows the page being written.
bool WriteMaze(const TCliOptions& Options, const TCliMaze& Maze, std::FILE* File, std::FILE* Err)
{
    TMazeOutput output{
        MakeScene(*Maze.Session, Options.Style), Maze.RandomSeedAfter, Options.Count, Options.Book, {}, {}};
    // A book rebuilds each of its mazes from its seed when its page is drawn.
    std::optional<TCliMaze> held;
    if (Options.Format->Book)
        output.Source = BookSource(Options, Maze.Session->Seed(), held.emplace());
    bool lineOpen = false;
    if (Options.Format->Book && ::isatty(::fileno(Err)))
        output.Progress = [Err, &lineOpen](std::int32_t Done, std::int32_t Total) {
            std::fprintf(Err, "\rpage %d/%d", Done, Total);
            lineOpen = Done < Total;
            if (!lineOpen)
                std::fputc('\n', Err);
        };
    const bool written = Options.Format->Write(File, output);
    if (lineOpen)
        std::fputc('\n', Err);
    return written;
}

int Report(std::FILE* Err, const std::string& Line, int Status)
{
    std::fprintf(Err, "labyrinth-cli: %s\n", Printable(Line).c_str());
    return Status;
}

int UsageError(std::FILE* Err, const std::string& Line)
{
    Report(Err, Line, ExitUsage);
    std::fputs("Try 'labyrinth-cli --help'.\n", Err);
    return ExitUsage;
}

int Finish(std::FILE* Out, std::FILE* Err, bool Written)
{
    if (Written && std::fflush(Out) == 0 && !std::ferror(Out))
        return ExitDone;
    return Report(Err, "could not write to standard output", ExitNotWritten);
}

} // namespace

int RunCli(const std::vector<std::string>& Args, std::FILE* Out, std::FILE* Err)
{
    const TParseResult parsed = ParseArguments(Args);
    if (!parsed.Ok())
        return UsageError(Err, parsed.Error);
    TCliOptions options = parsed.Options;
    switch (options.Action) {
    case TCliAction::Help:
        return Finish(Out, Err, WriteText(UsageText, Out));
    case TCliAction::Version:
        return Finish(Out, Err, WriteText(VersionText("labyrinth-cli"), Out));
    case TCliAction::Run:
        break;
    }
    if (options.ToStandardOutput() && options.Format->Binary && ::isatty(::fileno(Out)))
        return Report(Err,
                      "--format " + std::string(options.Format->Name) +
                          ": standard output is a terminal; use -o FILE or a pipe",
                      ExitUsage);

    // Claim the files before any work, so a bad path costs nothing.
    TOutputSet files;
    if (!options.ToStandardOutput()) {
        for (const std::string& path : options.Pages == 2
                                           ? std::vector{options.OutputPath, SolutionPath(options.OutputPath)}
                                           : std::vector{options.OutputPath})
            if (const std::string error = files.Claim(path); !error.empty())
                return Report(Err, error, ExitNotWritten);
    }

    // The answer key draws the puzzle first, then solves the same maze.
    if (options.Pages == 2)
        options.Solve = false;
    TCliMaze maze = BuildMaze(options, options.Seed);
    // Told before the writing, which a long book may not finish.
    if (!options.Seed)
        std::fprintf(Err, "seed %d\n", maze.Session->Seed());

    if (options.ToStandardOutput())
        return Finish(Out, Err, WriteMaze(options, maze, Out, Err));
    if (const std::string error = files.Begin(); !error.empty())
        return Report(Err, error, ExitNotWritten);
    for (std::size_t page = 0; page < files.Count(); ++page) {
        if (page == 1)
            FindPath(maze);
        if (!WriteMaze(options, maze, files.Stream(page), Err))
            return Report(Err, files.WriteFailure(page), ExitNotWritten);
    }
    if (const std::string error = files.Commit(); !error.empty())
        return Report(Err, error, ExitNotWritten);
    return ExitDone;
}
