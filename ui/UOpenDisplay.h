// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <memory>

// Builds the application object, which connects to the display. Where no
// display can be reached, Qt would abort after several lines of its own; this
// prints one line on standard error instead and ends the program with exit
// status 1, or, where the platform asked for (-platform, QT_QPA_PLATFORM) is
// none that Qt has here, names it and the ones there are and exits with 2.
// Qt's messages while it starts are otherwise passed on unchanged.
std::unique_ptr<QApplication> OpenApplication(int& Argc, char** Argv);
