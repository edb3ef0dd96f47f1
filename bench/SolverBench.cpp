// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchMazes.h"
#include "SerpentineMaze.h"
#include "URandom.h"

#include <benchmark/benchmark.h>

#include <functional>

// SolveMaze over a whole 1024 x 1024 store. The marks of the previous search
// are wiped outside the timed region, so each iteration is the same search.

namespace {

constexpr std::int32_t Side = MaxGridSide;
constexpr std::uint32_t Seed = 4711;

struct TSearch {
    std::int32_t StartRow, StartCol, GoalRow, GoalCol;
};

void RunSearch(benchmark::State& State, const std::function<void(TMazeGrid&)>& Build, TSearch Search)
{
    const auto grid = NewGrid();
    Build(*grid);
    bool found = false;
    for (auto _ : State) {
        State.PauseTiming();
        ClearMarks(*grid, Side, Side);
        RandomSeed = Seed;
        State.ResumeTiming();
        found = SolveMaze(*grid, Search.StartRow, Search.StartCol, Search.GoalRow, Search.GoalCol);
        benchmark::ClobberMemory();
    }
    const std::int64_t entered = CountCellsWith(*grid, Side, Side, cfVisited);
    State.counters["cells_entered"] = static_cast<double>(entered);
    State.counters["ns_per_cell"] = benchmark::Counter(
        static_cast<double>(entered), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    State.counters["found"] = found ? 1 : 0;
}

// One corridor through all cells and a goal off the store: the deepest search
// there is, 1,048,576 levels.
void BM_SolveSerpentine(benchmark::State& State)
{
    RunSearch(State, [](TMazeGrid& g) { MakeSerpentine(g, Side, Side); }, {0, 0, -1, -1});
}

// A generated maze and a goal off the store: every cell is entered.
void BM_SolveFullTraversal(benchmark::State& State)
{
    RunSearch(State, [](TMazeGrid& g) { BuildMaze(g, Side, Side, Seed); }, {0, 0, -1, -1});
}

void BM_SolveCornerToCorner(benchmark::State& State)
{
    RunSearch(State, [](TMazeGrid& g) { BuildMaze(g, Side, Side, Seed); }, {0, 0, Side - 1, Side - 1});
}

} // namespace

BENCHMARK(BM_SolveSerpentine)->Name("SolveMaze/Serpentine/1024")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveFullTraversal)->Name("SolveMaze/FullTraversal/1024")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveCornerToCorner)->Name("SolveMaze/CornerToCorner/1024")->Unit(benchmark::kMillisecond);
