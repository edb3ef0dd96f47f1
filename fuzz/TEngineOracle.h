// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMakeMaze.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TCell;
struct TMazeFault;

// Runs engine operations on one grid and checks each result against what the
// engine promises: a shadow copy of the grid holds the expected bytes and the
// random source must advance by the documented number of draws. A broken
// promise traps at once with a message naming the operation. After each op
// the rows of the maze and the one below are compared in full width; the
// whole 1 MiB store only on CheckWholeStore, which the caller runs before a
// new maze wipes the evidence and at the end, so small mazes stay fast.
class TEngineOracle {
public:
    TEngineOracle();

    // Tags the messages of the following checks: op number within one input.
    void BeginOp(std::int32_t Index, const char* Name);

    void NewMaze(std::int32_t Rows, std::int32_t Cols, std::uint32_t Seed);
    // Same seed and size over a store filled with Junk: the same maze again.
    void Rebuild(std::uint8_t Junk);
    void PlaceWalker(TCell Cell);
    void Step(TDirection Dir);
    void Clear(std::int32_t Rows, std::int32_t Cols);
    void Solve(TCell Start, TCell Goal);
    void CheckWholeStore();

    std::int32_t Rows() const { return FRows; }
    std::int32_t Cols() const { return FCols; }

private:
    [[noreturn]] void Fail(const char* What, std::size_t Cell) const;
    [[noreturn]] void Fail(const char* What) const;
    [[noreturn]] void Fail(const TMazeFault& Fault) const;

    void CheckFreshMaze(std::uint32_t SeedBefore);
    std::int32_t CheckedRows() const;
    void CheckInvariants(std::int32_t Rows) const;
    void CheckMatchesShadow(std::int32_t Rows) const;
    bool MazeHasMark(std::uint8_t Mark) const;
    void MapReach(std::size_t Start);
    void MarkRoute(std::size_t Start, std::size_t Goal);
    void ForgetReach();

    std::unique_ptr<TMazeGrid> FGrid;
    std::unique_ptr<TMazeGrid> FShadow;  // what the grid must hold after each op
    std::unique_ptr<TMazeGrid> FFresh;   // the maze as MakeMaze left it
    std::unique_ptr<TMazeGrid> FScratch; // per-cell bits of the reach search
    std::unique_ptr<TMazeGrid> FParentDir;
    std::vector<std::size_t> FReach;
    std::vector<std::size_t> FOutsideStarts; // searches started outside may mark these
    std::int32_t FOutsideRowsEnd = 0;        // one past the lowest of them
    std::int32_t FRows = 0;
    std::int32_t FCols = 0;
    std::uint32_t FSeed = 0;
    std::uint32_t FSeedAfterMaze = 0;
    std::int32_t FWalkerRow = 0;
    std::int32_t FWalkerCol = 0;
    std::int32_t FOpIndex = 0;
    const char* FOpName = "";
};
