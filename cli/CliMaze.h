// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"
#include "TMazeSession.h"
#include "UStyledMaze.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

struct TCliOptions;

// A maze the command line built. Without style options it is the window's
// maze, made as the window makes it: "Neues Labyrinth" from the seed, the
// start and goal placed where given, and the search when asked for. With
// them it is a maze of the styles. Which of the two is chosen once, when the
// maze is built; each answers for itself.
class TCliMaze {
public:
    virtual ~TCliMaze() = default;
    // The seed the maze was built from.
    virtual std::int32_t Seed() const = 0;
    // The scene of the maze, in the given style; it borrows the maze.
    virtual TBoardScene Scene(const TBoardStyle& Style) const = 0;
    // "Weg suchen"; records the random source afterwards.
    void FindPath();

    std::uint32_t RandomSeedAfter = 0; // the random source after the last draw

private:
    virtual void Search() = 0;
};

// Without a seed, the random source starts from the clock and the new maze
// draws its seed from it, as the window's first maze does. A maze of the
// styles may be refused: one line naming the option.
TOutcome<std::unique_ptr<TCliMaze>> BuildMaze(const TCliOptions& Options, std::optional<std::int32_t> Seed);

// The maze of a book entry, exactly as BuildMaze makes it from the same seed,
// size, start and goal; not solved.
std::unique_ptr<TCliMaze> BuildEntry(const TBookEntry& Entry);

// The seed of a book's maze Index: the first seed's successors, 0 after the
// largest.
std::int32_t BookSeed(std::int32_t FirstSeed, std::int32_t Index);

// The book's mazes: maze Index is BuildEntry(Entries[Index]), solved when
// asked. Each is rebuilt into Held; Entries and Held must outlive the source,
// and a scene borrows its grid until the next maze is asked for.
// Distances: each maze's cells shaded by their distance from the start.
TBookSource BookSource(std::span<const TBookEntry> Entries, std::unique_ptr<TCliMaze>& Held, bool Distances = false);
