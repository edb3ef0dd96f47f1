// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <optional>

class QRect;
class QSize;
class QWidget;
class QWindow;

// Where a window's frame (title bar and border included) goes on a screen's
// work area: centred where it fits, otherwise against the work area's top
// left, so the title bar is always on screen.
QPoint FramePosition(const QRect& WorkArea, const QSize& Frame);

// Shows Window with its frame placed by FramePosition. The window manager
// tells the frame's size only once it has framed the window, so the window
// is placed by its client area first and again once it is exposed and framed.
// On X11 the frame is centred in device pixels, which at a scale of 2 a
// logical position cannot always name.
void ShowOnScreen(QWidget& Window);

// Where Window's client area lies on the screen in device pixels, where the
// platform tells it (X11); none elsewhere.
std::optional<QPoint> DeviceClientPosition(const QWindow& Window);
