// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

struct TProcessResult {
    int ExitCode = -1; // -1: did not exit normally
    int Signal = 0;    // the signal that ended it, 0 when it exited
    std::string Out;
    std::string Err;
};

// Where the program runs and what its standard output is.
struct TProcessSetup {
    std::string WorkDir;    // empty: the test's own
    std::string OutPath;    // standard output goes to this file instead of being collected (e.g. /dev/full)
    bool AppendOut = false; // OutPath opened for appending, as the shell's >>
    int OutFd = -1;         // standard output is this open descriptor (OutPath unused)
    bool CloseOut = false;  // standard output closed, as the shell's >&-
    // A pseudo-terminal (raw: bytes as written) for standard output, standard
    // error or both. What it showed is Out when standard output is on it, else Err.
    bool Terminal = false;
    bool TerminalErr = false;
};

// A started program; Wait collects its exit status and both output streams.
class TRunningProcess {
public:
    TRunningProcess(const std::vector<std::string>& Argv, const TProcessSetup& Setup);
    ~TRunningProcess();
    TRunningProcess(const TRunningProcess&) = delete;
    TRunningProcess& operator=(const TRunningProcess&) = delete;

    pid_t Pid() const { return FPid; }
    TProcessResult Wait();

private:
    struct TState;
    std::unique_ptr<TState> FState;
    pid_t FPid = -1;
};

// Runs Argv[0] with the arguments, standard input empty, in WorkDir when
// given, and collects its exit status and both output streams. With OutPath
// standard output goes to that file instead (e.g. /dev/full).
TProcessResult RunProcess(const std::vector<std::string>& Argv, const std::string& WorkDir = {},
                          const std::string& OutPath = {});
TProcessResult RunProcess(const std::vector<std::string>& Argv, const TProcessSetup& Setup);

std::string ReadFile(const std::string& Path);
