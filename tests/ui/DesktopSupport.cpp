// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopSupport.h"

#include "TTempDir.h"

#include <QColor>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::string ReadAll(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// In a forked child: the environment, then the program; never returns.
[[noreturn]] void Exec(const std::vector<std::string>& Argv, const TEnvChanges& Env)
{
    for (const auto& [name, value] : Env) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::vector<char*> argv;
    for (const std::string& arg : Argv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

// Waits up to TimeoutMs for Pid to end; its exit status, or -1.
int WaitFor(pid_t Pid, int TimeoutMs, bool& Ended)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(Pid, &status, WNOHANG);
        if (done == Pid) {
            Ended = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
            Ended = done < 0;
            return -1;
        }
        std::this_thread::sleep_for(5ms);
    }
}

// Ends Pid: SIGTERM, and SIGKILL when it does not go within two seconds.
void End(pid_t Pid)
{
    if (Pid <= 0)
        return;
    ::kill(Pid, SIGTERM);
    bool ended = false;
    WaitFor(Pid, 2000, ended);
    if (!ended) {
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, nullptr, 0);
    }
}

double Linear(int Channel)
{
    const double c = Channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb Colour)
{
    return 0.2126 * Linear(qRed(Colour)) + 0.7152 * Linear(qGreen(Colour)) + 0.0722 * Linear(qBlue(Colour));
}

} // namespace

TRunResult RunProgram(const std::vector<std::string>& Argv, const TEnvChanges& Env, int TimeoutMs)
{
    const TTempDir capture;
    const std::string outPath = capture.Path() + "/out", errPath = capture.Path() + "/err";
    TRunResult result;
    const pid_t pid = ::fork();
    if (pid < 0)
        return result;
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(126);
        Exec(Argv, Env);
    }
    bool ended = false;
    result.ExitCode = WaitFor(pid, TimeoutMs, ended);
    if (!ended) {
        result.TimedOut = true;
        End(pid);
    }
    result.Out = ReadAll(outPath);
    result.Err = ReadAll(errPath);
    return result;
}

TChild::TChild(const std::vector<std::string>& Argv, const TEnvChanges& Env)
{
    FPid = ::fork();
    if (FPid == 0) {
        const int quiet = ::open("/dev/null", O_RDWR);
        if (quiet < 0 || ::dup2(quiet, 0) < 0 || ::dup2(quiet, 1) < 0 || ::dup2(quiet, 2) < 0)
            ::_exit(126);
        Exec(Argv, Env);
    }
}

TChild::~TChild()
{
    End(FPid);
}

TXServer::TXServer(int Width, int Height, bool WindowManager)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    const std::string screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
    FServer = ::fork();
    if (FServer == 0) {
        ::close(fds[0]);
        const int quiet = ::open("/dev/null", O_RDWR);
        if (quiet < 0 || ::dup2(quiet, 0) < 0 || ::dup2(quiet, 1) < 0 || ::dup2(quiet, 2) < 0)
            ::_exit(126);
        Exec({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
             {});
    }
    ::close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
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
    FManager = ::fork();
    if (FManager == 0) {
        const int quiet = ::open("/dev/null", O_RDWR);
        if (quiet < 0 || ::dup2(quiet, 0) < 0 || ::dup2(quiet, 1) < 0 || ::dup2(quiet, 2) < 0)
            ::_exit(126);
        Exec({"openbox", "--sm-disable"}, {{"DISPLAY", FDisplay}, {"HOME", "/nonexistent"}});
    }
    // Ready once it has claimed the screen: the root names its check window.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!FReady && std::chrono::steady_clock::now() < deadline) {
        const TRunResult check = RunProgram({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, Env(), 5000);
        FReady = check.Out.find("window id") != std::string::npos;
        if (!FReady)
            std::this_thread::sleep_for(50ms);
    }
}

TXServer::~TXServer()
{
    End(FManager);
    End(FServer);
}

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
        if (fields >> name >> x >> y >> w >> h)
            rects[name] = QRect(x, y, w, h);
    }
    return rects;
}

double ContrastRatio(QRgb A, QRgb B)
{
    const double a = Luminance(A), b = Luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double TextContrast(const QImage& Shot, const QRect& Area)
{
    std::unordered_map<QRgb, int> counts;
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
    double best = 1.0;
    for (const auto& [colour, count] : counts)
        best = std::max(best, ContrastRatio(colour, background));
    return best;
}
