// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

class QRect;
class QSize;
class QWidget;

// Where a window's frame (title bar and border included) goes on a screen's
// work area: centred where it fits, otherwise against the work area's top
// left, so the title bar is always on screen.
QPoint FramePosition(const QRect& WorkArea, const QSize& Frame);

// Shows Window with its frame placed by FramePosition. The window manager
// tells the frame's size only once it has framed the window, so the window
// is placed by its client area first and again once it is exposed and framed.
void ShowOnScreen(QWidget& Window);
