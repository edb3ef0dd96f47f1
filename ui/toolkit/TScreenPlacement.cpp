// SPDX-License-Identifier: GPL-3.0-or-later
#include "TScreenPlacement.h"

#include <QEvent>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

QPoint Target(const QWidget& Window, const QSize& Frame)
{
    return FramePosition(Window.screen()->availableGeometry(), Frame);
}

// Places the frame again once the window is exposed and its frame known,
// until it sits where it should; a window manager may still be framing the
// window when it is first exposed, so a few tries are allowed, no more.
class TPlaceWhenFramed : public QObject {
public:
    explicit TPlaceWhenFramed(QWidget& Window)
        : QObject(&Window)
        , FWindow(Window)
    {
        Window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        const QEvent::Type type = Event->type();
        QWindow* handle = FWindow.windowHandle();
        if ((type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize) || !handle->isExposed())
            return false;
        // The window's own frame geometry, not the widget's: the widget keeps
        // the margins it saw while the window manager was still framing it.
        const QRect frame = handle->frameGeometry();
        const QPoint target = Target(FWindow, frame.size());
        if (frame.topLeft() == target || ++FTries > MaxTries) {
            Watched->removeEventFilter(this);
            deleteLater();
        } else {
            handle->setFramePosition(target);
        }
        return false;
    }

private:
    static constexpr int MaxTries = 5;
    QWidget& FWindow;
    int FTries = 0;
};

} // namespace

QPoint FramePosition(const QRect& WorkArea, const QSize& Frame)
{
    return WorkArea.topLeft() + QPoint(std::max(0, (WorkArea.width() - Frame.width()) / 2),
                                       std::max(0, (WorkArea.height() - Frame.height()) / 2));
}

void ShowOnScreen(QWidget& Window)
{
    Window.winId(); // the native window, so its first exposure can be watched
    new TPlaceWhenFramed(Window);
    // A window's move() places its frame; unframed yet, the frame is the
    // client area.
    Window.move(Target(Window, Window.size()));
    Window.show();
}
