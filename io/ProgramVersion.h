// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// What --version prints, as GNU programs print it: the program, the project
// and its version, then the copyright, the licence and the warranty.
//
//   labyrinth-cli (Labyrinth) 1.0.0
//   Copyright (C) 2026 Labyrinth developers
//   License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.
//   This is free software: you are free to change and redistribute it.
//   There is NO WARRANTY, to the extent permitted by law.
std::string VersionText(std::string_view Program);
