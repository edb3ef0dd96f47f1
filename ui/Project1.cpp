// SPDX-License-Identifier: GPL-3.0-or-later
#include "TScreenPlacement.h"
#include "UCommandLine.h"
#include "UDevicePixels.h"
#include "UNoSettings.h"
#include "UOpenDisplay.h"
#include "UfrmMain.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <csignal>
#include <memory>

int main(int argc, char* argv[])
{
    // --help, --version and a wrong argument need no display.
    const TWindowCommand command = ParseWindowCommand(argc, argv);
    if (command.Action != TWindowCommand::TAction::Run)
        return FinishWindowCommand(command);

    // A pipe whose reader goes away while Ctrl+S writes to it is a failed
    // save to report, not a reason for the window to vanish.
    std::signal(SIGPIPE, SIG_IGN);
    UseWholeScale();
    StoreNoSettings();
    TArguments args(argc, argv);
    std::unique_ptr<QApplication> application = OpenApplication(args.Argc(), args.Argv());
    // Qt has taken the options it knows; whatever is left is nobody's.
    if (args.Argc() > 1)
        return FinishWindowCommand(RefuseArgument(args.Argv()[1]));
    FitScaleToScreen(application, args);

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
    ShowOnScreen(*window);
    return QApplication::exec();
}
