// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF book: 30 x 40 mazes with their solutions, 10 and 100 to a book, one
// and twelve to a page. Each maze is rebuilt and solved on request into one
// session, as the command line does; the source alone is timed too, to show
// what the PDF itself costs.
#include "PdfBook.h"
#include "TMazeSession.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t Rows = 30;
constexpr std::int32_t Cols = 40;

TBookSource SessionSource(TMazeSession& Session)
{
    return [&Session](std::int32_t Index, bool Solved) {
        Session.NewMazeFromSeed(Index, Rows, Cols);
        if (Solved)
            Session.FindPath();
        return MakeScene(Session, {});
    };
}

void BM_PdfBook(benchmark::State& State)
{
    const auto count = static_cast<std::int32_t>(State.range(0));
    const auto perPage = static_cast<std::int32_t>(State.range(1));
    const auto session = std::make_unique<TMazeSession>();
    const TBookSource source = SessionSource(*session);
    std::vector<TBookEntry> entries;
    for (std::int32_t i = 0; i < count; ++i)
        entries.push_back({i, Rows, Cols, {}, {}});
    TBookLayout layout;
    layout.PerPage = perPage;
    layout.Solutions = true;
    long bytes = 0;
    for (auto _ : State) {
        std::FILE* file = std::tmpfile();
        if (!WritePdfBook(file, entries, layout, source)) {
            std::fclose(file);
            State.SkipWithError("the book was not written");
            break;
        }
        bytes = std::ftell(file);
        std::fclose(file);
    }
    State.counters["bytes"] = static_cast<double>(bytes);
    // Two drawings of each maze: the puzzle and its solution.
    State.counters["per_maze"] =
        benchmark::Counter(2.0 * count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PdfBook)
    ->ArgsProduct({{10, 100}, {1, 12}})
    ->ArgNames({"mazes", "per_page"})
    ->Unit(benchmark::kMillisecond);

// Only the source's work for the same book: every maze built twice, solved once.
void BM_BookSourceOnly(benchmark::State& State)
{
    const auto count = static_cast<std::int32_t>(State.range(0));
    const auto session = std::make_unique<TMazeSession>();
    const TBookSource source = SessionSource(*session);
    for (auto _ : State) {
        for (bool solved : {false, true})
            for (std::int32_t i = 0; i < count; ++i)
                benchmark::DoNotOptimize(source(i, solved).Grid);
    }
}
BENCHMARK(BM_BookSourceOnly)->Arg(100)->ArgName("mazes")->Unit(benchmark::kMillisecond);

} // namespace
