#pragma once

#include "TMazeSession.h"

#include <cstdint>
#include <memory>
#include <optional>

struct TCliOptions;

// The maze the options ask for, made as the window makes it: "Neues
// Labyrinth" from the seed, the start and goal placed where given, and the
// search when asked for.
struct TCliMaze {
    std::unique_ptr<TMazeSession> Session = std::make_unique<TMazeSession>();
    std::uint32_t RandomSeedAfter = 0; // the random source after the last draw
};

// Without a seed, the random source starts from the clock and the new maze
// draws its seed from it, as the window's first maze does.
TCliMaze BuildMaze(const TCliOptions& Options, std::optional<std::int32_t> Seed);

// "Weg suchen" on a built maze; records the random source afterwards.
void FindPath(TCliMaze& Maze);
