#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>

// The whole labyrinth-cli process for the largest maze with JSON output:
// start-up, generation, formatting and writing, as a caller of the tool sees
// it. The output goes to /dev/null.

extern char** environ;

namespace {

void BM_CliProcess(benchmark::State& State)
{
    const std::string side = std::to_string(State.range(0));
    std::array<std::string, 9> words = {LABYRINTH_CLI_PATH, "--seed", "4711", "--rows", side, "--cols", side,
                                        "--format", "json"};
    std::array<char*, words.size() + 1> argv{};
    for (std::size_t i = 0; i < words.size(); ++i)
        argv[i] = words[i].data();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : State) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            State.SkipWithError("labyrinth-cli did not run to a clean exit");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

BENCHMARK(BM_CliProcess)->Name("CliProcess/json")->Arg(1024)->UseRealTime()->Unit(benchmark::kMillisecond);
