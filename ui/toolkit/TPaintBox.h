// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TBitmapCanvas.h"

#include <QWidget>

#include <cstdint>

class QImage;
class QMouseEvent;
class QPaintEvent;
class QResizeEvent;

// The drawing surface. Its owner draws a whole picture into Canvas() and
// calls Present(); the box then shows exactly those pixels, unscaled. When
// the system asks for a paint and no fresh picture is waiting, the box emits
// Paint so the owner draws one: every picture goes through the same handler
// and one command draws it once.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* Parent);

    TBitmapCanvas& Canvas() { return FCanvas; }

    // Shows the canvas now, or as part of the paint already under way.
    void Present();

    // The picture last drawn, as a copy, and how many were presented.
    QImage Picture() const;
    std::int64_t PresentCount() const { return FPresentCount; }

signals:
    void Paint();
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    QImage CanvasImage() const;

    TBitmapCanvas FCanvas;
    bool FFresh = false;
    bool FInPaint = false;
    std::int64_t FPresentCount = 0;
};
