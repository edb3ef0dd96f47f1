// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempFileRegistry.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>

#include <pthread.h>
#include <unistd.h>

namespace {

constexpr std::size_t MaxTempFiles = 16;
struct TTempSlot {
    char Name[PATH_MAX];
    volatile std::sig_atomic_t Used;
};
TTempSlot TempSlots[MaxTempFiles];
std::size_t SlotsInUse = 0; // changed only with the signals blocked

constexpr int CleanupSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGPIPE};
struct sigaction PreviousActions[std::size(CleanupSignals)];
bool Installed[std::size(CleanupSignals)];

extern "C" void RemoveTempFilesAndResignal(int Signal)
{
    for (const TTempSlot& slot : TempSlots)
        if (slot.Used)
            ::unlink(slot.Name);
    // SA_RESETHAND has put back the default action; the signal, blocked while
    // this handler runs, is delivered again as soon as it returns.
    ::raise(Signal);
}

void InstallHandlers()
{
    for (std::size_t i = 0; i < std::size(CleanupSignals); ++i) {
        sigaction(CleanupSignals[i], nullptr, &PreviousActions[i]);
        Installed[i] = PreviousActions[i].sa_handler != SIG_IGN;
        if (!Installed[i])
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveTempFilesAndResignal;
        action.sa_flags = static_cast<int>(SA_RESETHAND); // an unsigned constant in glibc
        sigemptyset(&action.sa_mask);
        for (int signal : CleanupSignals)
            sigaddset(&action.sa_mask, signal);
        sigaction(CleanupSignals[i], &action, nullptr);
    }
}

void RestoreHandlers()
{
    for (std::size_t i = 0; i < std::size(CleanupSignals); ++i)
        if (Installed[i])
            sigaction(CleanupSignals[i], &PreviousActions[i], nullptr);
}

} // namespace

TCleanupSignalBlock::TCleanupSignalBlock()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : CleanupSignals)
        sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, &FOld);
}

TCleanupSignalBlock::~TCleanupSignalBlock()
{
    pthread_sigmask(SIG_SETMASK, &FOld, nullptr);
}

int RegisterTempFile(const std::string& Path)
{
    if (Path.size() >= PATH_MAX)
        return -1;
    for (std::size_t i = 0; i < MaxTempFiles; ++i) {
        TTempSlot& slot = TempSlots[i];
        if (slot.Used)
            continue;
        std::memcpy(slot.Name, Path.c_str(), Path.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot.Used = 1;
        if (SlotsInUse++ == 0)
            InstallHandlers();
        return static_cast<int>(i);
    }
    return -1;
}

void UnregisterTempFile(int Slot)
{
    TempSlots[static_cast<std::size_t>(Slot)].Used = 0;
    if (--SlotsInUse == 0)
        RestoreHandlers();
}
