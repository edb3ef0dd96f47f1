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

// The maze the options ask for. Without style options it is made as the
// window makes it: "Neues Labyrinth" from the seed, the start and goal placed
// where given, and the search when asked for. With them it is the maze of the
// styles, and the session is left unused.
struct TCliMaze {
    std::unique_ptr<TMazeSession> Session = std::make_unique<TMazeSession>();
    std::unique_ptr<TStyledMaze> Styled;
    std::uint32_t RandomSeedAfter = 0; // the random source after the last draw

    // The seed the maze was built from.
    std::int32_t Seed() const { return Styled ? Styled->Request.Seed : Session->Seed(); }
};

// Without a seed, the random source starts from the clock and the new maze
// draws its seed from it, as the window's first maze does. A maze of the
// styles may be refused: one line naming the option.
TOutcome<TCliMaze> BuildMaze(const TCliOptions& Options, std::optional<std::int32_t> Seed);

// The scene of the maze, in the given style.
TBoardScene MakeScene(const TCliMaze& Maze, const TBoardStyle& Style);

// The maze of a book entry, exactly as BuildMaze makes it from the same seed,
// size, start and goal; not solved.
TCliMaze BuildEntry(const TBookEntry& Entry);

// "Weg suchen" on a built maze; records the random source afterwards.
void FindPath(TCliMaze& Maze);

// The seed of a book's maze Index: the first seed's successors, 0 after the
// largest.
std::int32_t BookSeed(std::int32_t FirstSeed, std::int32_t Index);

// The book's mazes: maze Index is BuildEntry(Entries[Index]), solved when
// asked. Each is rebuilt into Held; Entries and Held must outlive the source,
// and a scene borrows its grid until the next maze is asked for.
// Distances: each maze's cells shaded by their distance from the start.
TBookSource BookSource(std::span<const TBookEntry> Entries, TCliMaze& Held, bool Distances = false);
