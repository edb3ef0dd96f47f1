// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSize>

class QEvent;
class QWidget;

// Keeps the user from dragging Window's border below Size: the window manager
// gets Size as the window's least size whenever the window is shown. Maximise
// and restore still work. The widget itself keeps no such minimum, so the
// program may still size the window as it likes.
class TWindowMinimum : public QObject {
    Q_OBJECT

public:
    TWindowMinimum(QWidget* Window, const QSize& Size);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget* FWindow;
    QSize FSize;
};
