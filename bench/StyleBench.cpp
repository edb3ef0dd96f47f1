// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchMazes.h"
#include "MazeStyle.h"

#include <benchmark/benchmark.h>

#include <string>

// Every algorithm on every shape it grows, at 1024 x 1024 cells or the
// nearest size of the shape (577 polar rings: 1,020,379 cells), through the
// entry point a front end calls: topology, growth, start and goal. The
// classic square maze is the measure the others are compared with.

namespace {

constexpr std::int32_t Seed = 4711;
constexpr std::int32_t Side = 1024;

TMazeRequest Request(TShape Shape, TAlgorithm Algorithm)
{
    TMazeRequest request;
    request.Shape = Shape;
    request.Algorithm = Algorithm;
    request.Seed = Seed;
    const bool columns = ShapeRulesOf(Shape).HasColumns();
    request.Rows = columns ? Side : PolarRingsNear(std::int64_t{Side} * Side);
    request.Cols = columns ? Side : 0;
    return request;
}

void CountCells(benchmark::State& State, std::int32_t Cells)
{
    State.counters["cells"] = Cells;
    State.counters["ns_per_cell"] = benchmark::Counter(
        static_cast<double>(Cells), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StyledMaze(benchmark::State& State, TMazeRequest Request)
{
    std::int32_t cells = 0;
    for (auto _ : State) {
        TOutcome<TMazeGraph> maze = BuildStyledMaze(Request);
        cells = maze.Value->CellCount();
        benchmark::DoNotOptimize(maze.Value->OpenSlots(0));
    }
    CountCells(State, cells);
}

void BM_Topology(benchmark::State& State, TShape Shape)
{
    const TMazeRequest request = Request(Shape, TAlgorithm::Classic);
    std::int32_t cells = 0;
    for (auto _ : State) {
        TOutcome<TTopology> topology = MakeTopology(Shape, request.Rows, request.Cols);
        cells = topology.Value->CellCount();
        benchmark::DoNotOptimize(topology.Value->Neighbour(0, 0));
    }
    CountCells(State, cells);
}

// The route and figures of a grown maze, which a front end adds for --solve
// and the seed search.
void BM_RouteAndStats(benchmark::State& State, TMazeRequest Request)
{
    const TMazeGraph maze = *BuildStyledMaze(Request).Value;
    for (auto _ : State)
        benchmark::DoNotOptimize(MeasureMaze(maze, FindRoute(maze)).RouteLength);
    CountCells(State, maze.CellCount());
}

void BM_Braid(benchmark::State& State, TMazeRequest Request)
{
    Request.Braid = 50;
    BM_StyledMaze(State, Request);
}

// A weave of crossings at up to 30 percent of the cells, against the
// classic square maze per cell.
void BM_Weave(benchmark::State& State, TMazeRequest Request)
{
    Request.Weave = 30;
    BM_StyledMaze(State, Request);
}

const bool Registered = [] {
    for (const TShapeName& shape : ShapeNames) {
        const std::string name(shape.Name);
        benchmark::RegisterBenchmark(("StyleTopology/" + name).c_str(), BM_Topology, shape.Shape)
            ->Unit(benchmark::kMillisecond);
        for (const TAlgorithmName& algorithm : AlgorithmNames) {
            if (algorithm.WindowGridOnly && !shape.Rules().IsWindowGrid())
                continue;
            benchmark::RegisterBenchmark(("StyledMaze/" + name + "/" + std::string(algorithm.Name)).c_str(),
                                         BM_StyledMaze, Request(shape.Shape, algorithm.Algorithm))
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("StyledMaze/square/kruskal/braid50", BM_Braid,
                                 Request(TShape::Square, TAlgorithm::Kruskal))
        ->Unit(benchmark::kMillisecond);
    // Floors against the classic square of as many cells on one floor (181 x
    // 181 = 32761 against 64 x 64 x 8 = 32768), per cell.
    for (const std::int32_t levels : {1, 8}) {
        TMazeRequest request = Request(TShape::Square, TAlgorithm::Classic);
        request.Levels = levels;
        request.Rows = request.Cols = levels == 1 ? 181 : 64;
        benchmark::RegisterBenchmark(("StyledMaze/square/classic/" + std::to_string(request.Rows) + "x" +
                                      std::to_string(request.Cols) + "x" + std::to_string(levels))
                                         .c_str(),
                                     BM_StyledMaze, request)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("StyledMaze/square/kruskal/weave30", BM_Weave,
                                 Request(TShape::Square, TAlgorithm::Kruskal))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "RouteAndStats/square/kruskal/weave30",
        [](benchmark::State& State, TMazeRequest Request) {
            Request.Weave = 30;
            BM_RouteAndStats(State, Request);
        },
        Request(TShape::Square, TAlgorithm::Kruskal))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RouteAndStats/square/kruskal", BM_RouteAndStats,
                                 Request(TShape::Square, TAlgorithm::Kruskal))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RouteAndStats/square/backtracker", BM_RouteAndStats,
                                 Request(TShape::Square, TAlgorithm::Backtracker))
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
