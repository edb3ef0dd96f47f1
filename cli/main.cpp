// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliApp.h"
#include "CliOptions.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pthread.h>

// A standard descriptor the caller closed gets /dev/null opened the wrong
// way round, so that no file the program opens takes its number (and its
// output), and writing to a closed standard output still fails.
static void HoldStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY); // takes the lowest free number: fd
}

// The only threads are the font library's short helpers, which abort the
// program when one cannot be made: a stack the size of the main one (8 MiB)
// does not fit a tight address-space limit that the maze itself fits, so
// they get 1 MiB, and the limit ends in "out of memory" as it should.
static void SmallThreadStacks()
{
    pthread_attr_t attributes;
    if (::pthread_getattr_default_np(&attributes) != 0)
        return;
    ::pthread_attr_setstacksize(&attributes, std::size_t{1} << 20);
    ::pthread_setattr_default_np(&attributes);
    ::pthread_attr_destroy(&attributes);
}

int main(int argc, char** argv)
{
    HoldStandardDescriptors();
    SmallThreadStacks();
    try {
        return RunCli(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
    } catch (const std::bad_alloc&) {
        // Unwound, so every temporary file is gone.
        std::fputs("labyrinth-cli: out of memory\n", stderr);
        return ExitNotWritten;
    }
}
