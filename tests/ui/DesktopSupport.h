// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProcessRun.h"

#include <QImage>
#include <QRect>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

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
    std::unique_ptr<TRunningProcess> FServer;
    std::unique_ptr<TRunningProcess> FManager;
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
