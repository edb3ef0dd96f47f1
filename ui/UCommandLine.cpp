// SPDX-License-Identifier: GPL-3.0-or-later
#include "UCommandLine.h"

#include "Printable.h"
#include "ProgramVersion.h"

#include <cstdio>

namespace {

// Turns the window program's arguments into one command and carries out the commands that end the
// program without a window. ParseWindowCommand only classifies and prints nothing;
// FinishWindowCommand prints and yields the exit status.
constexpr const char* UsageText =
    "Usage: labyrinth [-h|--help] [-V|--version] [Qt options]\n"
    "\n"
    "Opens the maze window: grow a random maze, find its path, walk it with the\n"
    "arrow keys. The program reads no files and stores nothing.\n"
    "\n"
    "  -h, --help       show this help and exit\n"
    "  -V, --version    show the version and exit\n"
    "\n"
    "Qt's own options work as in any Qt program, among them -platform NAME,\n"
    "-style NAME and (on X11) -display HOST:N.\n"
    "\n"
    "The window follows the desktop's scale rounded to a whole factor (Xft.dpi,\n"
    "QT_SCALE_FACTOR or the Wayland output scale): at 2 every pixel of its\n"
    "layout is a 2 x 2 block. Where it would not fit the screen at that factor,\n"
    "it takes the largest whole factor that fits, or 1.\n"
    "\n"
    "Exit status: 0 closed normally or help shown, 1 no display could be\n"
    "reached, 2 unknown argument or platform.\n";

bool StartsWith(std::string_view Text, std::string_view Prefix)
{
    // substr shortens the count to what is there, so a Text shorter than Prefix simply compares
    // unequal: "-" does not start with "--".
    return Text.substr(0, Prefix.size()) == Prefix;
}

bool Print(std::FILE* Stream, const std::string& Text)
{
    // Output is buffered, so a full disk may show only at the flush; fputs alone could report
    // success too early.
    return std::fputs(Text.c_str(), Stream) >= 0 && std::fflush(Stream) == 0;
}

} // namespace

TWindowCommand ParseWindowCommand(int Argc, const char* const* Argv)
{
    // True when the argument before was a one-dash option, whose value a plain word may be. That
    // covers one word: in "-style fusion extra", fusion passes and extra is refused.
    bool afterQtOption = false;
    // The first argument that decides wins: "--help --bogus" shows the help, "--bogus --help" is
    // refused.
    for (int i = 1; i < Argc; ++i) {
        const std::string_view arg = Argv[i];
        if (arg == "--help" || arg == "-h")
            return {TWindowCommand::TAction::Help, {}};
        if (arg == "--version" || arg == "-V")
            return {TWindowCommand::TAction::Version, {}};
        if (StartsWith(arg, "--"))
            return RefuseArgument(arg);
        // A lone "-" and an empty argument count as plain words, not as options.
        const bool qtOption = arg.size() > 1 && arg[0] == '-';
        if (!qtOption && !afterQtOption)
            return RefuseArgument(arg);
        afterQtOption = qtOption;
    }
    return {};
}

TWindowCommand RefuseArgument(std::string_view Arg)
{
    return {TWindowCommand::TAction::Refuse, std::string(Arg)};
}

int FinishWindowCommand(const TWindowCommand& Command)
{
    switch (Command.Action) {
    case TWindowCommand::TAction::Help:
    case TWindowCommand::TAction::Version: {
        const std::string text =
            Command.Action == TWindowCommand::TAction::Help ? std::string(UsageText) : VersionText("labyrinth");
        if (Print(stdout, text))
            return 0;
        // Help or version text that could not be delivered is a failure, so a script sees status 1
        // instead of 0.
        std::fputs("labyrinth: could not write to standard output\n", stderr);
        return 1;
    }
    case TWindowCommand::TAction::Refuse:
        Print(stderr, "labyrinth: unknown argument '" + Printable(Command.Refused) + "'\nTry 'labyrinth --help'.\n");
        return 2;
    case TWindowCommand::TAction::Run:
        break;
    }
    return 0;
}
