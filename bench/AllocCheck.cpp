// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchMazes.h"
#include "SerpentineMaze.h"
#include "TBitmapCanvas.h"
#include "TMazeSession.h"
#include "UMazeView.h"
#include "URandom.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>

// Counts every heap allocation of the process to show that a maze, a search
// and a repaint allocate nothing once warm (buffers sized for the whole store
// are made once per thread and reused), and how much the solver's frame stack
// takes at the deepest search. Exits non-zero when a rule is broken.

namespace {

std::atomic<std::int64_t> Allocations{0};
std::atomic<std::int64_t> Largest{0};
std::atomic<std::int64_t> Live{0};
std::atomic<std::int64_t> PeakLive{0};

void* CountedAlloc(std::size_t Size)
{
    void* p = std::malloc(Size == 0 ? 1 : Size);
    if (p == nullptr)
        throw std::bad_alloc();
    const auto usable = static_cast<std::int64_t>(malloc_usable_size(p));
    ++Allocations;
    std::int64_t largest = Largest.load();
    while (static_cast<std::int64_t>(Size) > largest &&
           !Largest.compare_exchange_weak(largest, static_cast<std::int64_t>(Size))) {
    }
    const std::int64_t live = Live += usable;
    std::int64_t peak = PeakLive.load();
    while (live > peak && !PeakLive.compare_exchange_weak(peak, live)) {
    }
    return p;
}

void CountedFree(void* p)
{
    if (p == nullptr)
        return;
    Live -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}

struct TUsage {
    std::int64_t Allocations, Largest, PeakAbove;
};

// What Work allocates: the number of blocks, the largest one, and how far the
// live heap rose above where it stood before.
TUsage Measure(const std::function<void()>& Work)
{
    Allocations = 0;
    Largest = 0;
    const std::int64_t before = Live.load();
    PeakLive = before;
    Work();
    return {Allocations.load(), Largest.load(), PeakLive.load() - before};
}

TUsage MeasureOnFreshThread(const std::function<void()>& Work)
{
    TUsage usage{};
    std::thread([&] { usage = Measure(Work); }).join();
    return usage;
}

constexpr std::int64_t MiB = 1 << 20;
int Failures = 0;

// Both the largest block and the rise of the live heap must stay within Limit.
void Report(const char* What, TUsage Usage, std::int64_t Limit)
{
    const bool ok = Usage.Largest <= Limit && Usage.PeakAbove <= Limit;
    Failures += ok ? 0 : 1;
    std::printf("%-58s %6lld blocks  largest %9lld B  peak +%9lld B  %s\n", What,
                static_cast<long long>(Usage.Allocations), static_cast<long long>(Usage.Largest),
                static_cast<long long>(Usage.PeakAbove), ok ? "ok" : "FAIL");
}

} // namespace

void* operator new(std::size_t Size)
{
    return CountedAlloc(Size);
}
void* operator new[](std::size_t Size)
{
    return CountedAlloc(Size);
}
void operator delete(void* p) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    CountedFree(p);
}

int main()
{
    const auto grid = NewGrid();
    const std::int32_t side = MaxGridSide;
    auto makeMaze = [&](std::int32_t n) { return [&grid, n] { BuildMaze(*grid, n, n, 4711); }; };

    std::printf("Heap use per call (a block of 1 MiB or more per maze, search or paint fails):\n");
    Report("MakeMaze 1024x1024, first on its thread", MeasureOnFreshThread(makeMaze(side)), 16 * MiB);
    makeMaze(side)();
    Report("MakeMaze 1024x1024, warm", Measure(makeMaze(side)), MiB - 1);
    Report("MakeMaze 128x128 after 1024x1024", Measure(makeMaze(128)), MiB - 1);
    Report("MakeMaze 1024x1024 after 128x128", Measure(makeMaze(side)), MiB - 1);

    auto serpentine = [&grid, side] {
        ClearMarks(*grid, side, side);
        RandomSeed = 4711;
        SolveMaze(*grid, 0, 0, -1, -1);
    };
    MakeSerpentine(*grid, side, side);
    Report("SolveMaze depth 1048576, first on its thread (<= 8 MiB)", MeasureOnFreshThread(serpentine), 8 * MiB);
    serpentine();
    Report("SolveMaze depth 1048576, warm", Measure(serpentine), MiB - 1);
    const std::int64_t entered = CountCellsWith(*grid, side, side, cfVisited);
    std::printf("  (cells entered %lld; its frame stack is the largest block: %.2f bytes per level)\n",
                static_cast<long long>(entered),
                static_cast<double>(MeasureOnFreshThread(serpentine).Largest) / static_cast<double>(entered));

    TBitmapCanvas canvas;
    const auto session = std::make_unique<TMazeSession>();
    for (const std::int32_t tile : {6, 16}) {
        const TBoardScene scene = SolvedScene(*session, 128, 128, 4711, tile);
        auto paint = [&] { PaintBoard(canvas, 780, 633, scene); };
        paint();
        const std::string what = "PaintBoard 128x128 tile " + std::to_string(tile) + " in 780x633, warm";
        Report(what.c_str(), Measure(paint), MiB - 1);
    }
    std::printf("%s\n", Failures == 0 ? "allocation check: ok" : "allocation check: FAILED");
    return Failures == 0 ? 0 : 1;
}
