// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopSupport.h"

#include <QColor>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>
#include <unordered_map>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Turns an sRGB channel from 0 to 255 into linear light from 0 to 1, with a straight line near
// black and a power curve above: 240 gives about 0.87.
double Linear(int Channel)
{
    const double c = Channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black is 0 and white is 1.
double Luminance(QRgb Colour)
{
    return 0.2126 * Linear(qRed(Colour)) + 0.7152 * Linear(qGreen(Colour)) + 0.0722 * Linear(qBlue(Colour));
}

} // namespace

// Does not throw when a step here fails or times out: it returns with FReady still false, so
// callers must check Ready() before using the display.
TXServer::TXServer(int Width, int Height, bool WindowManager)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    const std::string screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
    // The server's end of the pipe stays open in the child only.
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    FServer = std::make_unique<TRunningProcess>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]),
                                                                         "-screen", "0", screen, "-nolisten", "tcp",
                                                                         "-noreset"},
                                                QuietWithEnvironment({}));
    ::close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    // This process has closed its copy of the write end, so a server that exits early ends the
    // read instead of leaving it to wait. The 10 seconds apply to each character, not to the whole
    // number.
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.empty())
        return;
    FDisplay = ":" + number;
    if (!WindowManager) {
        FReady = true;
        return;
    }
    FManager =
        std::make_unique<TRunningProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                          QuietWithEnvironment({{"DISPLAY", FDisplay}, {"HOME", "/nonexistent"}}));
    // Ready once it has claimed the screen: the root names its check window.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // When the deadline passes, FReady stays false although both processes may still be running;
    // the destructor ends them.
    while (!FReady && std::chrono::steady_clock::now() < deadline) {
        const TProcessResult check =
            RunProcess({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, WithEnvironment(Env(), 5000));
        FReady = check.Out.find("window id") != std::string::npos;
        if (!FReady)
            std::this_thread::sleep_for(50ms);
    }
}

// The window manager goes first, while its server is still there.
TXServer::~TXServer()
{
    FManager.reset();
    FServer.reset();
}

// The entries without a value keep the caller's own Wayland display and Qt scaling out of the run.
// A test that wants a scale factor sets it on top of this map.
TEnvChanges TXServer::Env() const
{
    return {{"DISPLAY", FDisplay},
            {"QT_QPA_PLATFORM", "xcb"},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"QT_SCALE_FACTOR", std::nullopt},
            {"QT_ENABLE_HIGHDPI_SCALING", std::nullopt}};
}

std::map<std::string, QRect> ParseRects(const std::string& Text)
{
    std::map<std::string, QRect> rects;
    std::istringstream lines(Text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name;
        int x = 0, y = 0, w = 0, h = 0;
        // Lines without a name and four numbers are skipped, such as the probe's "dpr" line. If a
        // name comes twice, the last one counts.
        if (fields >> name >> x >> y >> w >> h)
            rects[name] = QRect(x, y, w, h);
    }
    return rects;
}

// The order of the colours does not matter. The 0.05 keeps black from dividing by zero: white on
// black is 1.05 / 0.05 = 21.
double ContrastRatio(QRgb A, QRgb B)
{
    const double a = Luminance(A), b = Luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double TextContrast(const QImage& Shot, const QRect& Area)
{
    // Alpha is forced to opaque, so that one colour is not counted under several keys.
    std::unordered_map<QRgb, int> counts;
    // Clipped to the image, as pixel() needs valid coordinates. If nothing is left, the loops do
    // not run and the result is 1.
    const QRect inside = Area & Shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[Shot.pixel(x, y) | 0xFF000000u];
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            background = colour;
        }
    // Blended edge pixels lie between text and background, so the largest ratio is that of the
    // full text colour.
    double best = 1.0;
    for (const auto& [colour, count] : counts)
        best = std::max(best, ContrastRatio(colour, background));
    return best;
}
