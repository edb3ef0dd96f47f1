// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// What the window program's command line asks for. The program's own options
// are -h or --help and -V or --version. Options with one dash are Qt's (-platform, -style,
// -display and the rest): they go to the application object, which takes
// those it knows, and a plain word after one may be its value. Anything else
// is refused before a display is needed.
struct TWindowCommand {
    enum class TAction { Run, Help, Version, Refuse };
    TAction Action = TAction::Run;
    std::string Refused; // the argument refused, as given
};

TWindowCommand ParseWindowCommand(int Argc, const char* const* Argv);

// The command for an argument that Qt left over once it had taken its own.
TWindowCommand RefuseArgument(std::string_view Arg);

// Prints what a command other than Run asks for and gives the exit status:
// help and version on standard output (0), a refusal on standard error (2).
int FinishWindowCommand(const TWindowCommand& Command);
