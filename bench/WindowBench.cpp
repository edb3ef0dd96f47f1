// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFirstPaintWatch.h"
#include "TPaintBox.h"
#include "TRxSpinEdit.h"
#include "UDevicePixels.h"
#include "UfrmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

// The window: its whole repaint (the board drawn, then copied onto the paint
// box and flushed, as every command does it) and, with --startup-since NS,
// the time from NS (nanoseconds of the system clock, taken by the caller
// just before starting this process) to the first painted maze.

namespace {

std::unique_ptr<Tflabyr> OpenWindow()
{
    // As main() starts the program: centred, shown, the first maze made.
    auto window = std::make_unique<Tflabyr>();
    flabyr = window.get();
    const QRect screen = window->screen()->availableGeometry();
    window->move(screen.center() - window->rect().center());
    return window;
}

template <class T>
T& Control(const Tflabyr& Window, const char* Name)
{
    return *Window.findChild<T*>(Name);
}

std::int64_t KibibytesOf(const char* Field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(Field, 0) == 0)
            return std::stoll(line.substr(std::strlen(Field)));
    return -1;
}

int MeasureStartup(long long SinceNs)
{
    auto window = OpenWindow();
    TFirstPaintWatch watch(&Control<TPaintBox>(*window, "pb"), *window);
    window->show();
    while (!watch.Painted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(); // the flush that follows the paint
    const auto since = std::chrono::system_clock::time_point(std::chrono::nanoseconds(SinceNs));
    const auto elapsed = std::chrono::system_clock::now() - since;
    std::printf("window start to first painted maze: %.1f ms (peak resident %lld KiB)\n",
                std::chrono::duration<double, std::milli>(elapsed).count(),
                static_cast<long long>(KibibytesOf("VmHWM:")));
    return 0;
}

void Repaint(benchmark::State& State, Tflabyr& Window)
{
    auto& box = Control<TPaintBox>(Window, "pb");
    for (auto _ : State)
        Window.pbPaint();
    State.counters["width"] = box.width();
    State.counters["height"] = box.height();
    State.counters["rows"] = Window.Rows();
    State.counters["cols"] = Window.Cols();
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseWholeScale();
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName("Labyrinth");
    if (argc == 3 && std::strcmp(argv[1], "--startup-since") == 0)
        return MeasureStartup(std::stoll(argv[2]));

    auto window = OpenWindow();
    window->show();
    while (!window->MazeReady())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();

    // The first maze as it opens: the default tile and size.
    benchmark::RegisterBenchmark("Window/Repaint/start-up maze", [&](benchmark::State& s) {
        Repaint(s, *window);
    })->Unit(benchmark::kMicrosecond);
    // The smallest tile, the largest solved maze the area allows, made once
    // through the controls as a user would.
    bool largest = false;
    benchmark::RegisterBenchmark("Window/Repaint/tile 6 largest maze", [&](benchmark::State& s) {
        if (!largest) {
            Control<TRxSpinEdit>(*window, "rx3").SetValue(6);
            for (const char* side : {"Rx2", "rx1"}) {
                auto& spin = Control<TRxSpinEdit>(*window, side);
                spin.SetValue(spin.MaxValue());
            }
            Control<QCheckBox>(*window, "cb1").setChecked(true);
            window->d1Click();
            largest = true;
        }
        Repaint(s, *window);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
