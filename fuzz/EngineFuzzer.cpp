// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry: the input is a script of engine operations on one grid,
// each checked by TEngineOracle. The first bytes pick the maze; the rest is a
// sequence of operations until the input runs out.
#include "TEngineOracle.h"

#include "UTCell.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::int32_t MaxOps = 256;

// Mostly small sides, so most inputs run fast; now and then up to the store.
// The full side hangs on one value in the middle, not on 0xFF: mutations and
// dictionary words full of 0xFF would otherwise make every maze huge.
std::int32_t PickSide(FuzzedDataProvider& In)
{
    const auto kind = In.ConsumeIntegral<std::uint8_t>();
    if (kind < 200)
        return 1 + kind % 16;
    if (kind < 230)
        return In.ConsumeIntegralInRange<std::int32_t>(1, 128);
    if (kind < 235)
        return In.ConsumeIntegralInRange<std::int32_t>(1, MaxGridSide);
    if (kind == 235)
        return MaxGridSide;
    return 1 + kind % 4;
}

// Mostly a cell of the maze, sometimes the border just outside it, sometimes
// anywhere in the store.
TCell PickCell(FuzzedDataProvider& In, std::int32_t Rows, std::int32_t Cols)
{
    const auto kind = In.ConsumeIntegral<std::uint8_t>();
    std::int32_t lastRow = Rows - 1, lastCol = Cols - 1;
    if (kind >= 240) {
        lastRow = MaxGridSide - 1;
        lastCol = MaxGridSide - 1;
    } else if (kind >= 208) {
        lastRow = std::min(Rows, MaxGridSide - 1);
        lastCol = std::min(Cols, MaxGridSide - 1);
    }
    const std::int32_t row = In.ConsumeIntegralInRange<std::int32_t>(0, lastRow);
    const std::int32_t col = In.ConsumeIntegralInRange<std::int32_t>(0, lastCol);
    return TCell{row, col};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    // One oracle for the whole run: its grids are 5 MiB, too much to make per input.
    static TEngineOracle oracle;
    FuzzedDataProvider in(Data, Size);

    oracle.BeginOp(0, "MakeMaze");
    const std::int32_t rows = PickSide(in);
    const std::int32_t cols = PickSide(in);
    oracle.NewMaze(rows, cols, in.ConsumeIntegral<std::uint32_t>());

    for (std::int32_t op = 1; op <= MaxOps && in.remaining_bytes() > 0; ++op) {
        const auto choice = in.ConsumeIntegral<std::uint8_t>();
        if (choice < 8) {
            oracle.CheckWholeStore();
            oracle.BeginOp(op, "MakeMaze");
            const std::int32_t newRows = PickSide(in);
            const std::int32_t newCols = PickSide(in);
            oracle.NewMaze(newRows, newCols, in.ConsumeIntegral<std::uint32_t>());
        } else if (choice < 16) {
            oracle.CheckWholeStore();
            oracle.BeginOp(op, "MakeMaze again over junk");
            oracle.Rebuild(in.ConsumeIntegral<std::uint8_t>());
        } else if (choice < 136) {
            oracle.BeginOp(op, "StepWalker");
            oracle.Step(choice % 4);
        } else if (choice < 156) {
            oracle.BeginOp(op, "place walker");
            oracle.PlaceWalker(PickCell(in, oracle.Rows(), oracle.Cols()));
        } else if (choice < 196) {
            oracle.BeginOp(op, "SolveMaze");
            const TCell start = PickCell(in, oracle.Rows(), oracle.Cols());
            oracle.Solve(start, PickCell(in, oracle.Rows(), oracle.Cols()));
        } else if (choice < 236) {
            oracle.BeginOp(op, "ClearMarks");
            oracle.Clear(oracle.Rows(), oracle.Cols());
        } else {
            oracle.BeginOp(op, "ClearMarks on another rectangle");
            const std::int32_t clearRows = in.ConsumeIntegralInRange<std::int32_t>(-1, MaxGridSide);
            oracle.Clear(clearRows, in.ConsumeIntegralInRange<std::int32_t>(-1, MaxGridSide));
        }
    }
    oracle.CheckWholeStore();
    return 0;
}
