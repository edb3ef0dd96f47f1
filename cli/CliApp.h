// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The whole command: parses Args, writes the maze to Out or to the -o files,
// and reports problems on Err. Returns the exit status (TExitStatus).
int RunCli(const std::vector<std::string>& Args, std::FILE* Out, std::FILE* Err);

// Text as a message may show it on one line of a terminal: valid UTF-8 stays,
// control characters, backslashes and bytes that are not UTF-8 are written
// as escapes (\n, \t, \\, \x1b, \u0085).
std::string Printable(std::string_view Text);
