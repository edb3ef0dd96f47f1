// SPDX-License-Identifier: GPL-3.0-or-later
#include "UCommandLine.h"

#include <cstdio>

namespace {

constexpr const char* UsageText =
    "Usage: labyrinth [--help] [--version] [Qt options]\n"
    "\n"
    "Opens the maze window: grow a random maze, find its path, walk it with the\n"
    "arrow keys. The program reads no files and stores nothing.\n"
    "\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Qt's own options work as in any Qt program, among them -platform NAME,\n"
    "-style NAME and (on X11) -display HOST:N.\n"
    "\n"
    "The window follows the desktop's scale rounded to a whole factor (Xft.dpi,\n"
    "QT_SCALE_FACTOR or the Wayland output scale): at 2 every pixel of its\n"
    "layout is a 2 x 2 block.\n"
    "\n"
    "Exit status: 0 closed normally or help shown, 1 no display could be\n"
    "reached, 2 unknown argument.\n";

bool StartsWith(std::string_view Text, std::string_view Prefix)
{
    return Text.substr(0, Prefix.size()) == Prefix;
}

// Length of the UTF-8 sequence at the start of Text, or 0 when it is not one
// (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
std::size_t Utf8Length(std::string_view Text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(Text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (Text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

void AppendHex(std::string& Out, unsigned char Byte)
{
    static constexpr char digits[] = "0123456789abcdef";
    Out += "\\x";
    Out += digits[Byte >> 4];
    Out += digits[Byte & 0x0F];
}

bool Print(std::FILE* Stream, const std::string& Text)
{
    return std::fputs(Text.c_str(), Stream) >= 0 && std::fflush(Stream) == 0;
}

} // namespace

TWindowCommand ParseWindowCommand(int Argc, const char* const* Argv)
{
    bool afterQtOption = false;
    for (int i = 1; i < Argc; ++i) {
        const std::string_view arg = Argv[i];
        if (arg == "--help")
            return {TWindowCommand::TAction::Help, {}};
        if (arg == "--version")
            return {TWindowCommand::TAction::Version, {}};
        if (StartsWith(arg, "--"))
            return RefuseArgument(arg);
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
        const std::string text = Command.Action == TWindowCommand::TAction::Help
                                     ? std::string(UsageText)
                                     : std::string("labyrinth ") + LABYRINTH_VERSION + "\n";
        if (Print(stdout, text))
            return 0;
        std::fputs("labyrinth: could not write to standard output\n", stderr);
        return 1;
    }
    case TWindowCommand::TAction::Refuse:
        Print(stderr,
              "labyrinth: unknown argument '" + EscapeArgument(Command.Refused) + "'\nTry 'labyrinth --help'.\n");
        return 2;
    case TWindowCommand::TAction::Run:
        break;
    }
    return 0;
}

std::string EscapeArgument(std::string_view Arg)
{
    std::string out;
    std::size_t i = 0;
    while (i < Arg.size()) {
        const auto byte = static_cast<unsigned char>(Arg[i]);
        if (byte >= 0x80) {
            const std::size_t length = Utf8Length(Arg.substr(i));
            // C1 controls (U+0080 to U+009F) are control characters too.
            const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(Arg[i + 1]) <= 0x9F;
            if (length == 0 || c1) {
                const std::size_t bad = length == 0 ? 1 : length;
                for (std::size_t k = 0; k < bad; ++k)
                    AppendHex(out, static_cast<unsigned char>(Arg[i + k]));
                i += bad;
            } else {
                out.append(Arg.substr(i, length));
                i += length;
            }
        } else if (byte < 0x20 || byte == 0x7F || byte == '\\') {
            AppendHex(out, byte);
            ++i;
        } else {
            out += static_cast<char>(byte);
            ++i;
        }
    }
    return out;
}
