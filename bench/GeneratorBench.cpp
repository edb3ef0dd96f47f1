// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchMazes.h"
#include "MazeFrontier.h"
#include "MazeGenerator.h"
#include "OrderedListFrontier.h"
#include "TSwapRemoveFrontier.h"
#include "URandom.h"

#include <benchmark/benchmark.h>

// MakeMaze against the same loop over the plain ordered list (the oracle) and
// over an unordered swap-remove frontier (the lower bound). Every iteration
// grows the same maze from the same seed, zero fill of the store included.

namespace {

constexpr std::uint32_t Seed = 4711;

void CountCells(benchmark::State& State, std::int64_t Side)
{
    State.counters["ns_per_cell"] = benchmark::Counter(
        static_cast<double>(Side * Side), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MakeMaze(benchmark::State& State)
{
    const auto side = static_cast<std::int32_t>(State.range(0));
    const auto grid = NewGrid();
    for (auto _ : State) {
        RandomSeed = Seed;
        MakeMaze(*grid, side, side);
        benchmark::DoNotOptimize(grid->data());
        benchmark::ClobberMemory();
    }
    CountCells(State, side);
}

template <class TFrontier>
void BM_Generator(benchmark::State& State)
{
    const auto side = static_cast<std::int32_t>(State.range(0));
    const auto grid = NewGrid();
    TFrontier frontier;
    for (auto _ : State) {
        RandomSeed = Seed;
        TMazeGenerator<TFrontier>(*grid, side, side, frontier).Run();
        benchmark::DoNotOptimize(grid->data());
        benchmark::ClobberMemory();
    }
    CountCells(State, side);
}

} // namespace

BENCHMARK(BM_MakeMaze)->Name("MakeMaze")->Arg(128)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Generator, TOrderedListFrontier)
    ->Name("MakeMaze/OrderedList")
    ->Arg(128)
    ->Arg(512)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Generator, TSwapRemoveFrontier)
    ->Name("MakeMaze/SwapRemove")
    ->Arg(128)
    ->Arg(512)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);
