#include "UDevicePixels.h"
#include "UfrmMain.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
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
    // The program speaks German whatever the system's language, and so do
    // Qt's own dialogs (the colour chooser) when Qt's translations are there.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    auto window = std::make_unique<Tflabyr>();
    flabyr = window.get();
    const QRect screen = window->screen()->availableGeometry();
    window->move(screen.center() - window->rect().center());
    window->show();
    return application.exec();
}
