// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Environment changes for a child: a value sets the variable, none removes it.
using TEnvChanges = std::map<std::string, std::optional<std::string>>;

struct TRunResult {
    int ExitCode = -1; // -1: killed or did not exit by itself
    bool TimedOut = false;
    std::string Out;
    std::string Err;
};

// Runs Argv (Argv[0] a path) with the environment changed as given, standard
// input empty; ends it with SIGTERM after TimeoutMs.
TRunResult RunProgram(const std::vector<std::string>& Argv, const TEnvChanges& Env, int TimeoutMs);

// A program started in the background, ended (SIGTERM) when the object goes.
class TChild {
public:
    TChild(const std::vector<std::string>& Argv, const TEnvChanges& Env);
    ~TChild();
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    pid_t Pid() const { return FPid; }

private:
    pid_t FPid = -1;
};

// An Xvfb server of its own on a free display, with openbox as the window
// manager when asked for; both end with the object.
class TXServer {
public:
    TXServer(int Width, int Height, bool WindowManager);
    ~TXServer();
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    bool Ready() const { return FReady; }
    const std::string& Display() const { return FDisplay; }
    // The environment for a window program on this server.
    TEnvChanges Env() const;

private:
    pid_t FServer = -1;
    pid_t FManager = -1;
    std::string FDisplay;
    bool FReady = false;
};

// "name x y w h" lines, as the window probe prints them.
std::map<std::string, QRect> ParseRects(const std::string& Text);

// WCAG contrast ratio of two colours, from 1 to 21.
double ContrastRatio(QRgb A, QRgb B);

// Within Area of Shot: the most frequent colour (the background) and the
// colour that differs most from it, as a contrast ratio (the text).
double TextContrast(const QImage& Shot, const QRect& Area);
