// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

// The program's arguments, kept whole so that an application object can be
// made from them more than once: each takes out the options it knows.
class TArguments {
public:
    TArguments(int Argc, const char* const* Argv);
    // A fresh copy for the next application object, which keeps referring to
    // it while it lives.
    void Renew();
    int& Argc() { return FArgc; }
    char** Argv() { return FPointers.data(); }

private:
    std::vector<std::string> FGiven;
    std::vector<std::string> FCopy;
    std::vector<char*> FPointers;
    int FArgc = 0;
};

// Builds the application object, which connects to the display. Where no
// display can be reached, Qt would abort after several lines of its own; this
// prints one line on standard error instead and ends the program with exit
// status 1, or, where the platform asked for (-platform, QT_QPA_PLATFORM) is
// none that Qt has here, names it and the ones there are and exits with 2.
// Qt's messages while it starts are otherwise passed on unchanged.
std::unique_ptr<QApplication> OpenApplication(int& Argc, char** Argv);

// Where the main window, as designed, does not fit the screen's work area at
// the desktop's scale (FittingScale), makes Application again from Args at
// the largest whole scale at which it fits, or at 1. Qt takes its scale only
// when the application is made.
void FitScaleToScreen(std::unique_ptr<QApplication>& Application, TArguments& Args);
