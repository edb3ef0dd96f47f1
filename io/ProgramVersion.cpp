// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramVersion.h"

// Joins the program's name to one literal that the compiler pastes together, so LABYRINTH_VERSION
// must expand to a quoted string; the text already ends in a newline, and a caller adding another
// prints a blank line.
std::string VersionText(std::string_view Program)
{
    // The holder as the package's copyright file names it.
    return std::string(Program) + " (Labyrinth) " LABYRINTH_VERSION
                                  "\n"
                                  "Copyright (C) 2026 Labyrinth developers\n"
                                  "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                                  "This is free software: you are free to change and redistribute it.\n"
                                  "There is NO WARRANTY, to the extent permitted by law.\n";
}
