// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliMaze.h"

#include "CliBook.h"
#include "CliOptions.h"
#include "CliStyle.h"
#include "UMazeLimits.h"
#include "URandom.h"

// Builds mazes for the command line and hands them out as scenes, one at a time for a book.
// BuildMaze chooses between a styled maze and the window's session; both sit behind TCliMaze,
// whose FindPath runs the search of the kind at hand and then notes the random source in
// RandomSeedAfter. BuildEntry makes a maze from its entry alone, which BuildMaze reuses for a
// given seed and BookSource for each maze asked for. Where no seed is given, the clock has to set
// the random source before anything is drawn.
void TCliMaze::FindPath()
{
    Search();
    RandomSeedAfter = RandomSeed;
}

namespace {

// The window's maze, in the window's own session.
class TWindowCliMaze final : public TCliMaze {
public:
    TMazeSession& Session() { return *FSession; }
    std::int32_t Seed() const override { return FSession->Seed(); }
    TBoardScene Scene(const TBoardStyle& Style) const override { return MakeScene(*FSession, Style); }

    // Start and goal moved where given.
    void PlaceEnds(const std::optional<TCell>& Start, const std::optional<TCell>& Goal)
    {
        if (Start)
            FSession->PlaceStart(*Start);
        if (Goal)
            FSession->PlaceGoal(*Goal);
        // Noted even when neither end moves, so the value is also set for a maze that is never
        // solved.
        RandomSeedAfter = RandomSeed;
    }

private:
    void Search() override { FSession->FindPath(); }

    // On the heap: the grid alone is 1 MiB.
    std::unique_ptr<TMazeSession> FSession = std::make_unique<TMazeSession>();
};

// A maze of the styles.
class TStyledCliMaze final : public TCliMaze {
public:
    explicit TStyledCliMaze(TStyledMaze Maze)
        : FMaze(std::move(Maze))
    {
        RandomSeedAfter = RandomSeed;
    }
    std::int32_t Seed() const override { return FMaze.Request.Seed; }
    TBoardScene Scene(const TBoardStyle& Style) const override { return MakeScene(FMaze, Style); }

private:
    void Search() override { ShowRoute(FMaze); }

    TStyledMaze FMaze;
};

} // namespace

TOutcome<std::unique_ptr<TCliMaze>> BuildMaze(const TCliOptions& Options, std::optional<std::int32_t> Seed)
{
    std::unique_ptr<TCliMaze> maze;
    if (Options.Styles.Entry) {
        if (!Seed)
            SeedFromClock();
        TOutcome<TStyledMaze> styled = BuildStyles(Options, Seed ? *Seed : DrawSeed());
        if (!styled.Ok())
            return {std::nullopt, std::move(styled.Error)};
        maze = std::make_unique<TStyledCliMaze>(std::move(*styled.Value));
    } else if (Seed) {
        maze = BuildEntry(OptionsEntry(Options, *Seed));
    } else {
        SeedFromClock();
        auto window = std::make_unique<TWindowCliMaze>();
        window->Session().NewMaze(Options.Rows, Options.Cols);
        window->PlaceEnds(Options.Start, Options.Goal);
        maze = std::move(window);
    }
    if (Options.Solve)
        maze->FindPath();
    return {std::move(maze), {}};
}

std::unique_ptr<TCliMaze> BuildEntry(const TBookEntry& Entry)
{
    if (Entry.Style)
        return std::make_unique<TStyledCliMaze>(BuildStyledEntry(Entry));
    auto window = std::make_unique<TWindowCliMaze>();
    window->Session().NewMazeFromSeed(Entry.Seed, Entry.Rows, Entry.Cols);
    window->PlaceEnds(Entry.Start, Entry.Goal);
    return window;
}

std::int32_t BookSeed(std::int32_t FirstSeed, std::int32_t Index)
{
    // Summed in 64 bits, so a large index cannot overflow before the remainder is taken; the seed
    // after 65535 comes out as 0.
    return static_cast<std::int32_t>((std::int64_t{FirstSeed} + Index) % SeedCount);
}

TBookSource BookSource(std::span<const TBookEntry> Entries, std::unique_ptr<TCliMaze>& Held, bool Distances)
{
    return [Entries, &Held, Distances](std::int32_t Index, bool Solved) {
        // Held, not the lambda, owns the maze, since the returned scene still borrows it after
        // this call.
        Held = BuildEntry(Entries[static_cast<std::size_t>(Index)]);
        if (Solved)
            Held->FindPath();
        // Paper shows no walker.
        TBoardScene scene = Held->Scene({DefaultTile, {}, false});
        return Distances ? WithDistances(std::move(scene)) : scene;
    };
}
