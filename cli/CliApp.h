#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The whole command: parses Args, writes the maze to Out or to the -o files,
// and reports problems as one line on Err. Returns the exit status: 0 done,
// 2 bad arguments or output file (nothing written), 1 Out failed.
int RunCli(const std::vector<std::string>& Args, std::FILE* Out, std::FILE* Err);
