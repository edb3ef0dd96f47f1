// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The whole command: parses Args, writes the maze to Out or to the -o files,
// and reports problems on Err; --seeds - reads In. Returns the exit status
// (TExitStatus).
int RunCli(const std::vector<std::string>& Args, std::FILE* Out, std::FILE* Err, std::FILE* In = stdin);
