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

void Place(QWidget& Window)
{
    // A window's move() places its frame, wherever the frame is known.
    Window.move(FramePosition(Window.screen()->availableGeometry(), Window.frameGeometry().size()));
}

// Places the window again once it is first exposed, then goes.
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
        if (Event->type() == QEvent::Expose && FWindow.windowHandle()->isExposed()) {
            Watched->removeEventFilter(this);
            Place(FWindow);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& FWindow;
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
    Place(Window);
    Window.show();
}
