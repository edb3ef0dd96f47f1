// SPDX-License-Identifier: GPL-3.0-or-later
#include "UMakeMaze.h"

#include "MazeFrontier.h"
#include "MazeGenerator.h"
#include "URandom.h"

#include <cstring>
#include <vector>

// The buffers a maze and a search reuse are kept per thread. A build without
// threads (WebAssembly for the web page) has one thread, and its runtime
// cannot destroy per-thread objects, so there they are plain statics.
#if defined(__STDCPP_THREADS__)
#define LABYRINTH_PER_THREAD thread_local
#else
#define LABYRINTH_PER_THREAD static
#endif

bool InGrid(std::int32_t Row, std::int32_t Col, std::int32_t Rows, std::int32_t Cols)
{
    return Row >= 0 && Row < Rows && Col >= 0 && Col < Cols;
}

void ClearMarks(TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    for (std::int32_t r = 0; r < Rows; ++r) {
        std::uint8_t* row = Grid.data() + CellIndex(r, 0);
        for (std::int32_t c = 0; c < Cols; ++c)
            row[c] &= cfPassages;
    }
}

void MakeMaze(TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols, const TPassageOpened& Opened)
{
    // One frontier per thread, so its buffers are made once and reused.
    LABYRINTH_PER_THREAD TIndexedFrontier frontier;
    TMazeGenerator<TIndexedFrontier>(Grid, Rows, Cols, frontier, Opened).Run();
}

namespace {

// One level of the depth-first search, packed so that a search through the
// whole store (depth 2^20) needs 4 MiB: cell index (20 bits), the drawn
// first direction (2 bits) and the number of directions tried (3 bits).
class TSearchFrame {
public:
    TSearchFrame(std::size_t Cell, std::int32_t First)
        : FBits(static_cast<std::uint32_t>(Cell) | static_cast<std::uint32_t>(First) << 20)
    {
    }
    std::size_t Cell() const { return FBits & 0xFFFFFu; }
    std::int32_t First() const { return static_cast<std::int32_t>(FBits >> 20) & 3; }
    std::int32_t Tried() const { return static_cast<std::int32_t>(FBits >> 22); }
    void CountTry() { FBits += 1u << 22; }

private:
    std::uint32_t FBits;
};

constexpr std::ptrdiff_t DirStep[4] = {1, -MaxGridSide, -1, MaxGridSide};

} // namespace

bool SolveMaze(TMazeGrid& Grid, std::int32_t StartRow, std::int32_t StartCol, std::int32_t GoalRow,
               std::int32_t GoalCol)
{
    // An explicit stack instead of recursion: the route can be a million cells
    // deep. It is kept per thread so a search allocates nothing once warm.
    LABYRINTH_PER_THREAD std::vector<TSearchFrame> stack;
    stack.clear();
    const bool goalInStore = InGrid(GoalRow, GoalCol, MaxGridSide, MaxGridSide);
    const std::size_t goal = goalInStore ? CellIndex(GoalRow, GoalCol) : Grid.size();

    // Entering a cell: mark it, test for the goal, draw its first direction.
    auto enter = [&](std::size_t cell) {
        Grid[cell] |= cfVisited;
        Grid[cell] |= cfPath;
        if (cell == goal)
            return true;
        stack.emplace_back(cell, RandomBelow(4));
        return false;
    };

    if (enter(CellIndex(StartRow, StartCol)))
        return true;
    while (!stack.empty()) {
        TSearchFrame& frame = stack.back();
        const std::size_t cell = frame.Cell();
        if (frame.Tried() == 4) {
            Grid[cell] ^= cfPath;
            stack.pop_back();
            continue;
        }
        const TDirection d = (frame.First() + frame.Tried()) % 4;
        frame.CountTry();
        if ((Grid[cell] & PassageFlag(d)) == 0)
            continue;
        const std::size_t next = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(cell) + DirStep[d]);
        if ((Grid[next] & cfVisited) == 0 && enter(next))
            return true;
    }
    return false;
}

bool StepWalker(TMazeGrid& Grid, std::int32_t& WalkerRow, std::int32_t& WalkerCol, TDirection Dir)
{
    const std::size_t from = CellIndex(WalkerRow, WalkerCol);
    if ((Grid[from] & PassageFlag(Dir)) == 0)
        return false;
    const std::size_t to = CellIndex(WalkerRow + DirRow[Dir], WalkerCol + DirCol[Dir]);
    if (Grid[to] & cfPath)
        Grid[from] ^= cfPath;
    Grid[to] |= cfPath;
    WalkerRow += DirRow[Dir];
    WalkerCol += DirCol[Dir];
    return true;
}
