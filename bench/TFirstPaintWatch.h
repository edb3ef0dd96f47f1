// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <chrono>

class QEvent;
class Tflabyr;

// Notes when the paint box first receives a paint event while the window
// has a maze: from then on the maze is on the screen.
class TFirstPaintWatch : public QObject {
    Q_OBJECT

public:
    TFirstPaintWatch(QObject* Box, const Tflabyr& Window);

    bool Painted() const { return FPainted; }
    std::chrono::steady_clock::time_point At() const { return FAt; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    const Tflabyr& FWindow;
    bool FPainted = false;
    std::chrono::steady_clock::time_point FAt;
};
