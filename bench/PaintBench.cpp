// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchMazes.h"
#include "TBitmapCanvas.h"
#include "TMazeSession.h"
#include "UMazeView.h"
#include "UShapeDrawing.h"
#include "UStyledMaze.h"

#include <benchmark/benchmark.h>

#include <string>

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

// The picture of a classic maze of every shape at 128 x 128 (polar: 128
// rings) and the smallest cell size, as the web page's style board paints
// it, the walker on the start.
void BM_PaintShape(benchmark::State& State, TShape Shape)
{
    TMazeRequest request;
    request.Shape = Shape;
    request.Seed = 4242;
    request.Rows = Side;
    request.Cols = ShapeRulesOf(Shape).HasColumns() ? Side : 0;
    const TStyledMaze maze = MakeStyledMaze(request, std::move(*BuildStyledMaze(request).Value));
    const TBoardScene scene = MakeScene(maze, {6, {}, true});
    TBitmapCanvas canvas;
    for (auto _ : State) {
        PaintExportBand(canvas, scene, 0, ExportPictureSize(scene).Height);
        benchmark::DoNotOptimize(canvas.Pixels());
        benchmark::ClobberMemory();
    }
}

const bool Registered = [] {
    for (const TShapeName& shape : ShapeNames)
        benchmark::RegisterBenchmark(("PaintShape/" + std::string(shape.Name) + "/128/tile6").c_str(), BM_PaintShape,
                                     shape.Shape)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK(BM_PaintBoard)->Name("PaintBoard/128x128/780x633/tile")->Arg(6)->Arg(16)->Unit(benchmark::kMicrosecond);
