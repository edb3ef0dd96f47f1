// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchMazes.h"
#include "TBitmapCanvas.h"
#include "TMazeSession.h"
#include "UMazeView.h"

#include <benchmark/benchmark.h>

// One full repaint of the board into the off-screen bitmap, as the window's
// paint handler does it: a solved 128 x 128 maze in the window's default
// drawing area. The bitmap is reused from paint to paint.

namespace {

constexpr std::int32_t AreaWidth = 780;
constexpr std::int32_t AreaHeight = 633;
constexpr std::int32_t Side = 128;

void BM_PaintBoard(benchmark::State& State)
{
    const auto session = std::make_unique<TMazeSession>();
    const TBoardScene scene = SolvedScene(*session, Side, Side, 4711, static_cast<std::int32_t>(State.range(0)));
    TBitmapCanvas canvas;
    for (auto _ : State) {
        PaintBoard(canvas, AreaWidth, AreaHeight, scene);
        benchmark::DoNotOptimize(canvas.Pixels());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_PaintBoard)->Name("PaintBoard/128x128/780x633/tile")->Arg(6)->Arg(16)->Unit(benchmark::kMicrosecond);
