#include "CliMaze.h"
#include "CliOptions.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const TParseResult parsed = ParseArguments(args);
    if (!parsed.Ok()) {
        std::cerr << "labyrinth-cli: " << parsed.Error << '\n';
        return 2;
    }
    if (parsed.Options.Help) {
        std::cout << UsageText;
        return 0;
    }
    const TMazeRun run = BuildMaze(parsed.Options);
    if (parsed.Options.Format == TOutputFormat::Json) {
        std::cout << FormatJson(run);
    } else {
        if (!parsed.Options.Seed)
            std::cout << "seed " << run.Seed << '\n';
        std::cout << FormatText(run);
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "labyrinth-cli: could not write the output\n";
        return 1;
    }
    return 0;
}
