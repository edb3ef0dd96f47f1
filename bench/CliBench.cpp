// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchMazes.h"
#include "MazeStyle.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

// Whole labyrinth-cli processes, as a caller of the tool sees them: start-up,
// generation, formatting and writing to /dev/null. Each also reports the
// largest resident set of its runs.

extern char** environ;

namespace {

// Runs labyrinth-cli once per command line, one after the other, as one
// iteration; false when one did not exit cleanly.
bool RunAll(std::vector<std::vector<std::string>> Commands, long& ResidentKiB)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    bool ok = true;
    for (std::vector<std::string>& words : Commands) {
        words.insert(words.begin(), LABYRINTH_CLI_PATH);
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        int status = 0;
        rusage usage{};
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
            wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ok = false;
            break;
        }
        ResidentKiB = std::max(ResidentKiB, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&actions);
    return ok;
}

void RunCli(benchmark::State& State, const std::vector<std::vector<std::string>>& Commands)
{
    long residentKiB = 0;
    for (auto _ : State) {
        if (!RunAll(Commands, residentKiB)) {
            State.SkipWithError("labyrinth-cli did not run to a clean exit");
            break;
        }
    }
    State.counters["resident_MB"] = static_cast<double>(residentKiB) * 1024 / 1e6;
}

std::vector<std::string> Maze(std::int32_t Seed, std::int64_t Rows, std::int64_t Cols)
{
    return {"--seed", std::to_string(Seed), "--rows", std::to_string(Rows), "--cols", std::to_string(Cols)};
}

std::vector<std::string> With(std::vector<std::string> Words, const std::vector<std::string>& More)
{
    Words.insert(Words.end(), More.begin(), More.end());
    return Words;
}

void BM_CliJson(benchmark::State& State)
{
    RunCli(State, {With(Maze(4711, State.range(0), State.range(0)), {"--format", "json"})});
}

// 6145 x 6145 pixels.
void BM_CliPng(benchmark::State& State)
{
    RunCli(State,
           {With(Maze(4711, State.range(0), State.range(0)), {"--tile", "6", "--format", "png", "-o", "/dev/null"})});
}

// Solved, so that every layer is written.
void BM_CliSvg(benchmark::State& State)
{
    RunCli(State,
           {With(Maze(4711, State.range(0), State.range(0)), {"--solve", "--format", "svg", "-o", "/dev/null"})});
}

// A book of 100 mazes of 30 x 40 with their answer keys, one process.
void BM_CliBook(benchmark::State& State)
{
    RunCli(State, {With(Maze(1000, 30, 40), {"--count", "100", "--solutions", "--format", "pdf", "-o", "/dev/null"})});
}

// The same 100 mazes as JSON, one process each.
void BM_CliJsonOfTheBook(benchmark::State& State)
{
    std::vector<std::vector<std::string>> commands;
    for (std::int32_t seed = 1000; seed < 1100; ++seed)
        commands.push_back(With(Maze(seed, 30, 40), {"--format", "json"}));
    RunCli(State, commands);
}

// The maze styles: every algorithm on every shape it grows, as a graph, at
// Side x Side cells or the nearest size of the shape; the classic square one
// is the window's maze, the measure of the others.
void BM_CliGraph(benchmark::State& State, TShape Shape, TAlgorithm Algorithm, std::int32_t Side,
                 std::vector<std::string> Extra)
{
    const bool rings = !ShapeRulesOf(Shape).HasColumns();
    std::vector<std::string> args = {
        "--seed",      "4711",
        "--rows",      std::to_string(rings ? PolarRingsNear(std::int64_t{Side} * Side) : Side),
        "--shape",     std::string(ShapeName(Shape)),
        "--algorithm", std::string(AlgorithmName(Algorithm)),
        "--format",    "graph",
        "-o",          "/dev/null"};
    if (!rings)
        args.insert(args.end(), {"--cols", std::to_string(Side)});
    args.insert(args.end(), Extra.begin(), Extra.end());
    RunCli(State, {args});
}

const bool StylesRegistered = [] {
    for (const std::int32_t side : {1024, 512})
        for (const TShapeName& shape : ShapeNames)
            for (const TAlgorithmName& algorithm : AlgorithmNames) {
                if (algorithm.WindowGridOnly && !shape.Rules().IsWindowGrid())
                    continue;
                const std::string name = "CliGraph/" + std::string(shape.Name) + "/" + std::string(algorithm.Name) +
                                         "/" + std::to_string(side);
                auto* benchmark = benchmark::RegisterBenchmark(name.c_str(), BM_CliGraph, shape.Shape,
                                                               algorithm.Algorithm, side, std::vector<std::string>{})
                                      ->UseRealTime()
                                      ->Unit(benchmark::kMillisecond);
                // The uniform ones take seconds: three runs give their median.
                if (algorithm.Algorithm == TAlgorithm::Wilson || algorithm.Algorithm == TAlgorithm::AldousBroder)
                    benchmark->Repetitions(3);
            }
    // A weave, crossings possible at 30 percent of the cells.
    for (const std::int32_t side : {1024, 512})
        benchmark::RegisterBenchmark(("CliGraph/square/kruskal-weave30/" + std::to_string(side)).c_str(), BM_CliGraph,
                                     TShape::Square, TAlgorithm::Kruskal, side,
                                     std::vector<std::string>{"--weave", "30"})
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK(BM_CliJson)->Name("CliProcess/json")->Arg(1024)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliPng)->Name("CliProcess/png-tile6")->Arg(1024)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliSvg)->Name("CliProcess/svg")->Arg(1024)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliBook)->Name("CliProcess/pdf-book-100x30x40")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliJsonOfTheBook)->Name("CliProcess/json-100x30x40")->UseRealTime()->Unit(benchmark::kMillisecond);
