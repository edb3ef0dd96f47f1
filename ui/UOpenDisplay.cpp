// SPDX-License-Identifier: GPL-3.0-or-later
#include "UOpenDisplay.h"

#include "Printable.h"
#include "UCommandLine.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A message held back while the application is built.
struct THeldMessage {
    QtMsgType Type;
    std::string File, Function, Category;
    int Line;
    QString Text;
};

std::vector<THeldMessage>* HeldMessages = nullptr;

std::string NoDisplayLine()
{
    std::string line = "labyrinth: cannot open the window: no display could be reached";
    const QByteArray display = qgetenv("DISPLAY");
    if (!display.isEmpty())
        line += " (DISPLAY=" + Printable(display.toStdString()) + ")";
    else if (!qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        line += " (DISPLAY is not set)";
    return line + "\n";
}

void HoldMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    if (Type == QtFatalMsg) {
        // Qt's only fatal message while it starts: no platform could be opened.
        std::fputs(NoDisplayLine().c_str(), stderr);
        std::fflush(nullptr);
        std::_Exit(1);
    }
    HeldMessages->push_back({Type, Context.file ? Context.file : "", Context.function ? Context.function : "",
                             Context.category ? Context.category : "", Context.line, Text});
}

} // namespace

std::unique_ptr<QApplication> OpenApplication(int& Argc, char** Argv)
{
    std::vector<THeldMessage> held;
    HeldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(Argc, Argv);
    qInstallMessageHandler(previous);
    HeldMessages = nullptr;
    for (const THeldMessage& message : held) {
        const QMessageLogContext context(message.File.c_str(), message.Line, message.Function.c_str(),
                                         message.Category.c_str());
        previous(message.Type, context, message.Text);
    }
    return application;
}
