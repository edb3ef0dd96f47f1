// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the window as the program does, with a known first maze, and reports
// on it: a grab of the whole screen and where the window's parts lie, or a
// run of the colour dialog that adds a custom colour. Places are told in
// device pixels. The desktop tests run
// it under Xvfb and with a fresh home folder.
//
//   window_probe [--seed N] [--dark] [--shot FILE] [--add-custom-colour] [--save FOLDER] [--qt-settings]
//
// --dark sets a dark application palette; --save runs Ctrl+S's file dialog
// and saves the proposed name in FOLDER through it; --qt-settings leaves Qt's per-user settings
// where Qt keeps them, to show what the program would otherwise store.
#include "TColorSwatch.h"
#include "TScreenPlacement.h"
#include "UDevicePixels.h"
#include "UNoSettings.h"
#include "UOpenDisplay.h"
#include "URandom.h"
#include "UfrmMain.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct TProbeOptions {
    std::uint32_t Seed = 4021977;
    bool Dark = false;
    std::string Shot;
    bool AddCustomColour = false;
    std::string Save;
    bool QtSettings = false;
};

TProbeOptions ParseProbeOptions(int Argc, char** Argv)
{
    TProbeOptions options;
    for (int i = 1; i < Argc; ++i) {
        const std::string arg = Argv[i];
        if (arg == "--seed" && i + 1 < Argc)
            options.Seed = static_cast<std::uint32_t>(std::stoul(Argv[++i]));
        else if (arg == "--dark")
            options.Dark = true;
        else if (arg == "--shot" && i + 1 < Argc)
            options.Shot = Argv[++i];
        else if (arg == "--add-custom-colour")
            options.AddCustomColour = true;
        else if (arg == "--save" && i + 1 < Argc)
            options.Save = Argv[++i];
        else if (arg == "--qt-settings")
            options.QtSettings = true;
    }
    return options;
}

// Dark window, near-white text: the kind of palette a dark desktop scheme sets.
QPalette DarkPalette()
{
    QPalette palette(QColor(230, 230, 230), QColor(45, 45, 48));
    palette.setColor(QPalette::Window, QColor(45, 45, 48));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Button, QColor(60, 60, 64));
    palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return palette;
}

void Wait(int Milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < Milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void PrintRect(const char* Name, const QRect& Rect)
{
    std::printf("%s %d %d %d %d\n", Name, Rect.x(), Rect.y(), Rect.width(), Rect.height());
}

// Where a part of the window lies on the screen, in device pixels: the
// window's own place as X11 tells it, which at a scale of 2 a logical
// position may miss by one.
QRect DeviceRect(const QWidget& Window, const QWidget& Part, const QRect& Inside)
{
    const int scale = static_cast<int>(Window.devicePixelRatioF());
    const QPoint origin =
        DeviceClientPosition(*Window.windowHandle()).value_or(Window.mapToGlobal(QPoint(0, 0)) * scale);
    return {origin + Part.mapTo(&Window, Inside.topLeft()) * scale, Inside.size() * scale};
}

QRect DeviceRect(const QWidget& Window, const QWidget& Part)
{
    return DeviceRect(Window, Part, Part.rect());
}

// Adds the dialog's colour to its custom colours with its own button, then
// confirms, as a user would.
bool AddCustomColour(QColorDialog& Dialog)
{
    Dialog.show();
    Wait(100);
    for (QPushButton* button : Dialog.findChildren<QPushButton*>())
        if (button->text().contains("Custom"))
            button->click();
    Dialog.accept();
    return true;
}

// Shows the file dialog, goes to Folder and confirms the proposed name, as a
// user would.
bool SaveIn(QFileDialog& Dialog, const QString& Folder)
{
    Dialog.show();
    Wait(200);
    Dialog.setDirectory(Folder);
    Wait(100);
    static_cast<QDialog&>(Dialog).accept(); // QFileDialog's own, as its Save button
    Wait(100);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const TProbeOptions options = ParseProbeOptions(argc, argv);
    UseWholeScale();
    if (!options.QtSettings)
        StoreNoSettings();
    TArguments args(argc, argv);
    std::unique_ptr<QApplication> application = OpenApplication(args.Argc(), args.Argv());
    FitScaleToScreen(application, args);
    if (options.Dark)
        QApplication::setPalette(DarkPalette());

    Tflabyr window;
    flabyr = &window;
    RandomSeed = options.Seed; // decides the first maze, drawn when shown
    ShowOnScreen(window);
    QElapsedTimer timer;
    timer.start();
    while (!(window.MazeReady() && window.windowHandle()->isExposed()) && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Wait(500); // placement once framed, and the paint

    if (options.AddCustomColour) {
        window.SetColorDialogRunner(AddCustomColour);
        window.P11Click(window.findChild<TColorSwatch*>("P11"));
    }
    if (!options.Save.empty()) {
        const QString folder = QString::fromStdString(options.Save);
        window.SetFileDialogRunner([&folder](QFileDialog& Dialog) { return SaveIn(Dialog, folder); });
        window.SaveToFile();
    }
    if (!options.Shot.empty()) {
        std::printf("dpr %g\n", window.devicePixelRatioF());
        PrintRect("window", DeviceRect(window, window));
        PrintRect("box", DeviceRect(window, *window.findChild<QWidget*>("pb")));
        PrintRect("panel", DeviceRect(window, *window.findChild<QWidget*>("P6")));
        for (const char* name : {"L1", "L2", "L3", "L4", "L8"})
            PrintRect(name, DeviceRect(window, *window.findChild<QLabel*>(name)));
        const QMenuBar* bar = window.menuBar();
        PrintRect("menu", DeviceRect(window, *bar, bar->actionGeometry(window.findChild<QMenu*>("M6")->menuAction())));
        if (!window.screen()->grabWindow(0).save(QString::fromStdString(options.Shot), "PNG"))
            return 1;
    }
    std::fflush(stdout);
    window.close();
    return 0;
}
