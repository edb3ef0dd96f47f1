#pragma once

#include <string>
#include <vector>

struct TProcessResult {
    int ExitCode = -1; // -1: did not exit normally
    std::string Out;
    std::string Err;
};

// Runs Argv[0] with the arguments, standard input empty, in WorkDir when
// given, and collects its exit status and both output streams. With OutPath
// standard output goes to that file instead (e.g. /dev/full).
TProcessResult RunProcess(const std::vector<std::string>& Argv, const std::string& WorkDir = {},
                          const std::string& OutPath = {});

// The same for the program under test.
TProcessResult RunCli(const std::vector<std::string>& Args, const std::string& WorkDir = {},
                      const std::string& OutPath = {});

std::string ReadFile(const std::string& Path);
