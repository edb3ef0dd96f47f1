// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <signal.h>

// Temporary files a fatal signal must not leave behind. Each is kept as the
// descriptor of its folder and a short name, in fixed storage that a signal
// handler can read without allocating or locking.
//
// While a TFileSizeLimitAsError exists, SIGXFSZ is ignored, so that writing
// past the file size limit (ulimit -f) fails with EFBIG, which the writer
// reports, instead of ending the program: wanted for any output, files and
// standard output alike.
class TFileSizeLimitAsError {
public:
    TFileSizeLimitAsError();
    ~TFileSizeLimitAsError();
    TFileSizeLimitAsError(const TFileSizeLimitAsError&) = delete;
    TFileSizeLimitAsError& operator=(const TFileSizeLimitAsError&) = delete;
};

// While a TCleanupHandlers exists, every signal whose default action ends the
// program (all but SIGKILL and SIGSTOP, which cannot be caught) removes every
// registered file and then ends the program by the same signal, with its
// default action; and the file size limit is an error (above). Only signals
// left at their default action are touched: one the user's shell ignores
// (nohup) stays ignored, and one the program handles stays its own.

class TCleanupHandlers {
public:
    TCleanupHandlers();
    ~TCleanupHandlers();
    TCleanupHandlers(const TCleanupHandlers&) = delete;
    TCleanupHandlers& operator=(const TCleanupHandlers&) = delete;

private:
    TFileSizeLimitAsError FFileSizeLimit;
};

// Keeps those signals waiting while files are registered or renamed.
class TCleanupSignalBlock {
public:
    TCleanupSignalBlock();
    ~TCleanupSignalBlock();
    TCleanupSignalBlock(const TCleanupSignalBlock&) = delete;
    TCleanupSignalBlock& operator=(const TCleanupSignalBlock&) = delete;

private:
    sigset_t FOld;
};

// Call inside a TCleanupSignalBlock, with Folder open until the file is
// unregistered. The slot to unregister with, or -1 when every slot is taken
// or the name is too long to keep.
int RegisterTempFile(int Folder, const std::string& Name);
void UnregisterTempFile(int Slot);
