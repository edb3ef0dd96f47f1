// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliApp.h"
#include "CliOptions.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>

// A standard descriptor the caller closed gets /dev/null opened the wrong
// way round, so that no file the program opens takes its number (and its
// output), and writing to a closed standard output still fails.
static void HoldStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY); // takes the lowest free number: fd
}

int main(int argc, char** argv)
{
    HoldStandardDescriptors();
    try {
        return RunCli(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
    } catch (const std::bad_alloc&) {
        // Unwound, so every temporary file is gone.
        std::fputs("labyrinth-cli: out of memory\n", stderr);
        return ExitNotWritten;
    }
}
