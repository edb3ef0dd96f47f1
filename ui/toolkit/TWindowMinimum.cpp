// SPDX-License-Identifier: GPL-3.0-or-later
#include "TWindowMinimum.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

TWindowMinimum::TWindowMinimum(QWidget* Window, const QSize& Size)
    : QObject(Window)
    , FWindow(Window)
    , FSize(Size)
{
    Window->installEventFilter(this);
}

bool TWindowMinimum::eventFilter(QObject* Watched, QEvent* Event)
{
    // Showing creates the native window and lays the widget out, which hands
    // the layout's own minimum to the window; ours goes on top, before the
    // window is mapped.
    if (Watched == FWindow && Event->type() == QEvent::Show)
        if (QWindow* handle = FWindow->windowHandle())
            handle->setMinimumSize(FSize);
    return false;
}
