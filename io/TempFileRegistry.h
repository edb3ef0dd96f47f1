// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <signal.h>

// Temporary files a fatal signal must not leave behind. The names live in
// fixed storage that a signal handler can read without allocating or locking;
// SIGHUP, SIGINT, SIGTERM and SIGPIPE remove every registered file and then
// end the program by the same signal, with its default action. The handlers
// are in place only while a file is registered, and a signal the user's shell
// ignores (nohup) stays ignored.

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

// Call inside a TCleanupSignalBlock. The slot to unregister with, or -1 when
// every slot is taken or the name is too long to keep.
int RegisterTempFile(const std::string& Path);
void UnregisterTempFile(int Slot);
