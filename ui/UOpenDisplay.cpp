// SPDX-License-Identifier: GPL-3.0-or-later
#include "UOpenDisplay.h"

#include "Printable.h"
#include "UCommandLine.h"
#include "UDevicePixels.h"
#include "UfrmMain.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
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

// The platforms asked for: the last -platform argument, else the list in
// QT_QPA_PLATFORM, each without its options (xcb:option).
QStringList RequestedPlatforms(int Argc, char** Argv)
{
    QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < Argc; ++i)
        if (std::string_view(Argv[i]) == "-platform")
            asked = QString::fromLocal8Bit(Argv[++i]);
    QStringList names;
    for (const QString& entry : asked.split(';', Qt::SkipEmptyParts))
        names << entry.section(':', 0, 0);
    return names;
}

QStringList* Requested = nullptr;

// The platforms Qt can load here: the keys its platform plugins declare,
// read from the plugins' metadata without loading them.
QStringList AvailablePlatforms()
{
    QStringList keys;
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir platforms(folder + "/platforms");
        for (const QString& file : platforms.entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(platforms.filePath(file)).metaData().value("MetaData").toObject();
            for (const QJsonValue key : meta.value("Keys").toArray())
                keys << key.toString();
        }
    }
    keys.sort();
    keys.removeDuplicates();
    return keys;
}

// Empty when one of the platforms asked for is there: then it is the display
// that could not be reached.
std::string UnknownPlatformLine()
{
    const QStringList available = AvailablePlatforms();
    for (const QString& name : *Requested)
        if (available.contains(name, Qt::CaseInsensitive))
            return {};
    if (Requested->isEmpty())
        return {};
    return "labyrinth: unknown platform '" + Printable(Requested->join(';').toStdString()) +
           "' (platforms here: " + available.join(", ").toStdString() + ")\nTry 'labyrinth --help'.\n";
}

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
        // Qt's only fatal message while it starts: no platform could be opened,
        // because there is no such platform or it reached no display.
        const std::string unknown = UnknownPlatformLine();
        std::fputs((unknown.empty() ? NoDisplayLine() : unknown).c_str(), stderr);
        std::fflush(nullptr);
        std::_Exit(unknown.empty() ? 1 : 2);
    }
    HeldMessages->push_back({Type, Context.file ? Context.file : "", Context.function ? Context.function : "",
                             Context.category ? Context.category : "", Context.line, Text});
}

} // namespace

std::unique_ptr<QApplication> OpenApplication(int& Argc, char** Argv)
{
    std::vector<THeldMessage> held;
    HeldMessages = &held;
    QStringList requested = RequestedPlatforms(Argc, Argv);
    Requested = &requested;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(Argc, Argv);
    qInstallMessageHandler(previous);
    HeldMessages = nullptr;
    Requested = nullptr;
    for (const THeldMessage& message : held) {
        const QMessageLogContext context(message.File.c_str(), message.Line, message.Function.c_str(),
                                         message.Category.c_str());
        previous(message.Type, context, message.Text);
    }
    return application;
}

TArguments::TArguments(int Argc, const char* const* Argv)
    : FGiven(Argv, Argv + Argc)
{
    Renew();
}

void TArguments::Renew()
{
    FCopy = FGiven;
    FPointers.clear();
    for (std::string& arg : FCopy)
        FPointers.push_back(arg.data());
    FPointers.push_back(nullptr);
    FArgc = static_cast<int>(FCopy.size());
}

void FitScaleToScreen(std::unique_ptr<QApplication>& Application, TArguments& Args)
{
    if (ScaleInUse() == 1)
        return;
    const int scale = FittingScale(Tflabyr().size());
    if (scale == ScaleInUse())
        return;
    Application.reset();
    UseScale(scale);
    Args.Renew();
    Application = OpenApplication(Args.Argc(), Args.Argv());
    UseFontsOf96Dpi();
}
