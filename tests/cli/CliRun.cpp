// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"

// Puts the path in LABYRINTH_CLI in front of a test's arguments and passes the result to
// RunProcess, so both RunCli overloads start the same program.
std::vector<std::string> CliArgv(const std::vector<std::string>& Args)
{
    std::vector<std::string> argv{LABYRINTH_CLI};
    argv.insert(argv.end(), Args.begin(), Args.end());
    return argv;
}

TProcessResult RunCli(const std::vector<std::string>& Args, const TProcessSetup& Setup)
{
    return RunProcess(CliArgv(Args), Setup);
}

TProcessResult RunCli(const std::vector<std::string>& Args, const std::string& WorkDir, const std::string& OutPath)
{
    return RunProcess(CliArgv(Args), WorkDir, OutPath);
}

std::vector<std::string> WithFolder(const std::vector<std::string>& Args, const std::string& Folder)
{
    std::vector<std::string> out;
    for (std::string arg : Args) {
        // Only the first "@" of an argument is replaced: with Folder "/tmp/x", "@/a.png" becomes
        // "/tmp/x/a.png".
        if (const auto at = arg.find('@'); at != std::string::npos)
            arg.replace(at, 1, Folder);
        out.push_back(arg);
    }
    return out;
}
