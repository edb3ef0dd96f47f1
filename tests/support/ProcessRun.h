// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

struct TProcessResult {
    int ExitCode = -1; // -1: did not exit by itself
    int Signal = 0;    // the signal that ended it, 0 when it exited
    bool TimedOut = false;
    std::string Out;
    std::string Err;
};

// Environment changes for a child: a value sets the variable, none removes it.
using TEnvChanges = std::map<std::string, std::optional<std::string>>;

// Where the program runs, with what environment and for how long, and what
// its standard output and error are.
struct TProcessSetup {
    std::string WorkDir;          // empty: the test's own
    std::string InPath;           // standard input reads this file; empty: /dev/null
    TEnvChanges Env;              // changes to the test's own environment
    int TimeoutMs = 0;            // Wait ends the program (SIGTERM, then SIGKILL) after this long; 0: waits for ever
    std::string ErrPath;          // standard error goes to this file instead of being collected (e.g. /dev/null)
    std::string OutPath;          // standard output goes to this file instead of being collected (e.g. /dev/full)
    bool AppendOut = false;       // OutPath opened for appending, as the shell's >>
    int OutFd = -1;               // standard output is this open descriptor (OutPath unused)
    bool CloseOut = false;        // standard output closed, as the shell's >&-
    long long FileSizeLimit = -1; // bytes a file may grow to (RLIMIT_FSIZE, as ulimit -f sets it); -1: none
    // A pseudo-terminal (raw: bytes as written) for standard output, standard
    // error or both. What it showed is Out when standard output is on it, else Err.
    bool Terminal = false;
    bool TerminalErr = false;
};

// The program with its environment changed, ended after TimeoutMs (0: never).
TProcessSetup WithEnvironment(TEnvChanges Env, int TimeoutMs = 0);
// The same with both outputs discarded: servers and programs in the background.
TProcessSetup QuietWithEnvironment(TEnvChanges Env);

// A started program (Argv[0] a path or a name looked up in PATH); Wait
// collects its exit status and both output streams. One not waited for is
// ended when the object goes: SIGTERM, then SIGKILL after two seconds.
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
