// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFirstPaintWatch.h"

#include "UfrmMain.h"

#include <QEvent>

// Takes the time inside an event filter, so before the box itself handles the paint, and only
// once.
TFirstPaintWatch::TFirstPaintWatch(QObject* Box, const Tflabyr& Window)
    : QObject(Box)
    , FWindow(Window)
{
    Box->installEventFilter(this);
}

bool TFirstPaintWatch::eventFilter(QObject*, QEvent* Event)
{
    if (!FPainted && Event->type() == QEvent::Paint && FWindow.MazeReady()) {
        FPainted = true;
        FAt = std::chrono::steady_clock::now();
    }
    // False passes the event on, so the box still paints.
    return false;
}
