// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessRun.h"

#include "TTempDir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Waits up to TimeoutMs (0: for ever) for Pid to end; true with its status
// once it has.
bool WaitFor(pid_t Pid, int TimeoutMs, int& Status)
{
    // Blocks until the program ends, so no polling is needed without a time limit.
    if (TimeoutMs <= 0)
        return ::waitpid(Pid, &Status, 0) == Pid;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
        // WNOHANG gives 0 while the program still runs, its pid once it is reaped and -1 on an
        // error, so any value but 0 settles the answer.
        const pid_t done = ::waitpid(Pid, &Status, WNOHANG);
        if (done != 0)
            return done == Pid;
        // Tested after the poll, so a program that ends during the last sleep is still collected
        // rather than reported as late.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// SIGTERM, and SIGKILL when it does not go within two seconds.
int End(pid_t Pid)
{
    int status = 0;
    ::kill(Pid, SIGTERM);
    // WaitFor also reaps the program, so the status is final when it returns true. SIGKILL cannot
    // be caught, which is why the wait after it needs no limit.
    if (!WaitFor(Pid, 2000, status)) {
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, &status, 0);
    }
    return status;
}

} // namespace

std::string ReadFile(const std::string& Path)
{
    // Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TProcessSetup WithEnvironment(TEnvChanges Env, int TimeoutMs)
{
    TProcessSetup setup;
    setup.Env = std::move(Env);
    setup.TimeoutMs = TimeoutMs;
    return setup;
}

TProcessSetup QuietWithEnvironment(TEnvChanges Env)
{
    TProcessSetup setup = WithEnvironment(std::move(Env));
    // Naming a file for both streams also turns collecting off, so Wait returns empty Out and Err
    // for such a program.
    setup.ErrPath = setup.OutPath = "/dev/null";
    return setup;
}

// Lives on the heap behind FState, so the reader thread's reference to it stays valid while the
// program runs. The reader alone writes TerminalText; others may read it only after joining the
// thread.
struct TRunningProcess::TState {
    TProcessSetup Setup;
    TTempDir Capture;
    std::string OutPath;
    std::string ErrPath;
    bool CollectOut = false;
    int Master = -1;    // the pseudo-terminal, when standard output is one
    std::thread Reader; // drains it, so the program never waits on a full terminal
    std::string TerminalText;
    bool Waited = false;
};

TRunningProcess::TRunningProcess(const std::vector<std::string>& Argv, const TProcessSetup& Setup)
    : FState(std::make_unique<TState>())
{
    TState& s = *FState;
    s.Setup = Setup;
    // Standard output is collected only when no file, descriptor, closing or terminal claims it;
    // the capture file then lies in the temporary folder, which goes with this object.
    s.CollectOut = Setup.OutPath.empty() && Setup.OutFd < 0 && !Setup.CloseOut && !Setup.Terminal;
    s.OutPath = Setup.OutPath.empty() ? s.Capture / "out" : Setup.OutPath;
    s.ErrPath = s.Capture / "err";
    int terminal = -1;
    if (Setup.Terminal || Setup.TerminalErr) {
        // On failure FPid stays -1, so Wait returns a default result with ExitCode -1 and the
        // destructor has nothing to end.
        if (::openpty(&s.Master, &terminal, nullptr, nullptr, nullptr) != 0)
            return;
        // Raw mode stops the terminal from rewriting the output, such as turning a newline into
        // carriage return and newline.
        termios mode{};
        ::tcgetattr(terminal, &mode);
        ::cfmakeraw(&mode);
        ::tcsetattr(terminal, TCSANOW, &mode);
    }
    // The pointers borrow the strings of Argv, which need to live only until the fork: the child
    // works on its own copy of the memory. execvp needs the closing null pointer.
    std::vector<char*> argv;
    for (const std::string& arg : Argv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    FPid = ::fork();
    if (FPid == 0) {
        // Default signal actions: a test started from a shell's background
        // job would otherwise hand on an ignored SIGINT, and a file size
        // limit would end the program only by chance.
        for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ})
            std::signal(signal, SIG_DFL);
        // A blocked signal mask survives exec, so it is cleared too; otherwise a blocked SIGTERM
        // would stay pending and End would have to fall back on SIGKILL.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (s.Master >= 0)
            ::close(s.Master);
        // The files are opened before the change of folder, so relative InPath, OutPath and
        // ErrPath count from the test's own folder, not from WorkDir.
        const int in = ::open(Setup.InPath.empty() ? "/dev/null" : Setup.InPath.c_str(), O_RDONLY);
        // The terminal comes before OutFd, and OutFd before OutPath. With CloseOut and neither of
        // the first two, out stays -1, which the check below accepts.
        int out = -1;
        if (Setup.Terminal)
            out = terminal;
        else if (Setup.OutFd >= 0)
            out = Setup.OutFd;
        else if (!Setup.CloseOut)
            out = ::open(s.OutPath.c_str(),
                         O_WRONLY | O_CREAT | (s.CollectOut ? O_TRUNC : 0) | (Setup.AppendOut ? O_APPEND : 0), 0600);
        const int err = Setup.TerminalErr       ? terminal
                        : Setup.ErrPath.empty() ? ::open(s.ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                                                : ::open(Setup.ErrPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        // Status 126 marks a failed set-up and 127 a program that could not be started, as shells
        // do; both reach the test as ExitCode. _exit leaves without flushing the stream buffers
        // copied from the test process.
        if (in < 0 || err < 0 || (out < 0 && !Setup.CloseOut) || ::dup2(in, 0) < 0 || ::dup2(err, 2) < 0)
            ::_exit(126);
        if (Setup.CloseOut ? ::close(1) != 0 : ::dup2(out, 1) < 0)
            ::_exit(126);
        if (!Setup.WorkDir.empty() && ::chdir(Setup.WorkDir.c_str()) != 0)
            ::_exit(126);
        if (Setup.FileSizeLimit >= 0) {
            // Soft and hard limit are the same, so an unprivileged program cannot raise its own
            // limit again.
            const rlimit limit{static_cast<rlim_t>(Setup.FileSizeLimit), static_cast<rlim_t>(Setup.FileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(126);
        }
        // Applied before execvp, so a changed PATH also decides where a bare program name is
        // looked up.
        for (const auto& [name, value] : Setup.Env) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent must give up its copy of the terminal side: while any copy is open, the reader's
    // read would not fail and the thread would never end.
    if (terminal >= 0)
        ::close(terminal);
    if (s.Master >= 0 && FPid > 0)
        s.Reader = std::thread([&s] {
            char buffer[4096];
            for (;;) {
                // A signal may interrupt the read, which is then simply tried again; any other
                // failure or end of file stops the thread.
                const ssize_t got = ::read(s.Master, buffer, sizeof buffer);
                if (got > 0)
                    s.TerminalText.append(buffer, static_cast<std::size_t>(got));
                else if (got == 0 || errno != EINTR)
                    break; // EIO once the program and its terminal are gone
            }
        });
}

TRunningProcess::~TRunningProcess()
{
    // Skipped after Wait, when the pid has been reaped and could already belong to another
    // process. The program is ended before the join, since its open terminal keeps the reader
    // running, and the master is closed only when nobody reads it any more.
    if (FPid > 0 && !FState->Waited) {
        End(FPid);
        FState->Waited = true;
        if (FState->Reader.joinable())
            FState->Reader.join();
    }
    if (FState->Master >= 0)
        ::close(FState->Master);
}

TProcessResult TRunningProcess::Wait()
{
    TState& s = *FState;
    TProcessResult result;
    // A program that never started, or a second call, gives the default result: ExitCode -1, no
    // signal and empty texts.
    if (FPid <= 0 || s.Waited)
        return result;
    s.Waited = true;
    int status = 0;
    if (!WaitFor(FPid, s.Setup.TimeoutMs, status)) {
        result.TimedOut = true;
        status = End(FPid);
    }
    // After a timeout ExitCode stays -1 even when the program handles SIGTERM and exits with 0. If
    // the signal itself ended it, Signal tells which one.
    if (WIFEXITED(status) && !result.TimedOut)
        result.ExitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.Signal = WTERMSIG(status);
    // Joined before TerminalText is read, so the text is complete and no longer being written.
    if (s.Reader.joinable())
        s.Reader.join();
    // The terminal's text belongs to standard output when that is on it.
    result.Out = s.CollectOut ? ReadFile(s.OutPath) : s.Setup.Terminal ? s.TerminalText : std::string();
    // With both streams on the terminal their text cannot be told apart, so all of it is in Out
    // and Err is empty. Err is also empty when it went to a file of the caller's.
    result.Err = s.Setup.TerminalErr       ? (s.Setup.Terminal ? std::string() : s.TerminalText)
                 : s.Setup.ErrPath.empty() ? ReadFile(s.ErrPath)
                                           : std::string();
    return result;
}

TProcessResult RunProcess(const std::vector<std::string>& Argv, const TProcessSetup& Setup)
{
    TRunningProcess process(Argv, Setup);
    return process.Wait();
}

TProcessResult RunProcess(const std::vector<std::string>& Argv, const std::string& WorkDir, const std::string& OutPath)
{
    TProcessSetup setup;
    setup.WorkDir = WorkDir;
    setup.OutPath = OutPath;
    return RunProcess(Argv, setup);
}
