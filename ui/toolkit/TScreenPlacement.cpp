// SPDX-License-Identifier: GPL-3.0-or-later
#include "TScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace {

QPoint Target(const QWidget& Window, const QSize& Frame)
{
    return FramePosition(Window.screen()->availableGeometry(), Frame);
}

// Where the window manager has put a window's frame, and how to move it, in
// device pixels: on X11 the frame is the window manager's and is measured in
// device pixels, which at a scale of 2 a logical position cannot always name.
class TDeviceFrame {
public:
    // None where the platform is not X11.
    static std::optional<TDeviceFrame> Of(const QWindow& Window)
    {
        // The offscreen platform answers too, without a connection.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || x11->connection() == nullptr || QGuiApplication::platformName() != "xcb")
            return std::nullopt;
        return TDeviceFrame(x11->connection(), static_cast<xcb_window_t>(Window.winId()));
    }

    // The frame: the client's place on the root window, widened by the
    // extents the window manager declares (none without a window manager).
    std::optional<QRect> Frame(const QSize& Client) const
    {
        const std::optional<QPoint> place = ClientPosition();
        if (!place)
            return std::nullopt;
        return QRect(*place, Client).marginsAdded(Extents());
    }

    // The client area's top left on the root window.
    std::optional<QPoint> ClientPosition() const
    {
        const xcb_setup_t* setup = xcb_get_setup(FConnection);
        const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
            xcb_translate_coordinates_reply(FConnection, xcb_translate_coordinates(FConnection, FWindow, root, 0, 0),
                                            nullptr),
            &std::free);
        if (!place)
            return std::nullopt;
        return QPoint(place->dst_x, place->dst_y);
    }

    // Asks the window manager to put the frame's top left at Position. What
    // a request's position means follows the window's gravity: the frame's
    // corner for north-west (the default), the client's for static.
    void MoveFrameTo(const QPoint& Position) const
    {
        QPoint asked = Position;
        // WM_NORMAL_HINTS: flags first, the gravity last of 18 values.
        constexpr std::uint32_t GravityGiven = 1U << 9;
        const std::vector<std::uint32_t> hints = Values("WM_NORMAL_HINTS", XCB_ATOM_WM_SIZE_HINTS);
        if (hints.size() >= 18 && (hints[0] & GravityGiven) != 0 && hints[17] == XCB_GRAVITY_STATIC)
            asked += QPoint(Extents().left(), Extents().top());
        const std::uint32_t values[] = {static_cast<std::uint32_t>(asked.x()), static_cast<std::uint32_t>(asked.y())};
        xcb_configure_window(FConnection, FWindow, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        xcb_flush(FConnection);
    }

private:
    TDeviceFrame(xcb_connection_t* Connection, xcb_window_t Window)
        : FConnection(Connection)
        , FWindow(Window)
    {
    }

    QMargins Extents() const
    {
        const std::vector<std::uint32_t> declared = Values("_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        if (declared.size() != 4)
            return {};
        return {static_cast<int>(declared[0]), static_cast<int>(declared[2]), static_cast<int>(declared[1]),
                static_cast<int>(declared[3])};
    }

    // A property of 32-bit values; empty when the window has none.
    std::vector<std::uint32_t> Values(const std::string& Name, xcb_atom_t Type) const
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(
                FConnection, xcb_intern_atom(FConnection, 1, static_cast<std::uint16_t>(Name.size()), Name.c_str()),
                nullptr),
            &std::free);
        if (!atom || atom->atom == XCB_ATOM_NONE)
            return {};
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
            xcb_get_property_reply(FConnection, xcb_get_property(FConnection, 0, FWindow, atom->atom, Type, 0, 32),
                                   nullptr),
            &std::free);
        if (!property || property->format != 32)
            return {};
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
        return {values, values + xcb_get_property_value_length(property.get()) / 4};
    }

    xcb_connection_t* FConnection;
    xcb_window_t FWindow;
};

// The screen's work area in device pixels: Qt keeps a screen's top left in
// device pixels and scales what lies beyond it.
QRect DeviceWorkArea(const QScreen& Screen, int Scale)
{
    const QPoint origin = Screen.geometry().topLeft();
    const QRect work = Screen.availableGeometry();
    return {origin + (work.topLeft() - origin) * Scale, work.size() * Scale};
}

// Places the frame again once the window is exposed and its frame known,
// until it sits where it should; a window manager may still be framing the
// window when it is first exposed, so a few tries are allowed, no more. On
// X11 the frame is centred in device pixels.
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
        if (PlacedOrMoved(*handle) || ++FTries > MaxTries) {
            Watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    // True when the frame is where it should be; else asks for it to go there.
    bool PlacedOrMoved(QWindow& Handle) const
    {
        if (const std::optional<TDeviceFrame> device = TDeviceFrame::Of(Handle)) {
            const int scale = std::max(1, static_cast<int>(std::lround(Handle.devicePixelRatio())));
            if (const std::optional<QRect> frame = device->Frame(Handle.size() * scale)) {
                const QPoint target = FramePosition(DeviceWorkArea(*Handle.screen(), scale), frame->size());
                if (frame->topLeft() == target)
                    return true;
                device->MoveFrameTo(target);
                return false;
            }
        }
        // The window's own frame geometry, not the widget's: the widget keeps
        // the margins it saw while the window manager was still framing it.
        const QRect frame = Handle.frameGeometry();
        const QPoint target = Target(FWindow, frame.size());
        if (frame.topLeft() == target)
            return true;
        Handle.setFramePosition(target);
        return false;
    }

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

std::optional<QPoint> DeviceClientPosition(const QWindow& Window)
{
    if (const std::optional<TDeviceFrame> device = TDeviceFrame::Of(Window))
        return device->ClientPosition();
    return std::nullopt;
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
