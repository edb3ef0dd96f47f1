// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProcessRun.h"

#include <string>
#include <vector>

// RunProcess for the program under test.
TProcessResult RunCli(const std::vector<std::string>& Args, const std::string& WorkDir = {},
                      const std::string& OutPath = {});
TProcessResult RunCli(const std::vector<std::string>& Args, const TProcessSetup& Setup);

// The arguments with "@" standing for Folder (a case's temporary folder).
std::vector<std::string> WithFolder(const std::vector<std::string>& Args, const std::string& Folder);

// The program under test's argv for Args.
std::vector<std::string> CliArgv(const std::vector<std::string>& Args);
