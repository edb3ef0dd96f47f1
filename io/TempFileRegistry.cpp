// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempFileRegistry.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// Keeps a fixed table of temporary files and removes them when a signal is about to end the
// program. RegisterTempFile fills a slot and UnregisterTempFile frees it; the handler walks the
// same table and unlinks every slot in use. Handlers and the ignored SIGXFSZ are installed by the
// first guard object and put back by the last, with the ending signals blocked during each change.
constexpr std::size_t MaxTempFiles = 16;
struct TTempSlot {
    int Folder;
    char Name[32];
    volatile std::sig_atomic_t Used;
};
TTempSlot TempSlots[MaxTempFiles];

// Every signal whose default action ends the program, the real-time ones too.
sigset_t EndingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal :
         {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2,
          SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGSYS})
        sigaddset(&set, signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        sigaddset(&set, signal);
    return set;
}

// Changed only with the signals blocked.
int HandlerUsers = 0;
std::array<bool, NSIG> Installed{};
int FileSizeLimitUsers = 0;
bool IgnoringFileSizeLimit = false;

extern "C" void RemoveTempFilesAndResignal(int Signal)
{
    for (const TTempSlot& slot : TempSlots)
        if (slot.Used)
            ::unlinkat(slot.Folder, slot.Name, 0);
    // SA_RESETHAND has put back the default action; the signal, blocked while
    // this handler runs, is delivered again as soon as it returns.
    ::raise(Signal);
}

// A failed query counts as not default, so that signal is left alone. SA_SIGINFO is tested first
// because sa_handler is meaningful only without it.
bool AtDefault(int Signal)
{
    struct sigaction current {};
    return sigaction(Signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
           current.sa_handler == SIG_DFL;
}

void SetAction(int Signal, void (*Handler)(int), int Flags)
{
    struct sigaction action {};
    action.sa_handler = Handler;
    action.sa_flags = Flags;
    // Blocks the other ending signals while the handler runs, so a second one cannot cut the
    // removal short on that thread.
    action.sa_mask = EndingSignals();
    sigaction(Signal, &action, nullptr);
}

void InstallHandlers()
{
    const sigset_t ending = EndingSignals();
    for (int signal = 1; signal < NSIG; ++signal) {
        // Remembers which signals were taken over, so that RestoreHandlers resets those and no
        // others.
        Installed[static_cast<std::size_t>(signal)] = sigismember(&ending, signal) == 1 && AtDefault(signal);
        if (Installed[static_cast<std::size_t>(signal)])
            SetAction(signal, RemoveTempFilesAndResignal, static_cast<int>(SA_RESETHAND)); // unsigned in glibc
    }
}

void RestoreHandlers()
{
    for (int signal = 1; signal < NSIG; ++signal)
        if (std::exchange(Installed[static_cast<std::size_t>(signal)], false))
            SetAction(signal, SIG_DFL, 0);
}

} // namespace

TFileSizeLimitAsError::TFileSizeLimitAsError()
{
    const TCleanupSignalBlock block;
    // Guards may overlap: with two alive the count goes 0, 1, 2, and only the step from 0 looks at
    // the action.
    if (FileSizeLimitUsers++ == 0) {
        IgnoringFileSizeLimit = AtDefault(SIGXFSZ);
        if (IgnoringFileSizeLimit)
            SetAction(SIGXFSZ, SIG_IGN, 0);
    }
}

TFileSizeLimitAsError::~TFileSizeLimitAsError()
{
    const TCleanupSignalBlock block;
    if (--FileSizeLimitUsers == 0 && std::exchange(IgnoringFileSizeLimit, false))
        SetAction(SIGXFSZ, SIG_DFL, 0);
}

TCleanupHandlers::TCleanupHandlers()
{
    const TCleanupSignalBlock block;
    if (HandlerUsers++ == 0)
        InstallHandlers();
}

TCleanupHandlers::~TCleanupHandlers()
{
    const TCleanupSignalBlock block;
    if (--HandlerUsers == 0)
        RestoreHandlers();
}

TCleanupSignalBlock::TCleanupSignalBlock()
{
    // A fault of the program's own (SIGSEGV and the like) cannot wait: the
    // kernel ends the program at once, which only these few lines risk.
    const sigset_t set = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &set, &FOld);
}

TCleanupSignalBlock::~TCleanupSignalBlock()
{
    // Puts back the saved mask rather than unblocking, so an inner block leaves the signals
    // waiting until the outer one ends.
    pthread_sigmask(SIG_SETMASK, &FOld, nullptr);
}

int RegisterTempFile(int Folder, const std::string& Name)
{
    // The terminating null needs a byte: 31 characters fit in the 32, while 32 are refused.
    if (Name.size() >= sizeof TempSlots[0].Name)
        return -1;
    for (std::size_t i = 0; i < MaxTempFiles; ++i) {
        TTempSlot& slot = TempSlots[i];
        if (slot.Used)
            continue;
        slot.Folder = Folder;
        std::memcpy(slot.Name, Name.c_str(), Name.size() + 1);
        // Stops the compiler from moving the writes above past the flag, so a handler on this
        // thread that sees Used set finds a complete entry.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot.Used = 1;
        return static_cast<int>(i);
    }
    return -1;
}

// Slot must be an index RegisterTempFile returned, not its -1. The file itself is not touched.
void UnregisterTempFile(int Slot)
{
    TempSlots[static_cast<std::size_t>(Slot)].Used = 0;
}
