// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

// Whole labyrinth-cli processes for the largest maze, as a caller of the tool
// sees them: start-up, generation, formatting and writing to /dev/null. Each
// also reports the largest resident set of its runs.

extern char** environ;

namespace {

void RunCli(benchmark::State& State, std::vector<std::string> Words)
{
    const std::string side = std::to_string(State.range(0));
    Words.insert(Words.begin(), {LABYRINTH_CLI_PATH, "--seed", "4711", "--rows", side, "--cols", side});
    std::vector<char*> argv;
    for (std::string& word : Words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    long residentKiB = 0;
    for (auto _ : State) {
        pid_t child = 0;
        int status = 0;
        rusage usage{};
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
            wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            State.SkipWithError("labyrinth-cli did not run to a clean exit");
            break;
        }
        residentKiB = std::max(residentKiB, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&actions);
    State.counters["resident_MB"] = static_cast<double>(residentKiB) * 1024 / 1e6;
}

void BM_CliJson(benchmark::State& State)
{
    RunCli(State, {"--format", "json"});
}

// 6145 x 6145 pixels.
void BM_CliPng(benchmark::State& State)
{
    RunCli(State, {"--tile", "6", "--format", "png", "-o", "/dev/null"});
}

} // namespace

BENCHMARK(BM_CliJson)->Name("CliProcess/json")->Arg(1024)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliPng)->Name("CliProcess/png-tile6")->Arg(1024)->UseRealTime()->Unit(benchmark::kMillisecond);
