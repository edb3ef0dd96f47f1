// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliApp.h"

#include "CaptionFont.h"
#include "CliBook.h"
#include "CliMaze.h"
#include "CliOptions.h"
#include "OutputFormats.h"
#include "PaperSetting.h"
#include "PdfBook.h"
#include "Printable.h"
#include "ProgramVersion.h"
#include "TOutputSet.h"
#include "TempFileRegistry.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>

#include <malloc.h>
#include <pthread.h>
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

// The maze, or the book of Entries. On a terminal, stderr shows the page
// being written.
bool WriteMaze(const TCliOptions& Options, const TCliMaze* Maze, std::span<const TBookEntry> Entries, std::FILE* File,
               std::FILE* Err)
{
    TMazeOutput output;
    if (Maze) {
        output.Scene = Maze->Scene(Options.Style);
        if (Options.Distances)
            output.Scene = WithDistances(std::move(output.Scene));
        output.RandomSeedAfter = Maze->RandomSeedAfter;
    }
    // A puzzle and its answer key to print are drawn in ink, unless colours
    // were chosen: greyscale keeps the start's disc and the goal's square apart.
    output.InkMarks = Options.Pages == 2 && !Options.ColorsGiven;
    // A book rebuilds each of its mazes from its seed when its page is drawn.
    std::unique_ptr<TCliMaze> held;
    if (Options.Format->Book) {
        output.Entries = Entries;
        output.Book = Options.Book;
        output.Book.DistanceKey = Options.Distances;
        output.Source = BookSource(Entries, held, Options.Distances);
    }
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

// A binary format is not for a terminal; Where names it: "standard output",
// or the -o path that leads to one.
int TerminalRefusal(const TCliOptions& Options, std::FILE* Err, const std::string& Where)
{
    return Report(
        Err, "--format " + std::string(Options.Format->Name) + ": " + Where + " is a terminal; use -o FILE or a pipe",
        ExitUsage);
}

int Finish(std::FILE* Out, std::FILE* Err, bool Written)
{
    if (Written && std::fflush(Out) == 0 && !std::ferror(Out))
        return ExitDone;
    return Report(Err, "could not write to standard output", ExitNotWritten);
}

// The sheet of the book: --paper, else the user's setting (told on Err when
// it names a paper the book is not laid out for).
TPageSize BookSheet(const TCliOptions& Options, std::FILE* Err)
{
    if (Options.Paper)
        return PaperSheet(*Options.Paper).Size;
    const TDefaultPaper paper = DefaultPaper();
    if (!paper.Note.empty())
        Report(Err, paper.Note, ExitDone);
    return PaperSheet(paper.Paper).Size;
}

// Pango reads the fonts in a thread of its own, the only one the command
// line has: it gets a stack of 1 MiB and the main malloc arena instead of 8
// MiB and an arena of 64 MiB of address space, so that a book needs little
// more than its mazes and a process near its memory limit is refused or
// written as before, not ended by a thread that cannot start.
void KeepThreadsSmall()
{
    constexpr std::size_t ThreadStack = std::size_t{1} << 20;
    mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return;
    if (pthread_attr_setstacksize(&attributes, ThreadStack) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

} // namespace

int RunCli(const std::vector<std::string>& Args, std::FILE* Out, std::FILE* Err, std::FILE* In)
{
    // Standard output as a file: past the file size limit, a write error to report.
    const TFileSizeLimitAsError fileSizeLimit;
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
        return TerminalRefusal(options, Err, "standard output");

    // A date to write that cannot be read is refused, as reproducible builds ask.
    if (options.Format->Book)
        if (const TSourceDate date = ReadSourceDate(std::getenv("SOURCE_DATE_EPOCH")); !date.Error.empty())
            return Report(Err, date.Error, ExitUsage);

    // A book listed on standard input is read whole first: a bad line is bad
    // usage, a failed read an input that could not be had.
    std::vector<TBookEntry> entries;
    if (options.SeedsFromInput) {
        TEntriesRead read = ReadBookEntries(In, options);
        if (!read.Error.empty())
            return Report(Err, read.Error, read.Status);
        entries = std::move(read.Entries);
    }

    // Claim the files before any work, so a bad path costs nothing. An answer
    // key goes beside a file: a device or a descriptor has no "beside".
    TOutputSet files;
    if (!options.ToStandardOutput()) {
        const std::vector<std::string> paths = options.Pages == 2
                                                   ? std::vector{options.OutputPath, SolutionPath(options.OutputPath)}
                                                   : std::vector{options.OutputPath};
        for (std::size_t page = 0; page < paths.size(); ++page) {
            if (const std::string error = files.Claim(paths[page]); !error.empty())
                return Report(Err, error, ExitNotWritten);
            if (options.Pages == 2 && !RegularOrNew(files.Target(page)))
                return UsageError(Err, page == 0 ? std::string(AnswerKeyNeedsFile)
                                                 : "--pages: 2 writes the answer key to '" + paths[page] +
                                                       "', which must be a regular file or a new name");
        }
    }

    std::optional<TCaptionFont> font;
    if (options.Format->Book) {
        KeepThreadsSmall();
        font.emplace();
    }

    // The answer key draws the puzzle first, then solves the same maze. A
    // book of listed seeds needs no maze of its own.
    if (options.Pages == 2)
        options.Solve = false;
    const bool listed = options.SeedsFromInput || !options.SeedList.empty();
    std::unique_ptr<TCliMaze> maze;
    if (!listed) {
        TOutcome<std::unique_ptr<TCliMaze>> built = BuildMaze(options, options.Seed);
        if (!built.Ok())
            return UsageError(Err, built.Error);
        maze = std::move(*built.Value);
    } else if (options.Styles.Entry) {
        // The listed mazes share the style, checked on one of them: with the
        // first line's size where the options give none.
        TCliOptions first = options;
        if (first.Rows == 0 && !entries.empty()) {
            first.Rows = entries.front().Rows;
            first.Cols = entries.front().Cols;
        }
        if (const TOutcome<std::unique_ptr<TCliMaze>> check = BuildMaze(first, 0); !check.Ok())
            return UsageError(Err, check.Error);
    }
    if (options.Format->Book) {
        if (!options.SeedsFromInput) {
            TOutcome<std::vector<TBookEntry>> book = BookEntries(options, maze ? maze->Seed() : 0);
            if (!book.Ok())
                return UsageError(Err, book.Error);
            entries = std::move(*book.Value);
        }
        options.Book.Sheet = BookSheet(options, Err);
        if (const std::string error = UnprintableBook(entries, options, *font); !error.empty())
            return Report(Err, error, ExitUsage);
        if (const std::string error = IllegibleBook(entries, options, *font); !error.empty())
            return Report(Err, error, ExitUsage);
    }
    // Opened, a device is known for a terminal: refused as standard output is.
    if (!options.ToStandardOutput()) {
        if (const std::string error = files.Begin(); !error.empty())
            return Report(Err, error, ExitNotWritten);
        if (options.Format->Binary && files.IsTerminal(0))
            return TerminalRefusal(options, Err, "'" + options.OutputPath + "'");
    }
    // Told before the writing, which a long book may not finish; a searched
    // seed may not be the one given.
    if ((!options.Seed || options.Styles.Searched()) && !listed)
        std::fprintf(Err, "seed %d\n", maze->Seed());

    const TCliMaze* single = maze.get();
    if (options.ToStandardOutput())
        return Finish(Out, Err, WriteMaze(options, single, entries, Out, Err));
    for (std::size_t page = 0; page < files.Count(); ++page) {
        if (page == 1)
            maze->FindPath();
        if (!WriteMaze(options, single, entries, files.Stream(page), Err))
            return Report(Err, files.WriteFailure(page), ExitNotWritten);
    }
    if (const std::string error = files.Commit(); !error.empty())
        return Report(Err, error, ExitNotWritten);
    return ExitDone;
}
