#include "UDevicePixels.h"
#include "UfrmMain.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <memory>

int main(int argc, char* argv[])
{
    UseDevicePixels();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Labyrinth");
    QApplication::setApplicationDisplayName("Labyrinth");
    QApplication::setDesktopFileName("labyrinth");
    QApplication::setWindowIcon(QIcon(":/labyrinth.svg"));

    auto window = std::make_unique<Tflabyr>();
    flabyr = window.get();
    const QRect screen = window->screen()->availableGeometry();
    window->move(screen.center() - window->rect().center());
    window->show();
    return application.exec();
}
