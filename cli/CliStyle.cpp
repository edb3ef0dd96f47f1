// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliStyle.h"

#include "BuiltInMasks.h"
#include "CliMask.h"
#include "MazeWeave.h"
#include "UMazeLimits.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

std::vector<std::string> MaskedShapes()
{
    std::vector<std::string> names;
    for (const std::string_view name : ShapesWhere([](const TShapeRules& Rules) { return Rules.HasColumns(); }))
        names.emplace_back(name);
    return names;
}

std::vector<std::string> FloorShapes()
{
    std::vector<std::string> names;
    for (const std::string_view name : ShapesWhere([](const TShapeRules& Rules) { return Rules.StacksInFloors(); }))
        names.emplace_back(name);
    return names;
}

namespace {

// The built-in mask of --mask-name into Mask, which sets the size.
std::string ReadBuiltInMask(TCliOptions& o, const std::function<bool(std::string_view)>& Given,
                            std::optional<TCellMask>& Mask)
{
    if (o.Styles.MaskStretch)
        return "--mask-stretch: only for a PNG mask, and --mask-name is a text mask";
    for (const char* size : {"--rows", "--cols"})
        if (Given(size))
            return std::string(size) + ": not with --mask-name, whose mask gives the size";
    TOutcome<std::string> text = BuiltInMask(o.Styles.MaskName);
    // A failed lookup hands its error on to the mask's outcome, so the one check below covers both
    // an unknown name and a mask that does not parse.
    TOutcome<TCellMask> mask = text.Ok() ? MaskFromText(*text.Value) : TOutcome<TCellMask>{std::nullopt, text.Error};
    if (!mask.Ok())
        return "--mask-name: " + mask.Error;
    // StyleRequest takes the size from the options, so they must agree with the mask. The size is
    // read before the mask is moved away.
    o.Rows = mask.Value->Rows();
    o.Cols = mask.Value->Cols();
    Mask = std::move(mask.Value);
    return {};
}

// The mask of the options' file into Mask; a text mask sets the size.
std::string ReadMask(TCliOptions& o, const std::function<bool(std::string_view)>& Given, std::optional<TCellMask>& Mask)
{
    const std::string& path = o.Styles.MaskPath;
    if (!path.empty() && !o.Styles.MaskName.empty())
        return "--mask-name: not with --mask, which names the mask too";
    // A mask is a picture of rows and columns.
    if (!ShapeRulesOf(o.Styles.Shape).HasColumns())
        return std::string(path.empty() ? "--mask-name" : "--mask") + ": only for the shapes " +
               ListWithOr(MaskedShapes()) + ", not " + std::string(ShapeName(o.Styles.Shape));
    if (path.empty())
        return ReadBuiltInMask(o, Given, Mask);
    // Checked before ReadMaskFile, which would otherwise use up the input the book's mazes come
    // from.
    if (path == StandardInputPath && o.SeedsFromInput)
        return "--mask: - reads the mask from standard input, which --seeds - reads the book from: give the mask a "
               "file";
    const std::string source = MaskSource(path);
    TOutcome<std::string> bytes = ReadMaskFile(path);
    if (!bytes.Ok())
        return "--mask: " + bytes.Error;
    TOutcome<TCellMask> mask;
    // The bytes decide between picture and text, not the file's name. A picture has no cells of
    // its own and needs both sizes; a text mask brings its size and refuses either.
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

// The options that chose the cells a build error is about: the mask or
// the shape, and the floors.
std::string CellsOption(const TCliOptions& o)
{
    // A single floor goes unmentioned. With mask a.txt and 2 levels the result is "--mask a.txt
    // --levels 2".
    const std::string floors = o.Styles.Levels > 1 ? " --levels " + std::to_string(o.Styles.Levels) : "";
    if (!o.Styles.MaskPath.empty())
        return "--mask " + o.Styles.MaskPath + floors;
    if (!o.Styles.MaskName.empty())
        return "--mask-name " + o.Styles.MaskName + floors;
    return "--shape " + std::string(ShapeName(o.Styles.Shape)) + floors;
}

} // namespace

// Returns the refusal, or an empty string when all is well. Given tells whether an option was
// typed, which its value cannot show: --mix typed with its default value is still refused for
// another algorithm. The mask is read after the other checks, so a bad combination is reported
// without touching the file or standard input. On success Options may have a new size and holds
// the style.
std::string CheckStyles(TCliOptions& Options, const std::function<bool(std::string_view)>& Given)
{
    const TStyleOptions& styles = Options.Styles;
    if (!ShapeRulesOf(styles.Shape).HasColumns() && Given("--cols"))
        return "--cols: not for a " + std::string(ShapeName(styles.Shape)) + " maze, which --rows gives its rings";
    if (Given("--mix") && styles.Algorithm != TAlgorithm::GrowingTree)
        return "--mix: only for --algorithm " + std::string(AlgorithmName(TAlgorithm::GrowingTree));
    if (const std::string refusal = FloorsRefusal(styles.Shape, styles.Levels); !refusal.empty())
        return "--levels: " + refusal;
    if (const std::string refusal = AlgorithmRefusal(styles.Algorithm, styles.Shape, styles.Masked(), styles.Levels);
        !refusal.empty())
        return "--algorithm: " + refusal;
    if (styles.Weave > 0)
        if (const std::string refusal = WeaveRefusal(styles.Shape, styles.Algorithm, styles.Levels); !refusal.empty())
            return "--weave: " + refusal;
    if (styles.Searched() && Given("--seeds"))
        return std::string(styles.Condition.MinRoute > 0 ? "--min-route" : "--difficulty") +
               ": not with --seeds, which names the mazes itself";
    // A built-in mask passes here, since Masked() counts it too; ReadBuiltInMask then refuses the
    // stretch with its own reason.
    if (styles.MaskStretch && !styles.Masked())
        return "--mask-stretch: only with --mask";
    std::optional<TCellMask> mask;
    if (styles.Masked())
        if (std::string error = ReadMask(Options, Given, mask); !error.empty())
            return error;
    // Entry stays null here, which marks the window's maze; StyleRequest must not be called for
    // it.
    if (!styles.Styled())
        return {};
    auto entry = std::make_shared<TEntryStyle>();
    entry->Request.Shape = styles.Shape;
    entry->Request.Algorithm = styles.Algorithm;
    entry->Request.Mix = styles.Mix;
    entry->Request.Braid = styles.Braid;
    entry->Request.Levels = styles.Levels;
    entry->Request.Weave = styles.Weave;
    entry->Request.Mask = std::move(mask);
    entry->MaskPath = styles.MaskPath;
    entry->MaskName = styles.MaskName;
    entry->MaskStretch = styles.MaskStretch;
    // ReadMask demands --rows for a picture and refuses it for a text or built-in mask. A mask
    // without --rows therefore set the size itself.
    entry->SizeFromMask = entry->Request.Mask && !Given("--rows");
    entry->Level = styles.Condition.Level;
    Options.Styles.Entry = std::move(entry);
    return {};
}

// Works on a copy, so the shared style stays the same for all mazes of the run. A shape without
// columns gets 0 for them, whatever the options hold: 12 rows and 30 columns become 12 and 0.
TMazeRequest StyleRequest(const TCliOptions& Options, std::int32_t Seed)
{
    TMazeRequest request = Options.Styles.Entry->Request;
    request.Seed = Seed;
    request.Rows = Options.Rows;
    request.Cols = ShapeRulesOf(request.Shape).HasColumns() ? Options.Cols : 0;
    return request;
}

// The entry must carry a style and describe a maze that builds, as there is no way to return an
// error from here. Start and goal go into the request before the build, whereas BuildStyles places
// them afterwards.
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

namespace {

// The search's tries on standard error while it is a terminal, once a search
// has run for half a second: a line rewritten in place, ended when the
// progress goes.
class TSearchProgress {
public:
    TSearchProgress() = default;
    // Not copied: the function from For points back to this object, and a copy would end the same
    // line a second time.
    TSearchProgress(const TSearchProgress&) = delete;
    TSearchProgress& operator=(const TSearchProgress&) = delete;
    ~TSearchProgress()
    {
        if (FShown)
            std::fputc('\n', stderr);
    }

    // What a search tells, with what it is searching for in front.
    std::function<void(std::int32_t, std::int32_t)> For(std::string What)
    {
        // Without a terminal the search gets an empty function, so redirected error output holds
        // no progress lines.
        if (!FTerminal)
            return {};
        // The function keeps a pointer to this object, which must outlive the search that calls
        // it.
        return [this, what = std::move(What)](std::int32_t Tried, std::int32_t Most) {
            constexpr auto Wait = std::chrono::milliseconds(500), Between = std::chrono::milliseconds(100);
            const auto now = std::chrono::steady_clock::now();
            // After the first half second a line is redrawn at most every 100 ms: a call 50 ms
            // after the last one is dropped. The final try, where Tried reaches Most, skips that
            // spacing but not the first wait.
            if (now - FBegan < Wait || (now - FLast < Between && Tried < Most))
                return;
            FShown = true;
            FLast = now;
            // Padded over what a longer line before left.
            const std::string line = what + std::to_string(Tried) + " of " + std::to_string(Most) + " seeds tried";
            std::fprintf(stderr, "\r%-*s", static_cast<int>(FWidth), line.c_str());
            // The width never shrinks. After a line of 43 characters, one of 40 is printed with 3
            // spaces behind it.
            FWidth = std::max(FWidth, line.size());
            std::fflush(stderr);
        };
    }

private:
    bool FTerminal = ::isatty(::fileno(stderr)) != 0;
    std::chrono::steady_clock::time_point FBegan = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point FLast;
    std::size_t FWidth = 0;
    bool FShown = false;
};

// The request of the options from Seed, start and goal where they ask.
TMazeRequest SearchRequest(const TCliOptions& Options, std::int32_t Seed)
{
    TMazeRequest request = StyleRequest(Options, Seed);
    request.Start = Options.Start;
    request.Goal = Options.Goal;
    return request;
}

} // namespace

// First goes into the list untested, so the caller must already know that it meets the condition.
// A count of 1 returns it without a search. When the seeds run out the whole call fails, and no
// shorter list is returned.
TOutcome<std::vector<std::int32_t>> SearchedBookSeeds(const TCliOptions& Options, std::int32_t First)
{
    // One progress serves the whole book, so the half second runs from the first search and later
    // ones share its line.
    TSearchProgress progress;
    std::vector<std::int32_t> seeds{First};
    std::int32_t left = SeedCount - 1; // seeds before First comes round
    while (std::cmp_less(seeds.size(), Options.Count)) {
        const std::int32_t found = static_cast<std::int32_t>(seeds.size()), seed = seeds.back();
        const TSeedSearch search{left, progress.For("seed search, maze " + std::to_string(found + 1) + " of " +
                                                    std::to_string(Options.Count) + ": ")};
        // The search starts just past the last seed found, and the remainder takes the highest
        // seed on to 0.
        const TOutcome<TSeedFound> next =
            FindSeed(SearchRequest(Options, (seed + 1) % SeedCount), Options.Styles.Condition, search);
        if (!next.Ok())
            return {std::nullopt, "--count: " + std::to_string(Options.Count) + " mazes asked, " +
                                      std::to_string(found) + " found from seed " + std::to_string(First) +
                                      ", and a book repeats none: " + next.Error};
        // Takes off the seeds passed, counted round the end. Were SeedCount 100, going from 98 to
        // 3 would give (3 - 98 + 100) % 100 = 5, for 99, 0, 1, 2 and 3. The next search is thus
        // limited to seeds before First.
        left -= (next.Value->Seed - seed + SeedCount) % SeedCount;
        seeds.push_back(next.Value->Seed);
    }
    return {std::move(seeds), {}};
}

// Builds the maze of Seed first even when a search follows, so that errors about the cells, the
// start or the goal are told under their own options and not as a failed search.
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
    // Without a start the text is empty, which counts as no error.
    if (std::string error = Options.Start ? maze->PlaceStart(*Options.Start) : ""; !error.empty())
        return refused("--start: " + error);
    if (std::string error = Options.Goal ? maze->PlaceGoal(*Options.Goal) : ""; !error.empty())
        return refused("--goal: " + error);
    request.Start = Options.Start;
    request.Goal = Options.Goal;

    const TStyleOptions& styles = Options.Styles;
    // Declared outside the block because maze may point into it until the return.
    TOutcome<TSeedFound> found;
    if (styles.Searched()) {
        const std::string option = styles.Condition.MinRoute > 0 ? "--min-route: " : "--difficulty: ";
        TSearchProgress progress;
        found = FindSeed(request, styles.Condition, {SeedCount, progress.For("seed search: ")});
        if (!found.Ok())
            return refused(option + found.Error);
        // The request must carry the seed of the maze returned with it, not the one the search
        // began from.
        request.Seed = found.Value->Seed;
        maze = &found.Value->Maze;
    }
    return {MakeStyledMaze(request, std::move(*maze)), {}};
}
