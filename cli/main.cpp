#include "CliApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return RunCli(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
